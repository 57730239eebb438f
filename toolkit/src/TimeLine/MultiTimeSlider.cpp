/*
 * Drives a multi-row time slider: it builds its chart view's stack of series (row backgrounds and
 * names, one record series per row, the play line, the ruler band, the ruler, the hover text and a
 * selection grid), maps time segments into row rectangles, and turns mouse presses, drags and
 * releases into panning, marquee selection and click or select signals. Vertical scrolling shifts
 * the view's vertical axis range by the scroll bar value. Series are looked up by type on each
 * call rather than kept as members. The row count, row height and top offset are shared by layout,
 * hit tests and axis ranges, so changing them goes with the axis-range reset that
 * SetTimeSliderCount and SetShowSimplifyMode do.
 */
#include "TimeLine/MultiTimeSlider.h"

#include "Core/LumoraLogging_p.h"
#include "Core/PopupPlacement_p.h"
#include "ScrollBar/ScrollBar.h"
#include "TimeLine/AxisSeries.h"
#include "TimeLine/BackGroundSeries.h"
#include "TimeLine/LineSeries.h"
#include "TimeLine/MouseTextSeries.h"
#include "TimeLine/MultiChartView.h"
#include "TimeLine/RectSeries.h"
#include "TimeLine/SelectRectSeries.h"
#include "TimeLine/TimeRectSeries.h"
#include "TimeLine/TimeSliderFilterPopup.h"

#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace kivui {

namespace {

// Twelve hours in seconds (12 × 3600); addRow puts each segment's x this far past m_llLowerBound.
const qint64 HalfDay = 43200;

// Rows visible without scrolling when SetShowIndex brings a row into view;
// the row lands fourth from the top.
const int RowsShownAround = 4;

} // namespace

// The view is created with the slider's parent and handed to the base; adding it to this slider's
// layout then reparents it to the slider.
MultiTimeSlider::MultiTimeSlider(QWidget* parent)
    : TimeSlider(new MultiChartView(parent), parent)
    , m_pFilterPopup(nullptr)
    , m_pScrollBar(new ScrollBar(Qt::Vertical, this))
    , m_nHintHeight(m_nRowHeight + m_nTop + m_nRecordOffset)
{
    m_nZoomStep = TimeSliderDayBy2Hours;
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(View(), 0, 0);
    layout->addWidget(m_pScrollBar, 0, 1);
    // One arrow or wheel step scrolls one row.
    m_pScrollBar->setSingleStep(m_nRowHeight);
    // Hidden until UpdateTimeSlider finds the rows taller than the slider.
    m_pScrollBar->hide();
    connect(m_pScrollBar, &ScrollBar::valueChanged, this, &MultiTimeSlider::OnScrollBarValueChanged);

    m_pFilterPopup = new TimeSliderFilterPopup(this);
    connect(m_pFilterPopup, &TimeSliderFilterPopup::SignalFilter, this, &MultiTimeSlider::OnFilterTriggered);

    MultiChartView* view = GetChartView();
    connect(view, &ChartView::SignalMoveLeft, this, &TimeSlider::MoveLeft);
    connect(view, &ChartView::SignalMoveRight, this, &TimeSlider::MoveRight);
    connect(view, &ChartView::SignalDelayRelease, this, &TimeSlider::OnSlotReleaseMove);
    connect(view, &ChartView::SignalZoomOut, this, &TimeSlider::OnSlotZoomOut);
    connect(view, &ChartView::SignalZoomIn, this, &TimeSlider::OnSlotZoomIn);
    connect(view, &MultiChartView::SignalFilterBtnClicked, this, &MultiTimeSlider::OnPopupFilterMenu);
    connect(view, &ChartView::SignalCalendarBtnClicked, this, &MultiTimeSlider::SignalPopupCalendar);
    connect(view, &ChartView::SignalCalendarDateChanged, this, &MultiTimeSlider::SignalCalendarDateChanged);

    view->GetVerticalAxis()->SetInverted(false);
    view->GetVerticalAxis()->SetConversion(false);
    // LoadChartView must run before SetTimeSliderCount, which looks up the background, record and
    // selection series it creates.
    LoadChartView();
    SetTimeRange(QDate::currentDate(), QDate::currentDate());
    ShowZoomByType(TimeSliderDayBy2Hours);
    // Done last, so the row count, the vertical range and the scroll bar are set from the series
    // now in place.
    SetTimeSliderCount(1);
}

