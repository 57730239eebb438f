#ifndef KIVUI_DELAYMOUSEENTERTOOLBUTTON_H
#define KIVUI_DELAYMOUSEENTERTOOLBUTTON_H

#include "Button/ToolButton.h"

namespace kivui {

// A ToolButton that reports the mouse entering only once it has rested on
// the button for the enter delay (500 ms), and reports leaving at once;
// leaving before the delay cancels the report.
class LUMORA_EXPORT DelayMouseEnterToolButton : public ToolButton
{
    Q_OBJECT

public:
    explicit DelayMouseEnterToolButton(QWidget* parent = nullptr);
    ~DelayMouseEnterToolButton() override;

    // Whether the mouse cursor is over the button now (edges included).
    bool IsMouseIn() const;

    // How long the mouse must rest before SignalMouseEnter(), in milliseconds.
    void SetEnterDelay(int msec);

signals:
    void SignalMouseEnter();
    void SignalMouseLeave();

protected:
    void timerEvent(QTimerEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QBasicTimer m_enterTimer;
    int m_enterDelay = 500;
};

} // namespace kivui

#endif // KIVUI_DELAYMOUSEENTERTOOLBUTTON_H
