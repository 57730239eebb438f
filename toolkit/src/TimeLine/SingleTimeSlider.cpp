/*
 * Builds the one-row time slider on a single chart view, with series added in a fixed order:
 * groove, records, ruler, mouse text. Record segments are mapped from dates into axis seconds. A
 * press inside the chart saves the axis range and starts a drag. The release compares the current
 * range with that saved range to report either the dragged range's middle time or the clicked time
 * through SignalMouseClick. Leaving the view starts a timer that reports the leave only if the
 * mouse has not come back first.
 */
#include "TimeLine/SingleTimeSlider.h"

#include "TimeLine/AxisSeries.h"
#include "TimeLine/GrooveSeries.h"
#include "TimeLine/MouseTextSeries.h"
#include "TimeLine/SingleChartView.h"
#include "TimeLine/TimeRectSeries.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace kivui {

namespace {

// Added to the lower bound to place the range's first second on the axis.
const qint64 HalfDay = 43200;
// The groove's top and the record bar's rows inside it (29 to 35).
const int GrooveTop = 26;
const int BarTop = 29;
const int BarBottom = 36;
// A release between these rows lands on the record bar.
const int BarClickTop = 30;
const int BarClickBottom = 38;
// The record series is second in LoadChartView's order, right after the groove.
const int RecordSeriesIndex = 1;

} // namespace

SingleTimeSlider::SingleTimeSlider(QWidget* parent)
    : TimeSlider(new SingleChartView(parent), parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(View(), 0, 0);
    View()->installEventFilter(this);

    SingleChartView* view = GetChartView();
    connect(view, &ChartView::SignalMoveLeft, this, &TimeSlider::MoveLeft);
    connect(view, &ChartView::SignalMoveRight, this, &TimeSlider::MoveRight);
    connect(view, &ChartView::SignalDelayRelease, this, &TimeSlider::OnSlotReleaseMove);
    connect(view, &ChartView::SignalZoomOut, this, &TimeSlider::OnSlotZoomOut);
    connect(view, &ChartView::SignalZoomIn, this, &TimeSlider::OnSlotZoomIn);

    // The axis is seeded with one day of seconds, 0 to 86400.
    view->GetHorizontalAxis()->SetMinMax(0, 86400);
    // The series must exist before any segment arrives, since addSegment looks up the record
    // series by index.
    LoadChartView();
    SetTimeRange(QDate::currentDate(), QDate::currentDate());
    m_nZoomStep = TimeSliderDayBy12Hours;
    ShowZoomByType(TimeSliderDayBy12Hours);
}

SingleTimeSlider::~SingleTimeSlider() = default;

SingleChartView* SingleTimeSlider::GetChartView() const
{
    return static_cast<SingleChartView*>(View());
}

void SingleTimeSlider::SetLeaveDelay(int msec)
{
    m_nLeaveDelay = msec;
}

void SingleTimeSlider::LoadChartView()
{
    SingleChartView* view = GetChartView();
    auto* groove = new GrooveSeries;
    groove->Add(GrooveTop);
    view->AddSeries(groove);
    view->AddSeries(new TimeRectSeries);
    view->AddSeries(new AxisSeries(CreationZone()));
    view->AddSeries(new MouseTextSeries);
}

void SingleTimeSlider::LoadTagSeries() { }

bool SingleTimeSlider::addSegment(const QDateTime& begin, const QDateTime& end, const QBrush& brush, int level)
{
    const qint64 rangeBegin = m_dtRangeBegin.toSecsSinceEpoch();
    const qint64 rangeEnd = m_dtRangeEnd.toSecsSinceEpoch();
    const qint64 from = SecondsOf(begin);
    const qint64 to = SecondsOf(end);
    // A segment is kept only when at least one of its ends lies within the range.
    const bool beginInRange = from >= rangeBegin && from <= rangeEnd;
    const bool endInRange = to >= rangeBegin && to <= rangeEnd;
    auto* records = dynamic_cast<TimeRectSeries*>(View()->GetSeries(RecordSeriesIndex));
    if ((!beginInRange && !endInRange) || !records)
        return false;
    const qint64 first = std::max(from, rangeBegin);
    const qint64 last = std::min(to, rangeEnd);
    // Clipped ends become axis x values. For example, with the range beginning at 00:00, a segment
    // from 01:00 to 02:00 gives x1 = lower bound + 43200 + 3600 and x2 = x1 + 3600.
    const qint64 x1 = m_llLowerBound + HalfDay + (first - rangeBegin);
    const qint64 x2 = x1 + (last - first);
    // Bars span rows 29 to 36 inside the groove, which starts at row 26.
    records->AddPoint(QPoint(int(x1), BarTop), QPoint(int(x2), BarBottom), brush, level);
    return true;
}

void SingleTimeSlider::AddTime(const QDateTime& begin, const QDateTime& end, const QBrush& brush, int level)
{
    addSegment(begin, end, brush, level);
    RepaintTimeSlider();
}

void SingleTimeSlider::AddTime(QList<struTimeSliderData::TimeSegmentParam>& segments)
{
    // An empty list returns without a repaint.
    if (segments.isEmpty())
        return;
    for (const struTimeSliderData::TimeSegmentParam& segment : qAsConst(segments))
        addSegment(segment.begin, segment.end, segment.brush, segment.level);
    RepaintTimeSlider();
}

