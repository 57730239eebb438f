#ifndef KIVUI_SLIDER_H
#define KIVUI_SLIDER_H

#include "Core/LumoraGlobal.h"

#include <QSlider>

namespace kivui {

// A slider whose handle jumps straight to a click on the groove, which can
// show its value in the toolkit tool tip under the mouse, and which reports a
// value changed by a mouse press once the mouse is released.
class LUMORA_EXPORT Slider : public QSlider
{
    Q_OBJECT

public:
    // Vertical, as Qt's default.
    explicit Slider(QWidget* parent = nullptr);
    explicit Slider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~Slider() override;

    // Shows the value at the cursor while the mouse is over the slider.
    void SetToolTipVisible(bool visible);
    bool IsToolTipVisible() const { return m_bToolTipVisible; }

    // The value for a pixel position along the groove.
    int PixelPosToRangeValue(int pos) const;
    // The coordinate of `point` along the slider: x when horizontal, y when vertical.
    int GetPick(const QPoint& point) const;

signals:
    void SignalValueChangedReleased(int iValue);

protected slots:
    virtual void OnShowToolTip(int iValue);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    void construct();

    bool m_bToolTipVisible = false;
    int m_nPressValue = -1;
};

} // namespace kivui

#endif // KIVUI_SLIDER_H
