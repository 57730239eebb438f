#ifndef KIVUI_COMBOPOPUPGEOMETRY_P_H
#define KIVUI_COMBOPOPUPGEOMETRY_P_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>

class QAbstractItemView;
class QComboBox;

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

LUMORA_AUTOTEST_EXPORT QRect ComboPopupGeometry(const ComboPopupRequest& request);

// The height that shows `rows` rows of `rowHeight` (at most `maxVisible` of
// them) with the frame, plus a visible horizontal scroll bar's height.
LUMORA_AUTOTEST_EXPORT int ComboPopupRowsHeight(int rowHeight, int rows, int maxVisible, int scrollBarHeight);

// The width of a combo box's pop-up list: what its entries need, so that
// none is elided, but no narrower than the box and no wider than the screen.
LUMORA_AUTOTEST_EXPORT int ComboPopupWidth(int boxWidth, int entriesWidth, int screenWidth);

// What the entries of the pop-up list `view` need across, as its delegate
// draws them (in a tree, the rows shown, with their indentation), with the
// view's frame and, when `scrolls`, its vertical scroll bar. A list is
// measured by its first MeasuredComboRows rows, as Qt's header measures its
// contents, so that a list of tens of thousands of rows opens at once.
LUMORA_AUTOTEST_EXPORT int ComboPopupEntriesWidth(const QAbstractItemView* view, bool scrolls);
constexpr int MeasuredComboRows = 1000;

// Moves the open list of `box` (Qt's own list window) as little as it can
// to lie on the box's screen: Qt keeps it there by the box's width, not by
// its own.
LUMORA_AUTOTEST_EXPORT void KeepComboListOnScreen(const QComboBox* box);

// Keeps the width `box` asks for to its entries whenever they change, also
// after the box was shown (Qt measures them once, when the box first shows,
// and clients fill their boxes after that), without resizing the box out of
// its layout as Qt's AdjustToContents does. Call again after the box gets
// another model.
LUMORA_AUTOTEST_EXPORT void FollowEntriesWidth(QComboBox* box);

// What an editable box's line keeps beside its text (margins, the cursor),
// which Qt's measure of the box's entries leaves out: without it the widest
// entry scrolls by a few pixels in a box sized to its entries. 0 for a box
// that is not editable.
LUMORA_AUTOTEST_EXPORT int ComboEditChrome(const QComboBox* box);

} // namespace kivui

#endif // KIVUI_COMBOPOPUPGEOMETRY_P_H
