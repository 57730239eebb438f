#ifndef KIVUI_PIECHARTLAYOUT_P_H
#define KIVUI_PIECHARTLAYOUT_P_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

namespace kivui {

// The arithmetic of the pie chart view, kept apart from the widget so it can
// be checked without a window. Angles are degrees, 0 at three o'clock and
// growing counter-clockwise, as QPainter::drawPie takes them.
namespace PieChartLayout {

// Slices of this sweep or less get their labels outside, on a leader line.
constexpr double SmallSliceSweep = 18.0;

// The sweep of a slice of value v in a pie of the given total; 0 for a value
// that gets no slice (v <= 0) or an empty total.
LUMORA_AUTOTEST_EXPORT double Sweep(double value, double total);

// The point on the circle of radius w / 2 about the middle of (x, y, w, h) at
// the middle angle of [a1, a2], in single precision.
LUMORA_AUTOTEST_EXPORT QPointF RimPoint(float x, float y, float w, float h, double a1, double a2);

// The angle of the vector (dx, dy), dy growing upwards, in [0, 360);
// -1 when the vector is null.
LUMORA_AUTOTEST_EXPORT double AngleOf(int dx, int dy);

// The label texts of a slice.
LUMORA_AUTOTEST_EXPORT QString ValueText(double value);
LUMORA_AUTOTEST_EXPORT QString PercentText(double sweep);

// Where the labels of one slice go: text baselines and, for a small slice,
// the leader line from the rim through the bend to the end.
struct LabelPlacement
{
    bool leader = false;
    QPointF rim;
    QPoint bend;
    QPoint end;
    QPoint valuePos;
    QPoint percentPos;
};

struct LabelMetrics
{
    int pieSize = 0;
    int valueWidth = 0;
    int percentWidth = 0;
    int lineHeight = 0;
    bool showValue = false;
    bool showPercent = false;
};

LUMORA_AUTOTEST_EXPORT LabelPlacement PlaceLabels(double start, double sweep, const LabelMetrics& metrics);

// The box the shown texts of one slice's labels cover, in the pie's
// coordinates; ascent is the font's, lineHeight its line spacing.
LUMORA_AUTOTEST_EXPORT QRect LabelBox(const LabelPlacement& place, const LabelMetrics& metrics, int ascent);

// Which slices keep their labels: a centred label must lie inside the pie, a
// label on a leader line inside bounds (the room left of the legend), and
// none may cover a label kept before it. A pie too small for its labels
// shows the slices alone.
LUMORA_AUTOTEST_EXPORT QVector<bool> LabelsThatFit(
    const QVector<QRect>& boxes, const QVector<bool>& leaders, int pieSize, const QRect& bounds);

// A view of width x height with the pie at (margin, margin) and the legend
// right of it: the widest legend name (with its " : "), the least room an
// elided name keeps, the widest value and the number of entries.
struct LegendMetrics
{
    int width = 0;
    int height = 0;
    int margin = 0;
    int nameWidth = 0;
    int leastNameWidth = 0;
    int valueWidth = 0;
    int entries = 0;
};

// The legend's rows: the first one margin + 20 from the top, one every 30
// pixels, each 20 high.
constexpr int LegendTop = 20;
constexpr int LegendPitch = 30;
constexpr int LegendRowHeight = 20;
// Left of the names: the swatch and its spacing.
constexpr int SwatchToName = 30;
constexpr int LeastPieToSwatch = 20;
constexpr int NameSpacing = 10;

// The pie's diameter and the legend's columns: the swatch, the names (which
// must fit nameRoom) and the values. With room to spare the pie fills the
// height and the legend stands 100, 130 and 320 pixels right of it. In a
// narrower view the spare room goes first, then the pie shrinks to a third
// of the view's height, then the names are elided down to their least room.
// Where even that legend has no room beside the pie, the legend goes and the
// pie takes the view (legend false, no rows, the columns at the view's
// right edge): a pie without its legend still shows the shares, a legend
// without its pie shows names of a letter or two. Entries that cannot all
// stand one under the other keep rows - 1 of them and a last row that sums
// up the others (summarised).
struct LegendPlacement
{
    int pieSize = 0;
    int swatchX = 0;
    int nameX = 0;
    int valueX = 0;
    int nameRoom = 0;
    int rows = 0;
    bool summarised = false;
    bool legend = true;
};

// The rows that stand in a view of this height.
LUMORA_AUTOTEST_EXPORT int LegendRowsThatFit(int height, int margin);

LUMORA_AUTOTEST_EXPORT LegendPlacement PlaceLegend(const LegendMetrics& metrics);

} // namespace PieChartLayout
} // namespace kivui

#endif // KIVUI_PIECHARTLAYOUT_P_H
