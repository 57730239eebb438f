#ifndef KIVUI_CALENDARTIMEPOPUP_H
#define KIVUI_CALENDARTIMEPOPUP_H

#include "Core/LumoraGlobal.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

namespace kivui {

class CalendarWidget;

// The date pop-up: a pop-up window holding a month calendar that speaks the
// protocol a date field expects of its calendar pop-up. A clicked day is
// reported (activated) and closes it; each change of the selected day is
// reported (newDateSelected); closing after Escape or before any change
// reports the date it was opened with (hidingCalendar); every hiding and
// release asks the field to redraw its arrow (resetButton).
class LUMORA_EXPORT CalendarTimePopup : public QWidget
{
    Q_OBJECT

public:
    // Without `calendar` the pop-up builds its own; a given one is installed
    // as SetCalendarWidget does (the pop-up takes ownership).
    explicit CalendarTimePopup(QWidget* parent = nullptr, CalendarWidget* calendar = nullptr);
    ~CalendarTimePopup() override;

    // Deletes the calendar installed before and takes ownership of `calendar`.
    void SetCalendarWidget(CalendarWidget* calendar);
    CalendarWidget* GetCalendarWidget() const;
    QDate SelectedDate() const;
    // Remembers `date` as the one the pop-up was opened with, then selects it.
    void SetDate(const QDate& date);
    void SetDateRange(const QDate& min, const QDate& max);
    void SetFirstDayOfWeek(Qt::DayOfWeek dayOfWeek);

signals:
    void activated(QDate date);
    void newDateSelected(QDate newDate);
    void hidingCalendar(QDate oldDate);
    void resetButton();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void dateSelected(QDate date);
    void dateSelectionChanged();

private:
    QPointer<CalendarWidget> m_pCalendar;
    QDate m_dtOldDate;
    bool m_bDateChanged;
};

} // namespace kivui

#endif // KIVUI_CALENDARTIMEPOPUP_H
