/*
 * Builds the calendar from a generated form, a CalendarModel owned as a child, and the form's
 * CalendarView, and keeps the three in step. The view's signals come back to slots here; these
 * change the model's date, range or shown month, and then Update rebuilds the view's selection
 * from the model. The model's SignalDateChanged is forwarded unchanged. Every change of the shown
 * month goes through ShowYearMonthKept, which refreshes the labels, arrows and selection after
 * SignalYearMonthChanged unless a slot deleted the widget. Day marks live in a hash here, and
 * paintCell draws them and the header pictures.
 */
#include "Calendar/CalendarWidget.h"

#include "Calendar/CalendarDelegate.h"
#include "Calendar/CalendarModel.h"
#include "Calendar/CalendarView.h"
#include "Calendar/NavigationButton_p.h"
#include "Core/ToolkitGlobals.h"
#include "ui_CalendarWidget.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionViewItem>

namespace kivui {

namespace {

// Width in pixels of every grid column, fixed below; seven columns take 189 pixels.
constexpr int kDayColumnWidth = 27;
// The smallest width of the year label; UpdateYearMonthLabel widens it when the text needs more
// room.
constexpr int kYearLabelWidth = 30;

} // namespace

CalendarWidget::CalendarWidget(QWidget* parent)
    : QFrame(parent)
    , m_pUi(new Ui_CalendarWidgetUi)
    , m_pModel(nullptr)
{
    m_pUi->setupUi(this);
    for (QToolButton* arrow : { m_pUi->m_pPrevMonth, m_pUi->m_pNextMonth, m_pUi->m_pPrevYear, m_pUi->m_pNextYear })
        MakeNavigationButtonCompact(arrow);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Window);
    // The GUI locale supplies the month names used in UpdateYearMonthLabel.
    setLocale(GetGuiLocale());

    // The model is parented to the widget, which deletes it; setModel does not take ownership.
    m_pModel = new CalendarModel(this);
    QTextCharFormat weekend;
    weekend.setForeground(QBrush(Qt::red));
    // Saturday and Sunday start out red; SetWeekdayTextFormat replaces either one.
    m_pModel->m_mapDayFormats.insert(Qt::Saturday, weekend);
    m_pModel->m_mapDayFormats.insert(Qt::Sunday, weekend);

    CalendarView* view = m_pUi->m_pView;
    view->setModel(m_pModel);
    m_pModel->SetView(view);
    QHeaderView* columns = view->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    // The style's minimum sections (from the font and margins) would make
    // the grid larger than the widget's fixed size.
    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(kDayColumnWidth);
    // Eight: a week-number column, when shown, comes first.
    for (int column = 0; column < 8; ++column)
        columns->resizeSection(column, kDayColumnWidth);
    columns->setSectionsClickable(false);
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(1);
    // Rows share the view's height, so the number of rows in the model decides how tall each row
    // is.
    rows->setSectionResizeMode(QHeaderView::Stretch);
    rows->setSectionsClickable(false);
    view->setItemDelegate(new CalendarDelegate(this));

    Update();
    UpdateYearMonthLabel();
    // Focus given to the widget goes to the grid, which handles the keys.
    setFocusProxy(view);

    connect(m_pModel, &CalendarModel::SignalDateChanged, this, &CalendarWidget::SignalDateChanged);
    connect(view, &CalendarView::SignalShowDate, this, &CalendarWidget::OnShowDate);
    connect(view, &CalendarView::SignalChangeDate, this, &CalendarWidget::OnChangeDate);
    connect(view, &CalendarView::SignalClicked, this, &CalendarWidget::SignalClicked);
    connect(view, &CalendarView::SignalSelectDate, this, &CalendarWidget::OnSelectDate);
    connect(view, &CalendarView::SignalEnterCalendar, this, &CalendarWidget::SignalEnterCalendar);
    connect(m_pUi->m_pPrevMonth, &QToolButton::clicked, this, &CalendarWidget::OnPrevMonthClicked);
    connect(m_pUi->m_pNextMonth, &QToolButton::clicked, this, &CalendarWidget::OnNextMonthClicked);
    connect(m_pUi->m_pPrevYear, &QToolButton::clicked, this, &CalendarWidget::OnPrevYearClicked);
    connect(m_pUi->m_pNextYear, &QToolButton::clicked, this, &CalendarWidget::OnNextYearClicked);

