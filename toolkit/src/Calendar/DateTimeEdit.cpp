#include "Calendar/DateTimeEdit.h"

#include "Calendar/ComplexCalendarTimePopup.h"
#include "Calendar/DateEditArrow_p.h"
#include "Core/PopupPlacement_p.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace kivui {

namespace {

// Qt 5 keeps only the parser type's sections of a format: a Date or Time
// parser would drop half of "yyyy-MM-dd hh:mm:ss". Every constructor
// therefore builds a DateTime parser from the converted value.
QDateTime AsDateTime(const QVariant& value, QVariant::Type type)
{
    switch (type) {
    case QVariant::Date:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QVariant::Time:
        return QDateTime(QDate::currentDate(), value.toTime());
    default:
        return value.toDateTime();
    }
}

} // namespace

DateTimeEdit::DateTimeEdit(QWidget* parent)
    : QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), parent)
{
    SetUp();
}

DateTimeEdit::DateTimeEdit(const QDateTime& datetime, QWidget* parent)
    : QDateTimeEdit(datetime, parent)
{
    SetUp();
}

DateTimeEdit::DateTimeEdit(const QDate& date, QWidget* parent)
    : QDateTimeEdit(AsDateTime(date, QVariant::Date), parent)
{
    SetUp();
}

DateTimeEdit::DateTimeEdit(const QTime& time, QWidget* parent)
    : QDateTimeEdit(AsDateTime(time, QVariant::Time), parent)
{
    SetUp();
}

DateTimeEdit::DateTimeEdit(const QVariant& value, QVariant::Type type, QWidget* parent)
    : QDateTimeEdit(AsDateTime(value, type), parent)
{
    SetUp();
}

DateTimeEdit::~DateTimeEdit() = default;

void DateTimeEdit::SetUp()
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void DateTimeEdit::mousePressEvent(QMouseEvent* event)
{
    if (calendarPopup())
        lineEdit()->setCursorPosition(0);
    if (!m_pPopup) {
        m_pPopup = new ComplexCalendarTimePopup(this);
        connect(m_pPopup, &ComplexCalendarTimePopup::SignalDateChanged, this, &QDateTimeEdit::setDateTime);
    }
    if (DateEditSubControlAt(this, event->pos()) != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    // Every opening shows the field's range and value as they are now.
    m_pPopup->SetDateRange(minimumDate(), maximumDate());
    m_pPopup->SetDateTime(dateTime());
    m_pPopup->move(PopupTopLeft(this, m_pPopup));
    m_pPopup->show();
    event->accept();
}

} // namespace kivui
