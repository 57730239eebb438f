/*
 * Wraps a month calendar in a pop-up window and turns its clicks and selection changes into the
 * signals a date field listens for. SetDate records the date that hidingCalendar reports back.
 * m_bDateChanged ties the steps together: selecting or clicking a day sets it, Escape clears it,
 * and hideEvent reports the old date only while it is clear.
 */
#include "Calendar/CalendarTimePopup.h"

#include "Calendar/CalendarWidget.h"
#include "Calendar/DateEditArrow_p.h"
#include "Core/Helpers.h"
#include "Core/LumoraLogging_p.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace kivui {

CalendarTimePopup::CalendarTimePopup(QWidget* parent, CalendarWidget* calendar)
    : QWidget(parent, Qt::Popup)
    , m_bDateChanged(false)
{
    setAttribute(Qt::WA_WindowPropagation);
    // The calendar is installed before the mask is cut, because the mask takes the calendar's
    // size.
    SetCalendarWidget(calendar ? calendar : new CalendarWidget(this));
    // Round the window's two top corners.
    setMask(RoundedTopRect(QRect(QPoint(0, 0), m_pCalendar->size()), 2));
}

CalendarTimePopup::~CalendarTimePopup() = default;

void CalendarTimePopup::SetCalendarWidget(CalendarWidget* calendar)
{
    if (!calendar) {
        qCWarning(lcCalendar) << "CalendarTimePopup: no calendar to install";
        return;
    }
    if (calendar == m_pCalendar)
        return;
    // The zero-margin layout is made on the first install only; later installs reuse it.
    if (!layout()) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    // m_pCalendar is a QPointer and starts null, so the first install deletes nothing.
    delete m_pCalendar;
    m_pCalendar = calendar;
    layout()->addWidget(calendar);
    resize(calendar->size());
    connect(calendar, &CalendarWidget::SignalClicked, this, &CalendarTimePopup::dateSelected);
    connect(calendar, &CalendarWidget::SignalSelectionChanged, this, &CalendarTimePopup::dateSelectionChanged);
    calendar->setFocus();
}

CalendarWidget* CalendarTimePopup::GetCalendarWidget() const
{
    return m_pCalendar;
}

QDate CalendarTimePopup::SelectedDate() const
{
    return m_pCalendar->GetSelectedDate();
}

void CalendarTimePopup::SetDate(const QDate& date)
{
    m_dtOldDate = date;
    m_pCalendar->SetSelectedDate(date);
}

void CalendarTimePopup::SetDateRange(const QDate& min, const QDate& max)
{
    m_pCalendar->SetMinimumDate(min);
    m_pCalendar->SetMaximumDate(max);
}

void CalendarTimePopup::SetFirstDayOfWeek(Qt::DayOfWeek dayOfWeek)
{
    m_pCalendar->SetFirstDayOfWeek(dayOfWeek);
}

bool CalendarTimePopup::event(QEvent* event)
{
    // Escape gives the opening date back when the pop-up closes.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_bDateChanged = false;
    return QWidget::event(event);
}

void CalendarTimePopup::mousePressEvent(QMouseEvent* event)
{
    // With WA_NoMouseReplay set, Qt does not send the press that closes the pop-up again to the
    // widget under the cursor.
    if (IsPressKeptFromReplay(this, event))
        setAttribute(Qt::WA_NoMouseReplay);
    // Closes the pop-up when pressed outside it.
    QWidget::mousePressEvent(event);
}

void CalendarTimePopup::mouseReleaseEvent(QMouseEvent* event)
{
    emit resetButton();
    QWidget::mouseReleaseEvent(event);
}

void CalendarTimePopup::hideEvent(QHideEvent* event)
{
    emit resetButton();
    // m_bDateChanged is cleared only by Escape, so after a change, later hides skip hidingCalendar
    // until Escape is pressed.
    if (!m_bDateChanged)
        emit hidingCalendar(m_dtOldDate);
    QWidget::hideEvent(event);
}

void CalendarTimePopup::dateSelected(QDate date)
{
    m_bDateChanged = true;
    // A client's slot may delete the pop-up.
    const QPointer<CalendarTimePopup> alive(this);
    emit activated(date);
    if (alive)
        close();
}

void CalendarTimePopup::dateSelectionChanged()
{
    m_bDateChanged = true;
    emit newDateSelected(m_pCalendar->GetSelectedDate());
}

} // namespace kivui
