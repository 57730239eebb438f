/*
 * Restarts one timer on every mouse release and emits SignalDelayRelease() when it fires while the
 * button is unchecked. Quick releases therefore collapse into one signal, one response time after
 * the last release. While the button stays checked, the timer re-arms instead.
 */
#include "Button/DelayButton.h"

#include <QTimerEvent>

namespace kivui {

namespace {
const int kDefaultResponseTime = 2000;
}

DelayButton::DelayButton(QWidget* parent)
    : PushButton(parent)
    , m_responseTime(kDefaultResponseTime)
{
}

DelayButton::DelayButton(const QString& text, QWidget* parent)
    : PushButton(text, parent)
    , m_responseTime(kDefaultResponseTime)
{
}

DelayButton::DelayButton(const QIcon& icon, const QString& text, QWidget* parent)
    : PushButton(icon, text, parent)
    , m_responseTime(kDefaultResponseTime)
{
}

DelayButton::~DelayButton() = default;

void DelayButton::SetResponseTime(int msec)
{
    m_responseTime = msec;
}

void DelayButton::InitButton()
{
    m_responseTime = kDefaultResponseTime;
}

void DelayButton::timerEvent(QTimerEvent* event)
{
    // Timers this class did not start go to PushButton.
    if (event->timerId() != m_releaseTimer.timerId()) {
        PushButton::timerEvent(event);
        return;
    }
    // Still checked: wait another full period rather than reporting.
    if (isChecked()) {
        m_releaseTimer.start(m_responseTime, this);
        return;
    }
    // QBasicTimer repeats, so stopping it keeps to one signal per wait.
    m_releaseTimer.stop();
    emit SignalDelayRelease();
}

void DelayButton::mouseReleaseEvent(QMouseEvent* event)
{
    PushButton::mouseReleaseEvent(event);
    m_releaseTimer.start(m_responseTime, this);
}

} // namespace kivui
