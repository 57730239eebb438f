/*
 * Computes the extend pop-up's row width and position from screen areas, choosing the area nearest
 * a point through NearestScreenIndex. When no area is found, both return their unclamped result.
 */
#include "ToolBar/ExtendPopupGeometry_p.h"

#include "Core/ScreenGeometry_p.h"

namespace kivui {

int ExtendRowWidth(int preferred, int widest, const QRect& anchor, const QVector<QRect>& areas)
{
    const int wanted = qMax(preferred, widest);
    const int index = NearestScreenIndex(anchor.center(), areas);
    return index < 0 ? wanted : qMin(wanted, areas.at(index).width());
}

QPoint ExtendPopupPosition(const QRect& button, const QRect& strip, const QSize& size, const QVector<QRect>& areas)
{
    QPoint position(button.right() - size.width(), button.bottom() + 1);
    const int index = NearestScreenIndex(button.center(), areas);
    if (index < 0)
        return position;
    const QRect& area = areas.at(index);

    const int roomBelow = area.bottom() - button.bottom();
    const int roomAbove = strip.top() - area.top();
    // Example: a pop-up 100 high with 40 below and 300 above opens above; with 40 below and 30
    // above it stays below, and KeepInsideArea shifts it back onto the screen.
    if (size.height() > roomBelow && (size.height() <= roomAbove || roomAbove > roomBelow))
        position.setY(strip.top() - size.height());
    return KeepInsideArea(QRect(position, size), area).topLeft();
}

} // namespace kivui
