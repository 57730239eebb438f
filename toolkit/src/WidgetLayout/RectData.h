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

// The grid arithmetic of the editor, apart from the widget.
namespace LayoutGrid {

// The size of one grid cell in a widget of `widgetSize` (a pixel frame of one
// at the top and left belongs to no cell).
LUMORA_EXPORT QSize CellSize(const QSize& widgetSize, int rows, int columns);
// The rectangle of a cell: left column x width + 1, top row x height + 1,
// right (column + spans) x width, bottom (row + spans) x height.
LUMORA_EXPORT QRect CellRect(int row, int column, int rowSpan, int columnSpan, const QSize& cell);
LUMORA_EXPORT RectData MakeCell(int row, int column, int rowSpan, int columnSpan, const QSize& cell);
// A fresh grid of unit cells, row by row.
LUMORA_EXPORT QVector<RectData> UnitGrid(int rows, int columns, const QSize& cell);
// The unit cells under a cell's span, row by row.
LUMORA_EXPORT QVector<RectData> UnitCellsOf(const RectData& cell, const QSize& size);
// The unit cell under `point`, merged cells taken apart; a record with a null
// rectangle when there is none.
LUMORA_EXPORT RectData UnitCellAt(const QVector<RectData>& cells, const QPoint& point, const QSize& size);
// Splits every merged cell touching the rectangle spanned by the unit cells
// under `from` and `to`; with `merge` then joins the covered unit cells into
// one. False (cells unchanged) unless the points lie on two different unit
// cells.
LUMORA_EXPORT bool ApplyOperation(QVector<RectData>& cells, const QPoint& from, const QPoint& to, bool merge,
    const QSize& size, int rows, int columns);

} // namespace LayoutGrid

} // namespace kivui

#endif // KIVUI_RECTDATA_H
