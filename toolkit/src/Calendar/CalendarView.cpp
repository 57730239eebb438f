/*
 * Turns input on the calendar's month grid into date requests for the owning widget. Each handler
 * first checks that the model is a CalendarModel and otherwise defers to QTableView. Keys and the
 * wheel compute a target date from GetNavigationDate and emit it, and the widget then moves the
 * current cell and the selection. A left-button press records the pressed cell, a drag selects
 * from it in reading order, and the release emits either one date or a range, followed by
 * SignalClicked. Under NoSelection, keys, presses and releases request nothing.
 */
#include "Calendar/CalendarView.h"

#include "Calendar/CalendarModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace kivui {

namespace {

// One notch of a mouse wheel.
constexpr int kWheelStep = 120;

} // namespace

CalendarView::CalendarView(QWidget* parent)
    : QTableView(parent)
    , m_bDatePressed(false)
    , m_bPressedInShownMonth(false)
    , m_iWheelDelta(0)
{
    // The view starts with no selection, so keys and clicks request nothing until the owner picks
    // a mode; CalendarWidget sets SingleSelection.
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setShowGrid(false);
    // Day numbers are short; a cell a little too narrow for a large font
    // should clip "28" rather than show "...".
    setTextElideMode(Qt::ElideNone);
    // The grid fills the whole view: both headers and both scroll bars are hidden, and any weekday
    // names are drawn in a model row instead.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CalendarView::~CalendarView() = default;

// Exposes the protected updateGeometries, which the widget calls after it shows another month or
// changes the header format.
void CalendarView::Update()
{
    updateGeometries();
}

// Typing moves nothing; the base version would move the current cell to a cell whose text matches
// the typed letters.
void CalendarView::keyboardSearch(const QString&) { }

QDate CalendarView::handleMouseEvent(QMouseEvent* event) const
{
    const CalendarModel* calendar = CalendarModelOf();
    if (!calendar)
        return QDate();
    const QModelIndex index = indexAt(event->pos());
    const QDate date = calendar->DateForCell(index.row(), index.column());
    // Press, move and release all go through here, so days outside the model's minimum and maximum
    // can be neither picked nor dragged over.
    if (!date.isValid() || date < calendar->m_dtMinimumDate || date > calendar->m_dtMaximumDate)
        return QDate();
    return date;
}

QDate CalendarView::GetNavigationDate() const
{
    const CalendarModel* calendar = CalendarModelOf();
    if (!calendar)
        return QDate();
    const QModelIndex current = currentIndex();
    const QDate date = calendar->DateForCell(current.row(), current.column());
    return date.isValid() ? date : calendar->ReferenceDate();
}

CalendarModel* CalendarView::CalendarModelOf() const
{
    return qobject_cast<CalendarModel*>(model());
}

QModelIndex CalendarView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (!CalendarModelOf())
        return QTableView::moveCursor(cursorAction, modifiers);
    // Under NoSelection the cursor stays where it is and no date is requested.
    if (selectionMode() == NoSelection)
        return currentIndex();

    QDate date = GetNavigationDate();
    // In a right-to-left layout the left arrow moves forward in time.
    const int forward = isRightToLeft() ? -1 : 1;
    switch (cursorAction) {
    case MoveUp:
        date = date.addDays(-7);
        break;
    case MoveDown:
        date = date.addDays(7);
        break;
    case MoveLeft:
        date = date.addDays(-forward);
        break;
    case MoveRight:
        date = date.addDays(forward);
        break;
    case MoveHome:
        date = QDate(date.year(), date.month(), 1);
        break;
    case MoveEnd:
        date = QDate(date.year(), date.month(), date.daysInMonth());
        break;
    case MovePageUp:
        // QDate::addMonths clamps the day: from 31 January 2024, PageDown gives 29 February 2024.
        date = date.addMonths(-1);
        break;
    case MovePageDown:
        date = date.addMonths(1);
        break;
    // Tab-style moves leave the date as it is.
    case MoveNext:
    case MovePrevious:
        return currentIndex();
    default:
        break;
    }
    // The widget moves the current cell when it handles the request.
    if (date.isValid())
        emit SignalChangeDate(date, true);
    // Returning the old index stops the base view from moving the current cell itself.
    return currentIndex();
}

void CalendarView::wheelEvent(QWheelEvent* event)
{
    if (!CalendarModelOf()) {
        QTableView::wheelEvent(event);
        return;
    }
    // The event is accepted even when it is smaller than a notch, so the wheel never scrolls a
    // parent.
    event->accept();
    m_iWheelDelta += event->angleDelta().y();
    // Integer division truncates toward zero, so a remainder of either sign is kept: deltas of 40,
    // 40 and 50 add up to 130, which gives one step and leaves 10; a total of -130 gives -1 step
    // and leaves -10.
    const int steps = m_iWheelDelta / kWheelStep;
    if (steps == 0)
        return;
    m_iWheelDelta -= steps * kWheelStep;
    // Turning the wheel away from the user goes back in time.
    emit SignalShowDate(GetNavigationDate().addMonths(-steps));
}

