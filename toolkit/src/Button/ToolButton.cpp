/*
 * Implements the click guard with one QBasicTimer. A release that gets through starts the timer.
 * While the timer runs, presses and releases are ignored. timerEvent stops the timer at its first
 * timeout, so the guard lasts exactly one interval.
 */
#include "Button/ToolButton.h"

#include "ToolTip/CustomToolTip_p.h"

#include <QMouseEvent>
#include <QTimerEvent>

namespace kivui {

ToolButton::ToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

ToolButton::~ToolButton() = default;

void ToolButton::SetClickIntervalEnable(bool enable)
{
    m_clickIntervalEnabled = enable;
}

void ToolButton::SetClickInterval(int msec)
{
    m_clickInterval = msec;
}

void ToolButton::setCustomToolTip(const QString& tip)
{
    m_customToolTip = tip;
}

bool ToolButton::isBlocked() const
{
    // With the guard switched off, a timer still running from earlier blocks nothing.
    return m_clickIntervalEnabled && m_clickTimer.isActive();
}

bool ToolButton::event(QEvent* event)
{
    if (ShowCustomToolTip(event, m_customToolTip, this))
        return true;
    return QToolButton::event(event);
}

void ToolButton::timerEvent(QTimerEvent* event)
{
    // A QBasicTimer repeats until it is stopped, so stopping here ends the blocked period; other
    // timers go to the base class.
    if (event->timerId() == m_clickTimer.timerId())
        m_clickTimer.stop();
    QToolButton::timerEvent(event);
}

void ToolButton::mousePressEvent(QMouseEvent* event)
{
    // Ignored events go on to the parent, so a blocked press never reaches the button.
    if (isBlocked()) {
        event->ignore();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void ToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (isBlocked()) {
        event->ignore();
        return;
    }
    if (m_clickIntervalEnabled)
        m_clickTimer.start(m_clickInterval, this);
    QToolButton::mouseReleaseEvent(event);
}

} // namespace kivui
