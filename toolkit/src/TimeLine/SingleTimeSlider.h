#ifndef KIVUI_SINGLETIMESLIDER_H
#define KIVUI_SINGLETIMESLIDER_H

#include "TimeLine/TimeSlider.h"
#include "TimeLine/struTimeSliderData.h"

#include <QBasicTimer>
#include <QList>

#include <ctime>

namespace kivui {

class SingleChartView;

// The one-row time slider: a groove with one row of record bars, a ruler and
// the time under the mouse; zoom buttons show only in the maximised form. The
// user drags the time line or clicks the record bar; either ends in
// SignalMouseClick with the chosen time. Leaving the view is reported 500 ms
// late, and not at all when the mouse comes back within that time.
class LUMORA_EXPORT SingleTimeSlider : public TimeSlider
{
    Q_OBJECT

public:
    explicit SingleTimeSlider(QWidget* parent = nullptr);
    ~SingleTimeSlider() override;

    void LoadChartView();
    void AddTime(const QDateTime& begin, const QDateTime& end, const QBrush& brush, int level);
    void AddTime(QList<struTimeSliderData::TimeSegmentParam>& segments);
    void Reset() override;
    // A hook for subclasses; the toolkit never calls it.
    virtual void LoadTagSeries();

    SingleChartView* GetChartView() const;
    // The delay before a leave is reported (500 ms unless changed).
    void SetLeaveDelay(int msec);

signals:
    void SignalMouseClick(time_t tmClick);

public slots:
    void ShowMaxsize();
    void ShowNormalSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool addSegment(const QDateTime& begin, const QDateTime& end, const QBrush& brush, int level);
    // Unix seconds of pixel x with the range min to max.
    time_t timeAtX(int x, double min, double max) const;

    QBasicTimer m_leaveTimer;
    int m_nLeaveDelay = 500;
    bool m_bPressedInChart = false;
};

} // namespace kivui

#endif // KIVUI_SINGLETIMESLIDER_H
