#ifndef KIVUI_RECTDATA_P_H
#define KIVUI_RECTDATA_P_H

#include "Core/LumoraGlobal.h"
#include "WidgetLayout/RectData.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace kivui {

// The grid arithmetic of the editor, apart from the widget.
namespace LayoutGrid {

// The size of one grid cell in a widget of `widgetSize` (a pixel frame of one
// at the top and left belongs to no cell).
LUMORA_AUTOTEST_EXPORT QSize CellSize(const QSize& widgetSize, int rows, int columns);
// The rectangle of a cell: left column x width + 1, top row x height + 1,
// right (column + spans) x width, bottom (row + spans) x height.
LUMORA_AUTOTEST_EXPORT QRect CellRect(int row, int column, int rowSpan, int columnSpan, const QSize& cell);
LUMORA_AUTOTEST_EXPORT RectData MakeCell(int row, int column, int rowSpan, int columnSpan, const QSize& cell);
// A fresh grid of unit cells, row by row.
LUMORA_AUTOTEST_EXPORT QVector<RectData> UnitGrid(int rows, int columns, const QSize& cell);
// The unit cells under a cell's span, row by row.
LUMORA_AUTOTEST_EXPORT QVector<RectData> UnitCellsOf(const RectData& cell, const QSize& size);
// The unit cell under `point`, merged cells taken apart; a record with a null
// rectangle when there is none.
LUMORA_AUTOTEST_EXPORT RectData UnitCellAt(const QVector<RectData>& cells, const QPoint& point, const QSize& size);
// Splits every merged cell touching the rectangle spanned by the unit cells
// under `from` and `to`; with `merge` then joins the covered unit cells into
// one. False (cells unchanged) unless the points lie on two different unit
// cells.
LUMORA_AUTOTEST_EXPORT bool ApplyOperation(QVector<RectData>& cells, const QPoint& from, const QPoint& to, bool merge,
    const QSize& size, int rows, int columns);

} // namespace LayoutGrid

} // namespace kivui

#endif // KIVUI_RECTDATA_P_H
