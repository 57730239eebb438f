/*
 * Runs CalendarTimeWidget as a Qt::Popup window that Confirm hides, and keeps a closing press on
 * its field's arrow from being replayed.
 */
#include "Calendar/ComplexCalendarTimePopup.h"

#include "Calendar/DateEditArrow_p.h"

#include <QMouseEvent>

namespace kivui {

ComplexCalendarTimePopup::ComplexCalendarTimePopup(QWidget* parent)
    : CalendarTimeWidget(parent, Qt::Popup)
{
    // As a separate top-level window, the pop-up would not otherwise take the field's font and
    // palette.
    setAttribute(Qt::WA_WindowPropagation);
    connect(this, &CalendarTimeWidget::SignalClickedConfirmBtn, this, &ComplexCalendarTimePopup::OnClickedConfirmBtn);
}

ComplexCalendarTimePopup::~ComplexCalendarTimePopup() = default;

void ComplexCalendarTimePopup::mousePressEvent(QMouseEvent* event)
{
    if (IsPressKeptFromReplay(this, event))
        setAttribute(Qt::WA_NoMouseReplay);
    CalendarTimeWidget::mousePressEvent(event);
}

void ComplexCalendarTimePopup::OnClickedConfirmBtn()
{
    hide();
}

} // namespace kivui
