#ifndef KIV_HINTDIALOG_H
#define KIV_HINTDIALOG_H

#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace kivui {
class BaseDialog;
}

namespace kiv {

// The program's small hints on the dialog frame (start-up refusals, the about
// panel's failures): object name "APP_WARNINGDLG", a fixed size, the message
// as the frame's placeholder text, no parent. A hint has only the title bar's
// close button and no bottom bar, and Return, Enter and Escape close it; a
// question adds Confirm and Cancel, and Confirm accepts. The caller runs it
// with exec().
enum class HintKind { Hint, Question };

std::unique_ptr<kivui::BaseDialog> CreateHintDialog(
    HintKind kind, const QString& title, const QString& message, const QSize& size);

// Grows a hint made by CreateHintDialog so that its message shows whole:
// wider when a part of it that may not break is wider than the message's
// room, taller for every line more than its size holds; never beyond `most`.
// False when the message needs more than `most`.
bool FitHintToMessage(kivui::BaseDialog* dialog, const QSize& most);

// The room a hint may take on the screen of `window` (of the primary screen
// when there is none): the available area with a margin on every side.
QSize HintRoom(const QWidget* window);

// Moves `dialog` to the middle of `window`, halves truncated toward zero. The
// program's dialogs have no parent: left alone, Qt centres them on the
// screen, or the window system puts them wherever it places new windows.
void CentreOverWindow(QWidget* dialog, const QWidget* window);

} // namespace kiv

#endif // KIV_HINTDIALOG_H
