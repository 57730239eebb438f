#ifndef KIVUI_SCREENGEOMETRY_P_H
#define KIVUI_SCREENGEOMETRY_P_H

#include "Core/LumoraGlobal.h"
#include "Core/ScreenGeometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

namespace kivui {

// The steps of the screen geometry of ScreenGeometry.h, and the areas of the
// screens Qt knows, for the library's own placement rules.

// The pure forms of ScreenGeometry.h's operations, over the available areas
// of the screens (in screen order): what those compute with the screens Qt
// knows.

// `point` when some area contains it (edges included), else `point` clamped
// into the nearest area; unchanged without areas.
LUMORA_AUTOTEST_EXPORT QPoint GetAvailablePoint(const QPoint& point, const QVector<QRect>& areas);

// `rect` moved so that its top-left is on some area and it does not pass the
// right and bottom of `widgetArea` (the available area of the widget's screen).
LUMORA_AUTOTEST_EXPORT QRect GetAvailableGeometry(
    const QRect& rect, const QRect& widgetArea, const QVector<QRect>& areas);

// Where a pop-up of `popupSize` opens at `anchor`, inside the area that
// holds the anchor's centre.
LUMORA_AUTOTEST_EXPORT QRect GetBorderAvailableGeometry(
    const QRect& anchor, const QSize& popupSize, const QVector<QRect>& areas);

// Index of the area that contains `point`, else of the one nearest to it
// (ties go to the first); -1 without areas.
LUMORA_AUTOTEST_EXPORT int NearestScreenIndex(const QPoint& point, const QVector<QRect>& areas);

// The area that holds `rect`'s centre, else the one nearest to it; an
// invalid rectangle without areas.
LUMORA_AUTOTEST_EXPORT QRect NearestArea(const QRect& rect, const QVector<QRect>& areas);

// `rect` moved as little as it can to lie inside `area`; one larger than the
// area keeps its top-left on the area's top-left.
LUMORA_AUTOTEST_EXPORT QRect KeepInsideArea(const QRect& rect, const QRect& area);

// The available areas of the screens Qt knows, primary screen first.
LUMORA_AUTOTEST_EXPORT QVector<QRect> AvailableScreenAreas();

// The available area (without docks and panels) and the whole geometry of
// the screen `widget` is on, or of the primary screen without a widget; an
// empty rectangle when Qt knows no screen.
LUMORA_AUTOTEST_EXPORT QRect ScreenAvailableArea(const QWidget* widget);
LUMORA_AUTOTEST_EXPORT QRect ScreenArea(const QWidget* widget);

} // namespace kivui

#endif // KIVUI_SCREENGEOMETRY_P_H
