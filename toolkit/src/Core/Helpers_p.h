#ifndef KIVUI_HELPERS_P_H
#define KIVUI_HELPERS_P_H

#include <QModelIndex>

class QStandardItem;
class QStandardItemModel;

namespace kivui {

// For the library's own models: the item at `index`, the root item for an
// invalid index; null where `model` holds none, or for an index of another
// model (QStandardItemModel::itemFromIndex would create one).
QStandardItem* ExistingItem(const QStandardItemModel* model, const QModelIndex& index);

} // namespace kivui

#endif // KIVUI_HELPERS_P_H
