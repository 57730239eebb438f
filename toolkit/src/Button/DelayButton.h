#ifndef KIVUI_DELAYBUTTON_H
#define KIVUI_DELAYBUTTON_H

#include "Button/PushButton.h"

#include <QBasicTimer>

namespace kivui {

// A PushButton that reports a release only after a quiet period: each
// release restarts the wait, so SignalDelayRelease() comes one response time
// after the last release. While the button is checked it keeps waiting.
class LUMORA_EXPORT DelayButton : public PushButton
{
    Q_OBJECT

public:
    explicit DelayButton(QWidget* parent = nullptr);
    explicit DelayButton(const QString& text, QWidget* parent = nullptr);
    DelayButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    ~DelayButton() override;

    // The quiet period in milliseconds; takes effect at the next release.
    void SetResponseTime(int msec);
    // Back to the default quiet period of 2000 ms.
    void InitButton();

signals:
    void SignalDelayRelease();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QBasicTimer m_releaseTimer;
    int m_responseTime;
};

} // namespace kivui

#endif // KIVUI_DELAYBUTTON_H
