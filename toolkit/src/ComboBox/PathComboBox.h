#ifndef KIVUI_PATHCOMBOBOX_H
#define KIVUI_PATHCOMBOBOX_H

#include "Core/LumoraGlobal.h"

#include <QComboBox>
#include <QFileDialog>
#include <QStringList>

#include <functional>

namespace kivui {

// A path field whose pop-up is a file or directory chooser: the arrow (the
// rightmost 23 pixels), F4 or Alt+Down open the dialog of the file mode, and
// the chosen path (or paths) become the box's items.
class LUMORA_EXPORT PathComboBox : public QComboBox
{
    Q_OBJECT

public:
    // Asks the user for paths: `mode` says which chooser (save file, open
    // file, directory, several files); the answer is empty when cancelled.
    using FileDialogFunction = std::function<QStringList(QWidget* parent, QFileDialog::FileMode mode,
        const QString& caption, const QString& startPath, const QString& filter)>;

    explicit PathComboBox(QWidget* parent = nullptr);
    ~PathComboBox() override;

    // Starts as QFileDialog::ExistingFile.
    void SetFileMode(QFileDialog::FileMode mode);
    QFileDialog::FileMode GetFileMode() const { return m_enumFileMode; }
    void SetTitle(const QString& title);
    QString GetTitle() const { return m_strTitle; }
    void SetFilter(const QString& filter);
    void SetDirectory(const QString& directory);

    void showPopup() override;
    // As wide as the path, which asks for its width also when it comes after showing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Replaces the desktop's choosers (tests answer in place of a person); an
    // empty function restores QFileDialog's.
    static void SetFileDialogFunction(FileDialogFunction function);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPaths(const QStringList& paths, bool setToolTip);

    QFileDialog::FileMode m_enumFileMode = QFileDialog::ExistingFile;
    QString m_strTitle;
    QString m_strFilter;
    QString m_strDirectory;
};

} // namespace kivui

#endif // KIVUI_PATHCOMBOBOX_H
