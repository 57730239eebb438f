#ifndef KIVUI_STANDARDITEMMODEL_H
#define KIVUI_STANDARDITEMMODEL_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/ModelKeyMapping.h"

#include <QStandardItemModel>

namespace kivui {

// A QStandardItemModel whose items are kivui::StandardItem. Data requests go
// through the key mapping; the foreground of a row whose text holds one of
// the highlight words (header section 0, role 183) is the highlight colour;
// every role the model is asked to clear is announced (an item clearing its
// own roles is not: the model does not see that; nor is Qt's own
// clearItemData, see below). Views, proxies and kivui::CombinationModel learn
// of every clear from dataChanged alone.
class LUMORA_EXPORT StandardItemModel : public QStandardItemModel, public ModelKeyMapping
{
    Q_OBJECT
public:
    explicit StandardItemModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // An invalid value clears the role and emits SignalRemoveKeyRole afterwards,
    // whether or not the role was set.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Every role the cell held is announced as cleared. Qt 5 declares
    // QStandardItemModel::clearItemData without virtual (Qt 6 makes it one),
    // so this one hides it: called through a QStandardItemModel pointer or
    // reference, Qt's own runs, which tells of the cell by a dataChanged that
    // names no role and emits no SignalRemoveKeyRole.
    bool clearItemData(const QModelIndex& index);
    // Roles the cell held and no longer holds afterwards are announced as cleared.
    bool setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles) override;

Q_SIGNALS:
    void SignalRemoveKeyRole(QModelIndex miIndex, int iRole);

public Q_SLOTS:
    // Removes every top-level row.
    void OnRemoveAllRows();

private:
    void announceCleared(const QPersistentModelIndex& cell, const QList<int>& held);
};

} // namespace kivui

#endif // KIVUI_STANDARDITEMMODEL_H
