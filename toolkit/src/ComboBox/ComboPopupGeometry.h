#ifndef KIVUI_COMBOPOPUPGEOMETRY_H
#define KIVUI_COMBOPOPUPGEOMETRY_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>

namespace kivui {

// Where a combo box's own pop-up (the filter box's completion list, the
// location box's tree) goes: at `anchor` (global, the point under the box or
// under the given rectangle), `width` wide and `height` high, kept inside the
// available `screen`. `anchorHeight` is the height of what the pop-up hangs
// from; when the rows do not fit below it and there is more room above, the
// pop-up opens upwards and its height is cut to that room.
struct ComboPopupRequest
{
    QRect screen;
    QPoint anchor;
    int anchorHeight = 0;
    int width = 0;
    int height = 0;
    int minimumHeight = 0;
};

LUMORA_EXPORT QRect ComboPopupGeometry(const ComboPopupRequest& request);

// The height that shows `rows` rows of `rowHeight` (at most `maxVisible` of
// them) with the frame, plus a visible horizontal scroll bar's height.
LUMORA_EXPORT int ComboPopupRowsHeight(int rowHeight, int rows, int maxVisible, int scrollBarHeight);

} // namespace kivui

#endif // KIVUI_COMBOPOPUPGEOMETRY_H
