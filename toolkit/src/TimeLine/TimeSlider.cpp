/*
 * Implements the shared slider base. The chart view's horizontal axis holds axis seconds; zooms,
 * tick moves and play times set its min and max and then request a repaint by posting an event to
 * the view. Zoom steps 7 to 14 read a table of span, tick and slack. The bounds m_llLowerBound and
 * m_llUpperBound start at today's midnights; SetTimeRange sets them half a day beyond its days,
 * and they keep the shown span inside. During a mouse move, repaints go through a zero-interval
 * single-shot timer, and a second timer refreshes the time text under the mouse.
 */
#include "TimeLine/TimeSlider.h"

#include "Core/Helpers.h"
#include "TimeLine/ChartView.h"
#include "TimeLine/MouseTextSeries.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWheelEvent>

namespace kivui {

namespace {

// Seconds of half a day: the bounds let the span reach that far past the range.
const qint64 HalfDay = 43200;
const QEvent::Type RepaintEventType = QEvent::Type(1000);
const QString MiddleTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The play time of an invalid time.
const uint InvalidPlayTime = 0xFFFFFFFFu;
// The Julian day of 1970-01-01, subtracted in SecondsOf to count days from the Unix epoch.
const qint64 UnixEpochJulianDay = 2440588;
// No zone is this far from UTC: marks a day whose offset changes.
const int DayChangesOffset = 1000000;

// One zoom step: the visible span, the ruler tick step and how far a drag may pull past the range,
// all in seconds.
struct ZoomStep
{
    int span;
    int tick;
    int slack;
};

// Zoom steps 7 to 14.
const ZoomStep ZoomSteps[] = {
    { 86400, 43200, 43200 },
    { 86400, 21600, 43200 },
    { 86400, 7200, 43200 },
    { 43200, 3600, 21600 },
    { 21600, 1800, 10800 },
    { 7200, 600, 3600 },
    { 3600, 300, 1800 },
    { 720, 60, 150 },
};

// The table row of a step, or null outside 7 to 14; e.g. step 12 gives row 5, a two-hour span with
// ten-minute ticks.
const ZoomStep* zoomStep(int step)
{
    return step >= TimeSliderDayBy12Hours && step <= TimeSlider12MinutesBy1Minute
        ? &ZoomSteps[step - TimeSliderDayBy12Hours]
        : nullptr;
}

// Unix seconds of the local midnight that starts `date`, through the system zone.
qint64 localMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
}

// The sliders' click and selection signals carry time_t, which Qt knows only
// as the integer it stands for: spies, queued connections and connections by
// name look the type up by its name, before any slider exists.
void registerSignalTypes()
{
    qRegisterMetaType<time_t>("time_t");
}

} // namespace

// Runs the registration when the library loads, before any slider exists.
Q_CONSTRUCTOR_FUNCTION(registerSignalTypes)

TimeSlider::TimeSlider(ChartView* view, QWidget* parent)
    : QFrame(parent)
    , m_nCreateZone(SystemTimeZoneToSecond())
    , m_pChartView(view)
    , m_pMouseTimer(new QTimer(this))
    , m_pMoveRepaintTimer(new QTimer(this))
{
    // Until SetTimeRange is called, the bounds are today's local midnights and the range times
    // stay invalid.
    const QDate today = QDate::currentDate();
    m_llLowerBound = localMidnight(today);
    m_llUpperBound = localMidnight(today.addDays(1));
    setMouseTracking(true);
    // Single shot with interval 0: restarts within one event-loop turn fold into one repaint when
    // the loop runs.
    m_pMoveRepaintTimer->setSingleShot(true);
    m_pMoveRepaintTimer->setInterval(0);
    connect(m_pMoveRepaintTimer, &QTimer::timeout, this, &TimeSlider::RepaintTimeSlider);
    connect(m_pMouseTimer, &QTimer::timeout, this, &TimeSlider::OnUpdateTimeSlider);
    // Entering the slider refreshes the mouse text at once rather than at the mouse timer's first
    // tick.
    connect(this, &TimeSlider::SignalMouseEnter, this, &TimeSlider::OnUpdateTimeSlider);
}

TimeSlider::~TimeSlider()
{
    // The series are cleared, not deleted.
    Clear();
}

void TimeSlider::Clear()
{
    // The QPointer reads null once the view is gone.
    if (!m_pChartView)
        return;
    for (int i = 0; i < m_pChartView->SeriesCount(); ++i)
        m_pChartView->GetSeries(i)->Clear();
}

void TimeSlider::Reset() { }

