/*
 * Computes the month grid behind a calendar view: which date falls in each cell, which cell holds
 * a date, and how each cell is labelled and coloured. The shown year and month, the first weekday
 * and the optional week-number column and header row fix the layout; ReferenceDate and
 * ColumnForFirstOfMonth anchor it, and DateForCell and CellForDate walk from that anchor in
 * opposite directions. Most setters end with InternalUpdate so attached views refetch every cell;
 * SetDate, SetSelectDate and SetOtherDayShown do not. Cell text, fonts and colours are built on
 * demand in data from FormatForCell.
 */
#include "Calendar/CalendarModel.h"

#include "Calendar/CalendarView.h"
#include "Core/ToolkitGlobals.h"

#include <QPalette>

namespace kivui {

namespace {

// Six rows hold any month: 31 days starting in the last day column fill one day of the first row,
// four full rows and two days of the sixth.
constexpr int kWeekRows = 6;
constexpr int kDayColumns = 7;

} // namespace

// Starts with no week-number column (m_iFirstColumn 0) and a header row (m_iFirstRow 1), which
// matches the single-letter header format; the shown month and the one-day selection start at
// today.
CalendarModel::CalendarModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_iFirstColumn(0)
    , m_iFirstRow(1)
    , m_dtDate(QDate::currentDate())
    , m_dtMinimumDate(QDate::fromJulianDay(1))
    , m_dtMaximumDate(7999, 12, 31)
    , m_iShownYear(m_dtDate.year())
    , m_iShownMonth(m_dtDate.month())
    , m_eFirstDay(Qt::Sunday)
    , m_eHorHeaderFormat(struCalendarData::SingleLetterDayNames)
    , m_bOtherDayShown(true)
    , m_dtSelectBegin(m_dtDate)
    , m_dtSelectEnd(m_dtDate)
{
    InternalUpdate();
}

CalendarModel::~CalendarModel() = default;

void CalendarModel::SetView(CalendarView* view)
{
    m_pCalendarView = view;
}

void CalendarModel::SetWeekNumbersShown(bool show)
{
    // Because `show` is compared with the current layout, a repeated call neither inserts nor
    // removes a second column.
    if (show == (m_iFirstColumn == 1))
        return;
    if (show) {
        beginInsertColumns(QModelIndex(), 0, 0);
        m_iFirstColumn = 1;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), 0, 0);
        m_iFirstColumn = 0;
        endRemoveColumns();
    }
    InternalUpdate();
}

void CalendarModel::SetHorHeaderFormat(struCalendarData::HorizontalHeaderFormat format)
{
    if (format == m_eHorHeaderFormat)
        return;
    // Only a switch to or from NoHorizontalHeader changes the row count; a switch between two
    // visible formats keeps row 0 and only relabels it.
    if (m_eHorHeaderFormat == struCalendarData::NoHorizontalHeader) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_eHorHeaderFormat = format;
        m_iFirstRow = 1;
        endInsertRows();
    } else if (format == struCalendarData::NoHorizontalHeader) {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_eHorHeaderFormat = format;
        m_iFirstRow = 0;
        endRemoveRows();
    } else {
        m_eHorHeaderFormat = format;
    }
    InternalUpdate();
}

void CalendarModel::SetFirstColumnDay(Qt::DayOfWeek dayOfWeek)
{
    if (dayOfWeek == m_eFirstDay)
        return;
    m_eFirstDay = dayOfWeek;
    InternalUpdate();
}

Qt::DayOfWeek CalendarModel::FirstColumnDay() const
{
    return m_eFirstDay;
}

void CalendarModel::SetOtherDayShown(bool show)
{
    m_bOtherDayShown = show;
}

bool CalendarModel::IsOtherDayShown() const
{
    return m_bOtherDayShown;
}

