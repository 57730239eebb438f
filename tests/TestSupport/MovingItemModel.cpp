#include "TestSupport/MovingItemModel.h"

namespace TestSupport {

bool MovingItemModel::moveRows(const QModelIndex& from, int row, int count, const QModelIndex& to, int destination)
{
    if (!beginMoveRows(from, row, row + count - 1, to, destination))
        return false;
    QStandardItem* origin = from.isValid() ? itemFromIndex(from) : invisibleRootItem();
    QStandardItem* target = to.isValid() ? itemFromIndex(to) : invisibleRootItem();
    const bool wasBlocked = blockSignals(true);
    QList<QList<QStandardItem*>> rows;
    for (int i = 0; i < count; ++i)
        rows.append(origin->takeRow(row));
    const int at = from == to && destination > row ? destination - count : destination;
    for (int i = 0; i < count; ++i)
        target->insertRow(at + i, rows.at(i));
    blockSignals(wasBlocked);
    endMoveRows();
    return true;
}

bool MovingItemModel::moveColumns(const QModelIndex& from, int column, int count, const QModelIndex& to, int destination)
{
    if (from != to || count != 1 || !beginMoveColumns(from, column, column, to, destination))
        return false;
    QStandardItem* parent = from.isValid() ? itemFromIndex(from) : invisibleRootItem();
    const bool wasBlocked = blockSignals(true);
    const QList<QStandardItem*> items = parent->takeColumn(column);
    parent->insertColumn(destination > column ? destination - 1 : destination, items);
    blockSignals(wasBlocked);
    endMoveColumns();
    return true;
}

} // namespace TestSupport
