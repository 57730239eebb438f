/*
 * Masks the text, removes the context menu, and swallows clipboard key presses in keyPressEvent
 * before LineEdit's own handling sees them.
 */
#include "LineEdit/PasswordLineEdit.h"

#include <QKeyEvent>

namespace kivui {

PasswordLineEdit::PasswordLineEdit(QWidget* parent)
    : LineEdit(parent)
{
    setEchoMode(Password);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PasswordLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsClipboardKey(event)) {
        event->accept();
        return;
    }
    LineEdit::keyPressEvent(event);
}

} // namespace kivui
