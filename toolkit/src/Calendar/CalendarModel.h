#ifndef KIVUI_CALENDARMODEL_H
#define KIVUI_CALENDARMODEL_H

#include "Calendar/struCalendarData.h"
#include "Core/LumoraGlobal.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QTextCharFormat>

namespace kivui {

class CalendarView;

// The month calendar's table: six week rows by seven day columns, after an
// optional header row of weekday names and an optional week-number column.
// It maps cells to dates and back and keeps the calendar's date state; the
// view and the widget read the members directly and drive them through the
// setters below.
class LUMORA_EXPORT CalendarModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CalendarModel(QObject* parent = nullptr);
    ~CalendarModel() override;

    // The caller keeps `view`; its locale, palette, font and state are used
    // for the cells.
    void SetView(CalendarView* view);

    void SetWeekNumbersShown(bool show);
    void SetHorHeaderFormat(struCalendarData::HorizontalHeaderFormat format);
    void SetFirstColumnDay(Qt::DayOfWeek dayOfWeek);
    Qt::DayOfWeek FirstColumnDay() const;
    // The widget repaints after a change.
    void SetOtherDayShown(bool show);
    bool IsOtherDayShown() const;

    // Pulls `date` into the allowed range and collapses the selected range to it.
    void SetDate(const QDate& date);
    // Stores the pair as given: no ordering and no range check.
    void SetSelectDate(const QDate& begin, const QDate& end);
    void ShowMonth(int year, int month);
    void SetMinimumDate(const QDate& date);
    void SetMaximumDate(const QDate& date);
    void SetRange(const QDate& min, const QDate& max);
    // Tells attached views that every cell and both headers may have changed.
    void InternalUpdate();

    Qt::DayOfWeek DayOfWeekForColumn(int column) const;
    int ColumnForDayOfWeek(Qt::DayOfWeek day) const;
    // The first valid day of the shown month (a null date when it has none).
    QDate ReferenceDate() const;
    int ColumnForFirstOfMonth(const QDate& date) const;
    // The date in a cell; a null date outside the week rows and day columns,
    // and for other months' days while they are hidden.
    QDate DateForCell(int row, int column) const;
    // Each given output is -1 when the shown month's grid does not hold `date`.
    void CellForDate(const QDate& date, int* row, int* column) const;
    QString DayName(Qt::DayOfWeek day) const;
    QTextCharFormat FormatForCell(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The grid's shape follows the header and week-number settings alone, so
    // these refuse (false) and announce nothing.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void SignalDateChanged(const QDate& dtBegin, const QDate& dtEnd);

public:
    int m_iFirstColumn;
    int m_iFirstRow;
    QDate m_dtDate;
    QDate m_dtMinimumDate;
    QDate m_dtMaximumDate;
    int m_iShownYear;
    int m_iShownMonth;
    Qt::DayOfWeek m_eFirstDay;
    struCalendarData::HorizontalHeaderFormat m_eHorHeaderFormat;
    bool m_bOtherDayShown;
    QMap<Qt::DayOfWeek, QTextCharFormat> m_mapDayFormats;
    QMap<QDate, QTextCharFormat> m_mapDateFormats;
    QTextCharFormat m_fmtHeader;
    QPointer<CalendarView> m_pCalendarView;
    QDate m_dtSelectBegin;
    QDate m_dtSelectEnd;

private:
    bool IsHeaderCell(int row) const;
    bool IsOutsideRange(const QDate& date) const;
};

} // namespace kivui

#endif // KIVUI_CALENDARMODEL_H
