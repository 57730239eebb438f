/*
 * A test item model over a tree of Nodes. Each node owns its child rows through unique_ptrs, keeps
 * its own column count, and records its row in its parent and that parent as up. An index carries
 * the node that owns its row, and every structural change ends with renumber, so that stored rows
 * match positions again. New cells take serial texts n0, n1 and so on from nextText, which lets
 * tests tell cells apart. sortRows reorders one node's rows and remaps the persistent indexes by
 * hand.
 */
#include "TestSupport/ClientTree.h"

#include <algorithm>

namespace TestSupport {

ClientTree::ClientTree(int columns, QObject* parent)
    : QAbstractItemModel(parent)
{
    // Only the root's column count is set here; it bounds the top-level columns that index and
    // data accept.
    m_root.columns = columns;
}

ClientTree::~ClientTree() = default;

QModelIndex ClientTree::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeAt(parent);
    if (!node || row < 0 || column < 0 || row >= int(node->rows.size()) || column >= node->columns)
        return QModelIndex();
    // The internal pointer is the node that owns the row, not the row's own node, so owner() of
    // any index gives its parent node.
    return createIndex(row, column, const_cast<Node*>(node));
}

QModelIndex ClientTree::parent(const QModelIndex& child) const
{
    const Node* node = child.isValid() ? owner(child) : &m_root;
    if (node == &m_root)
        return QModelIndex();
    // The parent sits at the parent node's own row in column 0 and points at the grandparent,
    // which holds that row.
    return createIndex(node->row, 0, node->up);
}

int ClientTree::rowCount(const QModelIndex& parent) const
{
    const Node* node = nodeAt(parent);
    return node ? int(node->rows.size()) : 0;
}

int ClientTree::columnCount(const QModelIndex& parent) const
{
    const Node* node = nodeAt(parent);
    return node ? node->columns : 0;
}

QVariant ClientTree::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Each row carries one text per column of its owner, as insertRows and insertColumns keep it.
    return owner(index)->rows[index.row()]->texts.at(index.column());
}

bool ClientTree::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    owner(index)->rows[index.row()]->texts[index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

bool ClientTree::insertRows(int row, int count, const QModelIndex& parent)
{
    Node* node = nodeAt(parent);
    if (!node || row < 0 || row > int(node->rows.size()) || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<Node>();
        child->up = node;
        for (int column = 0; column < node->columns; ++column)
            child->texts << nextText();
        node->rows.insert(node->rows.begin() + row + i, std::move(child));
    }
    // The rows from the insertion point on have shifted: inserting 2 at row 1 of 3 turns the old
    // rows 1 and 2 into 3 and 4.
    renumber(node, row);
    endInsertRows();
    return true;
}

bool ClientTree::removeRows(int row, int count, const QModelIndex& parent)
{
    Node* node = nodeAt(parent);
    if (!node || row < 0 || count < 1 || row + count > int(node->rows.size()))
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // Erasing the owning pointers deletes the removed rows together with all their descendants.
    node->rows.erase(node->rows.begin() + row, node->rows.begin() + row + count);
    renumber(node, row);
    endRemoveRows();
    return true;
}

bool ClientTree::insertColumns(int column, int count, const QModelIndex& parent)
{
    Node* node = nodeAt(parent);
    if (!node || column < 0 || column > node->columns || count < 1)
        return false;
    beginInsertColumns(parent, column, column + count - 1);
    // Only this node's rows gain the new cells; their descendants keep their columns.
    for (const auto& row : node->rows) {
        for (int i = 0; i < count; ++i)
            row->texts.insert(column + i, nextText());
    }
    node->columns += count;
    endInsertColumns();
    return true;
}

bool ClientTree::removeColumns(int column, int count, const QModelIndex& parent)
{
    Node* node = nodeAt(parent);
    if (!node || column < 0 || count < 1 || column + count > node->columns)
        return false;
    beginRemoveColumns(parent, column, column + count - 1);
    for (const auto& row : node->rows)
        row->texts.erase(row->texts.begin() + column, row->texts.begin() + column + count);
    node->columns -= count;
    endRemoveColumns();
    return true;
}

bool ClientTree::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    Node* from = nodeAt(sourceParent);
    Node* to = nodeAt(destinationParent);
    // beginMoveRows refuses the moves Qt forbids, such as a destination inside the moved range,
    // before any row is touched.
    if (!from || !to || from->columns != to->columns || count < 1 || sourceRow < 0
        || sourceRow + count > int(from->rows.size()) || destinationChild > int(to->rows.size())
        || !beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    std::vector<std::unique_ptr<Node>> moved;
    for (int i = 0; i < count; ++i)
        moved.push_back(std::move(from->rows[sourceRow + i]));
    from->rows.erase(from->rows.begin() + sourceRow, from->rows.begin() + sourceRow + count);
    // destinationChild counts rows as they were before the move. Moving rows 1-2 of five to 4 in
    // one parent leaves three rows, and they are inserted at 4-2=2.
    const int at = from == to && destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i) {
        moved[i]->up = to;
        to->rows.insert(to->rows.begin() + at + i, std::move(moved[i]));
    }
    // Both lists are renumbered from the first row whose place changed.
    renumber(from, std::min(sourceRow, from == to ? at : sourceRow));
    renumber(to, from == to ? std::min(sourceRow, at) : at);
    endMoveRows();
    return true;
}

