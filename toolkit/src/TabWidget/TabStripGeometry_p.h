#ifndef KIVUI_TABSTRIPGEOMETRY_P_H
#define KIVUI_TABSTRIPGEOMETRY_P_H

#include "Core/LumoraGlobal.h"

#include <QRectF>
#include <QSizeF>

namespace kivui {

// The measures of the graphics-view tab strip, kept apart from its items and
// scene so the rules can be checked without a window. Orientation 0 is a
// horizontal strip, 1 a vertical one; text direction 0 is left-to-right.
class LUMORA_AUTOTEST_EXPORT TabStripGeometry
{
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    // The arrow button's short side; its long side is kArrowLength.
    static constexpr int kArrowWidth = 17;
    static constexpr int kArrowLength = 41;
    // Room kept before the first tab and after the last one.
    static constexpr int kStripMargin = 5;
    static constexpr int kCloseSize = 12;

    // A tab's size. Horizontal tabs are 51 high and grow with their icon and
    // text (textWidth is only counted for a non-empty text); vertical tabs
    // have one fixed size.
    static QSizeF TabSize(int orientation, bool hasIcon, bool hasText, int textWidth);
    // The room for tabs in a strip `stripLength` long (width, or height in a
    // vertical strip), after the arrow and the margins; negative when the
    // strip is too short to lay out at all.
    static int TabRoom(double stripLength);
    // Whether a drop indicator belongs at the tab's start edge (left, or top
    // in a vertical strip) for a drag at `x` over a tab `width` wide. A fixed
    // tab always takes drops behind itself.
    static bool DropLineAtStart(double x, double width, bool fixed, int direction);
    // Where the top-left of a tab `tabLength` long may go while it is dragged
    // along a strip occupying `strip`; edges included. The arrow, when
    // shown, keeps 22 more pixels free at the end.
    static QRectF MoveRange(int orientation, const QRectF& strip, double tabLength, bool arrowVisible);
    // Whether `point` lies in `range` with its edges.
    static bool InRange(const QRectF& range, const QPointF& point);
};

} // namespace kivui

#endif // KIVUI_TABSTRIPGEOMETRY_P_H