    SetHorizontalHeaderFormat(struCalendarData::SingleLetterDayNames);
    // Replaces the view's initial NoSelection, so clicks and keys start requesting dates.
    SetSelectionMode(SingleSelection);
    Update();
    SetOtherDayShown(true);
    // The first weekday follows the system's convention, not the GUI locale.
    SetFirstDayOfWeek(QLocale::system().firstDayOfWeek());
    UpdateButtonIcons();
    // Runs after the model has its month, so the arrows match the shown month and the range.
    UpdateBtnState();
}

CalendarWidget::~CalendarWidget() = default;

void CalendarWidget::SetHeaderVisible(bool visible)
{
    m_pUi->m_pNavBarFrame->setVisible(visible);
    updateGeometry();
}

bool CalendarWidget::IsHeaderVisible() const
{
    return m_pUi->m_pNavBarFrame->isVisible();
}

void CalendarWidget::SetHorizontalHeaderFormat(struCalendarData::HorizontalHeaderFormat format)
{
    // An unchanged format triggers no repaint.
    if (format == m_pModel->m_eHorHeaderFormat)
        return;
    m_pModel->SetHorHeaderFormat(format);
    RefreshView();
}

struCalendarData::HorizontalHeaderFormat CalendarWidget::GetHorizontalHeaderFormat() const
{
    return m_pModel->m_eHorHeaderFormat;
}

void CalendarWidget::SetSelectionMode(SelectionMode mode)
{
    // The cast relies on this enum's values matching QAbstractItemView's NoSelection,
    // SingleSelection and MultiSelection (0, 1 and 2).
    m_pUi->m_pView->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(mode));
    Update();
}

CalendarWidget::SelectionMode CalendarWidget::GetSelectionMode() const
{
    return static_cast<SelectionMode>(m_pUi->m_pView->selectionMode());
}

void CalendarWidget::SetOtherDayShown(bool show)
{
    if (show == m_pModel->IsOtherDayShown())
        return;
    m_pModel->SetOtherDayShown(show);
    m_pUi->m_pView->viewport()->update();
}

void CalendarWidget::SetFirstDayOfWeek(Qt::DayOfWeek dayOfWeek)
{
    if (dayOfWeek == m_pModel->FirstColumnDay())
        return;
    m_pModel->SetFirstColumnDay(dayOfWeek);
    // Days move to other columns, so their cells must be found and selected again.
    Update();
}

Qt::DayOfWeek CalendarWidget::GetFirstDayOfWeek() const
{
    return m_pModel->FirstColumnDay();
}

QTextCharFormat CalendarWidget::GetHeaderTextFormat() const
{
    return m_pModel->m_fmtHeader;
}

void CalendarWidget::SetHeaderTextFormat(const QTextCharFormat& format)
{
    m_pModel->m_fmtHeader = format;
    RefreshView();
}

QTextCharFormat CalendarWidget::GetWeekdayTextFormat(Qt::DayOfWeek dayOfWeek) const
{
    return m_pModel->m_mapDayFormats.value(dayOfWeek);
}

void CalendarWidget::SetWeekdayTextFormat(Qt::DayOfWeek dayOfWeek, const QTextCharFormat& format)
{
    m_pModel->m_mapDayFormats.insert(dayOfWeek, format);
    RefreshView();
}

QMap<QDate, QTextCharFormat> CalendarWidget::GetDateTextFormat() const
{
    return m_pModel->m_mapDateFormats;
}

QTextCharFormat CalendarWidget::GetDateTextFormat(const QDate& date) const
{
    return m_pModel->m_mapDateFormats.value(date);
}

void CalendarWidget::SetDateTextFormat(const QDate& date, const QTextCharFormat& format)
{
    if (date.isNull())
        m_pModel->m_mapDateFormats.clear();
    else
        m_pModel->m_mapDateFormats.insert(date, format);
    RefreshView();
}

QDate CalendarWidget::GetSelectedDate() const
{
    return m_pModel->m_dtDate;
}

void CalendarWidget::GetSelectedDate(QDate& begin, QDate& end) const
{
    begin = m_pModel->m_dtSelectBegin;
    end = m_pModel->m_dtSelectEnd;
}

