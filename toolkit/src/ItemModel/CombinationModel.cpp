// The life of a change, as the copy follows it.
//
// Rows inserted, rows removed and data changed are followed step by step:
// - rows removed: at the source's announcement the copy removes its copies
//   (the pending removal maps the rows that remain meanwhile);
// - rows inserted: at the source's completion the copy inserts copies of the
//   rows, with their subtrees, in one insertion: the rows go in empty and the
//   copy's first receiver of its own rowsInserted fills them before anyone
//   else hears of them;
// - data: every role the source cell holds is written to its copy; roles a
//   kivui::StandardItemModel clears are cleared.
// Every other change (rows moved, a layout change, columns, a reset), and
// any change that comes while another of its source is under way or while
// the copy is telling views of its own change, is followed by copying again
// the rows under the parents it touches (a source's top level: its whole
// block), inside one layout change of the copy. At the change's announcement
// the copy tells views of the layout change and pairs every persistent index
// below those parents with the source cell it shows; when no change is under
// way any more, the rows are copied again unseen and each index goes to the
// copy of its cell, or becomes invalid when the cell went. An index below a
// parent whose change came inside another one cannot be paired with its cell
// (the copy and the source disagree there): it becomes invalid.

#include "ItemModel/CombinationModel.h"

#include "Core/Helpers.h"
#include "ItemModel/StandardItem.h"

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace kivui {

namespace {

// Rows first..last under `parent` while a source and the copy briefly disagree.
struct PendingChange
{
    QModelIndex parent;
    int first = -1;
    int last = -1;
    bool active = false;

    void set(const QModelIndex& p, int f, int l, bool a)
    {
        parent = p;
        first = f;
        last = l;
        active = a;
    }
    void clear() { set(QModelIndex(), -1, -1, false); }
    int size() const { return last - first + 1; }
    bool under(const QModelIndex& p) const { return active && p == parent; }
    bool holds(const QModelIndex& p, int row) const { return under(p) && row >= first && row <= last; }
};

// A change a source announced and has not completed.
struct OpenChange
{
    QList<QPersistentModelIndex> parents; // an invalid one: the source's top level
    bool stepwise = false; // rows inserted or removed, followed step by step
};

// One source as the copy follows it.
struct Follow
{
    QStandardItemModel* model = nullptr;
    int id = 0; // tells it from the same model taken out and put back meanwhile
    int rows = 0; // the source's top-level rows in the copy: its block
    QVector<OpenChange> open;
    bool nested = false; // a change came inside another: its parents are copied again unpaired
    bool whole = false; // its block is copied again
    bool leaving = false; // taken out while a change was under way; its block goes later
    QList<QPersistentModelIndex> dirty; // parents whose rows are copied again
    PendingChange insertion; // source rows inserted, not all in the copy yet
    PendingChange removal; // source rows about to go; active once the copy dropped them
};

// Where a persistent index of the copy goes once rows are copied again: the
// copy of a source cell, or (a column move, which Qt 5.15 takes before it
// announces it, so no persistent index may be made then on the cells it
// moves) the row and column under a source parent.
struct Place
{
    QPersistentModelIndex cell;
    const QStandardItemModel* model = nullptr;
    QPersistentModelIndex parent;
    int row = -1;
    int column = -1;
};

// Rows the copy puts in or takes out for a source, settled by the copy's first
// receiver of its own signal.
struct Passage
{
    QStandardItem* parent = nullptr; // null when idle
    int row = -1;
    int follow = 0; // the id of the source's follow
    bool topLevel = false;
    bool pending = false; // going out: the source's pending removal becomes active
    QList<QList<QStandardItem*>> rows; // going in
};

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
        // A parent without rows may still have columns.
        items.first()->setColumnCount(first->columnCount());
    }
    return items;
}