MultiTimeSlider::~MultiTimeSlider() = default;

MultiChartView* MultiTimeSlider::GetChartView() const
{
    return static_cast<MultiChartView*>(View());
}

void MultiTimeSlider::LoadChartView()
{
    MultiChartView* view = GetChartView();
    // Series are added in drawing order: backgrounds first, then the rows, and the play line,
    // ruler band, ruler and hover text over them.
    auto* background = new BackGroundSeries;
    // One point per row at its top pixel; e.g. with m_nTop 30 and row height 20 the rows start at
    // 30, 50 and 70.
    for (int r = 0; r < m_nRowCount; ++r)
        background->AddXY(0, m_nTop + r * m_nRowHeight);
    view->AddSeries(background);
    for (int r = 0; r < m_nRowCount; ++r) {
        auto* records = new TimeRectSeries;
        records->m_bMapY = true;
        view->AddSeries(records);
    }
    auto* playLine = new LineSeries;
    // The single play line starts hidden at x -1, its top at the rows' top.
    playLine->AddXY(-1, m_nTop);
    view->AddSeries(playLine);
    auto* band = new RectSeries;
    // The band is m_nTop high, covering the strip above the rows where the ruler is drawn.
    band->SetHeight(m_nTop);
    view->AddSeries(band);
    auto* ruler = new AxisSeries(CreationZone());
    // Ticks start 8 pixels above the rows and the ruler text 18 above, both inside the band.
    ruler->m_nTickTop = m_nTop - 8;
    ruler->m_nTextTop = m_nTop - 18;
    view->AddSeries(ruler);
    auto* mouseText = new MouseTextSeries;
    // The hover text shares the ruler text's top.
    mouseText->SetYBegin(ruler->m_nTextTop);
    view->AddSeries(mouseText);
}

QVector<TimeRectSeries*> MultiTimeSlider::recordSeries() const
{
    QVector<ChartSeries*> found;
    // Record series in the order GetSeries returns them; addRow, ClearTime and
    // RemoveTimeByTimeLevel use that order as row order.
    View()->GetSeries(ChartSeries::TimeRectType, found);
    QVector<TimeRectSeries*> records;
    records.reserve(found.size());
    for (ChartSeries* series : qAsConst(found))
        records << static_cast<TimeRectSeries*>(series);
    return records;
}

SelectRectSeries* MultiTimeSlider::selectionSeries() const
{
    return static_cast<SelectRectSeries*>(View()->GetSeries(ChartSeries::SelectRectType));
}

void MultiTimeSlider::setSelectionPoints(SelectRectSeries* selection, int rows) const
{
    // The base's clear drops the points; the selection's own clear keeps them.
    selection->ChartSeries::Clear();
    // rows + 1 points: the top edge of each row plus the bottom edge of the last; e.g. 3 rows give
    // 4 points.
    for (int k = 0; k <= rows; ++k)
        selection->AddXY(0, m_nTop + k * m_nRowHeight);
}

