/*
 * Extends QSlider in three ways. A click on the groove jumps the handle to the click. A value
 * changed between press and release is signalled once, on release. The value can be shown in the
 * toolkit tool tip. construct() queues valueChanged to OnShowToolTip, and entering the widget
 * shows the tip at once.
 */
#include "ScrollBar/Slider.h"

#include "ToolTip/ToolTip.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kivui {

Slider::Slider(QWidget* parent)
    : QSlider(parent)
{
    construct();
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    construct();
}

Slider::~Slider() = default;

void Slider::construct()
{
    // Queued, so the tip shows the value once the event that changed it is done.
    connect(this, &QSlider::valueChanged, this, &Slider::OnShowToolTip, Qt::QueuedConnection);
}

void Slider::SetToolTipVisible(bool visible)
{
    m_bToolTipVisible = visible;
}

int Slider::GetPick(const QPoint& point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

int Slider::PixelPosToRangeValue(int pos) const
{
    // The usable span ends one handle length before the groove's end, because a position marks the
    // handle's leading edge. Example: groove 0..99 and handle 10 wide give span 0..90, so with
    // range 0..100 a pos of 45 maps to 50.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);

    int start = 0;
    int end = 0;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        end = groove.right() - handle.width() + 1;
    } else {
        start = groove.y();
        end = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - start, end - start, option.upsideDown);
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    // The press is ignored when the range is empty, or when other buttons are held besides the one
    // pressed.
    if (minimum() == maximum() || event->buttons() != event->button()) {
        event->ignore();
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Only buttons that the style assigns to page setting go on.
    if (!(style()->styleHint(QStyle::SH_Slider_PageSetButtons, &option, this) & event->button())) {
        event->ignore();
        return;
    }

    // Recorded before any change, so that the release can tell whether this press moved the value.
    m_nPressValue = value();
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this);
    // Presses on the handle keep QSlider's dragging behaviour.
    if (hit != QStyle::SC_SliderGroove) {
        QSlider::mousePressEvent(event);
        return;
    }
    // Centre the handle on the click.
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // Shifting the click by the handle's centre offset lands the handle's centre, rather than its
    // leading edge, under the cursor.
    const QPoint centre = handle.center() - handle.topLeft();
    setSliderPosition(PixelPosToRangeValue(GetPick(event->pos() - centre)));
    event->accept();
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    // A press that ends on its starting value emits nothing.
    if (value() != m_nPressValue)
        emit SignalValueChangedReleased(value());
}

void Slider::enterEvent(QEvent* event)
{
    OnShowToolTip(value());
    QSlider::enterEvent(event);
}

void Slider::OnShowToolTip(int iValue)
{
    // The queued call can arrive after the mouse has left, so the cursor is checked against the
    // widget again.
    if (!m_bToolTipVisible)
        return;
    const QPoint cursor = QCursor::pos();
    if (!rect().contains(mapFromGlobal(cursor)))
        return;
    ToolTip::ShowText(cursor, QString::number(iValue), this);
}

} // namespace kivui
