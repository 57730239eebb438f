#include "ItemModel/CombinationModel.h"

#include "Core/Helpers.h"
#include "ItemModel/StandardItem.h"

#include <algorithm>

namespace kivui {

namespace {

// Rows first..last under `parent` while a source and the copy briefly disagree.
struct PendingChange
{
    QModelIndex parent;
    int first = -1;
    int last = -1;
    bool active = false;
    int block = -1; // the source whose top-level block the change resizes, else -1

    void set(const QModelIndex& p, int f, int l, bool a, int b = -1)
    {
        parent = p;
        first = f;
        last = l;
        active = a;
        block = b;
    }
    void clear() { set(QModelIndex(), -1, -1, false); }
    int size() const { return last - first + 1; }
    bool holds(const QModelIndex& p, int row) const { return p == parent && row >= first && row <= last; }
};

// A copy of row `row` of `parent`, with its whole subtree, not yet in a model.
QList<QStandardItem*> cloneRow(const QStandardItem* parent, int row)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < parent->columnCount(); ++column) {
        const QStandardItem* item = parent->child(row, column);
        items.append(item ? item->clone() : new StandardItem);
    }
    const QStandardItem* first = parent->child(row, 0);
    if (first && !items.isEmpty()) {
        for (int childRow = 0; childRow < first->rowCount(); ++childRow)
            items.first()->appendRow(cloneRow(first, childRow));
    }
    return items;
}

// The rows of `index` and of its ancestors below `top` (exclusive), outermost
// first; false when `index` does not lie under `top`.
bool rowsBelow(QModelIndex index, const QModelIndex& top, QVector<int>& rows)
{
    while (index.isValid() && index != top) {
        rows.prepend(index.row());
        index = index.parent();
    }
    return index == top;
}

} // namespace

class CombinationModelPrivate
{
public:
    explicit CombinationModelPrivate(CombinationModel* owner)
        : q(owner)
    {
    }

    int positionOf(const QObject* model) const;
    int beginRow(int position) const;
    bool copyParentOf(const QModelIndex& sourceParent, QModelIndex& copyParent) const;
    void takeOut(int position);
    void copyBlock(int position);
    void copyBlockAgain(int position);
    void copyChildrenAgain(int position, const QModelIndex& sourceParent);

    // Where moved rows stand in the copy, taken before the source moves them.
    struct MoveEnd
    {
        QPersistentModelIndex parent;
        bool copied = false; // false: the copy does not hold rows under it
        bool topLevel = false;
    };
    MoveEnd moveEnd(int position, const QModelIndex& sourceParent) const;
    QStandardItem* copyItem(const MoveEnd& end) const;

    CombinationModel* q;
    MoveEnd moveFrom;
    MoveEnd moveTo;
    QVector<int> blockRows; // per source: its top-level rows now in the copy
    PendingChange insertion; // source rows inserted, not all copied yet
    PendingChange removal; // source rows about to go; active once the copy dropped them
    PendingChange blockRemoval; // copy rows of a source being taken out
};

int CombinationModelPrivate::positionOf(const QObject* model) const
{
    for (int i = 0; i < q->m_sources.size(); ++i) {
        if (static_cast<const QObject*>(q->m_sources[i]) == model)
            return i;
    }
    return -1;
}

int CombinationModelPrivate::beginRow(int position) const
{
    int begin = 0;
    for (int i = 0; i < position && i < blockRows.size(); ++i)
        begin += blockRows[i];
    return begin;
}

// The copy's parent of the rows under `sourceParent`: the root index for a
// source's top level. False when those rows are not in the copy (children
// of a cell other than column 0, or of a parent the copy does not hold).
bool CombinationModelPrivate::copyParentOf(const QModelIndex& sourceParent, QModelIndex& copyParent) const
{
    if (!sourceParent.isValid()) {
        copyParent = q->m_rootIndex;
        return true;
    }
    if (sourceParent.column() != 0)
        return false;
    copyParent = q->MapFromSource(sourceParent);
    return copyParent.isValid();
}

// Removes the source's block from the copy and the source from the list,
// without asking the source anything (it may be dying).
void CombinationModelPrivate::takeOut(int position)
{
    QObject::disconnect(q->m_sources[position], nullptr, q, nullptr);
    const int begin = beginRow(position);
    const int count = blockRows[position];
    q->m_sources.remove(position);
    blockRows.remove(position);
    if (count <= 0)
        return;
    blockRemoval.set(q->m_rootIndex, begin, begin + count - 1, true);
    q->removeRows(begin, count, q->m_rootIndex);
    blockRemoval.clear();
}

