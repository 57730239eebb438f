/*
 * Keeps a tree node's children and, per column, a list of (role, value) pairs, and checks every
 * change before making it. Row and column edits test positions and the MaxCount limit, and column
 * edits recurse through the subtree. Adopting existing items goes through MayAdopt: unheldAbove
 * lists this item and the unheld items above it, mayTake refuses a null, a held item or one of
 * those, and m_held, set once an item is stored as a child, keeps one item from being owned twice.
 */
#include "ItemModel/TreeViewItem.h"

#include "Core/LumoraLogging_p.h"
#include "ItemModel/ItemDataRole.h"

#include <algorithm>

namespace kivui {

namespace {

// Selectable, drop-enabled, user-checkable and enabled.
const Qt::ItemFlags DefaultFlags(
    Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);

int storedRole(int role)
{
    // Edits arrive as Qt::EditRole while views read Qt::DisplayRole; folding them into one stored
    // role makes an edited value show up as the displayed text.
    return role == Qt::EditRole ? Qt::DisplayRole : role;
}

} // namespace

TreeViewItem::TreeViewItem(TreeViewItem* parent)
    : m_parent(parent)
{
}

TreeViewItem::~TreeViewItem()
{
    qDeleteAll(m_children);
}

TreeViewItem* TreeViewItem::Child(int row) const
{
    return m_children.value(row, nullptr);
}

int TreeViewItem::ChildCount() const
{
    return m_children.size();
}

int TreeViewItem::ColumnCount() const
{
    return m_cells.size();
}

int TreeViewItem::ChildNumber() const
{
    if (!m_parent)
        return 0;
    // Searched outwards from where the item was last found: unchanged or
    // shifted by a few rows, it is found at once, so asking every item of
    // a wide tree costs no more than the items.
    const QList<TreeViewItem*>& siblings = m_parent->m_children;
    const int last = siblings.size() - 1;
    // The start is clamped into the list. With no siblings, last is -1 and qMax keeps the bound at
    // 0, so the loop does not run and -1 is returned. Example: m_lastRow 3, six siblings, item now
    // at row 1: rows 3, 2, 4 and then 1 are checked, and m_lastRow becomes 1.
    int forward = qBound(0, m_lastRow, qMax(last, 0));
    int backward = forward - 1;
    while (forward <= last || backward >= 0) {
        if (forward <= last && siblings.at(forward) == this)
            return m_lastRow = forward;
        if (backward >= 0 && siblings.at(backward) == this)
            return m_lastRow = backward;
        ++forward;
        --backward;
    }
    return -1;
}

TreeViewItem* TreeViewItem::parent() const
{
    return m_parent;
}

void TreeViewItem::SetParent(TreeViewItem* parent)
{
    m_parent = parent;
}

QVariant TreeViewItem::data(int column, int role) const
{
    if (column < 0 || column >= m_cells.size())
        return QVariant();
    role = storedRole(role);
    for (const TreeViewItemData& entry : m_cells[column]) {
        if (entry.role == role)
            return entry.value;
    }
    return QVariant();
}

bool TreeViewItem::SetData(int column, int role, const QVariant& value)
{
    if (column < 0 || column >= MaxCount)
        return false;
    // Growing by resize leaves the skipped columns empty: an item with 2 columns given data in
    // column 4 gets 5 columns, with columns 2 and 3 holding nothing.
    if (column >= m_cells.size())
        m_cells.resize(column + 1);
    role = storedRole(role);
    for (TreeViewItemData& entry : m_cells[column]) {
        if (entry.role == role) {
            if (entry.value != value)
                entry.value = value;
            return true;
        }
    }
    m_cells[column].append({ role, value });
    return true;
}

bool TreeViewItem::InsertColumns(int position, int columns)
{
    // The bound is written as MaxCount minus the size so that no sum can overflow int.
    if (columns < 1 || columns > MaxCount - m_cells.size() || position < 0 || position > m_cells.size())
        return false;
    m_cells.insert(position, columns, QVector<TreeViewItemData>());
    for (TreeViewItem* child : qAsConst(m_children))
        child->InsertColumns(position, columns);
    return true;
}

bool TreeViewItem::RemoveColumns(int position, int columns)
{
    // The count is clipped to the columns this item has, and the recursion below runs even when
    // this item has none in range, so deeper items that have them still lose them.
    if (position >= 0 && position < m_cells.size() && columns > 0)
        m_cells.remove(position, qMin(columns, m_cells.size() - position));
    for (TreeViewItem* child : qAsConst(m_children))
        child->RemoveColumns(position, columns);
    return true;
}

bool TreeViewItem::InsertChildren(int position, int count, int columns)
{
    Q_UNUSED(columns)
    if (!isChildPosition(position) || count < 1 || !hasRoomForChildren(count))
        return false;
    for (int i = 0; i < count; ++i) {
        auto* child = new TreeViewItem(this);
        child->m_held = true;
        m_children.insert(position, child);
    }
    return true;
}

bool TreeViewItem::unheldAbove(UnheldItems& unheld) const
{
    // A slower walk up catches the walk where a client's parent pointers
    // make a loop.
    const TreeViewItem* slower = this;
    int steps = 0;
    // `item` moves up one step per turn and `slower` one step every second turn, so inside a loop
    // of parents they meet. Example: a and b each the other's parent: item visits a, b, a, b while
    // slower is a, a, b, b, and they meet on the fourth step.
    for (const TreeViewItem* item = this; item; item = item->m_parent) {
        if (steps > 0 && item == slower) {
            qCWarning(lcModels) << "TreeViewItem: refused to adopt under a loop of parents";
            return false;
        }
        if (!item->m_held)
            unheld.append(item);
        if (++steps % 2 == 0)
            slower = slower->m_parent;
    }
    return true;
}

bool TreeViewItem::mayTake(const TreeViewItem* item, const UnheldItems& unheld)
{
    // Null is tested first so the later tests may dereference; an item in the unheld chain would
    // make the tree a loop of its own ancestors.
    const char* fault = !item ? "a null item"
        : item->m_held        ? "an item a tree holds already (or listed twice)"
        : std::find(unheld.cbegin(), unheld.cend(), item) != unheld.cend() ? "the parent itself or one of its ancestors"
                                                                           : nullptr;
    if (fault)
        qCWarning(lcModels) << "TreeViewItem: refused to adopt" << fault;
    return !fault;
}

bool TreeViewItem::MayAdopt(TreeViewItem* item) const
{
    UnheldItems unheld;
    return unheldAbove(unheld) && mayTake(item, unheld);
}

bool TreeViewItem::MayAdopt(const QList<TreeViewItem*>& items) const
{
    // Of this item and those above it, only the ones no tree holds could
    // come back from a client: held items are refused as they come. Each
    // item taken is marked held meanwhile, so that it cannot come twice.
    UnheldItems unheld;
    if (!unheldAbove(unheld))
        return false;
    int taken = 0;
    // Marking each accepted item held makes a later duplicate in the list fail the held test; the
    // loop stops at the first refusal.
    while (taken < items.size() && mayTake(items.at(taken), unheld))
        items.at(taken++)->m_held = true;
    // The marks serve only the check and are cleared whatever the result, so a refused list leaves
    // every item as it was. An empty list passes, as taken and size are both 0.
    for (int i = 0; i < taken; ++i)
        items.at(i)->m_held = false;
    return taken == items.size();
}

bool TreeViewItem::InsertChild(int position, TreeViewItem* item)
{
    if (!isChildPosition(position) || !hasRoomForChildren(1) || !MayAdopt(item))
        return false;
    // The parent pointer is not touched here; TreeViewModel::insertRow sets it before calling.
    item->m_held = true;
    m_children.insert(position, item);
    return true;
}

bool TreeViewItem::InsertChilds(int position, const QList<TreeViewItem*>& items)
{
    if (!isChildPosition(position) || !hasRoomForChildren(items.size()) || !MayAdopt(items))
        return false;
    for (TreeViewItem* item : items) {
        item->SetParent(this);
        item->m_held = true;
        m_children.insert(position++, item);
    }
    return true;
}

bool TreeViewItem::RemoveChildren(int position, int count)
{
    if (!isChildRange(position, count))
        return false;
    for (int i = 0; i < count; ++i)
        delete m_children.takeAt(position);
    return true;
}

Qt::ItemFlags TreeViewItem::GetFlags(int column) const
{
    const QVariant flags = data(column, Role::ItemFlags);
    return flags.isValid() ? Qt::ItemFlags(flags.toInt()) : DefaultFlags;
}

void TreeViewItem::SetFlags(int column, Qt::ItemFlags flags)
{
    SetData(column, Role::ItemFlags, int(flags));
}

void TreeViewItem::ChangeFlags(int column, bool set, Qt::ItemFlags flags)
{
    // Reads the effective flags, so the first change to a cell stores the defaults with the change
    // applied: disabling a fresh cell stores selectable, drop-enabled and user-checkable.
    const Qt::ItemFlags current = GetFlags(column);
    SetFlags(column, set ? (current | flags) : (current & ~flags));
}

void TreeViewItem::SetEnabled(int column, bool enable)
{
    ChangeFlags(column, enable, Qt::ItemIsEnabled);
}

} // namespace kivui
