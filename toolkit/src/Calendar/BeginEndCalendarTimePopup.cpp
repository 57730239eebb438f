/*
 * Turns the begin/end picker into a Qt::Popup window. It hides itself when Confirm is clicked and
 * on any press outside its geometry.
 */
#include "Calendar/BeginEndCalendarTimePopup.h"

#include <QMouseEvent>

namespace kivui {

BeginEndCalendarTimePopup::BeginEndCalendarTimePopup(bool withTime, QWidget* parent)
    : BeginEndCalendarWidget(parent, withTime, Qt::Popup)
{
    // Lets this top-level window inherit font, palette and locale from its parent.
    setAttribute(Qt::WA_WindowPropagation);
    connect(
        this, &BeginEndCalendarWidget::SignalClickedConfirmBtn, this, &BeginEndCalendarTimePopup::OnClickedConfirmBtn);
}

BeginEndCalendarTimePopup::~BeginEndCalendarTimePopup() = default;

void BeginEndCalendarTimePopup::mousePressEvent(QMouseEvent* event)
{
    // For a top-level window, geometry() is in screen coordinates, so it is compared with the
    // global position of the press.
    if (!geometry().contains(event->globalPos())) {
        setAttribute(Qt::WA_NoMouseReplay);
        hide();
    }
    BeginEndCalendarWidget::mousePressEvent(event);
}

void BeginEndCalendarTimePopup::OnClickedConfirmBtn()
{
    hide();
}

} // namespace kivui