int TimeSlider::VisibleSpan(int step)
{
    const ZoomStep* known = zoomStep(step);
    // An unknown step shows a whole day.
    return known ? known->span : 86400;
}

int TimeSlider::GetOneStepSpan(int step)
{
    const ZoomStep* known = zoomStep(step);
    return known ? known->tick : 0;
}

int TimeSlider::GetLeftSpace(int step)
{
    const ZoomStep* known = zoomStep(step);
    return known ? known->slack : 0;
}

void TimeSlider::ShowZoomByType(int step)
{
    SetMinMaxBySpan(VisibleSpan(step));
    if (m_pChartView) {
        if (ChartSeries* ruler = m_pChartView->GetSeries(ChartSeries::AxisType))
            ruler->SetInterval(zoomStep(step) ? GetOneStepSpan(step) : -1);
    }
    RepaintTimeSlider();
}

void TimeSlider::SetMinMaxBySpan(double span)
{
    if (!m_pChartView)
        return;
    ChartAxis* axis = m_pChartView->GetHorizontalAxis();
    double min = 0;
    double max = 0;
    axis->GetMinMax(min, max);
    double newMin = 0;
    // Keeps the time under the mouse at the same fraction of the width: with range 0 to 86400, the
    // mouse at t 21600 (f 0.25) and span 43200, newMin is 21600 - 10800 = 10800, and 21600 stays a
    // quarter in. The max != min test guards the division.
    if (m_bAnchorAtMouse && max != min) {
        const double t = ValueAtX(m_ptMouse.x());
        const double f = (t - min) / (max - min);
        newMin = t - f * span;
    } else {
        newMin = (min + max) / 2 - span / 2;
    }
    // Clamped with the span kept; e.g. bounds 0 to 86400, span 7200 and a centre at 85000 give
    // newMin 81400, whose end 88600 passes the bound, so newMin becomes 79200.
    if (newMin < m_llLowerBound)
        newMin = m_llLowerBound;
    else if (newMin + span > m_llUpperBound)
        newMin = m_llUpperBound - span;
    axis->SetMinMax(newMin, newMin + span);
}

void TimeSlider::RepaintTimeSlider()
{
    // While m_bCoalesceRepaints is set, a request only restarts the timer, whose timeout calls
    // this method again.
    if (m_bCoalesceRepaints) {
        m_pMoveRepaintTimer->start();
        return;
    }
    if (m_pChartView)
        QCoreApplication::postEvent(m_pChartView, new QEvent(RepaintEventType));
}

void TimeSlider::SetTimeRange(const QDate& from, const QDate& to)
{
    if (to < from)
        return;
    // Runs from the start of `from` to the start of the day after `to`, so the last day is whole.
    const QDateTime begin(from, QTime(0, 0));
    const QDateTime end(to.addDays(1), QTime(0, 0));
    // An unchanged range keeps the present bounds.
    if (begin == m_dtRangeBegin && end == m_dtRangeEnd)
        return;
    m_dtRangeBegin = begin;
    m_dtRangeEnd = end;
    // The bounds are in axis seconds, with half a day of room on each side; e.g. one day from
    // local midnight M at zero shift gives M - 43200 to M + 86400 + 43200.
    m_llLowerBound = begin.toSecsSinceEpoch() + ZoneShift() - HalfDay;
    m_llUpperBound = end.toSecsSinceEpoch() + ZoneShift() + HalfDay;
}

void TimeSlider::GetTimeRange(QDateTime& begin, QDateTime& end)
{
    begin = m_dtRangeBegin;
    end = m_dtRangeEnd.addSecs(-1);
}

QDateTime TimeSlider::CurrentTime() const
{
    return m_pChartView ? m_pChartView->GetCalendarTime() : QDateTime();
}

void TimeSlider::SetMouseTimeInterval(int msec)
{
    // A running timer restarts with the new interval; a stopped one takes it at its next start.
    m_nMouseTimeInterval = msec;
    if (m_pMouseTimer->isActive())
        m_pMouseTimer->start(msec);
}

void TimeSlider::StartMouseTimer()
{
    m_pMouseTimer->start(m_nMouseTimeInterval);
}

void TimeSlider::StopMouseTimer()
{
    m_pMouseTimer->stop();
}

