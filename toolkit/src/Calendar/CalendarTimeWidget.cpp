/*
 * Pairs a month calendar with a time field and a Confirm button, and reports the chosen date and
 * time when Confirm is pressed. SetDateTime sets the baseline that Confirm compares with;
 * GetDateTime reads the current choice from the controls. Clicking the hour or minute part of the
 * time field opens the matching grid pop-up through the time-grid helpers. A month change, a day
 * click, a press on the widget or hiding the widget closes both grids.
 */
#include "Calendar/CalendarTimeWidget.h"

#include "Calendar/HourTimeEditPopup.h"
#include "Calendar/MinuteTimeEditPopup.h"
#include "Calendar/TimeGridOwner_p.h"
#include "ui_CalendarTimeWidget.h"

namespace kivui {

CalendarTimeWidget::CalendarTimeWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_pUi(new Ui_CalendarTimeWidgetClassUi)
    , m_pHourPopup(nullptr)
    , m_pMinutePopup(nullptr)
{
    m_pUi->setupUi(this);
    // The width is fixed to the calendar's width as set up by setupUi.
    setFixedWidth(m_pUi->m_pCalendarWidget->width());

    CalendarWidget* calendar = m_pUi->m_pCalendarWidget;
    connect(calendar, &CalendarWidget::SignalYearMonthChanged, this, &CalendarTimeWidget::OnHidePopupTimeWnd);
    connect(calendar, &CalendarWidget::SignalClicked, this, &CalendarTimeWidget::OnHidePopupTimeWnd);
    connect(m_pUi->m_pTimeEdit, &TimeEdit::signalClicked, this, &CalendarTimeWidget::OnClickedTimeEdit);
    // The check runs before the button's click is passed on.
    connect(m_pUi->m_pConfirmBtn, &QPushButton::clicked, this, &CalendarTimeWidget::OnClickedConfirmBtn);
    connect(m_pUi->m_pConfirmBtn, &QPushButton::clicked, this, &CalendarTimeWidget::SignalClickedConfirmBtn);
}

CalendarTimeWidget::~CalendarTimeWidget() = default;

void CalendarTimeWidget::SetDateTime(const QDateTime& dateTime)
{
    m_dtDateTime = dateTime;
    m_pUi->m_pCalendarWidget->SetSelectedDate(dateTime.date());
    m_pUi->m_pTimeEdit->setTime(dateTime.time());
}

void CalendarTimeWidget::GetDateTime(QDateTime& dateTime) const
{
    // Reads the controls, not the stored baseline; since only its date and time are replaced,
    // dateTime keeps its own time spec.
    dateTime.setDate(m_pUi->m_pCalendarWidget->GetSelectedDate());
    dateTime.setTime(m_pUi->m_pTimeEdit->time());
}

void CalendarTimeWidget::SetDateRange(const QDate& min, const QDate& max)
{
    m_pUi->m_pCalendarWidget->SetDateRange(min, max);
}

void CalendarTimeWidget::mousePressEvent(QMouseEvent* event)
{
    OnHidePopupTimeWnd();
    // For a pop-up window: closes it when pressed outside.
    QWidget::mousePressEvent(event);
}

void CalendarTimeWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    OnHidePopupTimeWnd();
}

void CalendarTimeWidget::OnClickedTimeEdit()
{
    TimeEdit* edit = m_pUi->m_pTimeEdit;
    const int value = TimeEditSectionValue(edit);
    switch (edit->currentSection()) {
    case QDateTimeEdit::HourSection:
        // The other grid is hidden first; the seconds section also uses the minute grid.
        HideTimeGrid(m_pMinutePopup);
        ShowTimeGrid(m_pHourPopup, this, edit, value);
        break;
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection:
        HideTimeGrid(m_pHourPopup);
        ShowTimeGrid(m_pMinutePopup, this, edit, value);
        break;
    // Any other section closes both grids.
    default:
        OnHidePopupTimeWnd();
        break;
    }
}

void CalendarTimeWidget::OnClickedConfirmBtn()
{
    // Given 10:30 on 3 May, confirming without edits emits no SignalDateChanged, but
    // SignalClickedConfirmBtn still follows.
    const QDateTime chosen(m_pUi->m_pCalendarWidget->GetSelectedDate(), m_pUi->m_pTimeEdit->time());
    // Compared with the value given, which Confirm never changes.
    if (chosen != m_dtDateTime)
        emit SignalDateChanged(chosen);
}

void CalendarTimeWidget::OnHidePopupTimeWnd()
{
    HideTimeGrid(m_pHourPopup);
    HideTimeGrid(m_pMinutePopup);
}

} // namespace kivui
