#ifndef KIVUI_TREEVIEWMODEL_H
#define KIVUI_TREEVIEWMODEL_H

#include "Core/LumoraGlobal.h"

#include <QAbstractItemModel>
#include <QList>

namespace kivui {

class TreeViewItem;

// An editable tree of TreeViewItem whose cells keep any role. The hidden root
// item's cells are the horizontal header data and its column count is the
// model's, for every parent. Children hang under column 0 only.
class LUMORA_EXPORT TreeViewModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TreeViewModel(QObject* parent = nullptr);
    ~TreeViewModel() override;

    // The index's item, the root item for an invalid index, null (said in the
    // warning channel) for an index of another model. Every operation refuses
    // another model's index as it refuses a bad position, before anything is
    // announced; a read answers as for a cell that does not exist.
    TreeViewItem* GetItem(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Role 7 (alignment) answers left and vertically centred for every section.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Horizontal only; a section past the last column adds the columns up to
    // it, announced. Sections from TreeViewItem::MaxCount on are refused.
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    // Columns belong to the whole tree: they are inserted and removed in
    // every item and announced at the top level, whatever index of this
    // model `parent` is.
    bool insertColumns(int position, int columns, const QModelIndex& parent = QModelIndex()) override;
    // Removing the last column also removes every row.
    bool removeColumns(int position, int columns, const QModelIndex& parent = QModelIndex()) override;
    bool insertRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override;
    // The cell's role 31 (57 when absent); the invalid index only accepts drops.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Take ownership of the items when they are inserted. A refused position,
    // or an item the parent may not adopt (TreeViewItem::MayAdopt: a null, a
    // duplicate, one a tree holds), refuses all of them before anything is
    // announced, and they stay the caller's.
    bool insertRow(TreeViewItem* item, int position, const QModelIndex& parent = QModelIndex());
    bool insertRows(int position, const QList<TreeViewItem*>& items, const QModelIndex& parent = QModelIndex());
    // Removes every row, then resets the model.
    void Clear();

private:
    bool isForeign(const QModelIndex& index) const;
    TreeViewItem* rowParentItem(const QModelIndex& parent) const;

    TreeViewItem* m_rootItem;
};

} // namespace kivui

#endif // KIVUI_TREEVIEWMODEL_H
