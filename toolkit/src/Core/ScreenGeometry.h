#ifndef KIVUI_SCREENGEOMETRY_H
#define KIVUI_SCREENGEOMETRY_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

namespace kivui {

// Keeping points and pop-ups on the screens. Each operation comes twice: a
// pure form over the available areas of the screens (in screen order), and a
// wrapper that asks the screens Qt knows. The pure forms are what the
// wrappers compute, so layouts with several screens can be checked without them.

// `point` when some area contains it (edges included), else `point` clamped
// into the nearest area; unchanged without areas.
LUMORA_EXPORT QPoint GetAvailablePoint(const QPoint& point, const QVector<QRect>& areas);
LUMORA_EXPORT QPoint GetAvailablePoint(const QPoint& point);

// `rect` moved so that its top-left is on some screen and it does not pass the
// right and bottom of `widgetArea` (the available area of the widget's screen).
LUMORA_EXPORT QRect GetAvailableGeometry(const QRect& rect, const QRect& widgetArea, const QVector<QRect>& areas);
LUMORA_EXPORT QRect GetAvailableGeometry(const QRect& rect, const QWidget* widget);

// Where a pop-up of `popupSize` opens at `anchor` (global coordinates): its
// top on the anchor's bottom row, or above the anchor when there is no room
// below but room above; shifted left or right to stay inside the area of the
// screen that holds the anchor's centre.
LUMORA_EXPORT QRect GetBorderAvailableGeometry(
    const QRect& anchor, const QSize& popupSize, const QVector<QRect>& areas);
// Activates the pop-up's layout first, so its size is current. `popup` must not be null.
LUMORA_EXPORT QRect GetBorderAvailableGeometry(const QRect& anchor, const QWidget* popup);

// Top-left that centres `size` in `screen` (integer division towards zero).
LUMORA_EXPORT QPoint ScreenCenterPosition(const QRect& screen, const QSize& size);
// Moves `widget` to the centre of its screen's full geometry.
LUMORA_EXPORT void MoveToScreenCenter(QWidget* widget);

} // namespace kivui

#endif // KIVUI_SCREENGEOMETRY_H
