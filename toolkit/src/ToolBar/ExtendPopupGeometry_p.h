#ifndef KIVUI_EXTENDPOPUPGEOMETRY_P_H
#define KIVUI_EXTENDPOPUPGEOMETRY_P_H

// Where the play tool bar's extend pop-up opens and how wide the rows of the
// widgets the strip had no room for may be (WrapRows rows them). Pure
// functions over the available areas of the screens (in screen order, global
// coordinates), so that layouts with several screens can be checked without
// them.

#include "Core/LumoraGlobal.h"
#include "Core/RowWrap_p.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace kivui {

// The width the pop-up's rows may take: `preferred`, or `widest` where one
// widget's row needs more, but no wider than the area of the screen that
// holds `anchor`'s centre.
LUMORA_AUTOTEST_EXPORT int ExtendRowWidth(int preferred, int widest, const QRect& anchor, const QVector<QRect>& areas);

// The top-left of a pop-up of `size` opened by the extend button `button` on
// the strip `strip`: below the button, ending one pixel left of the button's
// right edge; moved along to stay inside the area of the screen that holds
// the button's centre; above the strip where there is no room below but
// room above. Either way it covers neither the button nor, opened above, the
// strip; only where neither side has room is it kept on the screen over them.
LUMORA_AUTOTEST_EXPORT QPoint ExtendPopupPosition(
    const QRect& button, const QRect& strip, const QSize& size, const QVector<QRect>& areas);

} // namespace kivui

#endif // KIVUI_EXTENDPOPUPGEOMETRY_P_H
