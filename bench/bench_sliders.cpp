// The multi-row time slider over a day of recordings, 64 rows of 5,000
// segments: AddTime of all rows at once, 200 steps of a ruler drag and 20
// wheel zooms, each driven by real mouse and wheel events and followed by the
// repaint they cause. The peer is the chart engine's own repaint of the same
// data over the same ranges, one per step: what remains is the slider's
// overhead over pure drawing.
// Prints the line "ratio sliders: R (ours A ms, peer B ms)", R our time over the peer's.

#include "TestSupport/TestSupport.h"
#include "TimeLine/MultiChartView.h"
#include "TimeLine/MultiTimeSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int Rows = 64;
const int SegmentsPerRow = 5000;
const int Repetitions = 5;

using Segments = QList<kivui::struTimeSliderData::TimeSegmentParam>;

const QColor LevelColours[] = { QColor(0, 160, 60), QColor(220, 40, 30), QColor(240, 180, 0) };

// Recordings of 8 to 14 s with gaps between, over the whole of today.
QMap<uint, Segments> dayOfRecordings()
{
    const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    const int pitch = 86400 / SegmentsPerRow;
    QMap<uint, Segments> rows;
    for (int r = 0; r < Rows; ++r) {
        Segments& segments = rows[uint(r)];
        segments.reserve(SegmentsPerRow);
        for (int i = 0; i < SegmentsPerRow; ++i) {
            const qint64 begin = midnight + i * pitch + (r * 7 + i) % 3;
            kivui::struTimeSliderData::TimeSegmentParam segment;
            segment.begin = QDateTime::fromSecsSinceEpoch(begin);
            segment.end = QDateTime::fromSecsSinceEpoch(begin + 8 + (r + i) % 7);
            segment.level = (r + i) % 3;
            segment.brush = LevelColours[segment.level];
            segments.append(segment);
        }
    }
    return rows;
}

struct Range
{
    double min;
    double max;
};

Range currentRange(kivui::ChartView* view)
{
    Range range {};
    view->GetHorizontalAxis()->GetMinMax(range.min, range.max);
    return range;
}

// Delivers what the last event left pending: the gathered repaint.
void settle(kivui::ChartView* view)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(view);
}

void send(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// 200 drag steps on the ruler, 2 pixels each; the ranges shown are recorded.
void drag(kivui::MultiTimeSlider& slider, std::vector<Range>* shown)
{
    kivui::ChartView* view = slider.GetChartView();
    send(view, QEvent::MouseButtonPress, QPoint(900, 20), Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 200; ++step) {
        send(view, QEvent::MouseMove, QPoint(900 - 2 * step, 20), Qt::NoButton, Qt::LeftButton);
        settle(view);
        if (shown)
            shown->push_back(currentRange(view));
    }
    send(view, QEvent::MouseButtonRelease, QPoint(500, 20), Qt::LeftButton, Qt::NoButton);
}

// 20 wheel turns at the mouse, in to the closest step and back.
void zoom(kivui::MultiTimeSlider& slider, std::vector<Range>* shown)
{
    kivui::ChartView* view = slider.GetChartView();
    for (int step = 0; step < 20; ++step) {
        const int delta = (step / 5) % 2 == 0 ? -120 : 120;
        const QPointF pos(700, 200);
        QWheelEvent wheel(pos, QPointF(view->mapToGlobal(pos.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&slider, &wheel);
        settle(view);
        if (shown)
            shown->push_back(currentRange(view));
    }
}

// The engine's own repaint of each recorded range.
double peerRepaints(kivui::ChartView* view, const std::vector<Range>& ranges)
{
    return TestSupport::elapsedMs([&] {
        for (const Range& range : ranges) {
            view->GetHorizontalAxis()->SetMinMax(range.min, range.max);
            view->RepaintPixmap();
        }
    });
}

struct Result
{
    double ours = 1e300;
    double peer = 1e300;
};

void report(const char* name, const Result& result)
{
    std::printf(
        "%-32s ours %9.3f ms  peer %9.3f ms  (%.2f)\n", name, result.ours, result.peer, result.ours / result.peer);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QMap<uint, Segments> recordings = dayOfRecordings();

    kivui::MultiTimeSlider slider;
    slider.resize(1280, Rows * 24 + 50 + 14);
    slider.SetTimeSliderCount(Rows);
    slider.CloseSynTime();
    kivui::ChartView* view = slider.GetChartView();
    settle(view);

    Result added;
    for (int r = 0; r < Repetitions; ++r) {
        slider.ClearAllTimeRectSeries();
        settle(view);
        QMap<uint, Segments> rows = recordings;
        added.ours = std::min(added.ours, TestSupport::elapsedMs([&] {
            slider.AddTime(rows);
            settle(view);
        }));
        added.peer = std::min(added.peer, TestSupport::elapsedMs([&] { view->RepaintPixmap(); }));
    }

    Result dragged;
    Result zoomed;
    for (int r = 0; r < Repetitions; ++r) {
        slider.SetSpanType(kivui::TimeSlider6HoursBy30Minutes);
        slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(8, 0)));
        settle(view);
        std::vector<Range> dragRanges;
        dragged.ours = std::min(dragged.ours, TestSupport::elapsedMs([&] { drag(slider, &dragRanges); }));
        dragged.peer = std::min(dragged.peer, peerRepaints(view, dragRanges));

        slider.SetSpanType(kivui::TimeSliderDayBy2Hours);
        slider.OnPlayTime(QDateTime(QDate::currentDate(), QTime(10, 0)));
        settle(view);
        std::vector<Range> zoomRanges;
        zoomed.ours = std::min(zoomed.ours, TestSupport::elapsedMs([&] { zoom(slider, &zoomRanges); }));
        zoomed.peer = std::min(zoomed.peer, peerRepaints(view, zoomRanges));
    }

    report("AddTime, 64 x 5000 segments", added);
    report("ruler drag, 200 steps", dragged);
    report("wheel zoom, 20 turns", zoomed);
    const double ours = added.ours + dragged.ours + zoomed.ours;
    const double peer = added.peer + dragged.peer + zoomed.peer;
    TestSupport::printRatio("sliders", ours, peer, 3);
    return 0;
}