void MultiTimeSlider::SetTimeSliderCount(uint count)
{
    MultiChartView* view = GetChartView();
    // Capped at MaxRows; record series beyond the new count are kept, only the count shrinks.
    const int rows = int(std::min<uint>(count, MaxRows));
    const QVector<TimeRectSeries*> existing = recordSeries();
    // New rows' series go right after the last row's: drawn before the play
    // line, the ruler band and the selection grid, a row scrolled up under
    // the ruler stays hidden by it and the selected row's frame stays on top.
    int insertAt = existing.isEmpty() ? 1 : 0;
    // With no record series yet, new rows go right after the first series; otherwise insertAt
    // becomes the index after the last record series.
    for (int i = 0; !existing.isEmpty() && i < view->SeriesCount(); ++i) {
        if (view->GetSeries(i) == existing.last())
            insertAt = i + 1;
    }
    // Only the missing rows are added; e.g. going from 2 to 5 rows inserts three series at
    // consecutive positions.
    for (int r = existing.size(); r < rows; ++r) {
        auto* records = new TimeRectSeries;
        records->m_bMapY = true;
        view->InsertSeries(insertAt++, records);
    }

    // One name point per row, so that the names of added rows show too.
    if (ChartSeries* background = view->GetSeries(ChartSeries::BackGroundType)) {
        // The base clear drops the old points so the number of name points equals the new row
        // count.
        background->ChartSeries::Clear();
        for (int r = 0; r < rows; ++r)
            background->AddXY(0, m_nTop + r * m_nRowHeight);
    }

    SelectRectSeries* selection = selectionSeries();
    // The grid is made only when the row count from before this call is above one; later calls
    // reuse it.
    if (!selection && m_nRowCount > 1) {
        selection = new SelectRectSeries;
        view->AddSeries(selection);
    }
    if (selection)
        setSelectionPoints(selection, rows);

    // Stored only after the series are adjusted, since the check above reads the old count.
    m_nRowCount = rows;
    // The range covers every row plus the top band; e.g. 5 rows of 20 pixels with m_nTop 30 give 0
    // to 130.
    view->GetVerticalAxis()->SetMinMax(0, m_nRowCount * m_nRowHeight + m_nTop);
    // Back to the top; if the value changes, the scroll bar's signal also shifts the axis.
    m_pScrollBar->setValue(0);
    // Decides from the new range whether the scroll bar shows.
    UpdateTimeSlider();
    RepaintTimeSlider();
}

void MultiTimeSlider::UpdateTimeSlider()
{
    double min = 0;
    double max = 0;
    View()->GetVerticalAxis()->GetMinMax(min, max);
    const int content = int(max - min);
    if (content > height()) {
        // The range lets the last row scroll fully into view with 2 pixels to spare; e.g. 130
        // pixels of content in a 100-pixel slider give 0 to 32.
        m_pScrollBar->setRange(0, content - height() + 2);
        m_pScrollBar->show();
    } else {
        m_pScrollBar->hide();
    }
}

void MultiTimeSlider::OnScrollBarValueChanged(int value)
{
    ChartAxis* axis = View()->GetVerticalAxis();
    double min = 0;
    double max = 0;
    axis->GetMinMax(min, max);
    // Keeps the span and moves its start to the scroll value; e.g. value 40 with span 130 shows 40
    // to 170.
    axis->SetMinMax(value, value + (max - min));
    RepaintTimeSlider();
}

void MultiTimeSlider::SetShowIndex(uint row)
{
    // A single step below 1 is treated as 1 so the division stays defined.
    const int step = std::max(m_pScrollBar->singleStep(), 1);
    // Index of the row at the top of the current scroll position.
    const int first = m_pScrollBar->value() / step;
    if (row < uint(first) || row >= uint(first + RowsShownAround))
        m_pScrollBar->setValue(std::max(int(row) - (RowsShownAround - 1), 0) * step);
}

void MultiTimeSlider::SetShowSimplifyMode()
{
    MultiChartView* view = GetChartView();
    view->SetShowSimplifyMode();
    // Compact geometry: a 10-pixel band and 10-pixel rows.
    m_nTop = 10;
    m_nRowHeight = 10;
    m_nRecordOffset = 1;
    m_nHintHeight = 24;
    if (ChartSeries* background = view->GetSeries(ChartSeries::BackGroundType))
        background->SetXY(0, 0, m_nTop);
    if (ChartSeries* playLine = view->GetSeries(ChartSeries::LineType))
        playLine->SetXY(0, -1, m_nTop);
    if (auto* band = static_cast<RectSeries*>(view->GetSeries(ChartSeries::RectType)))
        band->SetHeight(m_nTop);
    auto* ruler = static_cast<AxisSeries*>(view->GetSeries(ChartSeries::AxisType));
    // The ruler is required here, while the other series are skipped or created when missing.
    Q_ASSERT_X(ruler, "MultiTimeSlider::SetShowSimplifyMode", "the ruler series exists");
    ruler->SetAxisStyle(AxisSeries::StyleRightOfTick);
    ruler->SetTextShowInterval(4);
    ruler->m_nTickTop = m_nTop - 8;
    // Text 10 pixels above the rows instead of 18, to fit the shorter band.
    ruler->m_nTextTop = m_nTop - 10;
    auto* mouseText = static_cast<MouseTextSeries*>(view->GetSeries(ChartSeries::MouseTextType));
    if (!mouseText) {
        mouseText = new MouseTextSeries;
        view->AddSeries(mouseText);
    }
    mouseText->SetYBegin(ruler->m_nTextTop);
    // The vertical range is recomputed for the new row height, as in SetTimeSliderCount, but
    // scroll bar visibility waits for the next UpdateTimeSlider.
    view->GetVerticalAxis()->SetMinMax(0, m_nRowCount * m_nRowHeight + m_nTop);
    m_pScrollBar->setValue(0);
    RepaintTimeSlider();
}

