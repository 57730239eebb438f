#include "ItemModel/StandardItemModel.h"

#include "ItemModel/KeywordHighlight.h"
#include "ItemModel/StandardItem.h"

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

bool StandardItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const bool result = QStandardItemModel::setData(index, value, role);
    if (!value.isValid())
        emit SignalRemoveKeyRole(index, role);
    return result;
}

bool StandardItemModel::clearItemData(const QModelIndex& index)
{
    const QList<int> roles = itemData(index).keys();
    if (!QStandardItemModel::clearItemData(index))
        return false;
    for (const int role : roles)
        emit SignalRemoveKeyRole(index, role);
    return true;
}

void StandardItemModel::OnRemoveAllRows()
{
    removeRows(0, rowCount(QModelIndex()), QModelIndex());
}

} // namespace kivui