void CalendarModel::SetDate(const QDate& date)
{
    // Compared before clamping: an out-of-range date given twice emits twice.
    if (date == m_dtDate)
        return;
    // With the range 1 to 31 March, 5 April is stored as 31 March and both ends of the selection
    // become 31 March.
    QDate stored = date;
    if (stored < m_dtMinimumDate)
        stored = m_dtMinimumDate;
    else if (stored > m_dtMaximumDate)
        stored = m_dtMaximumDate;
    m_dtDate = stored;
    m_dtSelectBegin = stored;
    m_dtSelectEnd = stored;
    // The clamped date is reported as a one-day selection; neither the shown month nor the cells
    // are refreshed here.
    emit SignalDateChanged(stored, stored);
}

void CalendarModel::SetSelectDate(const QDate& begin, const QDate& end)
{
    if (begin == m_dtSelectBegin && end == m_dtSelectEnd)
        return;
    m_dtSelectBegin = begin;
    m_dtSelectEnd = end;
    emit SignalDateChanged(begin, end);
}

void CalendarModel::ShowMonth(int year, int month)
{
    if (year == m_iShownYear && month == m_iShownMonth)
        return;
    // The month is not checked: month 13 makes ReferenceDate null, so every date cell becomes
    // empty.
    m_iShownYear = year;
    m_iShownMonth = month;
    InternalUpdate();
}

void CalendarModel::SetMinimumDate(const QDate& date)
{
    // A null date is ignored, so this call cannot clear the minimum.
    if (!date.isValid() || date == m_dtMinimumDate)
        return;
    m_dtMinimumDate = date;
    // Drags the maximum up so the minimum never exceeds it; only m_dtDate is clamped, and the
    // selection and SignalDateChanged are left alone.
    if (m_dtMaximumDate < date)
        m_dtMaximumDate = date;
    if (m_dtDate < date)
        m_dtDate = date;
    InternalUpdate();
}

void CalendarModel::SetMaximumDate(const QDate& date)
{
    if (!date.isValid() || date == m_dtMaximumDate)
        return;
    m_dtMaximumDate = date;
    if (m_dtMinimumDate > date)
        m_dtMinimumDate = date;
    if (m_dtDate > date)
        m_dtDate = date;
    InternalUpdate();
}

void CalendarModel::SetRange(const QDate& min, const QDate& max)
{
    // Unlike the single setters, neither date is checked for validity, and unchanged values still
    // refresh the views.
    m_dtMinimumDate = min;
    m_dtMaximumDate = max;
    // Reversed bounds are swapped: SetRange(10 May, 1 May) allows 1 to 10 May.
    if (m_dtMinimumDate > m_dtMaximumDate)
        qSwap(m_dtMinimumDate, m_dtMaximumDate);
    if (m_dtDate < m_dtMinimumDate)
        m_dtDate = m_dtMinimumDate;
    if (m_dtDate > m_dtMaximumDate)
        m_dtDate = m_dtMaximumDate;
    InternalUpdate();
}

void CalendarModel::InternalUpdate()
{
    // With the header row and no week column this spans rows 0..6 and columns 0..6.
    const int lastRow = m_iFirstRow + kWeekRows - 1;
    const int lastColumn = m_iFirstColumn + kDayColumns - 1;
    emit dataChanged(index(0, 0), index(lastRow, lastColumn));
    emit headerDataChanged(Qt::Vertical, 0, lastRow);
    emit headerDataChanged(Qt::Horizontal, 0, lastColumn);
}

Qt::DayOfWeek CalendarModel::DayOfWeekForColumn(int column) const
{
    const int offset = column - m_iFirstColumn;
    // The week-number column and columns past the grid report Sunday.
    if (offset < 0 || offset >= kDayColumns)
        return Qt::Sunday;
    // Qt numbers Monday 1 to Sunday 7; with Sunday first, offset 1 gives 8, which wraps to 1
    // (Monday).
    int day = m_eFirstDay + offset;
    if (day > 7)
        day -= 7;
    return static_cast<Qt::DayOfWeek>(day);
}

int CalendarModel::ColumnForDayOfWeek(Qt::DayOfWeek day) const
{
    if (day < Qt::Monday || day > Qt::Sunday)
        return -1;
    // Inverse of DayOfWeekForColumn: with Sunday first, Monday gives 1 - 7 = -6, which wraps to
    // column 1 (shifted one more when week numbers are shown).
    int column = day - m_eFirstDay;
    if (column < 0)
        column += 7;
    return column + m_iFirstColumn;
}