int MultiTimeSlider::GetHintHeight() const
{
    return m_nHintHeight;
}

bool MultiTimeSlider::addRow(const QList<struTimeSliderData::TimeSegmentParam>& segments, int row)
{
    const QVector<TimeRectSeries*> records = recordSeries();
    // A row without a record series is rejected, so AddTime skips the repaint.
    if (row < 0 || row >= records.size())
        return false;
    TimeRectSeries* target = records.at(row);
    // One row high, shifted down by m_nRecordOffset; e.g. row 2, row height 20, m_nTop 30 and
    // offset 3 give 73 to 93.
    const int top = m_nTop + m_nRowHeight * row + m_nRecordOffset;
    const int bottom = m_nTop + m_nRowHeight * (row + 1) + m_nRecordOffset;
    // Each local time is turned into seconds once: comparing and subtracting
    // local QDateTimes converts them again every time.
    const qint64 rangeBegin = m_dtRangeBegin.toSecsSinceEpoch();
    const qint64 rangeEnd = m_dtRangeEnd.toSecsSinceEpoch();
    for (const struTimeSliderData::TimeSegmentParam& segment : qAsConst(segments)) {
        const qint64 begin = SecondsOf(segment.begin);
        const qint64 end = SecondsOf(segment.end);
        const bool beginInRange = begin >= rangeBegin && begin <= rangeEnd;
        const bool endInRange = end >= rangeBegin && end <= rangeEnd;
        // A segment is used when its begin or its end lies inside the range, and is then clipped
        // to the range.
        if (!beginInRange && !endInRange)
            continue;
        const qint64 first = std::max(begin, rangeBegin);
        const qint64 last = std::min(end, rangeEnd);
        // x is m_llLowerBound plus twelve hours plus the seconds since the range begin; e.g. a
        // segment 3600 to 7200 seconds after the range begin gives x1 = m_llLowerBound + 46800 and
        // x2 = x1 + 3600.
        const qint64 x1 = m_llLowerBound + HalfDay + (first - rangeBegin);
        const qint64 x2 = x1 + (last - first);
        // Both x values are narrowed to int for QPoint.
        target->AddPoint(QPoint(int(x1), top), QPoint(int(x2), bottom), segment.brush, segment.level);
    }
    return true;
}

void MultiTimeSlider::AddTime(QList<struTimeSliderData::TimeSegmentParam>& segments, int row)
{
    if (addRow(segments, row))
        RepaintTimeSlider();
}

void MultiTimeSlider::AddTime(QMap<uint, QList<struTimeSliderData::TimeSegmentParam>>& rows)
{
    // One repaint for all rows rather than one per row.
    bool added = false;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        added = addRow(it.value(), int(it.key())) || added;
    if (added)
        RepaintTimeSlider();
}

void MultiTimeSlider::ClearTime(int row)
{
    const QVector<TimeRectSeries*> records = recordSeries();
    // An out-of-range row clears no records, but the selection and play line still receive it;
    // LineSeries::Clear then hides every line.
    if (row >= 0 && row < records.size())
        records.at(row)->Clear();
    if (SelectRectSeries* selection = selectionSeries())
        selection->ClearSelectRect(uint(row));
    // Resets the level filter for all rows and empties the filter popup.
    ClearTimeLevel();
    if (auto* playLine = static_cast<LineSeries*>(View()->GetSeries(ChartSeries::LineType)))
        playLine->Clear(row);
    RepaintTimeSlider();
}