QList<QList<QStandardItem*>> cloneRows(const QStandardItem* parent)
{
    QList<QList<QStandardItem*>> rows;
    for (int row = 0; row < parent->rowCount(); ++row)
        rows.append(cloneRow(parent, row));
    return rows;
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

// Whether `model` is `target` or copies it through its sources.
bool copiesModel(const QStandardItemModel* model, const QStandardItemModel* target)
{
    if (model == target)
        return true;
    const auto* copy = qobject_cast<const CombinationModel*>(model);
    if (!copy)
        return false;
    QVector<QStandardItemModel*> sources;
    copy->GetAllModels(sources);
    return std::any_of(sources.cbegin(), sources.cend(), [target](const auto* s) { return copiesModel(s, target); });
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
    Follow* followOf(const QObject* model);
    Follow* followById(int id);
    int beginRow(int position) const;
    void syncSources();
    bool copyParentOf(const QModelIndex& sourceParent, QModelIndex& copyParent) const;
    QStandardItem* itemOf(const QModelIndex& copyParent) const;
    void fitRootWidth();

    bool opening(int position, const QList<QPersistentModelIndex>& parents, bool stepwise, int moveFirst = -1,
        int moveLast = -1, int moveTo = -1);
    bool closing(const QObject* model);
    void markNested(int position);
    void note(Follow& follow, const QList<QPersistentModelIndex>& parents);
    void announceLayout();
    void layoutFor(const QStandardItemModel* model, const QList<QPersistentModelIndex>& parents, int moveFirst,
        int moveLast, int moveTo);
    void hold(const QList<QPersistentModelIndex>& parents, const QStandardItemModel* model, int moveFirst, int moveLast,
        int moveTo);
    void settle();
    void copyAgain();
    QModelIndex placeOf(const Place& place) const;

    void insertRows(int position, const QModelIndex& sourceParent, int sourceFirst, QStandardItem* parent, int row,
        const QList<QList<QStandardItem*>>& rows);
    void removeRows(int position, QStandardItem* parent, int row, int count, bool topLevel, bool pending);
    void landed(const QModelIndex& parent, int first);
    void left(const QModelIndex& parent, int first, int last);
    void followInsertion(int position, const QModelIndex& sourceParent, int first, int last);
    void followRemoval(int position, const QModelIndex& sourceParent, int first, int last);
    void copyData(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void takeOut(int position);

    CombinationModel* q;
    QVector<Follow> follows; // every source, in order, with those leaving
    int ownColumns = 0; // the width the client gave the copy's top level before the first source came
    PendingChange blockRemoval; // copy rows of a source being taken out
    Passage landing; // rows going in
    Passage leaving; // rows going out
    int busy = 0; // the copy is telling views of a change of its own
    bool announced = false; // views were told of a layout change of the copy
    QHash<QModelIndex, Place> held; // persistent indexes of the copy, by their place before
    quint64 changes = 0; // source changes heard so far
    int lastId = 0;
};

int CombinationModelPrivate::positionOf(const QObject* model) const
{
    for (int i = 0; i < follows.size(); ++i) {
        if (!follows[i].leaving && static_cast<const QObject*>(follows[i].model) == model)
            return i;
    }
    return -1;
}

Follow* CombinationModelPrivate::followOf(const QObject* model)
{
    const int position = positionOf(model);
    return position < 0 ? nullptr : &follows[position];
}

// A source's follow, leaving or not: rows it put in or took out count for
// its block until the block goes.
Follow* CombinationModelPrivate::followById(int id)
{
    const auto found = std::find_if(follows.begin(), follows.end(), [id](const Follow& f) { return f.id == id; });
    return found == follows.end() ? nullptr : &*found;
}

int CombinationModelPrivate::beginRow(int position) const
{
    int begin = 0;
    for (int i = 0; i < position && i < follows.size(); ++i)
        begin += follows[i].rows;
    return begin;
}

void CombinationModelPrivate::syncSources()
{
    q->m_sources.clear();
    for (const Follow& follow : qAsConst(follows)) {
        if (!follow.leaving)
            q->m_sources.append(follow.model);
    }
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

QStandardItem* CombinationModelPrivate::itemOf(const QModelIndex& copyParent) const
{
    return copyParent.isValid() ? ExistingItem(q, copyParent) : q->invisibleRootItem();
}

// The copy's top level is as wide as the widest source, or as the client
// made it before the first source came.
void CombinationModelPrivate::fitRootWidth()
{
    int width = ownColumns;
    for (const Follow& follow : qAsConst(follows)) {
        if (!follow.leaving)
            width = std::max(width, follow.model->columnCount());
    }
    QStandardItem* root = itemOf(q->m_rootIndex);
    if (root && root->columnCount() != width)
        root->setColumnCount(width);
}

// A source announced a change under `parents`. True when the copy follows it
// step by step (rows inserted or removed, nothing else under way); otherwise
// its parents are copied again later, and when the copy and the source
// still agree, the persistent indexes below them are paired with their cells.
bool CombinationModelPrivate::opening(
    int position, const QList<QPersistentModelIndex>& parents, bool stepwise, int moveFirst, int moveLast, int moveTo)
{
    ++changes;
    Follow& follow = follows[position];
    const bool nested = follow.nested || !follow.open.isEmpty() || busy > 0;
    follow.open.append({ parents, stepwise && !nested && !announced });
    if (nested) {
        markNested(position);
        return false;
    }
    if (follow.open.last().stepwise)
        return true;
    layoutFor(follow.model, parents, moveFirst, moveLast, moveTo);
    return false;
}

// Announces the copy's layout change and pairs the indexes below `parents`
// of `model`: a client's slot on the announcement may have changed the list
// of sources.
void CombinationModelPrivate::layoutFor(
    const QStandardItemModel* model, const QList<QPersistentModelIndex>& parents, int moveFirst, int moveLast, int moveTo)
{
    announceLayout();
    const int position = positionOf(model);
    if (position < 0)
        return;
    hold(parents, model, moveFirst, moveLast, moveTo);
    note(follows[position], parents);
}

// A source completed a change; true when it is one the copy follows step by
// step.
bool CombinationModelPrivate::closing(const QObject* model)
{
    ++changes;
    Follow* follow = followOf(model);
    if (!follow)
        return false;
    if (follow->open.isEmpty()) {
        // It announced the change before it joined.
        follow->nested = true;
        follow->whole = true;
        return false;
    }
    const OpenChange change = follow->open.takeLast();
    return change.stepwise && !follow->nested;
}

// The source changed inside one of its own changes, or while the copy told
// views of its own: every parent its open changes touch is copied again.
void CombinationModelPrivate::markNested(int position)
{
    Follow& follow = follows[position];
    follow.nested = true;
    for (const OpenChange& change : qAsConst(follow.open))
        note(follow, change.parents);
}

void CombinationModelPrivate::note(Follow& follow, const QList<QPersistentModelIndex>& parents)
{
    for (const QPersistentModelIndex& parent : parents) {
        if (parent.isValid())
            follow.dirty.append(parent);
        else
            follow.whole = true;
    }
}

void CombinationModelPrivate::announceLayout()
{
    if (announced)
        return;
    announced = true;
    ++busy;
    emit q->layoutAboutToBeChanged();
    --busy;
}

// Pairs every persistent index of the copy below `parents` of `model` with
// the source cell it shows; below a column move's parent, with its row and
// the column the move takes it to.
void CombinationModelPrivate::hold(const QList<QPersistentModelIndex>& parents, const QStandardItemModel* model,
    int moveFirst, int moveLast, int moveTo)
{
    QSet<const void*> items;
    bool topLevel = false;
    for (const QPersistentModelIndex& parent : parents) {
        QModelIndex copyParent;
        if (!parent.isValid())
            topLevel = true;
        else if (copyParentOf(parent, copyParent))
            items.insert(itemOf(copyParent));
    }
    const int position = positionOf(model);
    const int begin = beginRow(position);
    const int end = begin + follows[position].rows;
    const void* root = itemOf(q->m_rootIndex);
    for (const QModelIndex& index : q->persistentIndexList()) {
        if (held.contains(index))
            continue;
        bool below = false;
        bool direct = true;
        for (QModelIndex at = index; at.isValid() && at != q->m_rootIndex && !below; at = at.parent()) {
            below = items.contains(at.internalPointer())
                || (topLevel && at.internalPointer() == root && at.row() >= begin && at.row() < end);
            if (!below)
                direct = false;
        }
        if (!below)
            continue;
        Place place;
        if (moveTo >= 0 && direct) {
            // Rows stay; the columns move.
            const int column = index.column();
            const int count = moveLast - moveFirst + 1;
            place.model = model;
            place.parent = q->MapToSource(index.parent());
            place.row = index.row();
            if (column >= moveFirst && column <= moveLast)
                place.column = column + (moveTo > moveLast ? moveTo - moveLast - 1 : moveTo - moveFirst);
            else if (moveTo > moveLast && column > moveLast && column < moveTo)
                place.column = column - count;
            else if (moveTo < moveFirst && column >= moveTo && column < moveFirst)
                place.column = column + count;
            else
                place.column = column;
            if (index.parent() == q->m_rootIndex)
                place.row = index.row() - begin;
        } else {
            place.cell = q->MapToSource(index);
        }
        held.insert(index, place);
    }
}

QModelIndex CombinationModelPrivate::placeOf(const Place& place) const
{
    if (place.column < 0)
        return place.cell.isValid() ? q->MapFromSource(place.cell) : QModelIndex();
    const int position = positionOf(place.model);
    if (position < 0)
        return QModelIndex();
    if (!place.parent.isValid())
        return q->index(beginRow(position) + place.row, place.column, q->m_rootIndex);
    const QModelIndex copyParent = q->MapFromSource(place.parent);
    return copyParent.isValid() ? q->index(place.row, place.column, copyParent) : QModelIndex();
}

// Once no change is under way: the rows under every parent noted are copied
// again, inside the layout change told.
void CombinationModelPrivate::settle()
{
    if (busy > 0)
        return;
    for (const Follow& follow : qAsConst(follows)) {
        if (!follow.open.isEmpty())
            return;
    }
    const bool owed = announced || std::any_of(follows.cbegin(), follows.cend(), [](const Follow& f) {
        return f.nested || f.whole || f.leaving || !f.dirty.isEmpty();
    });
    if (owed)
        copyAgain();
}

void CombinationModelPrivate::copyAgain()
{
    announceLayout();
    // The outermost parents noted: a parent below another one is copied with it.
    struct Region
    {
        const QStandardItemModel* model;
        QPersistentModelIndex parent;
        QStandardItem* item; // whose rows are copied again
    };
    QVector<Region> regions;
    QSet<const void*> items;
    QVector<QPair<int, int>> blocks; // top-level rows copied again
    for (int position = 0; position < follows.size(); ++position) {
        Follow& follow = follows[position];
        if (follow.leaving || follow.whole) {
            blocks.append({ beginRow(position), beginRow(position) + follow.rows });
            continue;
        }
        for (const QPersistentModelIndex& parent : qAsConst(follow.dirty)) {
            bool below = !parent.isValid();
            for (QModelIndex above = parent.parent(); above.isValid() && !below; above = above.parent())
                below = follow.dirty.contains(above);
            QModelIndex copyParent;
            QStandardItem* item = below || !copyParentOf(parent, copyParent) ? nullptr : itemOf(copyParent);
            if (item && !items.contains(item)) {
                items.insert(item);
                regions.append({ follow.model, parent, item });
            }
        }
    }
    const void* root = itemOf(q->m_rootIndex);
    QModelIndexList from;
    QVector<Place> places;
    for (const QModelIndex& index : q->persistentIndexList()) {
        bool below = false;
        for (QModelIndex at = index; at.isValid() && at != q->m_rootIndex && !below; at = at.parent()) {
            below = items.contains(at.internalPointer());
            for (const auto& block : qAsConst(blocks)) {
                below = below || (at.internalPointer() == root && at.row() >= block.first && at.row() < block.second);
            }
        }
        if (!below)
            continue;
        from.append(index);
        // Below a parent whose change came inside another, the copy and the
        // source disagreed: such an index was not paired and goes.
        places.append(held.value(index));
    }

    {
        const QSignalBlocker quiet(q);
        // The indexes wait below a row outside the rows copied again.
        QStandardItem* top = q->invisibleRootItem();
        const int topWidth = top->columnCount();
        auto* parking = new StandardItem;
        top->appendRow(parking);
        QModelIndexList parked;
        for (int i = 0; i < from.size(); ++i)
            parked.append(q->createIndex(i, 0, parking));
        q->changePersistentIndexList(from, parked);

        for (const Region& region : qAsConst(regions)) {
            QStandardItem* item = region.item;
            const QStandardItem* source = region.parent.isValid() ? ExistingItem(region.model, region.parent) : nullptr;
            item->removeRows(0, item->rowCount());
            if (!source)
                continue;
            item->setColumnCount(source->columnCount());
            for (const QList<QStandardItem*>& row : cloneRows(source))
                item->appendRow(row);
        }
        QStandardItem* rootItem = itemOf(q->m_rootIndex);
        for (int position = follows.size() - 1; position >= 0; --position) {
            Follow& follow = follows[position];
            if (!follow.leaving && !follow.whole)
                continue;
            const int begin = beginRow(position);
            if (follow.rows > 0)
                rootItem->removeRows(begin, follow.rows);
            follow.rows = 0;
            if (follow.leaving) {
                follows.remove(position);
                continue;
            }
            const QList<QList<QStandardItem*>> rows = cloneRows(follow.model->invisibleRootItem());
            for (int i = 0; i < rows.size(); ++i)
                rootItem->insertRow(begin + i, rows[i]);
            follow.rows = rows.size();
        }
        for (Follow& follow : follows) {
            follow.nested = follow.whole = false;
            follow.dirty.clear();
        }
        syncSources();

        QModelIndexList to;
        for (const Place& place : qAsConst(places))
            to.append(placeOf(place));
        q->changePersistentIndexList(parked, to);
        top->removeRow(parking->row());
        if (topWidth == 0)
            top->setColumnCount(0); // the parking row gave it one
        fitRootWidth();
    }
    held.clear();
    announced = false;
    emit q->layoutChanged();
}

// Puts rows made outside the model under `parent` from `row` on with one
// insertion: the rows go in empty, and the copy's first receiver of its own
// rowsInserted fills them before anyone else hears of them. Until then the
// rows from `sourceFirst` on under `sourceParent` are the source's pending
// insertion.
void CombinationModelPrivate::insertRows(int position, const QModelIndex& sourceParent, int sourceFirst,
    QStandardItem* parent, int row, const QList<QList<QStandardItem*>>& rows)
{
    if (!parent || rows.isEmpty() || row < 0 || row > parent->rowCount()) {
        for (const QList<QStandardItem*>& items : rows)
            qDeleteAll(items);
        return;
    }
    Follow& follow = follows[position];
    int width = 0;
    for (const QList<QStandardItem*>& items : rows)
        width = std::max(width, int(items.size()));
    ++busy;
    if (parent->columnCount() < width)
        parent->setColumnCount(width);
    follow.insertion.set(sourceParent, sourceFirst, sourceFirst + int(rows.size()) - 1, true);
    landing = { parent, row, follow.id, !sourceParent.isValid(), false, rows };
    parent->insertRows(row, int(rows.size()));
    // Signals blocked: nobody heard of the rows, the copy fills them now.
    if (landing.parent)
        landed(q->indexFromItem(parent), row);
}

void CombinationModelPrivate::landed(const QModelIndex& parent, int first)
{
    if (!landing.parent || itemOf(parent) != landing.parent || first != landing.row)
        return;
    const Passage done = std::exchange(landing, Passage());
    {
        // The cells join rows that nobody outside has seen yet: no signal.
        const QSignalBlocker quiet(q);
        for (int i = 0; i < done.rows.size(); ++i) {
            for (int column = 0; column < done.rows[i].size(); ++column)
                done.parent->setChild(done.row + i, column, done.rows[i][column]);
        }
    }
    if (Follow* follow = followById(done.follow)) {
        if (done.topLevel)
            follow->rows += done.rows.size();
        follow->insertion.clear();
    }
    --busy;
}

// Takes `count` rows of the source at `position` out of the copy. With
// `pending`, the source's pending removal becomes active once they are out.
void CombinationModelPrivate::removeRows(
    int position, QStandardItem* parent, int row, int count, bool topLevel, bool pending)
{
    leaving = { parent, row, follows[position].id, topLevel, pending, {} };
    ++busy;
    parent->removeRows(row, count);
    if (leaving.parent)
        left(q->indexFromItem(parent), row, row + count - 1);
}

void CombinationModelPrivate::left(const QModelIndex& parent, int first, int last)
{
    if (blockRemoval.holds(parent, first))
        blockRemoval.clear();
    if (!leaving.parent || itemOf(parent) != leaving.parent || first != leaving.row)
        return;
    const Passage done = std::exchange(leaving, Passage());
    if (Follow* follow = followById(done.follow)) {
        if (done.topLevel)
            follow->rows -= last - first + 1;
        if (done.pending)
            follow->removal.active = true;
    }
    --busy;
}

void CombinationModelPrivate::followInsertion(int position, const QModelIndex& sourceParent, int first, int last)
{
    QStandardItemModel* source = follows[position].model;
    const QStandardItem* from = ExistingItem(source, sourceParent);
    QModelIndex copyParent;
    if (!from || last < first || !source->index(first, 0, sourceParent).isValid()
        || !copyParentOf(sourceParent, copyParent))
        return;
    QList<QList<QStandardItem*>> rows;
    for (int row = first; row <= last && row < from->rowCount(); ++row)
        rows.append(cloneRow(from, row));
    insertRows(position, sourceParent, first, itemOf(copyParent),
        first + (sourceParent.isValid() ? 0 : beginRow(position)), rows);
}

// The copy drops the rows before the source does; until the source has
// dropped them too, the pending removal keeps the index conversions right.
void CombinationModelPrivate::followRemoval(int position, const QModelIndex& sourceParent, int first, int last)
{
    QModelIndex copyParent;
    if (first < 0 || last < first || !copyParentOf(sourceParent, copyParent))
        return;
    const bool topLevel = !sourceParent.isValid();
    follows[position].removal.set(sourceParent, first, last, false);
    removeRows(
        position, itemOf(copyParent), first + (topLevel ? beginRow(position) : 0), last - first + 1, topLevel, true);
}

// Every role each source cell holds goes to its copy; a client's slot on the
// copy's dataChanged may change the sources meanwhile, and then the rest is
// copied again with what that change touched.
void CombinationModelPrivate::copyData(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const auto* source = qobject_cast<const QStandardItemModel*>(topLeft.model());
    const QPersistentModelIndex parent = topLeft.parent();
    const quint64 before = changes;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            Follow* follow = followOf(source);
            if (!follow || (topLeft.parent().isValid() && !parent.isValid()))
                return;
            if (changes != before) {
                follow->nested = true;
                note(*follow, { parent });
                return;
            }
            const QModelIndex cell = source->index(row, column, parent);
            const QModelIndex copy = q->MapFromSource(cell);
            if (copy.isValid())
                q->setItemData(copy, source->itemData(cell));
        }
    }
}

// Removes the source's block from the copy and the source from the list,
// without asking the source anything (it may be dying).
void CombinationModelPrivate::takeOut(int position)
{
    QObject::disconnect(follows[position].model, nullptr, q, nullptr);
    if (busy > 0 || announced || !follows[position].open.isEmpty()) {
        // Its block goes once no change is under way.
        follows[position].leaving = true;
        follows[position].open.clear();
        syncSources();
        return;
    }
    const int begin = beginRow(position);
    const int count = follows[position].rows;
    follows.remove(position);
    syncSources();
    if (count > 0) {
        const PendingChange outer = blockRemoval;
        blockRemoval.set(q->m_rootIndex, begin, begin + count - 1, true);
        ++busy;
        itemOf(q->m_rootIndex)->removeRows(begin, count);
        --busy;
        blockRemoval = outer;
    }
    fitRootWidth();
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
    for (const Follow& follow : qAsConst(d->follows)) {
        if (!follow.leaving)
            disconnect(follow.model, nullptr, this, nullptr);
    }
}

bool CombinationModel::AddModel(QStandardItemModel* model)
{
    return InsertModel(unsigned(m_sources.size()), model);
}

bool CombinationModel::InsertModel(unsigned int position, QStandardItemModel* model)
{
    if (!model || (m_sources.isEmpty() && hasChildren(m_rootIndex)) || m_sources.contains(model)
        || position > unsigned(m_sources.size()) || copiesModel(model, this))
        return false;
    emit SignalModelAboutToBeInserted(model);
    if (m_sources.isEmpty())
        d->ownColumns = d->itemOf(m_rootIndex)->columnCount();
    // Before the source at that place (those leaving included), or after every one.
    int at = d->follows.size();
    if (position < unsigned(m_sources.size()))
        at = d->positionOf(m_sources[int(position)]);
    Follow follow;
    follow.model = model;
    follow.id = ++d->lastId;
    d->follows.insert(at, follow);
    d->syncSources();

    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &CombinationModel::OnSourceRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnSourceRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CombinationModel::OnSourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CombinationModel::OnSourceRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &CombinationModel::OnSourceDataChanged);
    if (auto* standard = qobject_cast<StandardItemModel*>(model))
        connect(standard, &StandardItemModel::SignalRemoveKeyRole, this, &CombinationModel::OnSourceRemoveKeyRole);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CombinationModel::OnSourceAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &CombinationModel::OnSourceChanged);
    connect(
        model, &QAbstractItemModel::layoutAboutToBeChanged, this, &CombinationModel::OnSourceLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CombinationModel::OnSourceChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &CombinationModel::OnSourceRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &CombinationModel::OnSourceChanged);
    connect(
        model, &QAbstractItemModel::columnsAboutToBeInserted, this, &CombinationModel::OnSourceColumnsAboutToChange);
    connect(model, &QAbstractItemModel::columnsInserted, this, &CombinationModel::OnSourceChanged);
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &CombinationModel::OnSourceColumnsAboutToChange);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &CombinationModel::OnSourceChanged);
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &CombinationModel::OnSourceColumnsAboutToBeMoved);
    connect(model, &QAbstractItemModel::columnsMoved, this, &CombinationModel::OnSourceChanged);
    connect(model, &QObject::destroyed, this, &CombinationModel::OnDestroyed);

    Follow& added = d->follows[at];
    if (d->busy > 0 || d->announced) {
        added.whole = true; // copied with the rows the change under way copies again
    } else if (model->rowCount() > 0) {
        // Connected first, the copy hears what a client's slot on its own
        // rowsInserted writes to the source while the block goes in.
        d->insertRows(
            at, QModelIndex(), 0, d->itemOf(m_rootIndex), d->beginRow(at), cloneRows(model->invisibleRootItem()));
    }
    const int settled = d->positionOf(model);
    if (settled >= 0)
        d->fitRootWidth();
    emit SignalModelInserted(model);
    d->settle();
    return true;
}