void SingleTimeSlider::Reset()
{
    // Only the record series is cleared; the groove, ruler and mouse text stay.
    if (ChartSeries* records = View()->GetSeries(RecordSeriesIndex))
        records->Clear();
    RepaintTimeSlider();
}

void SingleTimeSlider::ShowMaxsize()
{
    GetChartView()->ShowMaxsize();
    if (ChartSeries* ruler = View()->GetSeries(ChartSeries::AxisType))
        ruler->SetStairs(false);
    // A step at or below the six-hour step switches to the two-hour step; other steps are kept.
    if (m_nZoomStep <= TimeSliderDayBy6Hours)
        m_nZoomStep = TimeSliderDayBy2Hours;
    ShowZoomByType(m_nZoomStep);
}

void SingleTimeSlider::ShowNormalSize()
{
    GetChartView()->ShowNormalSize();
    if (ChartSeries* ruler = View()->GetSeries(ChartSeries::AxisType))
        ruler->SetStairs(true);
    // The normal form always returns to the 12-hour step, whatever the maximised form used.
    ShowZoomByType(TimeSliderDayBy12Hours);
}

time_t SingleTimeSlider::timeAtX(int x, double min, double max) const
{
    const QRect chart = View()->GetChartRect();
    const int width = chart.right() - chart.left() + 1;
    // Linear map over the chart width. For example, with width 1000 and range 0 to 86400, a pixel
    // 500 past the left edge gives 43200, from which the zone shift is then subtracted.
    const double t = width > 0 ? min + double(x - chart.left()) * (max - min) / width : min;
    return time_t(qint64(t) - ZoneShift());
}

void SingleTimeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRect chart = View()->GetChartRect();
    // Only a press inside the chart starts a drag or can lead to a click.
    m_bPressedInChart = chart.contains(event->pos());
    if (!m_bPressedInChart)
        return;
    m_bMoving = true;
    if (View()->underMouse())
        View()->setCursor(Qt::OpenHandCursor);
    // The range at press time lets the release tell a drag, where the minimum moved, from a click.
    View()->GetHorizontalAxis()->GetMinMax(m_dPressMin, m_dPressMax);
    const int width = chart.right() - chart.left() + 1;
    // Seconds from the range minimum to the pressed pixel; 0 for an empty chart.
    m_nPressOffset = width > 0 ? int(double(event->pos().x() - chart.left()) * (m_dPressMax - m_dPressMin) / width) : 0;
}

void SingleTimeSlider::mouseMoveEvent(QMouseEvent* event)
{
    // The flag stays true for this handler and is restored on every exit by the rollback.
    const QScopedValueRollback<bool> gather(m_bCoalesceRepaints, true);
    m_ptMouse = event->pos();
    if (!m_bMoving) {
        // Without a drag, only the hover display updates.
        OnUpdateTimeSlider();
        return;
    }
    // Only the open-hand cursor set by a press in the chart moves the range.
    if (View()->cursor().shape() == Qt::OpenHandCursor)
        DragTo(m_ptMouse.x());
    RepaintTimeSlider();
}

void SingleTimeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    m_bMoving = false;
    // Only a press inside the chart leads to a click; a release that follows
    // a press elsewhere (or none) reports nothing.
    const bool pressedInChart = std::exchange(m_bPressedInChart, false);
    if (event->button() != Qt::LeftButton)
        return;
    if (View()->underMouse() && View()->cursor().shape() == Qt::OpenHandCursor)
        View()->unsetCursor();
    ClearMouseText();
    if (!pressedInChart)
        return;

    double min = 0;
    double max = 0;
    View()->GetHorizontalAxis()->GetMinMax(min, max);
    // A moved minimum means a drag, so the middle of the new range is reported in Unix seconds.
    if (min != m_dPressMin) {
        emit SignalMouseClick(time_t(qint64((min + max) / 2) - ZoneShift()));
        return;
    }
    const int y = event->pos().y();
    // Otherwise, only a release on the bar rows 30 to 38 reports a time, computed from the range
    // saved at press.
    if (y >= BarClickTop && y <= BarClickBottom)
        emit SignalMouseClick(timeAtX(event->pos().x(), m_dPressMin, m_dPressMax));
}

bool SingleTimeSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View()) {
        if (event->type() == QEvent::Leave) {
            ClearMouseText();
            StopMouseTimer();
            // The leave is reported by timerEvent after the delay, unless an Enter stops the timer
            // first.
            m_leaveTimer.start(m_nLeaveDelay, this);
            if (View()->cursor().shape() == Qt::OpenHandCursor)
                View()->unsetCursor();
            RepaintTimeSlider();
        } else if (event->type() == QEvent::Enter) {
            // A return within the delay cancels the pending leave and emits no enter. An enter is
            // emitted only when no leave is pending.
            if (m_leaveTimer.isActive())
                m_leaveTimer.stop();
            else
                emit SignalMouseEnter();
            StartMouseTimer();
        }
    }
    return TimeSlider::eventFilter(watched, event);
}

void SingleTimeSlider::timerEvent(QTimerEvent* event)
{
    // A timer other than the leave timer passes on to the base class.
    if (event->timerId() == m_leaveTimer.timerId()) {
        m_leaveTimer.stop();
        emit SignalMouseLeave();
        return;
    }
    TimeSlider::timerEvent(event);
}

} // namespace kivui
