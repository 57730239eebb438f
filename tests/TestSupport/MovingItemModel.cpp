#include "TestSupport/MovingItemModel.h"

#include <QSignalBlocker>

#include <limits>

namespace TestSupport {

// Parked indexes hang below a place no change of the tree reaches.
QModelIndex MovingItemModel::parent(const QModelIndex& child) const
{
    if (child.internalPointer() == &m_parked)
        return createIndex(std::numeric_limits<int>::max() - 1, 0, const_cast<char*>(&m_aboveParked));
    if (child.internalPointer() == &m_aboveParked)
        return QModelIndex();
    return QStandardItemModel::parent(child);
}

// QStandardItemModel moves persistent indexes itself when items are taken out
// and put back, and invalidates those of the items taken. While the items
// move, every persistent index is parked, and comes back to where it was,
// for endMoveRows or endMoveColumns to move it as Qt moves the cells.
void MovingItemModel::moveQuietly(const std::function<void()>& move)
{
    const QSignalBlocker quiet(this);
    const QModelIndexList held = persistentIndexList();
    QModelIndexList parked;
    for (int i = 0; i < held.size(); ++i)
        parked.append(createIndex(i, 0, &m_parked));
    changePersistentIndexList(held, parked);
    move();
    changePersistentIndexList(parked, held);
}

bool MovingItemModel::moveRows(const QModelIndex& from, int row, int count, const QModelIndex& to, int destination)
{
    if (!beginMoveRows(from, row, row + count - 1, to, destination))
        return false;
    moveQuietly([&] {
        QStandardItem* origin = from.isValid() ? itemFromIndex(from) : invisibleRootItem();
        QStandardItem* target = to.isValid() ? itemFromIndex(to) : invisibleRootItem();
        QList<QList<QStandardItem*>> rows;
        for (int i = 0; i < count; ++i)
            rows.append(origin->takeRow(row));
        const int at = from == to && destination > row ? destination - count : destination;
        for (int i = 0; i < count; ++i)
            target->insertRow(at + i, rows.at(i));
    });
    endMoveRows();
    return true;
}

bool MovingItemModel::moveColumns(
    const QModelIndex& from, int column, int count, const QModelIndex& to, int destination)
{
    if (from != to || count != 1 || !beginMoveColumns(from, column, column, to, destination))
        return false;
    moveQuietly([&] {
        QStandardItem* parent = from.isValid() ? itemFromIndex(from) : invisibleRootItem();
        const QList<QStandardItem*> items = parent->takeColumn(column);
        parent->insertColumn(destination > column ? destination - 1 : destination, items);
    });
    endMoveColumns();
    return true;
}

} // namespace TestSupport