void CalendarWidget::SetSelectedDate(const QDate& date)
{
    // Returns early only when the date is both the model's date and the current cell's date; if
    // browsing moved the current cell away, the call still moves it back and emits.
    if (!date.isValid() || (date == m_pModel->m_dtDate && date == GetCurrentDate()))
        return;
    m_pModel->SetDate(date);
    Update();
    // SignalSelectionChanged is emitted even when the month was already shown, but not when a slot
    // of SignalYearMonthChanged deleted the widget.
    if (!ShowYearMonthKept(m_pModel->m_dtDate.year(), m_pModel->m_dtDate.month()))
        return;
    emit SignalSelectionChanged();
}

void CalendarWidget::SetSelectedDate(const QDate& begin, const QDate& end)
{
    if (!begin.isValid() || !end.isValid())
        return;
    if (begin == m_pModel->m_dtSelectBegin && end == m_pModel->m_dtSelectEnd)
        return;
    // The date first: setting it collapses the range, which comes after.
    m_pModel->SetDate(begin);
    m_pModel->SetSelectDate(begin, end);
    Update();
    // No SignalSelectionChanged is emitted for a range; only the shown month moves to `begin`.
    ShowYearMonth(m_pModel->m_dtDate.year(), m_pModel->m_dtDate.month());
}

QDate CalendarWidget::GetCurrentDate() const
{
    const QModelIndex current = m_pUi->m_pView->currentIndex();
    return m_pModel->DateForCell(current.row(), current.column());
}

int CalendarWidget::GetYearShown() const
{
    return m_pModel->m_iShownYear;
}

int CalendarWidget::GetMonthShown() const
{
    return m_pModel->m_iShownMonth;
}

void CalendarWidget::ShowYearMonth(int year, int month)
{
    ShowYearMonthKept(year, month);
}

bool CalendarWidget::ShowYearMonthKept(int year, int month)
{
    // When the month is already shown, nothing is emitted or refreshed, and the caller still gets
    // true.
    if (year == m_pModel->m_iShownYear && month == m_pModel->m_iShownMonth)
        return true;
    m_pModel->ShowMonth(year, month);
    UpdateYearMonthLabel();
    // Guards the refresh that follows: a slot may delete the calendar, and m_pUi would then be
    // freed.
    const QPointer<CalendarWidget> alive(this);
    emit SignalYearMonthChanged(year, month);
    if (!alive)
        return false;
    // Geometry comes first, then the selection for the new grid, then the arrows checked against
    // the range.
    m_pUi->m_pView->Update();
    Update();
    UpdateBtnState();
    return true;
}

void CalendarWidget::SetCurrentYearMonth(int year, int month)
{
    const QDate first(year, month, 1);
    // The day is read before the month changes, because after the change the current cell belongs
    // to the new grid. It is clamped to the new month: the 31st of January, moved to February
    // 2023, gives 28 February.
    const int day = qMin(m_pUi->m_pView->GetNavigationDate().day(), first.daysInMonth());
    if (!ShowYearMonthKept(year, month))
        return;
    MakeCurrent(QDate(year, month, day));
}

void CalendarWidget::ShowNextMonth()
{
    // Stepping from the 1st lets QDate roll the year: December 2024 gives January 2025.
    const QDate next = QDate(m_pModel->m_iShownYear, m_pModel->m_iShownMonth, 1).addMonths(1);
    SetCurrentYearMonth(next.year(), next.month());
}

void CalendarWidget::ShowPreviousMonth()
{
    const QDate previous = QDate(m_pModel->m_iShownYear, m_pModel->m_iShownMonth, 1).addMonths(-1);
    SetCurrentYearMonth(previous.year(), previous.month());
}

void CalendarWidget::ShowNextYear()
{
    // A current 29 February becomes 28 February in a common year, through SetCurrentYearMonth's
    // clamp.
    SetCurrentYearMonth(m_pModel->m_iShownYear + 1, m_pModel->m_iShownMonth);
}

void CalendarWidget::ShowPreviousYear()
{
    SetCurrentYearMonth(m_pModel->m_iShownYear - 1, m_pModel->m_iShownMonth);
}