void MultiTimeSlider::ClearAllTimeRectSeries()
{
    for (TimeRectSeries* records : recordSeries())
        records->Clear();
    if (SelectRectSeries* selection = selectionSeries()) {
        selection->Clear();
        RepaintTimeSlider();
    }
    if (auto* playLine = static_cast<LineSeries*>(View()->GetSeries(ChartSeries::LineType)))
        playLine->Clear(-1);
    RepaintTimeSlider();
}

void MultiTimeSlider::RemoveTimeByTimeLevel(int level, int row)
{
    const QVector<TimeRectSeries*> records = recordSeries();
    if (row < 0 || row >= records.size())
        return;
    // The level leaves the shared list for all rows, but only this row's rectangles of that level
    // are removed.
    m_listLevels.removeAll(level);
    records.at(row)->RemoveByTimeLevel(level);
    RepaintTimeSlider();
}

void MultiTimeSlider::SetPlayTime(uint row, uint time, bool follow)
{
    auto* playLine = static_cast<LineSeries*>(View()->GetSeries(ChartSeries::LineType));
    // Returns without change for time 0xFFFFFFFF, in sync mode (middle line shown), or without a
    // play line.
    if (time == 0xFFFFFFFFu || IsSyncTime() || !playLine)
        return;
    const uint begin = uint(m_dtRangeBegin.toSecsSinceEpoch());
    const uint end = uint(m_dtRangeEnd.toSecsSinceEpoch());
    // Clamped into the range; e.g. a time before the range begin is drawn at the begin.
    time = std::min(std::max(time, begin), end);
    // ZoneShift moves epoch seconds onto the axis's scale; timeAtX takes it off again.
    const double axisTime = double(time) + double(ZoneShift());
    // The row number selects the line's point.
    playLine->SetX(int(row), axisTime);
    double min = 0;
    double max = 0;
    View()->GetHorizontalAxis()->GetMinMax(min, max);
    // With follow set, a play time outside the shown axis range moves the view through OnPlayTime,
    // given epoch seconds.
    if (follow && (axisTime < min || axisTime > max))
        OnPlayTime(time);
    RepaintTimeSlider();
    UpdateTimeSlider();
}

void MultiTimeSlider::ClearSinglePlayLine(int row)
{
    if (auto* playLine = static_cast<LineSeries*>(View()->GetSeries(ChartSeries::LineType)))
        playLine->Clear(row);
}

void MultiTimeSlider::OpenSynTime()
{
    if (IsSyncTime())
        return;
    // Per-row play lines are hidden first; in sync mode only the middle line shows the time.
    ClearSinglePlayLine(-1);
    View()->SetShowMidLine(true);
    RepaintTimeSlider();
}

void MultiTimeSlider::CloseSynTime()
{
    if (!IsSyncTime())
        return;
    View()->SetShowMidLine(false);
    RepaintTimeSlider();
}

bool MultiTimeSlider::IsSyncTime() const
{
    // Sync mode has no state of its own: it is the view's middle-line flag.
    return View()->IsShowMidLine();
}

void MultiTimeSlider::SetSyncTime(uint time)
{
    if (IsSyncTime())
        OnPlayTime(time);
}

void MultiTimeSlider::handLevelsToRows(const QList<int>& levels)
{
    for (TimeRectSeries* records : recordSeries())
        records->SetShowLevel(levels);
}

void MultiTimeSlider::AddTimeLevel(const QIcon& icon, const QString& name, int level)
{
    m_pFilterPopup->AddFilter(icon, name, level);
}

void MultiTimeSlider::AddTimeLevels(const QList<int>& levels)
{
    // Levels accumulate, duplicates kept; removeAll in RemoveTimeByTimeLevel drops every copy.
    m_listLevels.append(levels);
    handLevelsToRows(m_listLevels);
}

void MultiTimeSlider::ClearTimeLevel()
{
    m_listLevels = { -1 };
    handLevelsToRows(m_listLevels);
    m_pFilterPopup->ClearFilter();
}

