#ifndef KIVUI_TREEVIEWITEM_H
#define KIVUI_TREEVIEWITEM_H

#include "Core/LumoraGlobal.h"

#include <QList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>

namespace kivui {

// One (role, value) pair of a cell.
struct TreeViewItemData
{
    int role;
    QVariant value;
};

// One node of a TreeViewModel: its children (owned) and, per column, a list of
// (role, value) pairs, so any role can be stored in any cell. Items of one
// tree may have different column counts. Qt::EditRole is stored and read as
// Qt::DisplayRole. A cell's flags live in role 31 (57 when absent).
class LUMORA_EXPORT TreeViewItem
{
public:
    // The most children an item holds, and the most columns it has: far more
    // than a view shows, far fewer than the lists can index. Whatever would
    // pass it is refused, as a bad position is.
    static constexpr int MaxCount = 1 << 24;

    // Does not enter itself into the parent's children.
    explicit TreeViewItem(TreeViewItem* parent = nullptr);
    // Deletes the whole subtree.
    virtual ~TreeViewItem();

    TreeViewItem(const TreeViewItem&) = delete;
    TreeViewItem& operator=(const TreeViewItem&) = delete;

    TreeViewItem* Child(int row) const; // null outside the children
    int ChildCount() const;
    int ColumnCount() const;
    // Position among the parent's children; 0 without parent, -1 when the
    // parent does not list it.
    int ChildNumber() const;
    TreeViewItem* parent() const;
    void SetParent(TreeViewItem* parent); // the pointer only

    QVariant data(int column, int role) const;
    // Grows this item's columns to reach `column`; false for a negative column
    // or one at MaxCount or past it.
    bool SetData(int column, int role, const QVariant& value);

    // Inserts empty columns here and in every descendant that has `position`
    // columns or more; false for fewer than one column or a bad position.
    bool InsertColumns(int position, int columns);
    // Removes the columns here and in every descendant, as far as each has them.
    bool RemoveColumns(int position, int columns);

    // Inserts `count` empty items; `columns` is not used (items get columns
    // when data is set). False for a bad position or fewer than one item.
    bool InsertChildren(int position, int count, int columns);
    // Whether the items may become children of this item, which will own
    // them: none is null or comes twice, none is held already (a child in a
    // tree, or a model's root), none is this item or one of its ancestors.
    // Says why in the warning channel when not.
    bool MayAdopt(const QList<TreeViewItem*>& items) const;
    bool MayAdopt(TreeViewItem* item) const;
    // Takes ownership of `item` (refused as MayAdopt refuses); its parent
    // pointer is left as it is.
    bool InsertChild(int position, TreeViewItem* item);
    // Takes ownership of the items (refused, all of them, as MayAdopt
    // refuses) and makes this their parent.
    bool InsertChilds(int position, const QList<TreeViewItem*>& items);
    // Deletes `count` children from `position`; false outside the children.
    bool RemoveChildren(int position, int count);

    Qt::ItemFlags GetFlags(int column) const;
    void SetFlags(int column, Qt::ItemFlags flags);
    void ChangeFlags(int column, bool set, Qt::ItemFlags flags);
    void SetEnabled(int column, bool enable);

private:
    friend class TreeViewModel; // holds its root

    using UnheldItems = QVarLengthArray<const TreeViewItem*, 4>;

    bool isChildPosition(int position) const { return position >= 0 && position <= m_children.size(); }
    // Whether `count` more children stay within MaxCount.
    bool hasRoomForChildren(int count) const { return count >= 0 && count <= MaxCount - m_children.size(); }
    // Whether position..position+count-1 are children, one at least.
    bool isChildRange(int position, int count) const
    {
        return position >= 0 && count >= 1 && count <= m_children.size() - position;
    }
    // This item and those above it that no tree holds; false (said in the
    // warning channel) where the parent pointers loop.
    bool unheldAbove(UnheldItems& unheld) const;
    // Whether `item` may be adopted below those; says why in the warning
    // channel when not.
    static bool mayTake(const TreeViewItem* item, const UnheldItems& unheld);

    QList<TreeViewItem*> m_children;
    QVector<QVector<TreeViewItemData>> m_cells;
    TreeViewItem* m_parent;
    // Owned by a parent's children or a model: never to be owned twice.
    bool m_held = false;
    // Where ChildNumber last found this item among its parent's children.
    mutable int m_lastRow = 0;
};

} // namespace kivui

#endif // KIVUI_TREEVIEWITEM_H
