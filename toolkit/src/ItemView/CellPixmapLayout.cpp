/*
 * Places a cell's small pictures inside its rectangle from each picture's presence and size alone.
 * It covers left-aligned and right-aligned rows, the room left before trailing pictures, and
 * pictures placed after the last standard one. Each picture is centred vertically in the area.
 */
#include "ItemView/CellPixmapLayout_p.h"

#include <algorithm>

namespace kivui {

namespace {

constexpr int kEdgeGap = 4;
constexpr int kPixmapGap = 3;

QRect centredAt(int x, const QRect& area, const QSize& size)
{
    // Example: an area with top 0 and bottom 23 (24 pixels high) and a 16-pixel picture give y = 0
    // + (24 - 16) / 2 = 4.
    const int y = area.top() + (area.bottom() - area.top() + 1 - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

QRect leftAligned(const QRect& area, const QVector<CellPixmap>& pixmaps, int which)
{
    int x = area.left();
    for (int i = 0; i < pixmaps.size(); ++i) {
        if (!pixmaps[i].valid)
            continue;
        if (i == which)
            return pixmaps[i].isNull() ? QRect() : centredAt(x + kEdgeGap, area, pixmaps[i].size);
        x += pixmaps[i].width() + kPixmapGap;
    }
    return QRect();
}

QRect rightAligned(const QRect& area, const QVector<CellPixmap>& pixmaps, int which)
{
    // Example: right edge 99 and two 16-pixel pictures give start 99 - 20 - 20 = 59. The pictures
    // stand at 59 and 78, and the second ends at 93.
    int start = area.right();
    for (const CellPixmap& pixmap : pixmaps) {
        if (!pixmap.isNull())
            start -= pixmap.width() + kEdgeGap;
    }
    int x = std::max(start, area.left() + kEdgeGap);
    for (int i = 0; i < pixmaps.size(); ++i) {
        if (pixmaps[i].isNull())
            continue;
        if (i == which)
            return centredAt(x, area, pixmaps[i].size);
        x += pixmaps[i].width() + kPixmapGap;
    }
    return QRect();
}

} // namespace

QRect CellPixmapRect(const QRect& area, const QVector<CellPixmap>& pixmaps, int which, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return leftAligned(area, pixmaps, which);
    if (alignment & Qt::AlignRight)
        return rightAligned(area, pixmaps, which);
    return QRect();
}

QRect CellAreaBeforePixmaps(const QRect& area, const QVector<CellPixmap>& trailing)
{
    QRect result = area;
    for (const CellPixmap& pixmap : trailing) {
        if (!pixmap.isNull())
            result.setRight(result.right() - pixmap.width() - kEdgeGap);
    }
    return result;
}

QRect CellTrailingPixmapRect(const QRect& area, const QRect& last, const QVector<CellPixmap>& pixmaps, int which)
{
    // A null `last` has right edge -1, so for an area starting at 0 or more the area's left edge
    // is the start.
    int x = std::max(area.left(), last.right());
    for (int i = 0; i < pixmaps.size(); ++i) {
        if (!pixmaps[i].valid)
            continue;
        if (i == which)
            return pixmaps[i].isNull() ? QRect() : centredAt(x + kEdgeGap, area, pixmaps[i].size);
        x += pixmaps[i].width() + kPixmapGap;
    }
    return QRect();
}

} // namespace kivui
