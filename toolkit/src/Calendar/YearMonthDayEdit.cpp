#include "Calendar/YearMonthDayEdit.h"

#include "Calendar/CalendarTimePopup.h"
#include "Calendar/DateEditArrow_p.h"
#include "Core/PopupPlacement_p.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace kivui {

YearMonthDayEdit::YearMonthDayEdit(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
}

YearMonthDayEdit::YearMonthDayEdit(const QDate& date, QWidget* parent)
    : QDateEdit(date, parent)
{
    setCalendarPopup(true);
}

YearMonthDayEdit::~YearMonthDayEdit() = default;

void YearMonthDayEdit::mousePressEvent(QMouseEvent* event)
{
    if (!m_pPopup) {
        m_pPopup = new CalendarTimePopup(this, nullptr);
        connect(m_pPopup, &CalendarTimePopup::newDateSelected, this, &QDateEdit::setDate);
        connect(m_pPopup, &CalendarTimePopup::hidingCalendar, this, &QDateEdit::setDate);
        connect(m_pPopup, &CalendarTimePopup::activated, this, &QDateEdit::setDate);
        connect(m_pPopup, &CalendarTimePopup::activated, m_pPopup, &QWidget::close);
        // The arrow is drawn released again; Qt's own slot for it is private.
        connect(m_pPopup, &CalendarTimePopup::resetButton, this, QOverload<>::of(&QWidget::update));
    }
    if (DateEditSubControlAt(this, event->pos()) != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    {
        // The pop-up's calendar may still stand on today: fitting it into the
        // range, and then selecting the field's date, are no choice of the user.
        const QSignalBlocker quiet(m_pPopup.data());
        m_pPopup->SetDateRange(minimumDate(), maximumDate());
        m_pPopup->SetDate(date());
    }
    m_pPopup->move(PopupTopLeft(this, m_pPopup));
    m_pPopup->show();
    event->accept();
}

} // namespace kivui
