#include "Widgets/CalendarEdit.h"

#include "Core/PopupPlacement_p.h"

#include "ui_CalendarEdit.h"

#include <QCalendarWidget>
#include <QStyle>

namespace kivui {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

CalendarEdit::CalendarEdit(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CalendarEdit)
    , m_calendar(new QCalendarWidget(this))
{
    ui->setupUi(this);
    // The toolkit's sheet gives the skin's calendar picture; bare, the
    // style's drop-down arrow.
    ui->m_btnShowCalendar->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // A popup of its own, still a child of the field so that it dies with it.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->hide();
    connect(ui->m_btnShowCalendar, &QToolButton::clicked, this, &CalendarEdit::showCalendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &CalendarEdit::takeDate);
    connect(m_calendar, &QCalendarWidget::activated, this, &CalendarEdit::takeDate);
}

CalendarEdit::~CalendarEdit() = default;

QCalendarWidget* CalendarEdit::calendarWidget() const
{
    return m_calendar;
}

void CalendarEdit::showCalendar()
{
    const QDate typed = QDate::fromString(ui->m_lineEditCalendar->text(), DateFormat);
    if (typed.isValid())
        m_calendar->setSelectedDate(typed);
    m_calendar->move(PopupTopLeft(this, m_calendar));
    m_calendar->show();
}

void CalendarEdit::takeDate(const QDate& date)
{
    ui->m_lineEditCalendar->setText(date.toString(DateFormat));
    m_calendar->hide();
}

} // namespace kivui
