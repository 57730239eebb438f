/*
 * Keeps a begin/end date pair, shows it as text, and syncs it with a date-only begin/end picker
 * created on the first button press. SetDateRange and the picker's SignalDateChanged both go
 * through OnDateChanged. That method rewrites the text every time, but stores and emits only a
 * changed pair. Opening the picker hands it the stored pair with its signals blocked.
 */
#include "Calendar/RangeDateEdit.h"

#include "Calendar/BeginEndCalendarTimePopup.h"
#include "Calendar/RangeFieldHint_p.h"
#include "Core/PopupPlacement_p.h"

#include <QSignalBlocker>

namespace kivui {

namespace {

const QString DayFormat = QStringLiteral("yyyy.MM.dd");

} // namespace

// Both ends start as today while the text starts empty, so SetDateRange(today, today) fills the
// text yet emits no SignalDateChanged.
RangeDateEdit::RangeDateEdit(QWidget* parent)
    : FancyLineEdit(parent)
    , m_dtBegin(QDate::currentDate())
    , m_dtEnd(m_dtBegin)
{
    setReadOnly(true);
    SetButtonPixmap(Right, QPixmap(QStringLiteral(":/Tavrin/ComboBox/Images/Public/Control/ComboBox/DateBox.png")));
    SetButtonVisible(Right, true);
    SetAutoHideButton(Right, false);
    connect(this, &FancyLineEdit::SignalRightButtonClicked, this, &RangeDateEdit::OnShowCalendar);
}

RangeDateEdit::~RangeDateEdit() = default;

QSize RangeDateEdit::sizeHint() const
{
    return RangeFieldSizeHint(this, FancyLineEdit::sizeHint(), DayFormat);
}

void RangeDateEdit::SetDateRange(const QDate& begin, const QDate& end)
{
    OnDateChanged(begin, end);
}

void RangeDateEdit::GetDateRange(QDate& begin, QDate& end)
{
    begin = m_dtBegin;
    end = m_dtEnd;
}

void RangeDateEdit::OnShowCalendar()
{
    if (!m_pPopup) {
        m_pPopup = new BeginEndCalendarTimePopup(false, this);
        connect(m_pPopup, &BeginEndCalendarWidget::SignalDateChanged, this, &RangeDateEdit::OnDateChanged);
    }
    // The button toggles: a press while the picker shows closes it.
    if (m_pPopup->isVisible()) {
        m_pPopup->hide();
        return;
    }
    {
        // Handing the stored pair over selects it in the calendars; their
        // selection signals must not come back as a new range.
        const QSignalBlocker quiet(m_pPopup);
        m_pPopup->SetDate(m_dtBegin, m_dtEnd);
    }
    m_pPopup->move(PopupTopLeft(this, m_pPopup));
    m_pPopup->show();
}

void RangeDateEdit::OnDateChanged(QDate dtBegin, QDate dtEnd)
{
    setText(dtBegin.toString(DayFormat) + QLatin1Char('-') + dtEnd.toString(DayFormat));
    // A narrow field shows the range's start.
    setCursorPosition(0);
    // An unchanged pair still rewrites the text but stops here without emitting.
    if (dtBegin == m_dtBegin && dtEnd == m_dtEnd)
        return;
    m_dtBegin = dtBegin;
    m_dtEnd = dtEnd;
    emit SignalDateChanged(dtBegin, dtEnd);
}

} // namespace kivui
