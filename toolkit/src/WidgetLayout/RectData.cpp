/*
 * Equality and ordering of editor cells, and the grid arithmetic behind the custom layout editor.
 * Cell sizes and rectangles follow from the widget size and grid positions, and merged cells can
 * be taken apart into their unit cells. ApplyOperation finds the unit cells under two points and
 * splits every merged cell touching their bounding rectangle. When merging, it then replaces the
 * covered cells by one, and it sorts the result row by row.
 */
#include "WidgetLayout/RectData.h"
#include "WidgetLayout/RectData_p.h"

#include <algorithm>

namespace kivui {

bool RectData::operator==(const RectData& other) const
{
    return rect == other.rect && bMerged == other.bMerged && iRow == other.iRow && iColumn == other.iColumn
        && iRowSpan == other.iRowSpan && iColumnSpan == other.iColumnSpan;
}

bool SortByRowColumn(const RectData& first, const RectData& second)
{
    // The key is row x 100 + column: cell (1, 2) gives 102 and comes before (2, 0) at 200.
    return first.iRow * 100 + first.iColumn < second.iRow * 100 + second.iColumn;
}

namespace LayoutGrid {

QSize CellSize(const QSize& widgetSize, int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return QSize(0, 0);
    // Two pixels go to the frame before dividing: a 302 x 202 widget with 3 rows and 4 columns
    // gives 75 x 66 cells, and any remainder goes unused.
    return QSize((widgetSize.width() - 2) / columns, (widgetSize.height() - 2) / rows);
}

QRect CellRect(int row, int column, int rowSpan, int columnSpan, const QSize& cell)
{
    // Both corners are inclusive. With 75 x 66 cells, row 1, column 2 and spans of 1 give (151,
    // 67) to (225, 132), 75 pixels wide; the next column starts at 226, so neighbours never
    // overlap.
    return QRect(QPoint(column * cell.width() + 1, row * cell.height() + 1),
        QPoint((column + columnSpan) * cell.width(), (row + rowSpan) * cell.height()));
}

RectData MakeCell(int row, int column, int rowSpan, int columnSpan, const QSize& cell)
{
    RectData data;
    data.rect = CellRect(row, column, rowSpan, columnSpan, cell);
    // A cell counts as merged as soon as either span exceeds 1.
    data.bMerged = rowSpan > 1 || columnSpan > 1;
    data.iRow = row;
    data.iColumn = column;
    data.iRowSpan = rowSpan;
    data.iColumnSpan = columnSpan;
    return data;
}

QVector<RectData> UnitGrid(int rows, int columns, const QSize& cell)
{
    QVector<RectData> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            cells.append(MakeCell(row, column, 1, 1, cell));
    }
    return cells;
}

QVector<RectData> UnitCellsOf(const RectData& cell, const QSize& size)
{
    QVector<RectData> units;
    for (int row = cell.iRow; row < cell.iRow + cell.iRowSpan; ++row) {
        for (int column = cell.iColumn; column < cell.iColumn + cell.iColumnSpan; ++column)
            units.append(MakeCell(row, column, 1, 1, size));
    }
    return units;
}

RectData UnitCellAt(const QVector<RectData>& cells, const QPoint& point, const QSize& size)
{
    QVector<RectData> split;
    QVector<RectData> units;
    for (const RectData& cell : cells) {
        // A merged cell under the point is replaced by its unit cells, which are appended after
        // the untouched cells and searched last.
        if (cell.bMerged && cell.rect.contains(point))
            units += UnitCellsOf(cell, size);
        else
            split.append(cell);
    }
    split += units;
    for (const RectData& cell : qAsConst(split)) {
        if (cell.rect.contains(point))
            return cell;
    }
    // A default record has a null, invalid rectangle, which ApplyOperation tests for.
    return RectData();
}

bool ApplyOperation(QVector<RectData>& cells, const QPoint& from, const QPoint& to, bool merge, const QSize& size,
    int rows, int columns)
{
    const RectData first = UnitCellAt(cells, from, size);
    const RectData second = UnitCellAt(cells, to, size);
    if (!first.rect.isValid() || !second.rect.isValid() || first.rect == second.rect)
        return false;
    const QRect united = first.rect.united(second.rect);

    QVector<RectData> kept;
    QVector<RectData> units;
    for (const RectData& cell : qAsConst(cells)) {
        // A merged cell that only partly overlaps the united rectangle is still split whole, with
        // or without merge.
        if (cell.bMerged && cell.rect.intersects(united))
            units += UnitCellsOf(cell, size);
        else
            kept.append(cell);
    }
    cells = kept + units;

    if (merge) {
        // Minimums start at the grid's size and maximums at 0, so the first covered cell sets
        // them. Covered cells (0, 1) and (1, 2) give a 2 x 2 span from (0, 1).
        int minRow = rows;
        int minColumn = columns;
        int maxRow = 0;
        int maxColumn = 0;
        QVector<RectData> rest;
        for (const RectData& cell : qAsConst(cells)) {
            if (!cell.rect.intersects(united)) {
                rest.append(cell);
                continue;
            }
            minRow = qMin(minRow, cell.iRow);
            minColumn = qMin(minColumn, cell.iColumn);
            maxRow = qMax(maxRow, cell.iRow);
            maxColumn = qMax(maxColumn, cell.iColumn);
        }
        RectData joined;
        joined.rect = united;
        joined.bMerged = true;
        joined.iRow = minRow;
        joined.iColumn = minColumn;
        joined.iRowSpan = maxRow - minRow + 1;
        joined.iColumnSpan = maxColumn - minColumn + 1;
        rest.append(joined);
        cells = rest;
    }
    // The joined cell was appended last; the stable sort puts it back at its row and column.
    std::stable_sort(cells.begin(), cells.end(), SortByRowColumn);
    return true;
}

} // namespace LayoutGrid

} // namespace kivui