QDate CalendarModel::ReferenceDate() const
{
    for (int day = 1; day <= 31; ++day) {
        const QDate date(m_iShownYear, m_iShownMonth, day);
        if (date.isValid())
            return date;
    }
    return QDate();
}

int CalendarModel::ColumnForFirstOfMonth(const QDate& date) const
{
    // Steps back from the date's own weekday column by its day of month, modulo 7. Sunday first,
    // no week numbers, a month starting Wednesday: (3 - 1 + 8) % 7 = 3. The result drops the
    // week-number offset, so with week numbers shown a first day in the last column wraps to 0.
    return (ColumnForDayOfWeek(static_cast<Qt::DayOfWeek>(date.dayOfWeek())) - date.day() % 7 + 8) % 7;
}

QDate CalendarModel::DateForCell(int row, int column) const
{
    if (row < m_iFirstRow || row >= m_iFirstRow + kWeekRows || column < m_iFirstColumn
        || column >= m_iFirstColumn + kDayColumns)
        return QDate();
    const QDate reference = ReferenceDate();
    if (!reference.isValid())
        return QDate();
    const int firstColumn = ColumnForFirstOfMonth(reference);
    int weeks = row - m_iFirstRow;
    // A month starting in the first day column gets a whole week of the
    // previous month above it.
    if (firstColumn - m_iFirstColumn <= 0)
        --weeks;
    // Sunday first, no week numbers, a month starting Wednesday (firstColumn 3): row 1, column 0
    // gives 0 + 0 + 1 - 3 - 1 = -3, the Sunday three days before the 1st.
    const QDate date = reference.addDays(7 * weeks + column + 1 - firstColumn - reference.day());
    if (!m_bOtherDayShown && date.month() != m_iShownMonth)
        return QDate();
    return date;
}

void CalendarModel::CellForDate(const QDate& date, int* row, int* column) const
{
    if (!row && !column)
        return;
    if (row)
        *row = -1;
    if (column)
        *column = -1;
    const QDate reference = ReferenceDate();
    // A null date has no cell (daysTo would count it as the reference date).
    if (!reference.isValid() || !date.isValid())
        return;
    const int firstColumn = ColumnForFirstOfMonth(reference);
    // The same layout run backwards: day 1 with firstColumn 3 and no week numbers gives 3 + 0 - 1
    // - 0 + 1 = 3, column 3 of the first week.
    const qint64 position = firstColumn + reference.daysTo(date) - 1 - m_iFirstColumn + reference.day();
    qint64 r = position / 7;
    qint64 c = position % 7;
    // Integer division truncates toward zero, so a negative position leaves a negative remainder:
    // -2 becomes column 5 of the week before (r = -1).
    if (c < 0) {
        c += 7;
        --r;
    }
    if (firstColumn - m_iFirstColumn <= 0)
        ++r;
    // Dates beyond the six rows keep -1; other months' days still get their cell while
    // m_bOtherDayShown hides them.
    if (r < 0 || r >= kWeekRows || c < 0 || c >= kDayColumns)
        return;
    if (row)
        *row = static_cast<int>(r) + m_iFirstRow;
    if (column)
        *column = static_cast<int>(c) + m_iFirstColumn;
}

QString CalendarModel::DayName(Qt::DayOfWeek day) const
{
    // Only the single-letter format yields names; with any other format, row 0 stays blank.
    if (m_eHorHeaderFormat != struCalendarData::SingleLetterDayNames)
        return QString();
    const QLocale locale = m_pCalendarView ? m_pCalendarView->locale() : GetGuiLocale();
    const QString standalone = locale.standaloneDayName(day, QLocale::NarrowFormat);
    if (standalone == locale.dayName(day, QLocale::NarrowFormat))
        return standalone.left(1);
    return standalone;
}

