#ifndef KIVUI_TIMESLIDER_H
#define KIVUI_TIMESLIDER_H

#include "Core/LumoraGlobal.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QPoint>
#include <QPointer>

class QTimer;

namespace kivui {

class ChartView;

// The zoom steps of a time slider; each has a visible span, a ruler tick step
// and a drag slack (TimeSlider::VisibleSpan, GetOneStepSpan, GetLeftSpace).
// Any other value shows a whole day without ticks.
enum TimeSliderOneScale : int {
    TimeSliderDayBy12Hours = 7,
    TimeSliderDayBy6Hours = 8,
    TimeSliderDayBy2Hours = 9,
    TimeSlider12HoursBy1Hour = 10,
    TimeSlider6HoursBy30Minutes = 11,
    TimeSlider2HoursBy10Minutes = 12,
    TimeSlider1HourBy5Minutes = 13,
    TimeSlider12MinutesBy1Minute = 14,
};

// The common base of the one-row and multi-row time sliders: a frame around
// one chart view whose horizontal axis carries time in axis seconds (Unix
// seconds plus the zone change since the slider was made). It keeps the day
// range, the zoom steps, zooming by buttons and wheel (anchored at the mouse),
// moving by one tick step, centring on a play time, the time text under the
// mouse and the repaint request. Subclasses create the view (passed in; it
// belongs to the slider's layout) and its series, and handle the mouse.
class LUMORA_EXPORT TimeSlider : public QFrame
{
    Q_OBJECT

public:
    TimeSlider(ChartView* view, QWidget* parent = nullptr);
    ~TimeSlider() override;

    // Clears every series of the view (the view's panel deletes them).
    void Clear();
    virtual void Reset();

    // Shows a zoom step without storing it.
    void ShowZoomByType(int step);
    // Sets the horizontal range to `span` around its centre, or around the
    // mouse while a wheel turn is handled, kept inside the bounds.
    void SetMinMaxBySpan(double span);
    // Posts the repaint event (type 1000) to the view.
    void RepaintTimeSlider();

    static int VisibleSpan(int step);
    // The tick step of a zoom step; 0 outside 7 to 14.
    static int GetOneStepSpan(int step);
    // How far a drag may pull the span past the range; 0 outside 7 to 14.
    static int GetLeftSpace(int step);

    // Days `from` to `to`; ignored when `to` is before `from`. The axis is
    // not moved.
    void SetTimeRange(const QDate& from, const QDate& to);
    // The first second of the range and the last (23:59:59 of the last day).
    void GetTimeRange(QDateTime& begin, QDateTime& end);
    QDateTime CurrentTime() const;

    int GetZoomStep() const { return m_nZoomStep; }
    // The refresh of the time under a still mouse (5000 ms unless changed).
    void SetMouseTimeInterval(int msec);

signals:
    void SignalMouseEnter();
    void SignalMouseLeave();

public slots:
    void OnPlayTime(const QDateTime& time);
    // `time` in Unix seconds; 0xFFFFFFFF (an invalid time) is ignored.
    void OnPlayTime(uint time);
    void OnSlotZoomIn();
    void OnSlotZoomOut();
    void MoveRight();
    void MoveLeft();
    void OnSlotReleaseMove();
    void OnUpdateTimeSlider();

protected:
    void wheelEvent(QWheelEvent* event) override;

    ChartView* View() const;
    // Seconds between axis seconds and Unix seconds: the zone offset now
    // minus the one at creation.
    qint64 ZoneShift() const;
    int CreationZone() const { return m_nCreateZone; }
    // The horizontal axis value at pixel x of the current range.
    double ValueAtX(int x) const;
    // Moves the time line after a drag to mouse x (press offset and range at
    // press set by the subclass's press).
    void DragTo(int mouseX);
    // Sets the view's middle text and calendar time to Unix second `time`.
    void ShowMiddleTime(qint64 time);
    // The first mouse-text series' clear, when there is one.
    void ClearMouseText();
    // Unix seconds of `time`. A local time takes its day's zone offset from a
    // cache: converting each of many segments on its own costs a system time
    // zone look-up per call.
    qint64 SecondsOf(const QDateTime& time) const;
    // The refresh of the time under the mouse, while it is over the slider.
    void StartMouseTimer();
    void StopMouseTimer();

    bool m_bMoving = false;
    qint64 m_llLowerBound = 0;
    qint64 m_llUpperBound = 0;
    int m_nZoomStep = TimeSliderDayBy12Hours;
    int m_nPressOffset = 0;
    QPoint m_ptMouse;
    bool m_bAnchorAtMouse = false;
    double m_dPressMin = 0;
    double m_dPressMax = 0;
    QDateTime m_dtRangeBegin;
    QDateTime m_dtRangeEnd;
    // Set while a mouse move is handled: its repaints are gathered into one
    // per turn of the event loop.
    bool m_bCoalesceRepaints = false;

private:
    // Moves the shown range by a tick towards later or earlier times.
    void moveByTick(bool towardsLater);

    int m_nCreateZone;
    QPointer<ChartView> m_pChartView;
    QTimer* m_pMouseTimer;
    int m_nMouseTimeInterval = 5000;
    QTimer* m_pMoveRepaintTimer;
    // Zone offset of each local day seen, or a marker for a day that changes
    // its offset (converted exactly).
    mutable QHash<qint64, int> m_hashDayOffsets;
};

} // namespace kivui

#endif // KIVUI_TIMESLIDER_H
