/*
 * Computes on-screen positions as pure functions over lists of available screen rectangles, with
 * thin wrappers that fetch those rectangles from Qt's screens. The nearest-area search underlies
 * the rest: clamping points, placing pop-ups at an anchor and choosing the area to keep a
 * rectangle in all pick an area by the squared distance from a point to it. Screen lookups for a
 * widget fall back to the primary screen and give empty rectangles when Qt knows no screen.
 */
#include "Core/ScreenGeometry_p.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace kivui {
namespace {

qint64 distanceSquared(const QPoint& point, const QRect& area)
{
    // Each axis gives zero while the coordinate lies between the inclusive edges, so a point
    // inside gives 0; 64-bit values keep the squares of large offsets from overflowing int.
    const qint64 dx = point.x() < area.left() ? area.left() - point.x()
        : point.x() > area.right()            ? point.x() - area.right()
                                              : 0;
    const qint64 dy = point.y() < area.top() ? area.top() - point.y()
        : point.y() > area.bottom()          ? point.y() - area.bottom()
                                             : 0;
    return dx * dx + dy * dy;
}

// Qt 5 has no screen numbers; the screen a widget is on answers instead.
const QScreen* screenOf(const QWidget* widget)
{
    // Without a widget, or when it reports no screen, the primary screen answers; that too is null
    // when Qt knows no screen.
    const QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

int NearestScreenIndex(const QPoint& point, const QVector<QRect>& areas)
{
    int nearest = -1;
    qint64 nearestDistance = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const qint64 distance = distanceSquared(point, areas.at(i));
        // The strict less-than keeps the first area on ties, also when overlapping areas both
        // contain the point.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QPoint GetAvailablePoint(const QPoint& point, const QVector<QRect>& areas)
{
    for (const QRect& area : areas) {
        if (area.contains(point))
            return point;
    }
    const int index = NearestScreenIndex(point, areas);
    if (index < 0)
        return point;
    const QRect& area = areas.at(index);
    // Clamps to the nearest area's inclusive edges: with areas spanning x 0..1919 and 1920..3839
    // and y 0..1079, the point (5000, 500) goes to (3839, 500).
    return QPoint(qBound(area.left(), point.x(), area.right()), qBound(area.top(), point.y(), area.bottom()));
}

QPoint GetAvailablePoint(const QPoint& point)
{
    return GetAvailablePoint(point, AvailableScreenAreas());
}

QRect GetAvailableGeometry(const QRect& rect, const QRect& widgetArea, const QVector<QRect>& areas)
{
    QPoint topLeft = GetAvailablePoint(rect.topLeft(), areas);
    if (widgetArea.isValid()) {
        // Compared with the inclusive right and bottom: a rectangle ending on
        // the edge moves one pixel in, as callers have always seen it.
        if (topLeft.x() + rect.width() > widgetArea.right())
            topLeft.setX(widgetArea.right() - rect.width());
        // With a widgetArea bottom of 1079 and a height of 200, a top of 900 gives 1100, past
        // 1079, so the top becomes 879.
        if (topLeft.y() + rect.height() > widgetArea.bottom())
            topLeft.setY(widgetArea.bottom() - rect.height());
    }
    return QRect(topLeft, rect.size());
}

QRect GetAvailableGeometry(const QRect& rect, const QWidget* widget)
{
    // The top-left is checked against every screen, but the right and bottom limits come from the
    // widget's own screen only.
    return GetAvailableGeometry(rect, ScreenAvailableArea(widget), AvailableScreenAreas());
}

QRect NearestArea(const QRect& rect, const QVector<QRect>& areas)
{
    const int index = NearestScreenIndex(rect.center(), areas);
    return index < 0 ? QRect() : areas.at(index);
}

QRect KeepInsideArea(const QRect& rect, const QRect& area)
{
    QRect inside = rect;
    // The upper bound puts the right edge on the area's last column; qMax keeps it from falling
    // below the area's left, so a rect wider than the area starts at the area's left. With area
    // 0..1919, width 300 and left 1800, the bound is 1620, so the left becomes 1620.
    inside.moveLeft(qBound(area.left(), rect.left(), qMax(area.left(), area.right() + 1 - rect.width())));
    inside.moveTop(qBound(area.top(), rect.top(), qMax(area.top(), area.bottom() + 1 - rect.height())));
    return inside;
}

QRect GetBorderAvailableGeometry(const QRect& anchor, const QSize& popupSize, const QVector<QRect>& areas)
{
    const int index = NearestScreenIndex(anchor.center(), areas);
    // Without areas the pop-up opens at the anchor's bottom-left, unmoved.
    if (index < 0)
        return QRect(QPoint(anchor.left(), anchor.bottom()), popupSize);
    const QRect& area = areas.at(index);
    const int width = popupSize.width();
    const int height = popupSize.height();

    // The pop-up overlaps the anchor's last row.
    int top = anchor.bottom();
    // Flips above only when the pop-up fits there, otherwise it stays below. With area bottom
    // 1079, anchor rows 1000..1029 and height 200: 1229 passes 1079, and the top above, 800, is on
    // screen, so the pop-up takes rows 800..999.
    if (anchor.bottom() + height > area.bottom()) {
        const int above = anchor.top() - height;
        if (above >= area.top())
            top = above;
    }
    int left = qMax(anchor.left(), area.left());
    // Shifts left so that the last column is area.right(); a pop-up wider than the area then
    // starts left of the area's left edge.
    if (left + width - 1 > area.right())
        left = area.right() - width + 1;
    return QRect(QPoint(left, top), popupSize);
}

QRect GetBorderAvailableGeometry(const QRect& anchor, const QWidget* popup)
{
    Q_ASSERT_X(popup != nullptr, "src/Core/ScreenGeometry", "popup != NULL");
    // In builds where the assertion is compiled out, a null popup is computed with an invalid
    // QSize.
    if (!popup)
        return GetBorderAvailableGeometry(anchor, QSize(), AvailableScreenAreas());
    // Activating the layout first lets a pending size change reach popup->size() before it is
    // read.
    if (QLayout* layout = popup->layout())
        layout->activate();
    return GetBorderAvailableGeometry(anchor, popup->size(), AvailableScreenAreas());
}

QPoint ScreenCenterPosition(const QRect& screen, const QSize& size)
{
    // With a widget 2000 wide on a screen 1920 wide whose left is 0, the left comes out as -40.
    return QPoint(
        screen.left() + (screen.width() - size.width()) / 2, screen.top() + (screen.height() - size.height()) / 2);
}

void MoveToScreenCenter(QWidget* widget)
{
    if (!widget)
        return;
    // Uses the whole screen, docks included, not its available area; without a screen the widget
    // stays where it is.
    const QRect screen = ScreenArea(widget);
    if (screen.isValid())
        widget->move(ScreenCenterPosition(screen, widget->size()));
}

QVector<QRect> AvailableScreenAreas()
{
    QVector<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    areas.reserve(screens.size());
    for (const QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    return areas;
}

QRect ScreenAvailableArea(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    return screen ? screen->availableGeometry() : QRect();
}

QRect ScreenArea(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    return screen ? screen->geometry() : QRect();
}

} // namespace kivui