// Copies the source's whole tree to its block (which must be empty).
void CombinationModelPrivate::copyBlock(int position)
{
    QStandardItemModel* source = q->m_sources[position];
    blockRows[position] = 0;
    CopyModelData(source, QModelIndex(), q, q->m_rootIndex, unsigned(beginRow(position)));
    blockRows[position] = source->rowCount(QModelIndex());
}

// Replaces the source's block with a fresh copy of its whole tree.
void CombinationModelPrivate::copyBlockAgain(int position)
{
    const int begin = beginRow(position);
    const int count = blockRows[position];
    if (count > 0) {
        blockRemoval.set(q->m_rootIndex, begin, begin + count - 1, true);
        q->removeRows(begin, count, q->m_rootIndex);
        blockRemoval.clear();
    }
    copyBlock(position);
}

// Replaces the copy of the rows under `sourceParent` (and everything below
// them) with a fresh one; the rest of the copy stays. The top level of a
// source is its whole block.
void CombinationModelPrivate::copyChildrenAgain(int position, const QModelIndex& sourceParent)
{
    if (!sourceParent.isValid()) {
        copyBlockAgain(position);
        return;
    }
    QStandardItemModel* source = q->m_sources[position];
    QModelIndex copyParent;
    if (!copyParentOf(sourceParent, copyParent))
        return;
    const QStandardItem* from = ExistingItem(source, sourceParent);
    QStandardItem* to = q->itemFromIndex(copyParent);
    if (!from || !to)
        return;
    to->removeRows(0, to->rowCount());
    to->setColumnCount(from->columnCount());
    CopyModelData(source, sourceParent, q, copyParent, 0);
}

CombinationModelPrivate::MoveEnd CombinationModelPrivate::moveEnd(int position, const QModelIndex& sourceParent) const
{
    MoveEnd end;
    QModelIndex copyParent;
    end.copied = position >= 0 && copyParentOf(sourceParent, copyParent);
    end.parent = copyParent;
    end.topLevel = end.copied && !sourceParent.isValid();
    return end;
}

QStandardItem* CombinationModelPrivate::copyItem(const MoveEnd& end) const
{
    if (!end.copied)
        return nullptr;
    if (!end.parent.isValid())
        return end.topLevel && !q->m_rootIndex.isValid() ? q->invisibleRootItem() : nullptr;
    return q->itemFromIndex(end.parent);
}

// CombinationModel

CombinationModel::CombinationModel(QObject* parent)
    : StandardItemModel(parent)
    , d(new CombinationModelPrivate(this))
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnRowsInsertedThis);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CombinationModel::OnRowsRemovedThis);
}

CombinationModel::~CombinationModel()
{
    for (QStandardItemModel* source : qAsConst(m_sources))
        disconnect(source, nullptr, this, nullptr);
}

bool CombinationModel::AddModel(QStandardItemModel* model)
{
    return InsertModel(unsigned(m_sources.size()), model);
}

bool CombinationModel::InsertModel(unsigned int position, QStandardItemModel* model)
{
    if (!model || model == this || (m_sources.isEmpty() && hasChildren(m_rootIndex)) || m_sources.contains(model)
        || position > unsigned(m_sources.size()))
        return false;
    emit SignalModelAboutToBeInserted(model);
    m_sources.insert(int(position), model);
    d->blockRows.insert(int(position), 0);
    d->copyBlock(int(position));

    connect(model, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnSourceRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CombinationModel::OnSourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CombinationModel::OnSourceRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &CombinationModel::OnSourceDataChanged);
    if (auto* standard = qobject_cast<StandardItemModel*>(model))
        connect(standard, &StandardItemModel::SignalRemoveKeyRole, this, &CombinationModel::OnSourceRemoveKeyRole);
    // Changes that reorder or reshape a source are followed by copying again
    // what lies under the parents they name.
    connect(model, &QAbstractItemModel::modelReset, this, &CombinationModel::OnSourceRebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CombinationModel::OnSourceLayoutChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &CombinationModel::OnSourceRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &CombinationModel::OnSourceRowsMoved);
    connect(model, &QAbstractItemModel::columnsInserted, this, &CombinationModel::OnSourceColumnsChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &CombinationModel::OnSourceColumnsChanged);
    connect(model, &QAbstractItemModel::columnsMoved, this, &CombinationModel::OnSourceColumnsMoved);
    connect(model, &QObject::destroyed, this, &CombinationModel::OnDestroyed);
    emit SignalModelInserted(model);
    return true;
}

