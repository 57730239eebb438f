#ifndef KIVUI_RECTDATA_H
#define KIVUI_RECTDATA_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace kivui {

// One cell of the custom layout grid editor: its rectangle in widget
// coordinates, whether it covers more than one grid cell, its top-left grid
// cell and its spans. A unit cell spans 1 by 1.
struct LUMORA_EXPORT RectData
{
    QRect rect;
    bool bMerged = false;
    int iRow = 0;
    int iColumn = 0;
    int iRowSpan = 0;
    int iColumnSpan = 0;

    bool operator==(const RectData& other) const;
    bool operator!=(const RectData& other) const { return !(*this == other); }
};

// Row by row while there are fewer than 100 columns.
LUMORA_EXPORT bool SortByRowColumn(const RectData& first, const RectData& second);

} // namespace kivui

#endif // KIVUI_RECTDATA_H
