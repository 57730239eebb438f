/*
 * Builds a two-calendar range picker from the designer form. Each calendar keeps its own
 * selection, the arrow buttons step months through StepMonth, and the month labels are refreshed
 * after every step or date change. With time enabled, clicking a time edit opens an hour or minute
 * grid beside it; the grids close on calendar clicks, month changes, presses on the widget and
 * hiding. Confirm compares the selection with the values last set by SetDate or SetDateTime. It
 * then emits the new range, shows a notice when the begin is not earlier than the end, or does
 * nothing when the selection is unchanged.
 */
#include "Calendar/BeginEndCalendarWidget.h"

#include "Calendar/HourTimeEditPopup.h"
#include "Calendar/MinuteTimeEditPopup.h"
#include "Calendar/NavigationButton_p.h"
#include "Calendar/TimeGridOwner_p.h"
#include "Notice/InformationDlg.h"
#include "ui_BeginEndCalendarWidget.h"

namespace kivui {

namespace {

// A four-digit year, a dot and a two-digit month.
const QString MonthFormat = QStringLiteral("yyyy.MM");
// Room between and beside the two calendars.
constexpr int kPickerMargins = 30;

} // namespace

BeginEndCalendarWidget::BeginEndCalendarWidget(QWidget* parent, Qt::WindowFlags flags)
    : BeginEndCalendarWidget(parent, false, flags)
{
}

BeginEndCalendarWidget::BeginEndCalendarWidget(QWidget* parent, bool withTime, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_pUi(new Ui_BeginEndCalendarWidgetClassUi)
    , m_bWithTime(withTime)
    , m_pBeginHourPopup(nullptr)
    , m_pEndHourPopup(nullptr)
    , m_pBeginMinutePopup(nullptr)
    , m_pEndMinutePopup(nullptr)
    , m_bTimeFieldsConnected(false)
{
    SetUp();
}

BeginEndCalendarWidget::~BeginEndCalendarWidget() = default;

void BeginEndCalendarWidget::SetUp()
{
    m_pUi->setupUi(this);
    // Two calendars side by side plus the margin; calendars 250 pixels wide give 530.
    setFixedWidth(2 * m_pUi->m_pBeginCalendarWidget->width() + kPickerMargins);
    for (QToolButton* arrow :
        { m_pUi->m_pPrevMonthBegin, m_pUi->m_pNextMonthBegin, m_pUi->m_pPrevMonthEnd, m_pUi->m_pNextMonthEnd })
        MakeNavigationButtonCompact(arrow);

    // The check runs before the button's click is passed on.
    connect(m_pUi->m_pConfirmBtn, &QPushButton::clicked, this, &BeginEndCalendarWidget::OnClickedConfirmBtn);
    // Emitted on every click, also when the range was refused or unchanged, because it does not
    // depend on the check.
    connect(m_pUi->m_pConfirmBtn, &QPushButton::clicked, this, &BeginEndCalendarWidget::SignalClickedConfirmBtn);

    CalendarWidget* begin = m_pUi->m_pBeginCalendarWidget;
    CalendarWidget* end = m_pUi->m_pEndCalendarWidget;
    // The form's month labels and arrow buttons take the place of each calendar's own header.
    begin->SetHeaderVisible(false);
    end->SetHeaderVisible(false);
    connect(m_pUi->m_pPrevMonthBegin, &QToolButton::clicked, this, &BeginEndCalendarWidget::OnPrevMonthClicked);
    connect(m_pUi->m_pPrevMonthEnd, &QToolButton::clicked, this, &BeginEndCalendarWidget::OnPrevMonthClicked);
    connect(m_pUi->m_pNextMonthBegin, &QToolButton::clicked, this, &BeginEndCalendarWidget::OnNextMonthClicked);
    connect(m_pUi->m_pNextMonthEnd, &QToolButton::clicked, this, &BeginEndCalendarWidget::OnNextMonthClicked);

    // Both calendars feed one slot, which tells them apart by sender().
    connect(begin, &CalendarWidget::SignalDateChanged, this, &BeginEndCalendarWidget::OnDateChanged);
    connect(end, &CalendarWidget::SignalDateChanged, this, &BeginEndCalendarWidget::OnDateChanged);

    if (m_bWithTime) {
        // Without time, the frames are hidden and no time edit opens a grid; SetWithTime can
        // switch time on later.
        ConnectTimeFields();
    } else {
        m_pUi->m_pBeginTimeBgFrame->hide();
        m_pUi->m_pEndTimeBgFrame->hide();
    }

    // The calendars' signals are forwarded unchanged. Listeners of this widget's SignalDateChanged
    // therefore receive each calendar's own changes as well as the ranges confirmed by
    // OnClickedConfirmBtn.
    connect(begin, &CalendarWidget::SignalYearMonthChanged, this, &BeginEndCalendarWidget::SignalYearMonthChanged);
    connect(begin, &CalendarWidget::SignalDateChanged, this, &BeginEndCalendarWidget::SignalDateChanged);
    connect(end, &CalendarWidget::SignalYearMonthChanged, this, &BeginEndCalendarWidget::SignalYearMonthChanged);
    connect(end, &CalendarWidget::SignalDateChanged, this, &BeginEndCalendarWidget::SignalDateChanged);

    m_pUi->m_pLabelToday->setText(
        tr("Today") + QStringLiteral(": ") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
}

void BeginEndCalendarWidget::ConnectTimeFields()
{
    // Once: a second SetWithTime must not open the grids twice per click.
    if (m_bTimeFieldsConnected)
        return;
    m_bTimeFieldsConnected = true;
    connect(m_pUi->m_pBeginTimeEdit, &TimeEdit::signalClicked, this, &BeginEndCalendarWidget::OnClickedTimeEdit);
    connect(m_pUi->m_pEndTimeEdit, &TimeEdit::signalClicked, this, &BeginEndCalendarWidget::OnClickedTimeEdit);
    for (CalendarWidget* calendar : { m_pUi->m_pBeginCalendarWidget, m_pUi->m_pEndCalendarWidget }) {
        // A click on a day or a change of month closes any open hour or minute grid.
        connect(calendar, &CalendarWidget::SignalClicked, this, &BeginEndCalendarWidget::OnHidePopupTimeWnd);
        connect(calendar, &CalendarWidget::SignalYearMonthChanged, this, &BeginEndCalendarWidget::OnHidePopupTimeWnd);
    }
}

void BeginEndCalendarWidget::SetWithTime()
{
    // From here on, Confirm compares and emits date-times instead of dates.
    m_bWithTime = true;
    ConnectTimeFields();
    m_pUi->m_pBeginTimeBgFrame->show();
    m_pUi->m_pEndTimeBgFrame->show();
}

void BeginEndCalendarWidget::SetDate(const QDate& begin, const QDate& end)
{
    // The stored dates are the baseline that Confirm compares against, so confirming an unchanged
    // selection emits nothing.
    m_dtBegin = begin;
    m_pUi->m_pBeginCalendarWidget->SetSelectedDate(begin);
    // The label follows the month the calendar shows after the new selection.
    ShowMonthOf(m_pUi->m_pBeginCalendarWidget, m_pUi->m_pMonthLabelBegin);
    m_dtEnd = end;
    m_pUi->m_pEndCalendarWidget->SetSelectedDate(end);
    ShowMonthOf(m_pUi->m_pEndCalendarWidget, m_pUi->m_pMonthLabelEnd);
}

void BeginEndCalendarWidget::SetDateTime(const QDateTime& begin, const QDateTime& end)
{
    // The dates go through SetDate first; the times then update both the edits and the baseline.
    SetDate(begin.date(), end.date());
    m_tmBegin = begin.time();
    m_pUi->m_pBeginTimeEdit->setTime(m_tmBegin);
    m_tmEnd = end.time();
    m_pUi->m_pEndTimeEdit->setTime(m_tmEnd);
}

void BeginEndCalendarWidget::SetDateRange(const QDate& min, const QDate& max)
{
    m_pUi->m_pBeginCalendarWidget->SetDateRange(min, max);
    m_pUi->m_pEndCalendarWidget->SetDateRange(min, max);
}

void BeginEndCalendarWidget::SetDateTimeRange(const QDateTime& min, const QDateTime& max)
{
    // Only the dates bound the calendars; the times of min and max are not applied to the time
    // edits.
    SetDateRange(min.date(), max.date());
}

void BeginEndCalendarWidget::ClearBeginMark()
{
    m_pUi->m_pBeginCalendarWidget->ClearAllDayMark();
}

void BeginEndCalendarWidget::ClearEndMark()
{
    m_pUi->m_pEndCalendarWidget->ClearAllDayMark();
}

void BeginEndCalendarWidget::SetBeginCalendarDayMarkColor(const QDate& date, const QColor& color)
{
    m_pUi->m_pBeginCalendarWidget->SetDayMarkColor(date, color);
}

void BeginEndCalendarWidget::SetEndCalendarDayMarkColor(const QDate& date, const QColor& color)
{
    m_pUi->m_pEndCalendarWidget->SetDayMarkColor(date, color);
}

QDate BeginEndCalendarWidget::GetSelectedBeginDate() const
{
    return m_pUi->m_pBeginCalendarWidget->GetSelectedDate();
}

QDate BeginEndCalendarWidget::GetSelectedEndDate() const
{
    return m_pUi->m_pEndCalendarWidget->GetSelectedDate();
}

int BeginEndCalendarWidget::GetBeginYearShown() const
{
    return m_pUi->m_pBeginCalendarWidget->GetYearShown();
}

int BeginEndCalendarWidget::GetBeginMonthShown() const
{
    return m_pUi->m_pBeginCalendarWidget->GetMonthShown();
}

int BeginEndCalendarWidget::GetEndYearShown() const
{
    return m_pUi->m_pEndCalendarWidget->GetYearShown();
}

int BeginEndCalendarWidget::GetEndMonthShown() const
{
    return m_pUi->m_pEndCalendarWidget->GetMonthShown();
}

void BeginEndCalendarWidget::mousePressEvent(QMouseEvent* event)
{
    // Any press on the picker's own area closes the open time grids before the normal handling.
    OnHidePopupTimeWnd();
    QWidget::mousePressEvent(event);
}

void BeginEndCalendarWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hiding the picker also closes any time grid that is still open.
    OnHidePopupTimeWnd();
}

void BeginEndCalendarWidget::OnClickedTimeEdit()
{
    // A call with no sender, or from another object, gives a null or foreign edit and returns at
    // the check below.
    auto* edit = qobject_cast<TimeEdit*>(sender());
    const bool begin = edit == m_pUi->m_pBeginTimeEdit;
    if (!begin && edit != m_pUi->m_pEndTimeEdit)
        return;
    // The other side's grids close first, so only one edit has a grid open. The cast gives both
    // branches of the conditional a common type.
    HideTimeGrid(begin ? static_cast<QWidget*>(m_pEndHourPopup) : m_pBeginHourPopup);
    HideTimeGrid(begin ? m_pEndMinutePopup : m_pBeginMinutePopup);

    // These are references to this side's member pointers themselves, not copies of them.
    HourTimeEditPopup*& hours = begin ? m_pBeginHourPopup : m_pEndHourPopup;
    MinuteTimeEditPopup*& minutes = begin ? m_pBeginMinutePopup : m_pEndMinutePopup;
    const int value = TimeEditSectionValue(edit);
    switch (edit->currentSection()) {
    case QDateTimeEdit::HourSection:
        HideTimeGrid(minutes);
        ShowTimeGrid(hours, this, edit, value);
        break;
    // Seconds have no grid of their own and share the minute grid.
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection:
        HideTimeGrid(hours);
        ShowTimeGrid(minutes, this, edit, value);
        break;
    // Any other section closes every grid.
    default:
        OnHidePopupTimeWnd();
        break;
    }
}

void BeginEndCalendarWidget::OnHidePopupTimeWnd()
{
    HideTimeGrid(m_pBeginMinutePopup);
    HideTimeGrid(m_pEndMinutePopup);
    HideTimeGrid(m_pBeginHourPopup);
    HideTimeGrid(m_pEndHourPopup);
}

void BeginEndCalendarWidget::OnClickedConfirmBtn()
{
    const QDate beginDate = m_pUi->m_pBeginCalendarWidget->GetSelectedDate();
    const QDate endDate = m_pUi->m_pEndCalendarWidget->GetSelectedDate();
    // With time, both dates and both times must match the baseline to count as unchanged. The
    // order compares full date-times, so a single day with begin 08:00 and end 17:00 is accepted.
    if (m_bWithTime) {
        const QDateTime begin(beginDate, m_pUi->m_pBeginTimeEdit->time());
        const QDateTime end(endDate, m_pUi->m_pEndTimeEdit->time());
        // An unchanged selection gives neither a signal nor a notice.
        if (beginDate == m_dtBegin && endDate == m_dtEnd && begin.time() == m_tmBegin && end.time() == m_tmEnd)
            return;
        if (begin < end)
            emit SignalDateTimeChanged(begin, end);
        else
            ShowNotice();
        return;
    }
    // Compared with the dates last set, so an untouched picker confirms silently.
    if (beginDate == m_dtBegin && endDate == m_dtEnd)
        return;
    // Strictly before: one day for both ends is refused.
    if (beginDate < endDate)
        emit SignalDateChanged(beginDate, endDate);
    else
        ShowNotice();
}

void BeginEndCalendarWidget::ShowNotice()
{
    // The selection is kept as it is, so it can be corrected and confirmed again.
    InformationDlg::ShowInformationAtScreenRightBottom(
        tr("The start time should be earlier than the end time."), this, false, false, false);
}

void BeginEndCalendarWidget::OnPrevMonthClicked()
{
    StepMonth(sender(), -1);
}

void BeginEndCalendarWidget::OnNextMonthClicked()
{
    StepMonth(sender(), 1);
}

// sender() is passed on because four buttons share two slots.
void BeginEndCalendarWidget::StepMonth(QObject* button, int months)
{
    CalendarWidget* begin = m_pUi->m_pBeginCalendarWidget;
    CalendarWidget* end = m_pUi->m_pEndCalendarWidget;
    if (button == m_pUi->m_pPrevMonthBegin || button == m_pUi->m_pNextMonthBegin) {
        // The begin buttons take the end calendar along to the same date.
        const QDate date = begin->GetSelectedDate().addMonths(months);
        begin->SetSelectedDate(date);
        ShowMonthOf(begin, m_pUi->m_pMonthLabelBegin);
        end->SetSelectedDate(date);
        ShowMonthOf(end, m_pUi->m_pMonthLabelEnd);
    } else if (button == m_pUi->m_pPrevMonthEnd || button == m_pUi->m_pNextMonthEnd) {
        // The end buttons move only the end calendar, so the end can land before the begin;
        // Confirm then refuses the range.
        end->SetSelectedDate(end->GetSelectedDate().addMonths(months));
        ShowMonthOf(end, m_pUi->m_pMonthLabelEnd);
    }
}

void BeginEndCalendarWidget::ShowMonthOf(const CalendarWidget* calendar, QLabel* label)
{
    // Day 1 only makes the date valid for formatting; the day itself does not appear in the label.
    label->setText(QDate(calendar->GetYearShown(), calendar->GetMonthShown(), 1).toString(MonthFormat));
}

void BeginEndCalendarWidget::OnDateChanged(QDate dtBegin, QDate dtEnd)
{
    // The begin calendar's label takes dtBegin and the end calendar's label takes dtEnd; the other
    // argument goes unused.
    if (sender() == m_pUi->m_pBeginCalendarWidget)
        m_pUi->m_pMonthLabelBegin->setText(dtBegin.toString(MonthFormat));
    else if (sender() == m_pUi->m_pEndCalendarWidget)
        m_pUi->m_pMonthLabelEnd->setText(dtEnd.toString(MonthFormat));
}

} // namespace kivui
