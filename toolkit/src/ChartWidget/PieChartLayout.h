#ifndef KIVUI_PIECHARTLAYOUT_H
#define KIVUI_PIECHARTLAYOUT_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QPointF>
#include <QString>

namespace kivui {

// The arithmetic of the pie chart view, kept apart from the widget so it can
// be checked without a window. Angles are degrees, 0 at three o'clock and
// growing counter-clockwise, as QPainter::drawPie takes them.
namespace PieChartLayout {

// Slices of this sweep or less get their labels outside, on a leader line.
constexpr double SmallSliceSweep = 18.0;

// The sweep of a slice of value v in a pie of the given total; 0 for a value
// that gets no slice (v <= 0) or an empty total.
LUMORA_EXPORT double Sweep(double value, double total);

// The point on the circle of radius w / 2 about the middle of (x, y, w, h) at
// the middle angle of [a1, a2], in single precision.
LUMORA_EXPORT QPointF RimPoint(float x, float y, float w, float h, double a1, double a2);

// The angle of the vector (dx, dy), dy growing upwards, in [0, 360);
// -1 when the vector is null.
LUMORA_EXPORT double AngleOf(int dx, int dy);

// The label texts of a slice.
LUMORA_EXPORT QString ValueText(double value);
LUMORA_EXPORT QString PercentText(double sweep);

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

LUMORA_EXPORT LabelPlacement PlaceLabels(double start, double sweep, const LabelMetrics& metrics);

// A view of width x height with the pie at (margin, margin) and the legend
// right of it: the widest legend name (with its " : ") and value.
struct LegendMetrics
{
    int width = 0;
    int height = 0;
    int margin = 0;
    int nameWidth = 0;
    int valueWidth = 0;
};

// The pie's diameter and the legend's columns: the swatch, the names (which
// must fit nameRoom) and the values. With room to spare the pie fills the
// height and the legend stands 100, 130 and 320 pixels right of it; in a
// narrower view the spare room goes first, then the pie shrinks (to nothing
// at worst), and only then the names get less room than they need.
struct LegendPlacement
{
    int pieSize = 0;
    int swatchX = 0;
    int nameX = 0;
    int valueX = 0;
    int nameRoom = 0;
};

LUMORA_EXPORT LegendPlacement PlaceLegend(const LegendMetrics& metrics);

} // namespace PieChartLayout
} // namespace kivui

#endif // KIVUI_PIECHARTLAYOUT_H