bool CombinationModel::RemoveModel(QStandardItemModel* model)
{
    const int position = d->positionOf(model);
    if (position < 0)
        return false;
    d->takeOut(position);
    return true;
}

void CombinationModel::RemoveAllModels()
{
    while (!m_sources.isEmpty())
        d->takeOut(0);
}

int CombinationModel::GetModelBeginRow(const QAbstractItemModel* model) const
{
    const int position = d->positionOf(model);
    return d->beginRow(position < 0 ? m_sources.size() : position);
}

void CombinationModel::SetRootIndex(const QModelIndex& index)
{
    m_rootIndex = index;
}

QModelIndex CombinationModel::RootIndex() const
{
    return m_rootIndex;
}

bool CombinationModel::SetSourceData(const QModelIndex& index, const QVariant& value, int role)
{
    QStandardItemModel* source = GetSourceModel(index);
    if (!source)
        return StandardItemModel::setData(index, value, role);
    if (auto* chained = qobject_cast<CombinationModel*>(source))
        return chained->SetSourceData(MapToSource(index), value, role);
    return source->setData(MapToSource(index), value, role);
}

QStandardItemModel* CombinationModel::GetSourceModel(const QModelIndex& index) const
{
    QVector<int> rows;
    if (!index.isValid() || index.model() != this || !rowsBelow(index, m_rootIndex, rows) || rows.isEmpty())
        return nullptr;
    int row = rows.first();
    for (int i = 0; i < m_sources.size(); ++i) {
        row -= d->blockRows[i];
        if (row < 0)
            return m_sources[i];
    }
    return nullptr;
}

QStandardItemModel* CombinationModel::GetModel(const QModelIndex& index) const
{
    return GetSourceModel(index);
}

QStandardItemModel* CombinationModel::GetModel(int position) const
{
    return m_sources.value(position, nullptr);
}

void CombinationModel::GetAllModels(QVector<QStandardItemModel*>& models) const
{
    models = m_sources;
}

bool CombinationModel::IsExitSourceModel(const QAbstractItemModel* model) const
{
    return d->positionOf(model) >= 0;
}

QModelIndex CombinationModel::MapToSource(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    // Rows of a source being taken out have no source any more.
    for (QModelIndex level = index; level.isValid(); level = level.parent()) {
        if (level.parent() == d->blockRemoval.parent) {
            if (d->blockRemoval.active && d->blockRemoval.holds(level.parent(), level.row()))
                return QModelIndex();
            break;
        }
    }
    QVector<int> rows;
    if (!rowsBelow(index, m_rootIndex, rows) || rows.isEmpty())
        return QModelIndex();
    QStandardItemModel* source = GetSourceModel(index);
    if (!source)
        return QModelIndex();
    rows.first() -= GetModelBeginRow(source);

    // Descend in the source, stepping over rows it holds but the copy does not.
    QModelIndex parent;
    QModelIndex reached;
    for (int row : qAsConst(rows)) {
        const PendingChange& removal = d->removal;
        const PendingChange& insertion = d->insertion;
        if (removal.active && removal.parent == parent && row >= removal.first)
            row += removal.size();
        else if (insertion.active && insertion.parent == parent && row >= insertion.first)
            row += insertion.size();
        reached = source->index(row, 0, parent);
        parent = reached;
    }
    return reached.isValid() ? source->index(reached.row(), index.column(), reached.parent()) : QModelIndex();
}

QModelIndex CombinationModel::MapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    const int position = d->positionOf(sourceIndex.model());
    if (position < 0)
        return QModelIndex();
    QVector<int> rows;
    for (QModelIndex level = sourceIndex; level.isValid(); level = level.parent()) {
        const QModelIndex parent = level.parent();
        if (parent.isValid() && parent.column() != 0)
            return QModelIndex(); // only children under column 0 are copied
        int row = level.row();
        if (d->insertion.active && d->insertion.holds(parent, row))
            return QModelIndex(); // not copied yet
        if (d->removal.active && parent == d->removal.parent && row >= d->removal.first) {
            if (row <= d->removal.last)
                return QModelIndex(); // already dropped from the copy
            row -= d->removal.size();
        } else if (d->insertion.active && parent == d->insertion.parent && row > d->insertion.last) {
            row -= d->insertion.size();
        }
        rows.prepend(row);
    }
    rows.first() += d->beginRow(position);
    QModelIndex copy = m_rootIndex;
    for (int row : qAsConst(rows)) {
        copy = index(row, 0, copy);
        if (!copy.isValid())
            return QModelIndex();
    }
    return copy.column() == sourceIndex.column() ? copy : index(copy.row(), sourceIndex.column(), copy.parent());
}

