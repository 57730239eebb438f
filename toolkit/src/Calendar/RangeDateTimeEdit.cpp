/*
 * Holds a begin/end date-time pair, shows it as text, and works with a begin/end picker with times
 * that is created with the field as its child. The picker's pair and setDateTimeRange both pass
 * through onDateTimeChanged. It refuses a span past the seventh calendar day with a notice;
 * otherwise it rewrites the text and stores and emits a changed pair. The picker's date and
 * shown-month signals pass straight on, and the mark and getter methods delegate to it.
 */
#include "Calendar/RangeDateTimeEdit.h"

#include "Calendar/BeginEndCalendarTimePopup.h"
#include "Calendar/RangeFieldHint_p.h"
#include "Core/PopupPlacement_p.h"
#include "Notice/InformationDlg.h"

namespace kivui {

namespace {

const QString DateTimeFormat = QStringLiteral("yyyy.MM.dd hh:mm:ss");
// The end may fall on any time of the seventh day counted from the begin's.
constexpr int kLastDayOffset = 6;

} // namespace

RangeDateTimeEdit::RangeDateTimeEdit(QWidget* parent)
    : FancyLineEdit(parent)
    , m_pPopup(nullptr)
    , m_dtBegin(QDateTime::currentDateTime())
    , m_dtEnd(m_dtBegin)
{
    setReadOnly(true);
    SetButtonPixmap(Right, QPixmap(QStringLiteral(":/kivui/ComboBox/Images/ComboBox/DateBox.png")));
    SetButtonVisible(Right, true);
    SetAutoHideButton(Right, false);
    connect(this, &FancyLineEdit::SignalRightButtonClicked, this, &RangeDateTimeEdit::onShowCalendar);

    // Created here rather than on demand, since the mark, selection and shown-month methods
    // dereference it at any time after construction.
    m_pPopup = new BeginEndCalendarTimePopup(true, this);
    connect(m_pPopup, &BeginEndCalendarWidget::SignalDateTimeChanged, this, &RangeDateTimeEdit::onDateTimeChanged);
    connect(m_pPopup, &BeginEndCalendarWidget::SignalDateChanged, this, &RangeDateTimeEdit::signalDateChanged);
    connect(
        m_pPopup, &BeginEndCalendarWidget::SignalYearMonthChanged, this, &RangeDateTimeEdit::signalYearMonthChanged);
}

RangeDateTimeEdit::~RangeDateTimeEdit() = default;

QSize RangeDateTimeEdit::sizeHint() const
{
    return RangeFieldSizeHint(this, FancyLineEdit::sizeHint(), DateTimeFormat);
}

void RangeDateTimeEdit::setDateTimeRange(const QDateTime& begin, const QDateTime& end)
{
    onDateTimeChanged(begin, end);
}

void RangeDateTimeEdit::getDateTimeRange(QDateTime& begin, QDateTime& end)
{
    begin = m_dtBegin;
    end = m_dtEnd;
}

void RangeDateTimeEdit::clearBeginMark()
{
    m_pPopup->ClearBeginMark();
}

void RangeDateTimeEdit::clearEndMark()
{
    m_pPopup->ClearEndMark();
}

void RangeDateTimeEdit::setBeginCalendarDayMarkColor(const QDate& date, const QColor& color)
{
    m_pPopup->SetBeginCalendarDayMarkColor(date, color);
}

void RangeDateTimeEdit::setEndCalendarDayMarkColor(const QDate& date, const QColor& color)
{
    m_pPopup->SetEndCalendarDayMarkColor(date, color);
}

QDate RangeDateTimeEdit::getSelectedBeginDate() const
{
    return m_pPopup->GetSelectedBeginDate();
}

QDate RangeDateTimeEdit::getSelectedEndDate() const
{
    return m_pPopup->GetSelectedEndDate();
}

int RangeDateTimeEdit::getBeginYearShown() const
{
    return m_pPopup->GetBeginYearShown();
}

int RangeDateTimeEdit::getBeginMonthShown() const
{
    return m_pPopup->GetBeginMonthShown();
}

int RangeDateTimeEdit::getEndYearShown() const
{
    return m_pPopup->GetEndYearShown();
}

int RangeDateTimeEdit::getEndMonthShown() const
{
    return m_pPopup->GetEndMonthShown();
}

void RangeDateTimeEdit::onShowCalendar()
{
    if (m_pPopup->isVisible()) {
        m_pPopup->hide();
        return;
    }
    // The stored pair is loaded before signalCalendarShow, so a receiver finds the picker already
    // on it and can set day marks before it appears.
    m_pPopup->SetDateTime(m_dtBegin, m_dtEnd);
    emit signalCalendarShow();
    m_pPopup->move(PopupTopLeft(this, m_pPopup));
    m_pPopup->show();
}

void RangeDateTimeEdit::onDateTimeChanged(QDateTime dtBegin, QDateTime dtEnd)
{
    // Compares calendar days only, ignoring times. A begin on the 1st and an end late on the 7th
    // pass, since the 1st plus 6 is the 7th. An end at 00:00 on the 8th is refused, and then the
    // text and the stored pair stay as they were.
    if (dtBegin.date().addDays(kLastDayOffset) < dtEnd.date()) {
        InformationDlg::ShowInformationAtScreenRightBottom(
            tr("The time range out of 7 days."), this, false, false, false);
        return;
    }
    setText(dtBegin.toString(DateTimeFormat) + QLatin1Char('-') + dtEnd.toString(DateTimeFormat));
    // A narrow field shows the range's start.
    setCursorPosition(0);
    // An unchanged pair still rewrites the text but emits nothing.
    if (dtBegin == m_dtBegin && dtEnd == m_dtEnd)
        return;
    m_dtBegin = dtBegin;
    m_dtEnd = dtEnd;
    emit signalDataTimeChanged(dtBegin, dtEnd);
}

} // namespace kivui
