/*
 * Stateless geometry for a pie chart with labels and a legend: slice sweeps in degrees, points on
 * the rim, label and leader positions, which labels fit without overlap, and how the pie and
 * legend share the view's width. Angles run counter-clockwise from the positive x axis while
 * screen y grows downwards, so points in the upper half subtract the sine. LabelBox takes the
 * result of PlaceLabels, and LabelsThatFit takes the boxes of all slices together.
 */
#include "ChartWidget/PieChartLayout_p.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kivui {
namespace PieChartLayout {

double Sweep(double value, double total)
{
    // A non-positive value or total gives an empty slice, which also keeps a zero total from
    // dividing; 25 of 200 gives 45 degrees.
    if (value <= 0 || total <= 0)
        return 0;
    return value * 360.0 / total;
}

QPointF RimPoint(float x, float y, float w, float h, double a1, double a2)
{
    const float r = w / 2;
    const float centreX = x + r;
    const float centreY = y + h / 2;
    const float m = float((a1 + a2) / 2);
    const float rad = float(M_PI / 180.0);
    // Each branch reduces the middle angle to its quadrant; a 200 by 200 box with a slice from 0
    // to 90 gives m = 45 and the point (170.7, 29.3).
    if (m <= 90)
        return QPointF(centreX + r * std::cos(m * rad), centreY - r * std::sin(m * rad));
    if (m <= 180) {
        const float t = 180 - m;
        return QPointF(centreX - r * std::cos(t * rad), centreY - r * std::sin(t * rad));
    }
    if (m <= 270) {
        const float t = m - 180;
        return QPointF(centreX - r * std::cos(t * rad), centreY + r * std::sin(t * rad));
    }
    const float t = 360 - m;
    return QPointF(centreX + r * std::cos(t * rad), centreY + r * std::sin(t * rad));
}

double AngleOf(int dx, int dy)
{
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (d == 0)
        return -1;
    // acos gives 0..180 degrees (57.29... degrees per radian) and a negative dy mirrors it, so (0,
    // -5) gives 270, (0, 5) gives 90, and a zero vector gives -1.
    const double angle = std::acos(dx / d) * 57.29577951308232;
    return dy < 0 ? 360.0 - angle : angle;
}

QString ValueText(double value)
{
    return QString::number(value, 'g', 32);
}

QString PercentText(double sweep)
{
    const double percent = sweep * 100.0 / 360.0;
    // Two significant digits would write 99.5 and above as "1e+02".
    if (percent >= 99.5)
        return QStringLiteral("100%");
    return QString::number(percent, 'g', 2) + QLatin1Char('%');
}

LabelPlacement PlaceLabels(double start, double sweep, const LabelMetrics& metrics)
{
    LabelPlacement place;
    const int pie = metrics.pieSize;
    place.rim = RimPoint(0, 0, pie, pie, start, start + sweep);
    const float cx = float(place.rim.x());
    const float cy = float(place.rim.y());
    const double m = start + sweep / 2;
    // The slice's middle angle picks the side: right of the centre up to 90 or beyond 270, and the
    // upper half up to 180, where the bend goes up in screen coordinates.
    const bool right = m <= 90 || m > 270;
    const float bendDx = right ? 10 : -10;
    const float bendDy = (m <= 180) ? -10 : 10;
    const float endDx = right ? 15 : -15;
    place.bend = QPoint(int(cx + bendDx), int(cy + bendDy));
    place.end = QPoint(int(cx + endDx), place.bend.y());

    const bool labelled = metrics.showValue || metrics.showPercent;
    const bool small = sweep <= SmallSliceSweep;
    place.leader = labelled && small;

    const int offset = metrics.showValue ? metrics.lineHeight : 0;
    if (small) {
        const int x = right ? place.end.x() : place.end.x() - metrics.valueWidth;
        place.valuePos = QPoint(x, place.end.y());
        place.percentPos = QPoint(x, place.end.y() + offset);
    } else {
        // cx / 2 + pie / 4 lies halfway between the rim point and the centre at pie / 2, so the
        // labels of large slices sit inside the slice.
        const int baseY = int(cy / 2 + pie / 4);
        place.valuePos = QPoint(int(cx / 2 + pie / 4 - metrics.valueWidth / 2), baseY);
        place.percentPos = QPoint(int(cx / 2 + pie / 4 - metrics.percentWidth / 2), int(cy / 2 + pie / 4 + offset));
    }
    return place;
}

QRect LabelBox(const LabelPlacement& place, const LabelMetrics& metrics, int ascent)
{
    QRect box;
    if (metrics.showValue)
        box |= QRect(place.valuePos.x(), place.valuePos.y() - ascent, metrics.valueWidth, metrics.lineHeight);
    if (metrics.showPercent)
        box |= QRect(place.percentPos.x(), place.percentPos.y() - ascent, metrics.percentWidth, metrics.lineHeight);
    return box;
}

namespace {

bool InsideCircle(const QRect& box, int diameter)
{
    const double r = diameter / 2.0;
    // QRect's right and bottom lie one pixel inside its edge, so 1 is added to test the outer
    // corners against the circle centred at (r, r).
    for (const QPoint& corner : { box.topLeft(), box.topRight() + QPoint(1, 0), box.bottomLeft() + QPoint(0, 1),
             box.bottomRight() + QPoint(1, 1) }) {
        const double dx = corner.x() - r;
        const double dy = corner.y() - r;
        if (dx * dx + dy * dy > r * r)
            return false;
    }
    return true;
}

} // namespace

QVector<bool> LabelsThatFit(const QVector<QRect>& boxes, const QVector<bool>& leaders, int pieSize, const QRect& bounds)
{
    QVector<bool> fit(boxes.size(), false);
    QVector<QRect> kept;
    // Greedy in slice order: a label kept earlier wins, and a later one overlapping it is dropped;
    // leaders.value gives false for a missing entry.
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect& box = boxes.at(i);
        if (box.isEmpty())
            continue;
        const bool inside = leaders.value(i) ? bounds.contains(box) : InsideCircle(box, pieSize);
        if (!inside)
            continue;
        const bool covers
            = std::any_of(kept.cbegin(), kept.cend(), [&box](const QRect& other) { return other.intersects(box); });
        if (covers)
            continue;
        kept << box;
        fit[i] = true;
    }
    return fit;
}