bool CombinationModel::RemoveModel(QStandardItemModel* model)
{
    const int position = d->positionOf(model);
    if (position < 0)
        return false;
    d->takeOut(position);
    d->settle();
    return true;
}

void CombinationModel::RemoveAllModels()
{
    while (!m_sources.isEmpty())
        RemoveModel(m_sources.first());
}

int CombinationModel::GetModelBeginRow(const QAbstractItemModel* model) const
{
    const int position = d->positionOf(model);
    return d->beginRow(position < 0 ? d->follows.size() : position);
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
    for (const Follow& follow : qAsConst(d->follows)) {
        row -= follow.rows;
        if (row < 0)
            return follow.leaving ? nullptr : follow.model;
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
            if (d->blockRemoval.holds(level.parent(), level.row()))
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
    const Follow& follow = d->follows[d->positionOf(source)];
    for (int row : qAsConst(rows)) {
        if (follow.removal.under(parent) && row >= follow.removal.first)
            row += follow.removal.size();
        else if (follow.insertion.under(parent) && row >= follow.insertion.first)
            row += follow.insertion.size();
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
    const Follow& follow = d->follows[position];
    QVector<int> rows;
    for (QModelIndex level = sourceIndex; level.isValid(); level = level.parent()) {
        const QModelIndex parent = level.parent();
        if (parent.isValid() && parent.column() != 0)
            return QModelIndex(); // only children under column 0 are copied
        int row = level.row();
        if (follow.insertion.holds(parent, row))
            return QModelIndex(); // not copied yet
        if (follow.removal.under(parent) && row >= follow.removal.first) {
            if (row <= follow.removal.last)
                return QModelIndex(); // already dropped from the copy
            row -= follow.removal.size();
        } else if (follow.insertion.under(parent) && row > follow.insertion.last) {
            row -= follow.insertion.size();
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

void CombinationModel::OnSourceRowsAboutToBeInserted(const QModelIndex& miParent)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->opening(position, { miParent }, true);
    d->settle();
}

void CombinationModel::OnSourceRowsInserted(const QModelIndex& miParent, int iFirst, int iLast)
{
    if (d->closing(sender()))
        d->followInsertion(d->positionOf(sender()), miParent, iFirst, iLast);
    d->settle();
}

void CombinationModel::OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast)
{
    const int position = d->positionOf(sender());
    if (position >= 0 && d->opening(position, { miParent }, true))
        d->followRemoval(position, miParent, iFirst, iLast);
    d->settle();
}

void CombinationModel::OnSourceRowsRemoved(const QModelIndex&)
{
    if (Follow* follow = d->followOf(sender()))
        follow->removal.clear();
    d->closing(sender());
    d->settle();
}

void CombinationModel::OnSourceDataChanged(const QModelIndex& miTopLeft, const QModelIndex& miBottomRight)
{
    Follow* follow = d->followOf(sender());
    if (!follow || !miTopLeft.isValid() || miBottomRight.parent() != miTopLeft.parent())
        return;
    ++d->changes;
    if (d->busy > 0 || d->announced || follow->nested || !follow->open.isEmpty()) {
        // The copy and the source may not agree on the cell's place: its
        // rows are copied again with the change under way.
        if (!follow->nested && d->busy == 0 && follow->open.isEmpty()) {
            d->layoutFor(follow->model, { miTopLeft.parent() }, -1, -1, -1);
        } else {
            d->markNested(d->positionOf(sender()));
            d->note(*follow, { miTopLeft.parent() });
        }
    } else {
        d->copyData(miTopLeft, miBottomRight);
    }
    d->settle();
}

void CombinationModel::OnSourceRemoveKeyRole(const QModelIndex& miSource, int iRole)
{
    Follow* follow = d->followOf(sender());
    if (!follow)
        return;
    if (d->busy > 0 || d->announced || follow->nested || !follow->open.isEmpty()) {
        d->markNested(d->positionOf(sender()));
        d->note(*follow, { miSource.parent() });
    } else if (const QModelIndex copy = MapFromSource(miSource); copy.isValid()) {
        setData(copy, QVariant(), iRole);
    }
    d->settle();
}

void CombinationModel::OnSourceRowsAboutToBeMoved(
    const QModelIndex& miSourceParent, int, int, const QModelIndex& miDestinationParent, int)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->opening(position, { miSourceParent, miDestinationParent }, false);
    d->settle();
}

void CombinationModel::OnSourceAboutToBeReset()
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->opening(position, { QPersistentModelIndex() }, false);
    d->settle();
}

void CombinationModel::OnSourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->opening(
            position, parents.isEmpty() ? QList<QPersistentModelIndex> { QPersistentModelIndex() } : parents, false);
    d->settle();
}

