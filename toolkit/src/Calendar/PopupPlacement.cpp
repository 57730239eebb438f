/*
 * Computes a picker's top-left from the field's global rectangle. With no source installed,
 * GetBorderAvailableGeometry asks the screens itself; otherwise it is given the installed source's
 * areas.
 */
#include "Calendar/PopupPlacement_p.h"

#include "Core/ScreenGeometry.h"

#include <QLayout>
#include <QWidget>

namespace kivui {

namespace {

ScreenAreasSource& areasSource()
{
    // A function-local static holds the source for the whole process. It starts empty, so the
    // screens Qt knows are used until a source is set.
    static ScreenAreasSource source;
    return source;
}

} // namespace

void SetPopupScreenAreasSource(const ScreenAreasSource& source)
{
    areasSource() = source;
}

QPoint PopupTopLeft(const QWidget* field, const QWidget* popup)
{
    const QRect anchor(field->mapToGlobal(QPoint(0, 0)), field->size());
    if (!areasSource())
        return GetBorderAvailableGeometry(anchor, popup).topLeft();
    // As the screen-asking form does: the pop-up's size must be current.
    if (QLayout* layout = popup->layout())
        layout->activate();
    return GetBorderAvailableGeometry(anchor, popup->size(), areasSource()()).topLeft();
}

} // namespace kivui