void MultiTimeSlider::OnFilterTriggered(const QList<int>& levels)
{
    // Filter picks go straight to the rows without touching m_listLevels, so the next
    // AddTimeLevels or ClearTimeLevel replaces them.
    handLevelsToRows(levels);
    RepaintTimeSlider();
}

void MultiTimeSlider::OnPopupFilterMenu()
{
    // Nothing pops up before a filter is added.
    if (m_pFilterPopup->IsEmpty())
        return;
    // Above the pointer, its bottom edge on it; below it near the screen's top.
    m_pFilterPopup->move(PopupTopLeft(QRect(QCursor::pos(), QSize(2, 2)), m_pFilterPopup, PopupSide::Above));
    m_pFilterPopup->show();
}

void MultiTimeSlider::SetSpanType(TimeSliderOneScale step)
{
    if (step == m_nSpanType)
        return;
    m_nSpanType = step;
    // The span type also becomes the zoom step, which Reset returns to.
    m_nZoomStep = step;
    ShowZoomByType(step);
    RepaintTimeSlider();
}

void MultiTimeSlider::SetCurrentTime(const QDateTime& time)
{
    OnPlayTime(time);
    // Emitted even when the date is unchanged, unlike the view's SetCalendarTime.
    emit SignalCalendarDateChanged(time.date());
}

void MultiTimeSlider::SetCalendarHide(bool hide)
{
    View()->SetCalendarHide(hide);
}

void MultiTimeSlider::SetChartName(uint row, const QString& name)
{
    if (auto* background = static_cast<BackGroundSeries*>(View()->GetSeries(ChartSeries::BackGroundType)))
        background->SetChartName(row, name);
}

void MultiTimeSlider::SetChartNames(const QStringList& names)
{
    if (auto* background = static_cast<BackGroundSeries*>(View()->GetSeries(ChartSeries::BackGroundType)))
        background->SetChartNames(names);
}

void MultiTimeSlider::Reset()
{
    if (SelectRectSeries* selection = selectionSeries())
        selection->SetSelectIndex(-1);
    ClearAllTimeRectSeries();
    SetTimeRange(QDate::currentDate(), QDate::currentDate());
    // Shows the range begin; the view emits its date-changed signal only when the date differs.
    View()->SetCalendarTime(m_dtRangeBegin);
    m_nZoomStep = m_nSpanType;
    ShowZoomByType(m_nSpanType);
    RepaintTimeSlider();
}

void MultiTimeSlider::SetSelectIndex(uint row)
{
    SelectRectSeries* selection = selectionSeries();
    // No selection grid, or the row already selected: no repaint.
    if (!selection || int(row) == selection->GetSelectIndex())
        return;
    selection->SetSelectIndex(int(row));
    RepaintTimeSlider();
}

int MultiTimeSlider::GetSelectIndex() const
{
    const SelectRectSeries* selection = selectionSeries();
    return selection ? selection->GetSelectIndex() : -1;
}

void MultiTimeSlider::ClearSelectTimeSlider()
{
    if (SelectRectSeries* selection = selectionSeries())
        selection->SetSelectIndex(-1);
}

bool MultiTimeSlider::IsOpenSelectRect() const
{
    return GetChartView()->m_bOpenSelectRect;
}

void MultiTimeSlider::ClearMarqueeArea()
{
    if (SelectRectSeries* selection = selectionSeries()) {
        selection->Clear();
        RepaintTimeSlider();
    }
}

void MultiTimeSlider::GetMarqueeAreaRects(uint& row, QList<struTimeSliderData::SelectedData>& out) const
{
    out.clear();
    const SelectRectSeries* selection = selectionSeries();
    if (!selection)
        return;
    QVector<struTimeSliderData::SelectedData> rects;
    // Copied from the vector into the list the caller expects.
    selection->GetSelectRects(row, rects);
    for (const struTimeSliderData::SelectedData& rect : qAsConst(rects))
        out.append(rect);
}

