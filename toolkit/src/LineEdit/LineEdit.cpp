#include "LineEdit/LineEdit.h"

#include <QKeyEvent>

namespace kivui {

bool LineEdit::IsClipboardKey(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Cut);
}

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &LineEdit::OnEditingFinished);
}

void LineEdit::setAutoRejectClip(bool reject)
{
    m_bAutoRejectClip = reject;
}

bool LineEdit::autoRejectClip() const
{
    return m_bAutoRejectClip;
}

bool LineEdit::event(QEvent* event)
{
    if (m_bAutoRejectClip && echoMode() == Password && event->type() == QEvent::KeyPress
        && IsClipboardKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void LineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit SignalCursorPosition(cursorPosition());
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit SignalFocusIn();
}

void LineEdit::OnEditingFinished()
{
    emit SignalEditingFinished(text());
}

} // namespace kivui
