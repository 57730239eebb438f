/*
 * Presents a tree of TreeViewItem through QAbstractItemModel, with a hidden root item whose cells
 * are the horizontal header and whose column count is the model's. Each index carries its item as
 * the internal pointer, and GetItem maps it back. Every change checks positions, room and adoption
 * by the items' own rules before the begin/end announcement, so views hear only of changes that
 * are made.
 */
#include "ItemModel/TreeViewModel.h"

#include "Core/LumoraLogging_p.h"
#include "ItemModel/TreeViewItem.h"

namespace kivui {

namespace {

const Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

TreeViewModel::TreeViewModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_rootItem(new TreeViewItem(nullptr))
{
    // The root counts as held, so it can never be adopted as another item's child.
    m_rootItem->m_held = true;
}

TreeViewModel::~TreeViewModel()
{
    delete m_rootItem;
}

TreeViewItem* TreeViewModel::GetItem(const QModelIndex& index) const
{
    if (isForeign(index))
        return nullptr;
    if (index.isValid()) {
        if (auto* item = static_cast<TreeViewItem*>(index.internalPointer()))
            return item;
    }
    return m_rootItem;
}

// Another model's index names none of this tree's items; taken for the root,
// it would let a change of the top rows be announced under a parent views do
// not connect with this model, and held indexes would not follow.
bool TreeViewModel::isForeign(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() == this)
        return false;
    qCWarning(lcModels) << "TreeViewModel: refused an index of another model";
    return true;
}

// The item rows hang under: children live under column 0 only, so any other
// column has none.
TreeViewItem* TreeViewModel::rowParentItem(const QModelIndex& parent) const
{
    TreeViewItem* item = GetItem(parent);
    // GetItem's null for a foreign index passes through, so callers treat such a parent as having
    // no rows.
    return parent.column() > 0 ? nullptr : item;
}

QModelIndex TreeViewModel::index(int row, int column, const QModelIndex& parent) const
{
    // Columns are checked against the root's count; rows are checked by Child, which yields null
    // outside the children.
    if (column < 0 || column >= columnCount())
        return QModelIndex();
    const TreeViewItem* parentItem = rowParentItem(parent);
    TreeViewItem* child = parentItem ? parentItem->Child(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeViewModel::parent(const QModelIndex& index) const
{
    const TreeViewItem* item = index.isValid() ? GetItem(index) : nullptr;
    if (!item)
        return QModelIndex();
    TreeViewItem* parentItem = item->parent();
    // Top-level items answer the invalid index as their parent, since the root is not shown.
    if (!parentItem || parentItem == m_rootItem)
        return QModelIndex();
    // Parent indexes use column 0 because children hang under that column only; ChildNumber
    // supplies the row.
    return createIndex(parentItem->ChildNumber(), 0, parentItem);
}

int TreeViewModel::rowCount(const QModelIndex& parent) const
{
    const TreeViewItem* parentItem = rowParentItem(parent);
    return parentItem ? parentItem->ChildCount() : 0;
}

int TreeViewModel::columnCount(const QModelIndex&) const
{
    // The parent is ignored: every item shows the root's column count, and data returns nothing
    // for columns an item has not filled.
    return m_rootItem->ColumnCount();
}

QVariant TreeViewModel::data(const QModelIndex& index, int role) const
{
    const TreeViewItem* item = index.isValid() ? GetItem(index) : nullptr;
    return item ? item->data(index.column(), role) : QVariant();
}

bool TreeViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TreeViewItem* item = index.isValid() ? GetItem(index) : nullptr;
    if (!item || !item->SetData(index.column(), role, value))
        return false;
    // Announced without roles, so views refresh every role of the cell.
    emit dataChanged(index, index);
    return true;
}

QVariant TreeViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Alignment is answered before the orientation test, so vertical sections get it too.
    if (role == Qt::TextAlignmentRole)
        return int(HeaderAlignment);
    if (orientation == Qt::Horizontal)
        return m_rootItem->data(section, role);
    return QVariant();
}

bool TreeViewModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Vertical header data is never answered; storing it in the root's
    // cells would overwrite the horizontal header.
    if (orientation != Qt::Horizontal || section < 0 || section >= TreeViewItem::MaxCount)
        return false;
    const int columns = columnCount();
    if (section >= columns) {
        // Example: with 2 columns, section 4 announces columns 2 to 4 and SetData grows the root's
        // cells to 5; other items grow only when data is set in them.
        beginInsertColumns(QModelIndex(), columns, section);
        m_rootItem->SetData(section, role, value);
        endInsertColumns();
    } else if (!m_rootItem->SetData(section, role, value)) {
        return false;
    }
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool TreeViewModel::insertColumns(int position, int columns, const QModelIndex& parent)
{
    // Written as MaxCount minus the current count so the addition cannot overflow; parent is only
    // tested for being foreign, since columns belong to the whole tree.
    if (isForeign(parent) || columns < 1 || columns > TreeViewItem::MaxCount - columnCount() || position < 0
        || position > columnCount())
        return false;
    beginInsertColumns(QModelIndex(), position, position + columns - 1);
    const bool inserted = m_rootItem->InsertColumns(position, columns);
    endInsertColumns();
    return inserted;
}

bool TreeViewModel::removeColumns(int position, int columns, const QModelIndex& parent)
{
    if (isForeign(parent) || columns < 1 || position < 0 || columns > columnCount() - position)
        return false;
    beginRemoveColumns(QModelIndex(), position, position + columns - 1);
    const bool removed = m_rootItem->RemoveColumns(position, columns);
    endRemoveColumns();
    // With no columns left, index() returns invalid for every row, so the remaining rows could not
    // be reached; they are removed under a second, separate announcement.
    if (m_rootItem->ColumnCount() == 0 && rowCount() > 0)
        removeRows(0, rowCount(), QModelIndex());
    return removed;
}

bool TreeViewModel::insertRows(int position, int rows, const QModelIndex& parent)
{
    TreeViewItem* parentItem = rowParentItem(parent);
    // These repeat InsertChildren's checks, so beginInsertRows is reached only when the insert
    // will succeed.
    if (!parentItem || rows < 1 || !parentItem->isChildPosition(position) || !parentItem->hasRoomForChildren(rows))
        return false;
    beginInsertRows(parent, position, position + rows - 1);
    const bool inserted = parentItem->InsertChildren(position, rows, m_rootItem->ColumnCount());
    endInsertRows();
    return inserted;
}

bool TreeViewModel::removeRows(int position, int rows, const QModelIndex& parent)
{
    TreeViewItem* parentItem = rowParentItem(parent);
    if (!parentItem || !parentItem->isChildRange(position, rows))
        return false;
    beginRemoveRows(parent, position, position + rows - 1);
    const bool removed = parentItem->RemoveChildren(position, rows);
    endRemoveRows();
    return removed;
}

Qt::ItemFlags TreeViewModel::flags(const QModelIndex& index) const
{
    // Qt's contract for the invalid index (the root) allows dropping only.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const TreeViewItem* item = GetItem(index);
    return item ? item->GetFlags(index.column()) : Qt::NoItemFlags;
}

bool TreeViewModel::insertRow(TreeViewItem* item, int position, const QModelIndex& parent)
{
    TreeViewItem* parentItem = rowParentItem(parent);
    // Every refusal comes before the announcement: views must never hear of
    // rows that are not made.
    if (!parentItem || !parentItem->isChildPosition(position) || !parentItem->hasRoomForChildren(1)
        || !parentItem->MayAdopt(item))
        return false;
    beginInsertRows(parent, position, position);
    // InsertChild leaves the parent pointer alone, so it is set first; InsertChild repeats the
    // same checks, which still pass since nothing changed in between.
    item->SetParent(parentItem);
    parentItem->InsertChild(position, item);
    endInsertRows();
    return true;
}

bool TreeViewModel::insertRows(int position, const QList<TreeViewItem*>& items, const QModelIndex& parent)
{
    TreeViewItem* parentItem = rowParentItem(parent);
    if (!parentItem || !parentItem->isChildPosition(position) || !parentItem->hasRoomForChildren(items.size())
        || !parentItem->MayAdopt(items))
        return false;
    // An empty list is accepted but not announced, since beginInsertRows would be given an end
    // before its start.
    if (items.isEmpty())
        return true;
    beginInsertRows(parent, position, position + items.size() - 1);
    parentItem->InsertChilds(position, items);
    endInsertRows();
    return true;
}

void TreeViewModel::Clear()
{
    // With no top-level rows, removeRows refuses a count of 0 and nothing is announced; the reset
    // follows either way. Columns and header data stay.
    removeRows(0, m_rootItem->ChildCount(), QModelIndex());
    beginResetModel();
    endResetModel();
}

} // namespace kivui