void MultiTimeSlider::GetValidMarqueeAreaRects(uint& row, QList<struTimeSliderData::SelectedData>& out) const
{
    QList<struTimeSliderData::SelectedData> marquee;
    GetMarqueeAreaRects(row, marquee);
    const QVector<ChartSeries*> rows = [this] {
        QVector<ChartSeries*> found;
        View()->GetSeries(ChartSeries::TimeRectType, found);
        return found;
    }();
    // The row comes from the marquee; an unset or too large row returns with out untouched.
    if (row == static_cast<uint>(-1) || static_cast<int>(row) >= rows.size()) {
        qCWarning(lcTimeLine) << "CMultiTimeSlider::GetValidMarqueeAreaRects: uIndex == static_cast<uint>(-1) || "
                                 "static_cast<int>(uIndex) >= vsChartSeries.size()";
        return;
    }
    auto* records = dynamic_cast<TimeRectSeries*>(rows.at(int(row)));
    if (!records) {
        qCWarning(lcTimeLine) << "CMultiTimeSlider::GetValidMarqueeAreaRects: NULL == pTimeRectSeries";
        return;
    }
    out.clear();
    for (const struTimeSliderData::SelectedData& interval : qAsConst(marquee)) {
        unsigned long long first = 0;
        unsigned long long last = 0;
        // Each marquee interval is matched against this row's recordings; only intervals that hit
        // one are returned, with the bounds Intersects reports.
        if (records->Intersects(static_cast<unsigned long long>(interval.begin),
                static_cast<unsigned long long>(interval.end), first, last)) {
            struTimeSliderData::SelectedData hit;
            hit.begin = double(first);
            hit.end = double(last);
            out.append(hit);
        }
    }
}

QRect MultiTimeSlider::pressBand() const
{
    const QRect chart = View()->GetChartRect();
    // The ruler band from x 0 to chart width − 1 and y 0 to m_nTop − 1, not offset by the margins
    // as the hover band in mouseMoveEvent is.
    return QRect(QPoint(0, 0), QPoint(chart.width() - 1, m_nTop - 1));
}

time_t MultiTimeSlider::timeAtX(int x) const
{
    const QRect chart = View()->GetChartRect();
    const int width = chart.right() - chart.left() + 1;
    double min = 0;
    double max = 0;
    View()->GetHorizontalAxis()->GetMinMax(min, max);
    // Linear map of x over the chart width onto the axis range; e.g. chart left 15, width 400,
    // range 0 to 7200 gives 3600 for x 215. A zero width falls back to min.
    const double t = width > 0 ? min + double(x - chart.left()) * (max - min) / width : min;
    // ZoneShift is taken off to give epoch seconds.
    return time_t(qint64(t) - ZoneShift());
}