namespace {

// The legend's spacing where the view has room for it.
constexpr int PieToSwatch = 100;
constexpr int NameToValue = 190;

} // namespace

int LegendRowsThatFit(int height, int margin)
{
    const int room = height - margin - (margin + LegendTop);
    if (room < LegendRowHeight)
        return 0;
    return (room - LegendRowHeight) / LegendPitch + 1;
}

LegendPlacement PlaceLegend(const LegendMetrics& metrics)
{
    const int fullPie = qMax(0, metrics.height - 2 * metrics.margin);
    int pie = fullPie;
    int gap = PieToSwatch;
    const int naturalName = metrics.nameWidth + NameSpacing;
    const int leastName = qMin(metrics.nameWidth, metrics.leastNameWidth) + NameSpacing;
    int nameColumn = qMax(NameToValue, naturalName);
    int excess
        = metrics.margin + pie + gap + SwatchToName + nameColumn + metrics.valueWidth + metrics.margin - metrics.width;
    const auto giveUp = [&excess](int& room, int least) {
        // Takes what is still needed but never below least; when nothing is needed, or room is
        // already at or under least, qBound gives 0.
        const int given = qBound(0, excess, room - least);
        room -= given;
        excess -= given;
    };
    // Space is given up in this order: the gap down to its least, the name column's extra width,
    // the pie down to a third of the height, then the names down to leastNameWidth.
    giveUp(gap, LeastPieToSwatch);
    giveUp(nameColumn, naturalName);
    giveUp(pie, qMin(fullPie, metrics.height / 3));
    giveUp(nameColumn, leastName);

    LegendPlacement place;
    // Still too wide: no legend is shown, the pie fills the smaller side within the margins, and
    // the legend columns start at the view's right edge.
    if (excess > 0) {
        place.legend = false;
        place.pieSize = qMax(0, qMin(metrics.width, metrics.height) - 2 * metrics.margin);
        place.swatchX = place.nameX = place.valueX = metrics.width;
        return place;
    }
    place.pieSize = pie;
    place.swatchX = metrics.margin + pie + gap;
    place.nameX = place.swatchX + SwatchToName;
    place.valueX = place.nameX + nameColumn;
    place.nameRoom = nameColumn - NameSpacing;
    const int fit = LegendRowsThatFit(metrics.height, metrics.margin);
    if (metrics.entries <= fit) {
        place.rows = metrics.entries;
    } else {
        // Too many entries: one fitting row is kept back from them, and summarised is set only
        // when at least one row fits.
        place.rows = qMax(0, fit - 1);
        place.summarised = fit > 0;
    }
    return place;
}

} // namespace PieChartLayout
} // namespace kivui
