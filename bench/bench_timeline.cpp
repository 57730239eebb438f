// A day of recordings on a multi-row time line: 64 rows of 5,000 record
// segments, repainted by the chart view while the ruler is dragged (the range
// scrolls, the scale stays) and while the wheel zooms (every segment is mapped
// again). The peer is a plain QPainter filling the same visible rectangles on
// a pixmap of the same size: the least any drawing of these bars must cost.
// Both run by turns and are timed in processor time (all drawing happens in
// this thread), so that other work on the machine weighs on neither.
// Prints the line "ratio time line: R (ours A ms, peer B ms)", R our time over the peer's.

#include "TestSupport/TestSupport.h"
#include "TimeLine/AxisSeries.h"
#include "TimeLine/BackGroundSeries.h"
#include "TimeLine/LineSeries.h"
#include "TimeLine/MouseTextSeries.h"
#include "TimeLine/MultiChartView.h"
#include "TimeLine/RectSeries.h"
#include "TimeLine/TimeRectSeries.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int Rows = 64;
const int SegmentsPerRow = 5000;
const int Top = 50;
const int RowHeight = 24;
const int RecordOffset = 10;
const int Repetitions = 7;
const int Day0 = 1699920000;

struct Segment
{
    int begin;
    int end;
    int level;
};

const QColor LevelColours[] = { QColor(0, 160, 60), QColor(220, 40, 30), QColor(240, 180, 0) };

// Recordings of 8 to 14 s with gaps between, spread over the whole day.
std::vector<Segment> rowSegments(int row)
{
    std::vector<Segment> segments;
    segments.reserve(SegmentsPerRow);
    const int pitch = 86400 / SegmentsPerRow;
    for (int i = 0; i < SegmentsPerRow; ++i) {
        const int begin = Day0 + i * pitch + (row * 7 + i) % 3;
        segments.push_back({ begin, begin + 8 + (row + i) % 7, (row + i) % 3 });
    }
    return segments;
}

// The view laid out as the multi-row slider lays out its panel.
void fillView(kivui::MultiChartView& view, const std::vector<std::vector<Segment>>& rows)
{
    auto* background = new kivui::BackGroundSeries;
    QStringList names;
    for (int r = 0; r < Rows; ++r) {
        background->AddXY(0, Top + r * RowHeight);
        names << QStringLiteral("Camera %1").arg(r + 1, 2, 10, QLatin1Char('0'));
    }
    background->SetChartNames(names);
    view.AddSeries(background);
    for (int r = 0; r < Rows; ++r) {
        auto* records = new kivui::TimeRectSeries;
        records->m_bMapY = true;
        for (const Segment& s : rows[size_t(r)]) {
            records->AddPoint(QPoint(s.begin, Top + RowHeight * r + RecordOffset),
                QPoint(s.end, Top + RowHeight * (r + 1) + RecordOffset), LevelColours[s.level], s.level);
        }
        view.AddSeries(records);
    }
    auto* lines = new kivui::LineSeries;
    lines->AddXY(-1, Top);
    view.AddSeries(lines);
    auto* band = new kivui::RectSeries;
    band->SetHeight(Top);
    view.AddSeries(band);
    auto* ruler = new kivui::AxisSeries(0);
    ruler->m_nTickTop = Top - 8;
    ruler->m_nTextTop = Top - 18;
    ruler->SetInterval(7200);
    view.AddSeries(ruler);
    view.AddSeries(new kivui::MouseTextSeries);
    view.GetVerticalAxis()->SetInverted(false);
    view.GetVerticalAxis()->SetConversion(false);
    view.GetVerticalAxis()->SetMinMax(0, Rows * RowHeight + Top);
}

struct Bar
{
    QRect rect;
    int level;
};

// The bars the view paints for one range: each visible segment clipped to it.
std::vector<Bar> visibleBars(const std::vector<std::vector<Segment>>& rows, const kivui::ChartAxis& axis)
{
    double min = 0;
    double max = 0;
    axis.GetMinMax(min, max);
    std::vector<Bar> bars;
    for (int r = 0; r < Rows; ++r) {
        const int top = Top + RowHeight * r + RecordOffset;
        for (const Segment& s : rows[size_t(r)]) {
            if (s.end < min || s.begin > max)
                continue;
            const int x1 = axis.CalcPosValue(std::max<double>(s.begin, min));
            const int x2 = axis.CalcPosValue(std::min<double>(s.end, max));
            bars.push_back({ QRect(QPoint(x1, top), QPoint(x2, top + RowHeight - 1)), s.level });
        }
    }
    return bars;
}

struct Step
{
    double min;
    double max;
};

struct Result
{
    double ours = 0;
    double peer = 0;
};

// Our repaint for every step, against the peer's fills of the same bars.
Result run(kivui::MultiChartView& view, const std::vector<std::vector<Segment>>& rows, const std::vector<Step>& steps)
{
    std::vector<std::vector<Bar>> expected;
    for (const Step& step : steps) {
        view.GetHorizontalAxis()->SetMinMax(step.min, step.max);
        view.GetHorizontalAxis()->InternalCalcPositions();
        expected.push_back(visibleBars(rows, *view.GetHorizontalAxis()));
    }

    QPixmap pixmap(view.size());
    const TestSupport::CpuPair times = TestSupport::minimumCpuMsByTurns(
        Repetitions, [](bool) {},
        [&] {
            for (const Step& step : steps) {
                view.GetHorizontalAxis()->SetMinMax(step.min, step.max);
                view.RepaintPixmap();
            }
        },
        [&] {
            for (size_t i = 0; i < steps.size(); ++i) {
                QPainter painter(&pixmap);
                painter.fillRect(pixmap.rect(), QColor(31, 28, 29));
                for (const Bar& bar : expected[i])
                    painter.fillRect(bar.rect, LevelColours[bar.level]);
            }
        });
    return Result { times.small, times.large };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<std::vector<Segment>> rows;
    for (int r = 0; r < Rows; ++r)
        rows.push_back(rowSegments(r));

    kivui::MultiChartView view;
    view.resize(1280, Rows * RowHeight + Top + 2);
    fillView(view, rows);
    view.RepaintPixmap();

    // Ruler drag: a 6-hour span moved by 2 minutes per step (the scale stays).
    std::vector<Step> drag;
    for (int i = 0; i < 50; ++i)
        drag.push_back({ Day0 + 30000.0 + i * 120, Day0 + 30000.0 + 21600 + i * 120 });
    // Wheel zoom: the eight steps' spans in and out around 10:00.
    const double spans[] = { 86400, 43200, 21600, 7200, 3600, 720, 3600, 7200, 21600, 43200 };
    std::vector<Step> zoom;
    for (int i = 0; i < 20; ++i) {
        const double span = spans[i % 10];
        zoom.push_back({ Day0 + 36000 - span / 2, Day0 + 36000 + span / 2 });
    }

    const Result dragged = run(view, rows, drag);
    const Result zoomed = run(view, rows, zoom);
    std::printf("ruler drag, 50 repaints   ours %9.3f ms  peer %9.3f ms  (%.2f)\n", dragged.ours, dragged.peer,
        dragged.ours / dragged.peer);
    std::printf("wheel zoom, 20 repaints   ours %9.3f ms  peer %9.3f ms  (%.2f)\n", zoomed.ours, zoomed.peer,
        zoomed.ours / zoomed.peer);
    const double ours = dragged.ours + zoomed.ours;
    const double peer = dragged.peer + zoomed.peer;
    TestSupport::printRatio("time line", ours, peer, 3);
    return 0;
}
