#include "WidgetLayout/ChooserGeometry.h"

#include "Core/ScreenGeometry.h"

#include <QWidget>

namespace kivui {

int ChooserRowWidth(const QRect& chooser, int chrome, const QVector<QRect>& areas)
{
    const QRect area = NearestArea(chooser, areas);
    if (!area.isValid())
        return QWIDGETSIZE_MAX;
    return qMax(0, area.width() - chrome);
}

} // namespace kivui
