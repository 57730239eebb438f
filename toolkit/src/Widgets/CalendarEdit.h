#ifndef KIVUI_CALENDAREDIT_H
#define KIVUI_CALENDAREDIT_H

#include "Core/LumoraGlobal.h"

#include <QWidget>

#include <memory>

class QCalendarWidget;
class QDate;
namespace Ui {
class CalendarEdit;
}

namespace kivui {

// A one-row date field: a line edit and a button that drops down a month
// calendar below the field (above it, or over it, where the screen ends). Picking a day writes it into the line edit as
// "yyyy-MM-dd" and closes the calendar; a date typed in that form is the one
// the calendar opens on.
class LUMORA_EXPORT CalendarEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarEdit(QWidget* parent = nullptr);
    ~CalendarEdit() override;

    // The drop-down calendar, owned by the field.
    QCalendarWidget* calendarWidget() const;

private:
    void showCalendar();
    void takeDate(const QDate& date);

    const std::unique_ptr<Ui::CalendarEdit> ui;
    QCalendarWidget* m_calendar;
};

} // namespace kivui

#endif // KIVUI_CALENDAREDIT_H