void CalendarWidget::SetMinimumDate(const QDate& date)
{
    if (!date.isValid() || date == m_pModel->m_dtMinimumDate)
        return;
    // A snapshot taken so that FollowCurrentDate can tell whether the new bound moved the selected
    // date.
    const QDate before = m_pModel->m_dtDate;
    m_pModel->SetMinimumDate(date);
    // Which arrows work depends on whether the shown month is a bound's month.
    UpdateBtnState();
    FollowCurrentDate(before);
}

QDate CalendarWidget::GetMinimumDate() const
{
    return m_pModel->m_dtMinimumDate;
}

void CalendarWidget::SetMaximumDate(const QDate& date)
{
    if (!date.isValid() || date == m_pModel->m_dtMaximumDate)
        return;
    const QDate before = m_pModel->m_dtDate;
    m_pModel->SetMaximumDate(date);
    UpdateBtnState();
    FollowCurrentDate(before);
}

QDate CalendarWidget::GetMaximumDate() const
{
    return m_pModel->m_dtMaximumDate;
}

void CalendarWidget::SetDateRange(const QDate& min, const QDate& max)
{
    if (!min.isValid() || !max.isValid())
        return;
    if (min == m_pModel->m_dtMinimumDate && max == m_pModel->m_dtMaximumDate)
        return;
    const QDate before = m_pModel->m_dtDate;
    m_pModel->SetRange(min, max);
    UpdateBtnState();
    FollowCurrentDate(before);
}

void CalendarWidget::FollowCurrentDate(const QDate& before)
{
    if (m_pModel->m_dtDate == before)
        return;
    // The model moved the date, so the selection is rebuilt, the date's month is shown and the
    // change is reported.
    Update();
    if (!ShowYearMonthKept(m_pModel->m_dtDate.year(), m_pModel->m_dtDate.month()))
        return;
    emit SignalSelectionChanged();
}

void CalendarWidget::SetDayMarkColor(const QDate& date, const QColor& color)
{
    m_hashDayMark.insert(date, color);
    // Only the cell for that date is repainted.
    UpdateCell(date);
}

void CalendarWidget::RemoveDayMark(const QDate& date)
{
    m_hashDayMark.remove(date);
    UpdateCell(date);
}

void CalendarWidget::RemoveAllDayMarkByColor(const QColor& color)
{
    // erase returns the next entry, so the loop stays valid while removing; the grid is repainted
    // once at the end.
    for (auto it = m_hashDayMark.begin(); it != m_hashDayMark.end();) {
        if (it.value() == color)
            it = m_hashDayMark.erase(it);
        else
            ++it;
    }
    UpdateCells();
}

void CalendarWidget::ClearAllDayMark()
{
    m_hashDayMark.clear();
    UpdateCells();
}

QColor CalendarWidget::GetColorByTickType(const QDate& date) const
{
    return m_hashDayMark.value(date);
}

void CalendarWidget::UpdateCell(const QDate& date)
{
    // A hidden widget is painted in full when it is shown, so nothing is queued now; dates outside
    // the grid have no cell to repaint.
    if (!date.isValid() || !isVisible())
        return;
    int row = -1;
    int column = -1;
    m_pModel->CellForDate(date, &row, &column);
    if (row != -1 && column != -1)
        m_pUi->m_pView->update(m_pModel->index(row, column));
}

void CalendarWidget::UpdateCells()
{
    if (isVisible())
        m_pUi->m_pView->viewport()->update();
}

QPixmap CalendarWidget::GetLeftWeekPixmap() const
{
    return m_pixLeftWeek;
}

void CalendarWidget::SetLeftWeekPixmap(const QPixmap& pixmap)
{
    m_pixLeftWeek = pixmap;
}

QPixmap CalendarWidget::GetMidWeekPixmap() const
{
    return m_pixMidWeek;
}

void CalendarWidget::SetMidWeekPixmap(const QPixmap& pixmap)
{
    m_pixMidWeek = pixmap;
}

QPixmap CalendarWidget::GetRightWeekPixmap() const
{
    return m_pixRightWeek;
}

void CalendarWidget::SetRightWeekPixmap(const QPixmap& pixmap)
{
    m_pixRightWeek = pixmap;
}

