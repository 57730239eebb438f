#ifndef KIVUI_WARNINGDLG_H
#define KIVUI_WARNINGDLG_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QImage;
namespace Ui {
class WarnDlgClass;
}

namespace kivui {

// The toolkit's modal message box on the dialog frame: a title, an optional
// picture at the left and a text at the right, on one line per line of the
// text, and either a single "Close" button or the "Confirm"/"Cancel" pair.
// The box sizes itself to its text, title and buttons whenever one of them
// changes, shown or not, at least 302 x 227 and never beyond the free area
// of its screen: there the text wraps, and scrolls down (and across, for a
// word wider than the screen), while the buttons stay on the screen.
class LUMORA_EXPORT WarningDlg : public BaseDialog
{
    Q_OBJECT

public:
    // Only the title's close button is shown; `showButtons` adds the bottom
    // bar with Confirm and Cancel.
    explicit WarningDlg(QWidget* parent = nullptr, bool showButtons = true);
    ~WarningDlg() override;

    void SetText(const QString& text);
    void SetImage(const QImage& image);

    // Tells the user something; the only buttons close the box, so 0.
    static int ShowMessageInfo(const QString& title, const QString& text, QWidget* parent = nullptr);
    // The texts one per line.
    static int ShowMessageInfo(const QString& title, const QStringList& texts, QWidget* parent = nullptr);
    static int ShowMessageInfo(
        const QString& title, const QString& text, const QImage& image, QWidget* parent = nullptr);
    // Asks a question: 1 after Confirm, 0 after Cancel or the close button.
    static int CheckMessageInfo(const QString& title, const QString& text, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static int runMessage(WarningDlg* box, const QString& title, const QString& text);
    void UpdateSize();
    // Shows the picture at `size` (its own, or smaller where the screen asks).
    void showPicture(const QSize& size);

    const std::unique_ptr<Ui::WarnDlgClass> m_ui;
    // As given: the label may show it with breaks in words too long for a line.
    QString m_text;
    QImage m_image;
};

// The window flags of the toolkit's shared notice window: a frameless tool tip.
LUMORA_EXPORT Qt::WindowFlags GetWindowFlags();

// `widget` itself when it is null or modal, else the window it belongs to
// (the nearest window above it; null for a top-level window without parent).
LUMORA_EXPORT QWidget* GetParent(QWidget* widget);

} // namespace kivui

#endif // KIVUI_WARNINGDLG_H