void CombinationModel::sort(int, Qt::SortOrder) { }

void CombinationModel::OnSourceRowsInserted(const QModelIndex& miParent, int iFirst, int iLast)
{
    auto* source = qobject_cast<QStandardItemModel*>(sender());
    const int position = d->positionOf(source);
    if (position < 0 || !source->index(iFirst, 0, miParent).isValid() || iLast < iFirst)
        return;
    const QStandardItem* sourceParent = ExistingItem(source, miParent);
    QModelIndex copyParent;
    if (!sourceParent || !d->copyParentOf(miParent, copyParent))
        return;
    const bool topLevel = copyParent == m_rootIndex;
    const int offset = topLevel ? d->beginRow(position) : 0;
    d->insertion.set(miParent, iFirst, iLast, true, topLevel ? position : -1);
    QStandardItem* copyItem = copyParent.isValid() ? itemFromIndex(copyParent) : invisibleRootItem();
    for (int row = iFirst; row <= iLast; ++row) {
        const QList<QStandardItem*> items = cloneRow(sourceParent, row);
        if (items.isEmpty())
            copyItem->insertRows(row + offset, 1);
        else
            copyItem->insertRow(row + offset, items);
    }
    d->insertion.clear();
}

void CombinationModel::OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast)
{
    const int position = d->positionOf(sender());
    QModelIndex copyParent;
    if (position < 0 || iFirst < 0 || iLast < iFirst || !d->copyParentOf(miParent, copyParent))
        return;
    const bool topLevel = copyParent == m_rootIndex;
    const int offset = topLevel ? d->beginRow(position) : 0;
    const int count = iLast - iFirst + 1;
    d->removal.set(miParent, iFirst, iLast, false, topLevel ? position : -1);
    // The copy drops the rows first; until the source has dropped them too the
    // pending removal keeps the index conversions right.
    removeRows(iFirst + offset, count, copyParent);
}

void CombinationModel::OnSourceRowsRemoved()
{
    d->removal.clear();
}

void CombinationModel::OnSourceDataChanged(const QModelIndex& miTopLeft, const QModelIndex& miBottomRight)
{
    const QAbstractItemModel* source = miTopLeft.model();
    if (!source || miBottomRight.parent() != miTopLeft.parent())
        return;
    for (int row = miTopLeft.row(); row <= miBottomRight.row(); ++row) {
        for (int column = miTopLeft.column(); column <= miBottomRight.column(); ++column) {
            const QModelIndex sourceIndex = source->index(row, column, miTopLeft.parent());
            const QModelIndex copy = MapFromSource(sourceIndex);
            if (!copy.isValid())
                continue;
            const QMap<int, QVariant> roles = source->itemData(sourceIndex);
            for (auto it = roles.constBegin(); it != roles.constEnd(); ++it)
                setData(copy, it.value(), it.key());
        }
    }
}

void CombinationModel::OnSourceRemoveKeyRole(const QModelIndex& miSource, int iRole)
{
    const QModelIndex copy = MapFromSource(miSource);
    if (copy.isValid())
        setData(copy, QVariant(), iRole);
}

void CombinationModel::OnSourceRowsAboutToBeMoved(
    const QModelIndex& miSourceParent, int, int, const QModelIndex& miDestinationParent, int)
{
    // The parents are found while the source still agrees with the copy;
    // held as the copy's own persistent indexes, they follow the move.
    const int position = d->positionOf(sender());
    d->moveFrom = d->moveEnd(position, miSourceParent);
    d->moveTo = d->moveEnd(position, miDestinationParent);
}