void CalendarWidget::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QDate date = m_pModel->DateForCell(index.row(), index.column());
    const QColor mark = date.isValid() ? m_hashDayMark.value(date) : QColor();
    if (mark.isValid()) {
        const QRect& rect = option.rect;
        // The triangle's legs are a third of the cell's shorter side: a 27 x 24 cell gets 8-pixel
        // legs drawn from its bottom-right corner.
        const int side = qMin(rect.width(), rect.height()) / 3;
        const QPoint corners[3] = { QPoint(rect.right(), rect.bottom()), QPoint(rect.right(), rect.bottom() - side),
            QPoint(rect.right() - side, rect.bottom()) };
        // save and restore keep the delegate's pen and brush for whatever is drawn next.
        painter->save();
        painter->setPen(mark);
        painter->setBrush(mark);
        painter->drawPolygon(corners, 3);
        painter->restore();
    }

    // Only a header row gets the pictures; without one row 0 holds days.
    if (index.row() != 0 || m_pModel->m_iFirstRow == 0)
        return;
    const int lastColumn = m_pModel->columnCount() - 1;
    const QPixmap& picture
        = index.column() == 0 ? m_pixLeftWeek : (index.column() == lastColumn ? m_pixRightWeek : m_pixMidWeek);
    // The picture is scaled to the cell and covers the text the delegate already drew, so the text
    // is drawn again on top of it.
    painter->drawPixmap(option.rect, picture);
    if (option.text.isEmpty())
        return;
    // The colour group follows the cell's state: Disabled when the cell is not enabled, otherwise
    // Active or Inactive by window activation; a selected cell uses the highlighted-text role.
    QPalette::ColorGroup group = QPalette::Disabled;
    if (option.state & QStyle::State_Enabled)
        group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QPalette::ColorRole role
        = (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(option.palette.color(group, role));
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignCenter, option.text);
    painter->restore();
}

void CalendarWidget::OnShowDate(QDate date)
{
    // Wheel requests are clamped to the allowed range, as the arrow buttons' requests are.
    UpdateCurrentPage(date);
}

void CalendarWidget::OnChangeDate(QDate date, bool bMultiSelectedDate)
{
    const QDate before = m_pModel->m_dtDate;
    m_pModel->SetDate(date);
    // A key or a click may pick a day of another month, so that month is shown first.
    if (!ShowYearMonthKept(m_pModel->m_dtDate.year(), m_pModel->m_dtDate.month()))
        return;
    // Keyboard requests always pass true, so they redraw and report even when the date is
    // unchanged, for example Home pressed on the 1st.
    if (m_pModel->m_dtDate != before || bMultiSelectedDate) {
        Update();
        emit SignalSelectionChanged();
    }
}

void CalendarWidget::OnSelectDate(QDate dtBegin, QDate dtEnd)
{
    // Follows a drag over several days; only the range is set, and no SignalSelectionChanged is
    // emitted here.
    m_pModel->SetSelectDate(dtBegin, dtEnd);
    Update();
}

void CalendarWidget::OnPrevMonthClicked()
{
    // Steps from the current cell rather than from the shown month, and keeps its day where QDate
    // allows: from 31 March 2024, the previous month gives 29 February 2024.
    UpdateCurrentPage(m_pUi->m_pView->GetNavigationDate().addMonths(-1));
}

void CalendarWidget::OnNextMonthClicked()
{
    UpdateCurrentPage(m_pUi->m_pView->GetNavigationDate().addMonths(1));
}

void CalendarWidget::OnPrevYearClicked()
{
    UpdateCurrentPage(m_pUi->m_pView->GetNavigationDate().addYears(-1));
}

void CalendarWidget::OnNextYearClicked()
{
    UpdateCurrentPage(m_pUi->m_pView->GetNavigationDate().addYears(1));
}