void MultiTimeSlider::mousePressEvent(QMouseEvent* event)
{
    // Other buttons leave the press state as it was.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    m_ptPress = pos;
    const QVector<TimeRectSeries*> records = recordSeries();
    if (!records.isEmpty() && records.first()->IsClickSeries(pos)) {
        // A client may delete the slider's window from its click signals.
        const QPointer<MultiTimeSlider> alive(this);
        emit SignalClicked(0);
        // Members are not touched once the slider is gone.
        if (!alive)
            return;
    }
    const QRect chart = View()->GetChartRect();
    if (!chart.contains(pos))
        return;

    // Any press inside the chart starts moving; only a press in the ruler band sets the closed
    // hand, which mouseMoveEvent checks before panning.
    m_bMoving = true;
    View()->setCursor(pressBand().contains(pos) ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    // The axis range at the press, used by mouseReleaseEvent to rebuild the start time.
    View()->GetHorizontalAxis()->GetMinMax(m_dPressMin, m_dPressMax);
    const int width = chart.right() - chart.left() + 1;
    // Offset of the press from the range start in axis units, mapped as in timeAtX.
    m_nPressOffset = width > 0 ? int(double(pos.x() - chart.left()) * (m_dPressMax - m_dPressMin) / width) : 0;

    // A marquee drag starts on the selected row while select rectangles are on.
    const SelectRectSeries* selection = selectionSeries();
    m_bMarqueeDrag = IsOpenSelectRect() && selection && selection->GetSelectIndex() >= 0
        && selection->IndexAt(pos) == selection->GetSelectIndex();
}

void MultiTimeSlider::mouseMoveEvent(QMouseEvent* event)
{
    // m_bCoalesceRepaints is set for the whole handler and restored on each return.
    const QScopedValueRollback<bool> gather(m_bCoalesceRepaints, true);
    const QPoint pos = event->pos();
    m_ptMouse = pos;
    ChartAxis* axis = View()->GetHorizontalAxis();
    SelectRectSeries* selection = selectionSeries();
    if (m_bMarqueeDrag && selection) {
        double min = 0;
        double max = 0;
        axis->GetMinMax(min, max);
        // Both ends clamped to the visible axis range; e.g. dragging past the right edge stops at
        // max.
        const double a = std::max(std::min(ValueAtX(m_ptPress.x()), max), min);
        const double b = std::max(std::min(ValueAtX(pos.x()), max), min);
        // The marquee is rebuilt on each move as one rectangle from press to pointer on the
        // selected row; the selection's own clear keeps the grid points.
        selection->Clear();
        selection->AddSelectRect(uint(selection->GetSelectIndex()), a, b);
    }
    if (!m_bMoving) {
        // Without a press this is hover only: the cursor shows an open hand over the band.
        OnUpdateTimeSlider();
        int left = 0;
        int right = 0;
        GetChartView()->GetMargins(left, right);
        const int width = View()->GetChartRect().width();
        // The chart width shifted by the left margin and shortened by the right; e.g. width 400
        // with margins 15 and 50 gives x 15 to 364.
        const QRect hoverBand(QPoint(left, 0), QPoint(width - 1 + left - right, m_nTop - 1));
        View()->setCursor(hoverBand.contains(pos) ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    // Only a drag that started in the ruler band pans.
    if (View()->cursor().shape() == Qt::ClosedHandCursor)
        DragTo(pos.x());
    // Repaints even without panning, so marquee changes show.
    RepaintTimeSlider();
}

void MultiTimeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Reset before the button check so any release ends a drag.
    m_bMarqueeDrag = false;
    m_bMoving = false;
    // Copied first because the press state is cleared right away.
    const int pressOffset = m_nPressOffset;
    const int pressX = m_ptPress.x();
    m_nPressOffset = 0;
    m_ptPress = QPoint(0, 0);
    if (event->button() != Qt::LeftButton)
        return;

    const QPoint pos = event->pos();
    View()->setCursor(pressBand().contains(pos) ? Qt::OpenHandCursor : Qt::ArrowCursor);
    if (!View()->GetChartRect().contains(pos))
        return;
    ClearMouseText();
    const QVector<TimeRectSeries*> records = recordSeries();
    // Hit-tested 3 pixels above the pointer, against the first row's series only.
    if (records.isEmpty() || !records.first()->IsClickSeries(pos - QPoint(0, 3)))
        return;
    const time_t released = timeAtX(pos.x());
    // Same x as the press counts as a click: two click signals, the second for row 0.
    if (pos.x() == pressX) {
        const QPointer<MultiTimeSlider> alive(this);
        emit SignalMouseClick(released);
        if (!alive)
            return;
        emit SignalMouseClick(0, released);
        return;
    }
    // Otherwise a selection from the press time to the release time, the press time rebuilt from
    // the axis minimum at the press plus the press offset.
    const time_t pressed = time_t(qint64(m_dPressMin) + pressOffset - ZoneShift());
    emit SignalSelect(0, pressed, released);
}

void MultiTimeSlider::enterEvent(QEvent* event)
{
    TimeSlider::enterEvent(event);
    emit SignalMouseEnter();
    // The mouse timer runs only while the pointer is over the slider.
    StartMouseTimer();
}

void MultiTimeSlider::leaveEvent(QEvent* event)
{
    TimeSlider::leaveEvent(event);
    ClearMouseText();
    StopMouseTimer();
    emit SignalMouseLeave();
    // Only the open hand is reset; another cursor set on the view stays.
    if (View()->cursor().shape() == Qt::OpenHandCursor)
        View()->unsetCursor();
    RepaintTimeSlider();
}

void MultiTimeSlider::resizeEvent(QResizeEvent* event)
{
    TimeSlider::resizeEvent(event);
    // Scroll bar range and visibility follow the new height.
    UpdateTimeSlider();
}

} // namespace kivui