bool ClientTree::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    Node* node = nodeAt(sourceParent);
    if (!node || sourceParent != destinationParent || count < 1 || sourceColumn < 0
        || sourceColumn + count > node->columns || destinationChild > node->columns
        || !beginMoveColumns(sourceParent, sourceColumn, sourceColumn + count - 1, destinationParent, destinationChild))
        return false;
    // This is the same shift as in moveRows: moving column 0 of A B C D to 3 gives 2, so the row
    // becomes B C A D.
    const int at = destinationChild > sourceColumn ? destinationChild - count : destinationChild;
    for (const auto& row : node->rows) {
        const QStringList moved = row->texts.mid(sourceColumn, count);
        row->texts.erase(row->texts.begin() + sourceColumn, row->texts.begin() + sourceColumn + count);
        for (int i = 0; i < count; ++i)
            row->texts.insert(at + i, moved[i]);
    }
    endMoveColumns();
    return true;
}

void ClientTree::sortRows(const QModelIndex& parent, bool hinted)
{
    Node* node = nodeAt(parent);
    if (!node)
        return;
    const QList<QPersistentModelIndex> parents
        = hinted ? QList<QPersistentModelIndex> { parent } : QList<QPersistentModelIndex>();
    emit layoutAboutToBeChanged(parents);
    std::stable_sort(node->rows.begin(), node->rows.end(),
        [](const std::unique_ptr<Node>& left, const std::unique_ptr<Node>& right) {
            // Rows are sorted descending by first text, compared by code units, so n9 comes before
            // n10; stable_sort keeps ties in order.
            return left->texts.value(0) > right->texts.value(0);
        });
    std::vector<int> placeOf(node->rows.size());
    // The rows still hold their old numbers here, so placeOf maps each old row to its new one;
    // renumbering waits until this mapping is built.
    for (int row = 0; row < int(node->rows.size()); ++row)
        placeOf[node->rows[row]->row] = row;
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& index : persistentIndexList()) {
        if (owner(index) == node) {
            from << index;
            to << createIndex(placeOf[index.row()], index.column(), node);
        }
    }
    renumber(node, 0);
    changePersistentIndexList(from, to);
    emit layoutChanged(parents);
}

void ClientTree::reset(int rows)
{
    beginResetModel();
    m_root.rows.clear();
    endResetModel();
    // The refill sends its own insert signals after the reset and draws new serial texts.
    if (rows > 0)
        insertRows(0, rows);
}

ClientTree::Node* ClientTree::owner(const QModelIndex& index)
{
    return static_cast<Node*>(index.internalPointer());
}

ClientTree::Node* ClientTree::nodeAt(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return const_cast<Node*>(&m_root);
    // Only column 0 has children: any other column yields null, so counts come back 0 and inserts
    // and removals fail.
    return parent.column() == 0 ? owner(parent)->rows[parent.row()].get() : nullptr;
}

void ClientTree::renumber(Node* node, int from)
{
    for (int row = std::max(from, 0); row < int(node->rows.size()); ++row)
        node->rows[row]->row = row;
}

QString ClientTree::nextText()
{
    // The counter climbs by one on every call and is never reset.
    return QStringLiteral("n%1").arg(m_serial++);
}

} // namespace TestSupport
