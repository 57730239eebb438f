#include "ItemModel/StandardItemModel.h"

#include "ItemModel/KeywordHighlight_p.h"
#include "ItemModel/StandardItem.h"

#include <QPointer>

namespace kivui {

StandardItemModel::StandardItemModel(QObject* parent)
    : QStandardItemModel(parent)
{
    setItemPrototype(new StandardItem); // the model owns it
}

QVariant StandardItemModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ForegroundRole) {
        const QVariant highlight = KeywordHighlight(this, index);
        if (highlight.isValid())
            return highlight;
    }
    QModelIndex target = index;
    int targetRole = role;
    RedirectKey(target, targetRole);
    return QStandardItemModel::data(target, targetRole);
}

// A cleared role is told where the cell is once dataChanged was heard, and
// not at all once a client's slot on it removed the cell.
bool StandardItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (value.isValid())
        return QStandardItemModel::setData(index, value, role);
    const QPersistentModelIndex cell(index);
    const bool result = QStandardItemModel::setData(index, value, role);
    if (cell.isValid())
        emit SignalRemoveKeyRole(cell, role);
    return result;
}

// A client's slot on dataChanged may delete the model, as Qt's allows.
bool StandardItemModel::clearItemData(const QModelIndex& index)
{
    const QList<int> held = itemData(index).keys();
    const QPersistentModelIndex cell(index);
    const QPointer<StandardItemModel> alive(this);
    if (!QStandardItemModel::clearItemData(index))
        return false;
    if (alive)
        announceCleared(cell, held);
    return true;
}

bool StandardItemModel::setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles)
{
    const QList<int> held = itemData(index).keys();
    const QPersistentModelIndex cell(index);
    const QPointer<StandardItemModel> alive(this);
    if (!QStandardItemModel::setItemData(index, roles))
        return false;
    if (alive)
        announceCleared(cell, held);
    return true;
}

// The roles of `held` the cell no longer holds.
void StandardItemModel::announceCleared(const QPersistentModelIndex& cell, const QList<int>& held)
{
    const QMap<int, QVariant> now = itemData(cell);
    for (const int role : held) {
        if (cell.isValid() && !now.contains(role))
            emit SignalRemoveKeyRole(cell, role);
    }
}

void StandardItemModel::OnRemoveAllRows()
{
    removeRows(0, rowCount(QModelIndex()), QModelIndex());
}

} // namespace kivui