void CombinationModel::OnSourceColumnsAboutToChange(const QModelIndex& miParent)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->opening(position, { miParent }, false);
    d->settle();
}

void CombinationModel::OnSourceColumnsAboutToBeMoved(const QModelIndex& miSourceParent, int iFirst, int iLast,
    const QModelIndex& miDestinationParent, int iDestinationColumn)
{
    const int position = d->positionOf(sender());
    if (position >= 0 && miSourceParent == miDestinationParent)
        d->opening(position, { miSourceParent }, false, iFirst, iLast, iDestinationColumn);
    else if (position >= 0)
        d->opening(position, { miSourceParent, miDestinationParent }, false);
    d->settle();
}

// A change copied again: once no change is under way.
void CombinationModel::OnSourceChanged()
{
    d->closing(sender());
    d->settle();
}

void CombinationModel::OnDestroyed(QObject* pObject)
{
    const int position = d->positionOf(pObject);
    if (position >= 0)
        d->takeOut(position);
    d->settle();
}

// These run before any other receiver: they see whole rows and the new
// block sizes.
void CombinationModel::OnRowsInsertedThis(const QModelIndex& miCur, int iFirst, int)
{
    d->landed(miCur, iFirst);
}

void CombinationModel::OnRowsRemovedThis(const QModelIndex& miCur, int iFirst, int iLast)
{
    d->left(miCur, iFirst, iLast);
}

} // namespace kivui
