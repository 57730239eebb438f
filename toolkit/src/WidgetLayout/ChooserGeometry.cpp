/*
 * Picks the screen area the layout chooser belongs to by its top-left corner, then derives from
 * that area the width its rows may take and a position moved to fit inside it.
 */
#include "WidgetLayout/ChooserGeometry_p.h"

#include "Core/ScreenGeometry_p.h"

#include <QWidget>

namespace kivui {

QRect ChooserArea(const QRect& chooser, const QVector<QRect>& areas)
{
    const int index = NearestScreenIndex(chooser.topLeft(), areas);
    return index < 0 ? QRect() : areas.at(index);
}

int ChooserRowWidth(const QRect& chooser, int chrome, const QVector<QRect>& areas)
{
    const QRect area = ChooserArea(chooser, areas);
    // A negative index gives a null QRect, which fails isValid(), so without an area the rows are
    // unbounded.
    if (!area.isValid())
        return QWIDGETSIZE_MAX;
    return qMax(0, area.width() - chrome);
}

QRect ChooserGeometry(const QRect& chooser, const QVector<QRect>& areas)
{
    const QRect area = ChooserArea(chooser, areas);
    return area.isValid() ? KeepInsideArea(chooser, area) : chooser;
}

} // namespace kivui