// Rebuilds the view's selection from the model's date or range; it runs after every change of
// date, range, mode, first weekday or shown month.
void CalendarWidget::Update()
{
    CalendarView* view = m_pUi->m_pView;
    QItemSelectionModel* selection = view->selectionModel();
    // The view has no selection model until a model has been set on it.
    if (!selection)
        return;
    switch (view->selectionMode()) {
    case QAbstractItemView::NoSelection:
    case QAbstractItemView::SingleSelection: {
        // Both of these modes select only the model's date, and only when that date has a cell in
        // the shown grid; Select also makes that cell the current one.
        selection->clear();
        int row = -1;
        int column = -1;
        m_pModel->CellForDate(m_pModel->m_dtDate, &row, &column);
        if (row != -1 && column != -1)
            selection->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::Select);
        break;
    }
    case QAbstractItemView::MultiSelection: {
        selection->clear();
        // Only the days the grid can show: the range may span years. The grid
        // starts at most a week before the 1st and holds six weeks.
        const QDate reference = m_pModel->ReferenceDate();
        if (!reference.isValid())
            break;
        // With a range from 2020 to 2030 and a reference date of 1 March 2024, the loop runs from
        // 23 February to 12 April 2024, about fifty days instead of thousands.
        const QDate first = qMax(m_pModel->m_dtSelectBegin, reference.addDays(-7));
        const QDate last = qMin(m_pModel->m_dtSelectEnd, reference.addDays(42));
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            int row = -1;
            int column = -1;
            m_pModel->CellForDate(day, &row, &column);
            // Each hit also becomes current, so the current cell ends on the last selected day
            // found in the grid.
            if (row != -1 && column != -1)
                selection->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::Select);
        }
        break;
    }
    default:
        break;
    }
}

void CalendarWidget::UpdateCurrentPage(QDate date)
{
    const QDate min = m_pModel->m_dtMinimumDate;
    const QDate max = m_pModel->m_dtMaximumDate;
    // A null bound leaves that side open. With a maximum of 15 June 2024, the next month from 10
    // June gives 10 July, which is clamped to 15 June; June is already shown, so only the current
    // cell moves.
    if (min.isValid() && date < min)
        date = min;
    if (max.isValid() && date > max)
        date = max;
    if (!ShowYearMonthKept(date.year(), date.month()))
        return;
    MakeCurrent(date);
}

void CalendarWidget::MakeCurrent(const QDate& date)
{
    int row = -1;
    int column = -1;
    m_pModel->CellForDate(date, &row, &column);
    // NoUpdate moves the current cell without selecting, so browsing leaves the selected date as
    // it was.
    if (row != -1 && column != -1)
        m_pUi->m_pView->selectionModel()->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::NoUpdate);
}

void CalendarWidget::UpdateBtnState()
{
    const int year = m_pModel->m_iShownYear;
    const int month = m_pModel->m_iShownMonth;
    const QDate min = m_pModel->m_dtMinimumDate;
    const QDate max = m_pModel->m_dtMaximumDate;
    // Both backward arrows are disabled only in the minimum's own month; a year back from a later
    // month is clamped by UpdateCurrentPage instead, so from 5 May 2024 with a minimum of 10 March
    // 2024 it lands on 10 March 2024.
    const bool atMinimum = year == min.year() && month == min.month();
    const bool atMaximum = year == max.year() && month == max.month();
    m_pUi->m_pPrevMonth->setEnabled(!atMinimum);
    m_pUi->m_pPrevYear->setEnabled(!atMinimum);
    m_pUi->m_pNextMonth->setEnabled(!atMaximum);
    m_pUi->m_pNextYear->setEnabled(!atMaximum);
}

void CalendarWidget::UpdateYearMonthLabel()
{
    m_pUi->m_pMonthLabel->setText(locale().standaloneMonthName(m_pModel->m_iShownMonth, QLocale::LongFormat));
    const QString year = QString::number(m_pModel->m_iShownYear);
    m_pUi->m_pYearLabel->setText(year);
    // The form's 30 pixels hold four digits of small fonts only.
    const int needed = m_pUi->m_pYearLabel->fontMetrics().horizontalAdvance(year) + 2;
    m_pUi->m_pYearLabel->setFixedWidth(qMax(kYearLabelWidth, needed));
}

void CalendarWidget::UpdateButtonIcons()
{
    QIcon back = style()->standardIcon(QStyle::SP_ArrowLeft, nullptr, this);
    QIcon forward = style()->standardIcon(QStyle::SP_ArrowRight, nullptr, this);
    // In a right-to-left layout the backward arrows point right.
    if (isRightToLeft())
        qSwap(back, forward);
    m_pUi->m_pPrevMonth->setIcon(back);
    m_pUi->m_pPrevYear->setIcon(back);
    m_pUi->m_pNextMonth->setIcon(forward);
    m_pUi->m_pNextYear->setIcon(forward);
}

void CalendarWidget::RefreshView()
{
    m_pUi->m_pView->viewport()->update();
    m_pUi->m_pView->Update();
}

} // namespace kivui