qint64 TimeSlider::SecondsOf(const QDateTime& time) const
{
    // Non-local times and invalid ones convert directly; only valid local times use the cache.
    if (time.timeSpec() != Qt::LocalTime || !time.isValid())
        return time.toSecsSinceEpoch();
    const QDate date = time.date();
    const qint64 day = date.toJulianDay();
    auto known = m_hashDayOffsets.constFind(day);
    if (known == m_hashDayOffsets.constEnd()) {
        // Takes the offset at the day's first and last second; equal offsets let one offset serve
        // the whole day.
        const int atStart = QDateTime(date, QTime(0, 0)).offsetFromUtc();
        const int atEnd = QDateTime(date, QTime(23, 59, 59)).offsetFromUtc();
        // A day whose offset changes gets the marker and is converted exactly on every call.
        known = m_hashDayOffsets.insert(day, atStart == atEnd ? atStart : DayChangesOffset);
    }
    if (*known == DayChangesOffset)
        return time.toSecsSinceEpoch();
    // Counts wall-clock seconds as if the day were UTC, then takes off the day's offset; e.g.
    // 1970-01-02 01:00:00 at offset 3600 gives 86400 + 3600 - 3600 = 86400.
    const qint64 wallClock = (day - UnixEpochJulianDay) * 86400 + time.time().msecsSinceStartOfDay() / 1000;
    return wallClock - *known;
}

ChartView* TimeSlider::View() const
{
    return m_pChartView;
}

qint64 TimeSlider::ZoneShift() const
{
    // e.g. created at offset 3600 and now at 7200, the shift is 3600.
    return qint64(SystemTimeZoneToSecond()) - m_nCreateZone;
}

double TimeSlider::ValueAtX(int x) const
{
    ChartAxis* axis = m_pChartView->GetHorizontalAxis();
    // The range may have changed since the last repaint (several wheel turns
    // between two repaints): map with the current one.
    axis->InternalCalcPositions();
    return axis->CalcPosPoint(x);
}

void TimeSlider::ShowMiddleTime(qint64 time)
{
    // The Unix second shown as local time, both as the middle text and as the calendar time.
    const QDateTime middle = QDateTime::fromSecsSinceEpoch(time);
    m_pChartView->SetMidText(middle.toString(MiddleTimeFormat));
    m_pChartView->SetCalendarTime(middle);
}

void TimeSlider::ClearMouseText()
{
    if (m_pChartView) {
        if (ChartSeries* text = m_pChartView->GetSeries(ChartSeries::MouseTextType))
            text->Clear();
    }
}

void TimeSlider::OnPlayTime(const QDateTime& time)
{
    // A time the unsigned seconds cannot hold is invalid there (Qt 4's
    // toTime_t gave the invalid value for it), not one cut to fit.
    if (!time.isValid())
        return;
    const qint64 seconds = time.toSecsSinceEpoch();
    // e.g. a time before 1970 gives a negative count and is dropped.
    if (seconds >= 0 && seconds < qint64(InvalidPlayTime))
        OnPlayTime(uint(seconds));
}

void TimeSlider::OnPlayTime(uint time)
{
    // Ignored while m_bMoving is set, from a tick move until OnSlotReleaseMove.
    if (time == InvalidPlayTime || m_bMoving || !m_pChartView)
        return;
    // Kept inside SetTimeRange's days: a time before them centres on the range's first second.
    const uint begin = uint(m_dtRangeBegin.toSecsSinceEpoch());
    const uint end = uint(m_dtRangeEnd.toSecsSinceEpoch());
    if (time < begin)
        time = begin;
    else if (time > end)
        time = end;
    ChartAxis* axis = m_pChartView->GetHorizontalAxis();
    double min = 0;
    double max = 0;
    axis->GetMinMax(min, max);
    const double span = max - min;
    // The axis holds axis seconds, so the Unix time is shifted by the zone change before centring,
    // and the span is kept.
    const double centre = double(time) + double(ZoneShift());
    axis->SetMinMax(centre - span / 2, centre + span / 2);
    // The middle text gets the clamped Unix time, not the shifted centre.
    ShowMiddleTime(time);
    RepaintTimeSlider();
}

void TimeSlider::OnSlotZoomIn()
{
    // At step 9 or below, including the default 7, nothing happens.
    if (m_nZoomStep <= TimeSliderDayBy2Hours)
        return;
    --m_nZoomStep;
    ShowZoomByType(m_nZoomStep);
}

void TimeSlider::OnSlotZoomOut()
{
    // Raises the step up to 14, the twelve-minute span; e.g. from 7 it goes to 8.
    if (m_nZoomStep == TimeSlider12MinutesBy1Minute)
        return;
    ++m_nZoomStep;
    ShowZoomByType(m_nZoomStep);
}

void TimeSlider::MoveRight()
{
    moveByTick(true);
}

void TimeSlider::MoveLeft()
{
    moveByTick(false);
}

