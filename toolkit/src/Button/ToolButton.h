#ifndef KIVUI_TOOLBUTTON_H
#define KIVUI_TOOLBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QBasicTimer>
#include <QToolButton>

namespace kivui {

// The toolkit's tool button: an optional custom tool tip, and an optional
// guard against repeated clicks. With the guard on, a click is followed by
// one click interval in which the button neither presses nor clicks.
class LUMORA_EXPORT ToolButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    explicit ToolButton(QWidget* parent = nullptr);
    ~ToolButton() override;

    void SetClickIntervalEnable(bool enable);
    // The blocked period after a click, in milliseconds.
    void SetClickInterval(int msec);
    // Shown on tool-tip events instead of the toolTip property; an empty
    // text switches it off.
    void setCustomToolTip(const QString& tip);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isBlocked() const;

    QBasicTimer m_clickTimer;
    bool m_clickIntervalEnabled = false;
    int m_clickInterval = 0;
    QString m_customToolTip;
};

} // namespace kivui

#endif // KIVUI_TOOLBUTTON_H