void CalendarView::mousePressEvent(QMouseEvent* event)
{
    CalendarModel* calendar = CalendarModelOf();
    if (!calendar) {
        QTableView::mousePressEvent(event);
        return;
    }
    // Presses of other buttons, and every press under NoSelection, never reach the base view, so
    // they neither select nor move the current cell.
    if (selectionMode() == NoSelection || event->button() != Qt::LeftButton)
        return;

    // This flag is reset on each press, so a drag is judged only by where it started.
    m_bPressedInShownMonth = false;
    const QDate date = handleMouseEvent(event);
    if (date.isValid()) {
        m_bDatePressed = true;
        int row = -1;
        int column = -1;
        calendar->CellForDate(date, &row, &column);
        if (row != -1 && column != -1) {
            m_indexPressed = calendar->index(row, column);
            // Only a drag that starts on a day of the shown month selects a range; a press on a
            // neighbouring month's day only makes the current cell follow the pointer.
            m_bPressedInShownMonth = date.month() == calendar->m_iShownMonth;
            // NoUpdate moves the current cell without selecting anything; the widget sets the
            // selection after the release.
            selectionModel()->setCurrentIndex(m_indexPressed, QItemSelectionModel::NoUpdate);
        }
    } else {
        m_indexPressed = QModelIndex();
        m_bDatePressed = false;
        // An ignored press, one off the allowed days, goes on to the parent widget.
        event->ignore();
    }
    // A release over another month's day with no drag in between therefore falls back to the
    // pressed date.
    m_indexLastSelected = m_indexPressed;
}

void CalendarView::mouseMoveEvent(QMouseEvent* event)
{
    CalendarModel* calendar = CalendarModelOf();
    if (!calendar || selectionMode() == NoSelection) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QDate date = handleMouseEvent(event);
    // Days of neighbouring months and days outside the allowed range neither extend the drag nor
    // move the current cell.
    if (!date.isValid() || date.month() != calendar->m_iShownMonth)
        return;
    int row = -1;
    int column = -1;
    calendar->CellForDate(date, &row, &column);
    if (row == -1 || column == -1) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex current = calendar->index(row, column);
    if (m_bPressedInShownMonth && m_indexPressed.isValid()) {
        SelectReadingOrder(current);
        // The base view's rubber band would start from a press it never saw.
        if (selectionMode() == MultiSelection)
            return;
    } else {
        // Without a press in the shown month, moving the pointer only moves the current cell.
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    QTableView::mouseMoveEvent(event);
}

// Selects every cell between the pressed cell and `current` in reading order, whichever of the two
// comes first. For pressed (2,3) and current (4,1) in a seven-column grid, it selects row 2
// columns 3 to 6, all of row 3, and row 4 columns 0 and 1.
void CalendarView::SelectReadingOrder(const QModelIndex& current)
{
    const int lastColumn = model()->columnCount() - 1;
    selectionModel()->clear();
    const bool upwards = current.row() < m_indexPressed.row();
    const QModelIndex start = upwards ? current : QModelIndex(m_indexPressed);
    const QModelIndex end = upwards ? QModelIndex(m_indexPressed) : current;
    for (int row = start.row(); row <= end.row(); ++row) {
        QModelIndex from;
        QModelIndex to;
        if (row == start.row()) {
            from = start;
            to = model()->index(row, row == end.row() ? end.column() : lastColumn);
        } else if (row == end.row()) {
            from = model()->index(row, 0);
            to = end;
        } else {
            from = model()->index(row, 0);
            to = model()->index(row, lastColumn);
        }
        selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
        // The loop ends on the range's last cell: `current` when dragging down, the pressed cell
        // when dragging up.
        m_indexLastSelected = to;
    }
}

void CalendarView::mouseReleaseEvent(QMouseEvent* event)
{
    CalendarModel* calendar = CalendarModelOf();
    if (!calendar) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || selectionMode() == NoSelection)
        return;
    // The base view may have started a drag selection of its own.
    setState(NoState);

    if (!m_bDatePressed) {
        event->ignore();
    } else {
        QDate released = handleMouseEvent(event);
        m_bDatePressed = false;
        if (released.isValid()) {
            const QDate pressed = calendar->DateForCell(m_indexPressed.row(), m_indexPressed.column());
            // A release over another month's day counts as ending at the last cell the drag
            // selected.
            if (released.month() != pressed.month())
                released = calendar->DateForCell(m_indexLastSelected.row(), m_indexLastSelected.column());
            // The same date, or no pressed index, counts as a single pick.
            const bool range = released != pressed && m_indexPressed.isValid();
            const bool several = selectionModel()->selectedIndexes().count() > 1;
            // Cleared before emitting, so no member is touched after a slot that deletes the view.
            m_indexPressed = QModelIndex();
            // A client's slot may delete the calendar (a pick that closes it).
            const QPointer<CalendarView> alive(this);
            if (range)
                emit SignalSelectDate(qMin(released, pressed), qMax(released, pressed));
            else
                emit SignalChangeDate(released, several);
            if (alive)
                emit SignalClicked(released);
            return;
        }
    }
    // This line is also reached when the release is off the allowed days; the press is then
    // forgotten and nothing is emitted.
    m_indexPressed = QModelIndex();
}

// Under a calendar model the base view never receives a double click.
void CalendarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!CalendarModelOf()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    if (selectionMode() == NoSelection)
        return;
    // The release that ends a double click asks for nothing.
    m_bDatePressed = false;
}

void CalendarView::enterEvent(QEvent* event)
{
    // Emitted before the base handling, on every entry of the pointer into the view.
    emit SignalEnterCalendar();
    QTableView::enterEvent(event);
}

} // namespace kivui