// Moved rows leave the copy and come back where the source put them, with
// their subtrees: the move costs the rows it moves, not a copy of the source.
void CombinationModel::OnSourceRowsMoved(const QModelIndex& miSourceParent, int iFirst, int iLast,
    const QModelIndex& miDestinationParent, int iDestinationRow)
{
    const int position = d->positionOf(sender());
    const CombinationModelPrivate::MoveEnd from = d->moveFrom;
    const CombinationModelPrivate::MoveEnd to = d->moveTo;
    d->moveFrom = d->moveTo = {};
    if (position < 0 || iFirst < 0 || iLast < iFirst)
        return;
    const int count = iLast - iFirst + 1;
    const bool sameParent = miSourceParent == miDestinationParent;
    // Where the first moved row stands in the source now.
    const int landed = sameParent && iDestinationRow > iLast ? iDestinationRow - count : iDestinationRow;

    QList<QList<QStandardItem*>> rows;
    QStandardItem* const origin = d->copyItem(from);
    if (origin) {
        const int offset = from.topLevel ? d->beginRow(position) : 0;
        for (int i = 0; i < count; ++i)
            rows.append(origin->takeRow(iFirst + offset));
        if (from.topLevel)
            d->blockRows[position] -= count;
    }
    QStandardItem* target = d->copyItem(to);
    if (!target) {
        for (const QList<QStandardItem*>& row : qAsConst(rows))
            qDeleteAll(row);
        return;
    }
    if (!origin) {
        // From under a parent the copy does not hold: the rows are copied.
        const QStandardItem* sourceParent
            = ExistingItem(qobject_cast<QStandardItemModel*>(sender()), miDestinationParent);
        for (int i = 0; sourceParent && i < count; ++i)
            rows.append(cloneRow(sourceParent, landed + i));
    }
    const int offset = to.topLevel ? d->beginRow(position) : 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).isEmpty())
            target->insertRows(landed + offset + i, 1);
        else
            target->insertRow(landed + offset + i, rows.at(i));
    }
    if (to.topLevel)
        d->blockRows[position] += rows.size();
}

// A source reset: its block is copied again.
void CombinationModel::OnSourceRebuild()
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->copyBlockAgain(position);
}

// A source laid out anew the rows under some parents (all of them when it
// names none): those are copied again.
void CombinationModel::OnSourceLayoutChanged(const QList<QPersistentModelIndex>& parents)
{
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    const auto named = [&](const QModelIndex& index) {
        return std::any_of(
            parents.cbegin(), parents.cend(), [&](const QPersistentModelIndex& p) { return p == index; });
    };
    if (parents.isEmpty() || named(QModelIndex())) {
        d->copyBlockAgain(position);
        return;
    }
    for (const QPersistentModelIndex& parent : parents) {
        // A parent below another one named is copied with it.
        bool below = false;
        for (QModelIndex above = parent.parent(); above.isValid() && !below; above = above.parent())
            below = named(above);
        if (!below)
            d->copyChildrenAgain(position, parent);
    }
}

void CombinationModel::OnSourceColumnsChanged(const QModelIndex& miParent)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->copyChildrenAgain(position, miParent);
}

void CombinationModel::OnSourceColumnsMoved(
    const QModelIndex& miSourceParent, int, int, const QModelIndex& miDestinationParent)
{
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    if (!miSourceParent.isValid() || !miDestinationParent.isValid()) {
        d->copyBlockAgain(position);
        return;
    }
    d->copyChildrenAgain(position, miSourceParent);
    if (miDestinationParent != miSourceParent)
        d->copyChildrenAgain(position, miDestinationParent);
}

void CombinationModel::OnDestroyed(QObject* pObject)
{
    const int position = d->positionOf(pObject);
    if (position >= 0)
        d->takeOut(position);
}

void CombinationModel::OnRowsInsertedThis(const QModelIndex&, int, int)
{
    // Each copied row narrows the pending insertion to the rows still to
    // come. This runs before any other receiver, so they see the new block size.
    if (!d->insertion.active)
        return;
    if (d->insertion.block >= 0)
        ++d->blockRows[d->insertion.block];
    if (++d->insertion.first > d->insertion.last)
        d->insertion.clear();
}

void CombinationModel::OnRowsRemovedThis(const QModelIndex&, int iFirst, int iLast)
{
    if (d->removal.first >= 0 && !d->removal.active) {
        d->removal.active = true;
        if (d->removal.block >= 0)
            d->blockRows[d->removal.block] -= iLast - iFirst + 1;
    }
    d->blockRemoval.clear();
}

} // namespace kivui
