/*
 * Starts a timer when the mouse enters and leaves the signal to the timer. When the timer fires,
 * SignalMouseEnter() is emitted only if the cursor is still over the button. Leaving stops the
 * timer and emits SignalMouseLeave() at once.
 */
#include "Button/DelayMouseEnterToolButton.h"

#include <QCursor>
#include <QTimerEvent>

namespace kivui {

DelayMouseEnterToolButton::DelayMouseEnterToolButton(QWidget* parent)
    : ToolButton(parent)
{
}

DelayMouseEnterToolButton::~DelayMouseEnterToolButton() = default;

bool DelayMouseEnterToolButton::IsMouseIn() const
{
    // Compares the button's rectangle, mapped to screen coordinates, with the global cursor
    // position.
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(QCursor::pos());
}

void DelayMouseEnterToolButton::SetEnterDelay(int msec)
{
    m_enterDelay = msec;
}

void DelayMouseEnterToolButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_enterTimer.timerId()) {
        m_enterTimer.stop();
        // Only the timer triggered this, so the cursor is checked again.
        if (IsMouseIn())
            emit SignalMouseEnter();
    }
    ToolButton::timerEvent(event);
}

void DelayMouseEnterToolButton::enterEvent(QEvent* event)
{
    m_enterTimer.start(m_enterDelay, this);
    ToolButton::enterEvent(event);
}

void DelayMouseEnterToolButton::leaveEvent(QEvent* event)
{
    m_enterTimer.stop();
    emit SignalMouseLeave();
    ToolButton::leaveEvent(event);
}

} // namespace kivui