void TimeSlider::moveByTick(bool towardsLater)
{
    if (!m_pChartView)
        return;
    // Stays set until OnSlotReleaseMove, so play times do not recentre the range in the meantime.
    m_bMoving = true;
    ChartAxis* axis = m_pChartView->GetHorizontalAxis();
    double min = 0;
    double max = 0;
    axis->GetMinMax(min, max);
    const double span = max - min;
    // The range keeps its span and stops at the bound it moves towards,
    // also at a step without ticks, where it moves by nothing.
    const double tick = GetOneStepSpan(m_nZoomStep);
    double newMin = towardsLater ? min + tick : min - tick;
    if (towardsLater && newMin + span > m_llUpperBound)
        newMin = m_llUpperBound - span;
    if (!towardsLater && newMin < m_llLowerBound)
        newMin = m_llLowerBound;
    axis->SetMinMax(newMin, newMin + span);
    ShowMiddleTime(qint64((newMin + newMin + span) / 2));
    RepaintTimeSlider();
}

void TimeSlider::OnSlotReleaseMove()
{
    m_bMoving = false;
}

void TimeSlider::OnUpdateTimeSlider()
{
    if (!m_pChartView)
        return;
    if (auto* text = static_cast<MouseTextSeries*>(m_pChartView->GetSeries(ChartSeries::MouseTextType))) {
        const QRect chart = m_pChartView->GetChartRect();
        const int width = chart.right() - chart.left() + 1;
        if (chart.contains(m_ptMouse) && width > 0) {
            double min = 0;
            double max = 0;
            m_pChartView->GetHorizontalAxis()->GetMinMax(min, max);
            // Time at the mouse by linear interpolation over the chart width; e.g. range 0 to
            // 86400, chart left 10, width 864 and mouse x 442 give 432 * 100 = 43200.
            const double t = min + double(m_ptMouse.x() - chart.left()) * (max - min) / width;
            text->m_dValue = t;
            text->m_strText
                = QDateTime::fromSecsSinceEpoch(qint64(t) - ZoneShift()).toString(QStringLiteral("hh:mm:ss"));
        } else {
            text->Clear();
        }
    }
    // Repaints in both cases, so a cleared text also disappears.
    RepaintTimeSlider();
}

void TimeSlider::DragTo(int mouseX)
{
    const QRect chart = m_pChartView->GetChartRect();
    const int width = chart.right() - chart.left() + 1;
    if (width <= 0)
        return;
    ChartAxis* axis = m_pChartView->GetHorizontalAxis();
    double min = 0;
    double max = 0;
    axis->GetMinMax(min, max);
    const double t = (max - min) * (mouseX - chart.left()) / width;
    // The mouse time less m_nPressOffset, cut to whole seconds; a positive value shifts the press
    // range earlier by that many seconds.
    const int moved = int(t - m_nPressOffset);
    const double slack = GetLeftSpace(m_nZoomStep);
    const double span = m_dPressMax - m_dPressMin;
    // The range's own first and last seconds, with the half day of the bounds taken back off; a
    // drag may pass them by the step's slack.
    const double first = double(m_llLowerBound + HalfDay);
    const double last = double(m_llUpperBound - HalfDay);
    double newMin = 0;
    double newMax = 0;
    // Only the side the range moves towards is limited; e.g. at step 12 (slack 3600), a press
    // range starting at first + 1000 and moved by 5000 gives newMin first - 3600 instead of first
    // - 4000.
    if (moved >= 0) {
        newMin = m_dPressMin - moved;
        if (newMin < first - slack)
            newMin = first - slack;
        newMax = newMin + span;
    } else {
        newMax = m_dPressMax - moved;
        if (newMax > last + slack)
            newMax = last + slack;
        newMin = newMax - span;
    }
    // Sets the axis and the middle text only; this method requests no repaint.
    axis->SetMinMax(newMin, newMax);
    ShowMiddleTime(qint64((newMin + newMax) / 2));
}

void TimeSlider::wheelEvent(QWheelEvent* event)
{
    // Accepted even when ignored below, so the wheel never reaches the parent widgets.
    event->accept();
    const int delta = event->angleDelta().y();
    // Touchpads send zero-delta events at the start and end of a gesture.
    if (delta == 0)
        return;
    m_ptMouse = event->position().toPoint();
    // Makes SetMinMaxBySpan anchor at m_ptMouse for this turn only; it is cleared right after the
    // zoom.
    m_bAnchorAtMouse = true;
    // A forward turn (positive delta) calls OnSlotZoomIn, which lowers the step.
    if (delta > 0)
        OnSlotZoomIn();
    else
        OnSlotZoomOut();
    m_bAnchorAtMouse = false;
}

} // namespace kivui
