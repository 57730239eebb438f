#ifndef KIVUI_CELLPIXMAPLAYOUT_P_H
#define KIVUI_CELLPIXMAPLAYOUT_P_H

#include "Core/LumoraGlobal.h"

#include <QRect>
#include <QSize>
#include <QVector>

namespace kivui {

// One of a cell's small pictures as the layout sees it: whether the cell's
// role for it holds a value at all, and the picture's size (empty when the
// value is no picture).
struct CellPixmap
{
    bool valid = false;
    QSize size;

    bool isNull() const { return size.isEmpty(); }
    int width() const { return isNull() ? 0 : size.width(); }
};

// Where the picture `which` of `pixmaps` lies in `area` (a cell's rectangle,
// its right edge already limited to the viewport). Left-aligned pictures
// start 4 pixels in, 3 apart; every present role takes its place, so a value
// that is no picture still moves the next one by 3 pixels. Right-aligned
// pictures (only real pictures count) stand 3 apart and leave room before
// the right edge. Each is centred vertically. A null rectangle when `which`
// is absent or no picture, or when `alignment` names neither side.
LUMORA_AUTOTEST_EXPORT QRect CellPixmapRect(
    const QRect& area, const QVector<CellPixmap>& pixmaps, int which, Qt::Alignment alignment);

// `area` with its right edge moved left to keep room for `trailing` pictures
// (4 pixels before each real one).
LUMORA_AUTOTEST_EXPORT QRect CellAreaBeforePixmaps(const QRect& area, const QVector<CellPixmap>& trailing);

// Pictures that follow the last standard one (`last`, null when there is
// none): 4 pixels after it (or after `area`'s left edge), 3 apart.
LUMORA_AUTOTEST_EXPORT QRect CellTrailingPixmapRect(
    const QRect& area, const QRect& last, const QVector<CellPixmap>& pixmaps, int which);

} // namespace kivui

#endif // KIVUI_CELLPIXMAPLAYOUT_P_H
