/*
 * Places pop-ups by running the border rule of the screen geometry code directly for the below
 * side, or on a mirrored copy of the anchor and the areas for the above side. The result is then
 * clamped into the screen nearest the anchor. The areas come from a replaceable source held in one
 * function-local static, which PopupTopLeft reads on every call after bringing the pop-up's size
 * up to date.
 */
#include "Core/PopupPlacement_p.h"

#include "Core/ScreenGeometry_p.h"

#include <QLayout>
#include <QWidget>

namespace kivui {

namespace {

ScreenAreasSource& areasSource()
{
    static ScreenAreasSource source;
    return source;
}

// Top and bottom swapped (y to -y): below becomes above.
QRect upsideDown(const QRect& rect)
{
    // Maps y to -y: top 100 and height 30 (bottom 129) become top -129 and bottom -100, and
    // flipping again gives top 100, so the mapping undoes itself.
    return QRect(rect.left(), -rect.bottom(), rect.width(), rect.height());
}

} // namespace

QRect PopupGeometry(const QRect& anchor, const QSize& size, const QVector<QRect>& areas, PopupSide side)
{
    QRect placed;
    if (side == PopupSide::Below) {
        placed = GetBorderAvailableGeometry(anchor, size, areas);
    } else {
        QVector<QRect> turned;
        turned.reserve(areas.size());
        for (const QRect& area : areas)
            turned.append(upsideDown(area));
        // Below in the mirrored space is above on screen, so flipping back gives the above-first
        // placement with the same fallback to the other side.
        placed = upsideDown(GetBorderAvailableGeometry(upsideDown(anchor), size, turned));
    }
    const QRect area = NearestArea(anchor, areas);
    // Without areas the border rule's result is returned as is; with areas, a pop-up that still
    // runs off its screen is pulled back onto it.
    return area.isValid() ? KeepInsideArea(placed, area) : placed;
}

void SetPopupScreenAreasSource(const ScreenAreasSource& source)
{
    areasSource() = source;
}

QPoint PopupTopLeft(const QWidget* field, QWidget* popup)
{
    return PopupTopLeft(QRect(field->mapToGlobal(QPoint(0, 0)), field->size()), popup);
}

QPoint PopupTopLeft(const QRect& anchor, QWidget* popup, PopupSide side)
{
    // Needs a non-null popup. The size is read only after adjustSize and layout activation, so the
    // placed size matches the one shown.
    if (!popup->testAttribute(Qt::WA_Resized))
        popup->adjustSize();
    if (QLayout* layout = popup->layout())
        layout->activate();
    // The source is read on every call; an empty function falls back to the screens Qt knows.
    const QVector<QRect> areas = areasSource() ? areasSource()() : AvailableScreenAreas();
    return PopupGeometry(anchor, popup->size(), areas, side).topLeft();
}

} // namespace kivui