QTextCharFormat CalendarModel::FormatForCell(int row, int column) const
{
    // Without a view, the default palette, the Active group and a default font are used.
    QPalette palette;
    QPalette::ColorGroup group = QPalette::Active;
    QTextCharFormat format;
    if (m_pCalendarView) {
        palette = m_pCalendarView->palette();
        if (!m_pCalendarView->isEnabled())
            group = QPalette::Disabled;
        else if (!m_pCalendarView->isActiveWindow())
            group = QPalette::Inactive;
        format.setFont(m_pCalendarView->font());
    } else {
        format.setFont(QFont());
    }

    // Formats are layered and later ones win: base or alternate-base background with text colour,
    // then the header format, the weekday format, the per-date format, and last the out-of-range
    // background and the greyed text for other months.
    const bool header = IsHeaderCell(row);
    format.setBackground(palette.brush(group, header ? QPalette::AlternateBase : QPalette::Base));
    format.setForeground(palette.brush(group, QPalette::Text));
    if (header)
        format.merge(m_fmtHeader);

    if (column >= m_iFirstColumn && column < m_iFirstColumn + kDayColumns) {
        const auto day = m_mapDayFormats.constFind(DayOfWeekForColumn(column));
        if (day != m_mapDayFormats.constEnd())
            format.merge(*day);
    }

    // Week-number column cells also get here with a null date, so they take the Window background
    // and disabled text, like out-of-range days.
    if (!header) {
        const QDate date = DateForCell(row, column);
        const auto dated = m_mapDateFormats.constFind(date);
        if (dated != m_mapDateFormats.constEnd())
            format.merge(*dated);
        if (IsOutsideRange(date)) // a null date counts as before the minimum
            format.setBackground(palette.brush(group, QPalette::Window));
        if (date.month() != m_iShownMonth)
            format.setForeground(palette.brush(QPalette::Disabled, QPalette::Text));
    }
    return format;
}

int CalendarModel::rowCount(const QModelIndex& parent) const
{
    // A table: cells have no children.
    return parent.isValid() ? 0 : m_iFirstRow + kWeekRows;
}

int CalendarModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iFirstColumn + kDayColumns;
}

QVariant CalendarModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DisplayRole) {
        // The header's week-number corner falls through to DateForCell and shows empty text.
        if (IsHeaderCell(row) && column >= m_iFirstColumn && column < m_iFirstColumn + kDayColumns)
            return DayName(DayOfWeekForColumn(column));
        const QDate date = DateForCell(row, column);
        return date.isValid() ? QString::number(date.day()) : QString();
    }
    switch (role) {
    // Each of these roles rebuilds the whole format and returns only its part; brushes are reduced
    // to their colour.
    case Qt::ToolTipRole:
        return FormatForCell(row, column).toolTip();
    case Qt::FontRole:
        return FormatForCell(row, column).font();
    case Qt::BackgroundRole:
        return FormatForCell(row, column).background().color();
    case Qt::ForegroundRole:
        return FormatForCell(row, column).foreground().color();
    default:
        return QVariant();
    }
}

bool CalendarModel::insertRows(int, int, const QModelIndex&)
{
    return false;
}

bool CalendarModel::insertColumns(int, int, const QModelIndex&)
{
    return false;
}

bool CalendarModel::removeRows(int, int, const QModelIndex&)
{
    return false;
}

bool CalendarModel::removeColumns(int, int, const QModelIndex&)
{
    return false;
}

Qt::ItemFlags CalendarModel::flags(const QModelIndex& index) const
{
    // Only valid dates outside the range lose their flags; header cells, week numbers and hidden
    // days keep the defaults.
    const QDate date = DateForCell(index.row(), index.column());
    if (date.isValid() && IsOutsideRange(date))
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index);
}

bool CalendarModel::IsHeaderCell(int row) const
{
    return row == 0 && m_eHorHeaderFormat != struCalendarData::NoHorizontalHeader;
}

bool CalendarModel::IsOutsideRange(const QDate& date) const
{
    // The bounds are inclusive: the minimum and maximum themselves count as inside.
    return date < m_dtMinimumDate || date > m_dtMaximumDate;
}

} // namespace kivui
