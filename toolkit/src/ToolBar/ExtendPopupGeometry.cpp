#include "ToolBar/ExtendPopupGeometry.h"

#include "Core/ScreenGeometry.h"

namespace kivui {

QList<int> WrapToolRows(const QList<int>& widths, int rowWidth, int chrome, int gap)
{
    QList<int> rows;
    int used = 0;
    for (const int width : widths) {
        const int needed = width + gap;
        if (rows.isEmpty() || used + needed > rowWidth) {
            rows.append(0);
            used = chrome;
        }
        ++rows.last();
        used += needed;
    }
    return rows;
}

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
    if (size.height() > roomBelow && (size.height() <= roomAbove || roomAbove > roomBelow))
        position.setY(strip.top() - size.height());
    position.setY(qBound(area.top(), position.y(), qMax(area.top(), area.bottom() - size.height() + 1)));
    position.setX(qBound(area.left(), position.x(), qMax(area.left(), area.right() - size.width() + 1)));
    return position;
}

} // namespace kivui
