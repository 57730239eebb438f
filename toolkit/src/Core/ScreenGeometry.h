#ifndef KIVUI_SCREENGEOMETRY_H
#define KIVUI_SCREENGEOMETRY_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kivui {

// Keeping points and pop-ups on the screens Qt knows. What each computes is a
// pure rule over the available areas of the screens (ScreenGeometry_p.h), so
// layouts with several screens can be checked without them.

// `point` when some screen's available area contains it (edges included),
// else `point` clamped into the nearest one; unchanged without screens.
LUMORA_EXPORT QPoint GetAvailablePoint(const QPoint& point);

// `rect` moved so that its top-left is on some screen and it does not pass the
// right and bottom of the available area of `widget`'s screen.
LUMORA_EXPORT QRect GetAvailableGeometry(const QRect& rect, const QWidget* widget);

// Where `popup` opens at `anchor` (global coordinates): its top on the
// anchor's bottom row, or above the anchor when there is no room below but
// room above; shifted left or right to stay inside the available area of the
// screen that holds the anchor's centre. Activates the pop-up's layout
// first, so its size is current. `popup` must not be null.
LUMORA_EXPORT QRect GetBorderAvailableGeometry(const QRect& anchor, const QWidget* popup);

// Top-left that centres `size` in `screen` (integer division towards zero).
LUMORA_EXPORT QPoint ScreenCenterPosition(const QRect& screen, const QSize& size);
// Moves `widget` to the centre of its screen's full geometry.
LUMORA_EXPORT void MoveToScreenCenter(QWidget* widget);

} // namespace kivui

#endif // KIVUI_SCREENGEOMETRY_H
