#ifndef KIVUI_PRINTCAPTUREDIALOG_H
#define KIVUI_PRINTCAPTUREDIALOG_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"

#include <QColor>

#include <memory>

class QTextTableCell;

namespace Ui {
class PrintClassUi;
}

namespace kivui {

// "Print Capture": shows one captured picture with its data as a small
// document (a table of the camera name and "Capture", the capture time, the
// camera name, a description the user may type and the picture) and prints
// it with "Print", which leaves the dialog open. Every print goes through the
// one shared kivui::PrintManager.
//
// The document is built by loadPrint() when the dialog is made and again by
// each colour setter (a style sheet's "qproperty-" entry included), which
// loses a typed description. Name, time and picture reach the document as
// they are set, keeping the description.
class LUMORA_EXPORT PrintCaptureDialog : public BaseDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorBackgroundTitle READ setTitleBackgroundColor WRITE setTitleBackgroundColor)
    Q_PROPERTY(QColor m_colorBackgroundName READ getNameBackgroundColor WRITE setNameBackgroundColor)

public:
    explicit PrintCaptureDialog(QWidget* parent = nullptr);
    ~PrintCaptureDialog() override;

    // Each shows its value in the document at once.
    void setName(const QString& name);
    void setTime(const QString& time);
    void setPixmapPath(const QString& path);

    // Store the colour and rebuild the document.
    void setTitleBackgroundColor(const QColor& color);
    void setNameBackgroundColor(const QColor& color);
    // The title colour; the getter carries the setter's name.
    QColor setTitleBackgroundColor() const { return m_colorBackgroundTitle; }
    QColor getNameBackgroundColor() const { return m_colorBackgroundName; }

    // Builds the document afresh.
    void loadPrint();

private slots:
    // Only the description cell takes typing.
    void onUpdateTextEdit();
    void onPreview();

private:
    // The description's cell; invalid while the document has no table.
    QTextTableCell descriptionCell() const;
    // Builds the document again with the values, keeping the description.
    void showValues();

    const std::unique_ptr<Ui::PrintClassUi> ui;
    QString m_strName;
    QString m_strTime;
    QString m_strPixmapPath;
    QColor m_colorBackgroundTitle;
    QColor m_colorBackgroundName;
};

} // namespace kivui

#endif // KIVUI_PRINTCAPTUREDIALOG_H
