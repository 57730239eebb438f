#include "ItemModel/CombinationModel.h"

#include "Core/Helpers.h"
#include "ItemModel/StandardItem.h"

#include <QSignalBlocker>

#include <algorithm>
#include <functional>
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

// Rows the copy is putting in or taking out for a source. The copy's first
// receiver of its own rowsInserted or rowsRemoved settles the source's block
// size and pending change, so that every other receiver finds them right.
struct Passage
{
    QStandardItem* parent = nullptr; // of the copy; null when idle
    int row = -1;
    const QObject* source = nullptr;
    bool topLevel = false; // the rows belong to the source's block
    bool pending = false; // going out, they make the source's pending removal active
    QList<QList<QStandardItem*>> cells; // past the first column, of rows going in
    QList<QList<QList<QStandardItem*>>> children; // of the first cells of rows going in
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

// Where moved rows stand in the copy, taken before the source moves them.
struct MoveEnd
{
    QPersistentModelIndex parent;
    bool copied = false; // false: the copy does not hold rows under it
    bool topLevel = false;
};

// A change a source announced and the copy has not finished following.
struct OpenChange
{
    QList<QPersistentModelIndex> parents; // of the source, below its top level
    bool whole = false; // it reaches the source's top level
    MoveEnd from;
    MoveEnd to;
    bool announced = false; // the copy announced a layout change of its own
    QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> held; // a held copy index and its source cell
};

// What the copy keeps of one source besides its place in the list.
struct Follow
{
    int rows = 0; // the source's top-level rows now in the copy
    PendingChange insertion; // source rows inserted, not all copied yet
    PendingChange removal; // source rows about to go; active once the copy dropped them
    QVector<OpenChange> open; // a stack: a client may change the source inside its signals
    bool nested = false; // a change came while another was open
    bool dirtyWhole = false;
    QList<QPersistentModelIndex> dirty; // parents to copy again once the outermost change ends
};

} // namespace

class CombinationModelPrivate
{
public:
    explicit CombinationModelPrivate(CombinationModel* owner)
        : q(owner)
    {
    }

    // Held while the copy changes itself for a source or a client: a source
    // change arriving meanwhile (from a client's slot on the copy's own
    // signals) counts as nested, and is copied again once the copy is done.
    class Busy
    {
    public:
        explicit Busy(CombinationModelPrivate* d)
            : d(d)
        {
            ++d->busy;
        }
        ~Busy()
        {
            if (--d->busy == 0)
                d->copyNestedAgain();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        CombinationModelPrivate* d;
    };

    int positionOf(const QObject* model) const;
    bool findAgain(const QObject* source, int& position) const;
    Follow* followOf(const QObject* model);
    int beginRow(int position) const;
    bool copyParentOf(const QModelIndex& sourceParent, QModelIndex& copyParent) const;
    QStandardItem* itemOf(const QModelIndex& copyParent) const;
    void takeOut(int position);
    void copyBlock(int position);
    void copyBlockAgain(int position);
    void copyChildrenAgain(int position, const QModelIndex& sourceParent);
    void announceLayout(int position);
    void relayBlock(int position, const OpenChange& change);
    void insertRows(int position, const QModelIndex& sourceParent, int sourceFirst, QStandardItem* parent, int row,
        const QList<QList<QStandardItem*>>& rows);
    void removeRows(int position, QStandardItem* parent, int row, int count, bool topLevel, bool pending);
    QList<QStandardItem*> takeRow(int position, QStandardItem* parent, int row, bool topLevel);
    void landed(const QModelIndex& parent, int first, int last);
    void left(const QModelIndex& parent, int first, int last);
    void fitRootWidth();
    void settle(int position, const QModelIndex& sourceParent);

    void open(int position, const QList<QPersistentModelIndex>& parents);
    bool following(int position) const { return !follows[position].nested; }
    void finish(QObject* source, const std::function<void(int, const OpenChange&)>& follow);
    bool deferred(const QModelIndex& sourceIndex);
    void copyNestedAgain();
    void copyDirtyAgain(int position);

    void followInsertion(int position, const QModelIndex& sourceParent, int first, int last);
    void followMove(int position, const OpenChange& change, const QModelIndex& sourceParent, int first, int last,
        const QModelIndex& destinationParent, int destinationRow);

    MoveEnd moveEnd(int position, const QModelIndex& sourceParent) const;
    QStandardItem* copyItem(const MoveEnd& end) const;

    CombinationModel* q;
    QVector<Follow> follows; // per source, in the source list's order
    int ownColumns = 0; // the width the client gave the copy's top level before the first source came
    PendingChange blockRemoval; // copy rows of a source being taken out or copied again
    Passage landing; // rows going in
    Passage leaving; // rows going out
    int busy = 0;
    bool settling = false;
};

int CombinationModelPrivate::positionOf(const QObject* model) const
{
    for (int i = 0; i < q->m_sources.size(); ++i) {
        if (static_cast<const QObject*>(q->m_sources[i]) == model)
            return i;
    }
    return -1;
}

// After a call that may emit the copy's signals: a client's slot may have
// taken sources out or put some in front. False when `source` is gone.
bool CombinationModelPrivate::findAgain(const QObject* source, int& position) const
{
    position = positionOf(source);
    return position >= 0;
}

Follow* CombinationModelPrivate::followOf(const QObject* model)
{
    const int position = positionOf(model);
    return position < 0 ? nullptr : &follows[position];
}

int CombinationModelPrivate::beginRow(int position) const
{
    int begin = 0;
    for (int i = 0; i < position && i < follows.size(); ++i)
        begin += follows[i].rows;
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

QStandardItem* CombinationModelPrivate::itemOf(const QModelIndex& copyParent) const
{
    return copyParent.isValid() ? q->itemFromIndex(copyParent) : q->invisibleRootItem();
}

// Removes the source's block from the copy and the source from the list,
// without asking the source anything (it may be dying). Its pending changes
// go with it.
void CombinationModelPrivate::takeOut(int position)
{
    const Busy guard(this);
    const QObject* source = q->m_sources[position];
    QObject::disconnect(source, nullptr, q, nullptr);
    // A layout change the copy announced for the source ends before its rows
    // go, once, even when a client's slot takes the source out meanwhile.
    int announced = 0;
    for (OpenChange& change : follows[position].open)
        announced += std::exchange(change.announced, false) ? 1 : 0;
    for (; announced > 0; --announced)
        emit q->layoutChanged();
    if (!findAgain(source, position))
        return;
    const int begin = beginRow(position);
    const int count = follows[position].rows;
    q->m_sources.remove(position);
    follows.remove(position);
    if (count > 0) {
        const PendingChange outer = blockRemoval;
        blockRemoval.set(q->m_rootIndex, begin, begin + count - 1, true);
        itemOf(q->m_rootIndex)->removeRows(begin, count);
        blockRemoval = outer;
    }
    fitRootWidth();
}

// Copies the source's whole tree to its block (which must be empty).
void CombinationModelPrivate::copyBlock(int position)
{
    QStandardItemModel* source = q->m_sources[position];
    follows[position].rows = 0;
    if (source->rowCount() > 0)
        insertRows(position, QModelIndex(), 0, itemOf(q->m_rootIndex), beginRow(position),
            cloneRows(source->invisibleRootItem()));
    fitRootWidth();
}

// Replaces the source's block with a fresh copy of its whole tree.
void CombinationModelPrivate::copyBlockAgain(int position)
{
    const QObject* source = q->m_sources[position];
    const int begin = beginRow(position);
    const int count = follows[position].rows;
    if (count > 0) {
        const PendingChange outer = blockRemoval;
        blockRemoval.set(q->m_rootIndex, begin, begin + count - 1, true);
        removeRows(position, itemOf(q->m_rootIndex), begin, count, true, false);
        blockRemoval = outer;
    }
    if (findAgain(source, position))
        copyBlock(position);
}

// A source is about to lay out its whole tree anew: the copy announces a
// layout change of its own and notes, for each index a client holds on the
// source's block, the source cell it shows. Only held cells are noted.
void CombinationModelPrivate::announceLayout(int position)
{
    const QObject* source = q->m_sources[position];
    follows[position].open.last().announced = true;
    emit q->layoutAboutToBeChanged(); // views take their persistent indexes here
    Follow* follow = followOf(source);
    if (!follow || follow->open.isEmpty())
        return;
    QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> held;
    const QModelIndexList persistent = q->persistentIndexList();
    for (const QModelIndex& index : persistent) {
        if (q->GetSourceModel(index) == source)
            held.append({ index, q->MapToSource(index) });
    }
    follow->open.last().held = held;
}

// The source laid out its whole tree anew: its block is copied again in
// place, unseen, and every held index on it moves to the cell its source cell
// went to, or becomes invalid when that cell went. Replacing the rows would
// invalidate the held indexes, so meanwhile they wait below a parking row
// outside the block. The caller ends the copy's layout change.
void CombinationModelPrivate::relayBlock(int position, const OpenChange& change)
{
    QStandardItemModel* source = q->m_sources[position];
    QStandardItem* top = q->invisibleRootItem();
    const int topWidth = top->columnCount();
    const QSignalBlocker quiet(q);
    auto* parking = new StandardItem;
    top->appendRow(parking);
    QModelIndexList from;
    QModelIndexList to;
    for (const auto& held : change.held) {
        if (!held.first.isValid())
            continue;
        from.append(held.first);
        to.append(q->createIndex(to.size(), 0, parking));
    }
    q->changePersistentIndexList(from, to);

    QStandardItem* root = itemOf(q->m_rootIndex);
    const int begin = beginRow(position);
    if (follows[position].rows > 0)
        root->removeRows(begin, follows[position].rows);
    follows[position].rows = 0;
    if (source->rowCount() > 0)
        insertRows(position, QModelIndex(), 0, root, begin, cloneRows(source->invisibleRootItem()));

    from = to;
    to.clear();
    for (const auto& held : change.held) {
        if (held.first.isValid())
            to.append(q->MapFromSource(held.second));
    }
    q->changePersistentIndexList(from, to);
    top->removeRow(parking->row());
    top->setColumnCount(topWidth);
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
    QStandardItem* to = q->itemFromIndex(copyParent);
    if (!ExistingItem(source, sourceParent) || !to)
        return;
    // A client's slot on the copy's removal may change the source or the
    // copy: both parents are found again afterwards.
    const QPersistentModelIndex keptSource = sourceParent;
    const QPersistentModelIndex keptParent = copyParent;
    to->removeRows(0, to->rowCount());
    const bool kept = findAgain(source, position);
    to = keptParent.isValid() ? q->itemFromIndex(keptParent) : nullptr;
    const QStandardItem* from = keptSource.isValid() ? ExistingItem(source, keptSource) : nullptr;
    if (!kept || !to || !from)
        return;
    to->setColumnCount(from->columnCount());
    if (from->rowCount() > 0)
        insertRows(position, keptSource, 0, to, 0, cloneRows(from));
}

// Puts rows made outside the model under `parent` from `row` on with one
// insertion: the first cells go in with it, the others are put in by the
// copy's first receiver of its rowsInserted, before anyone else hears of them.
// Until then the rows from `sourceFirst` on under `sourceParent` are the
// source's pending insertion.
void CombinationModelPrivate::insertRows(int position, const QModelIndex& sourceParent, int sourceFirst,
    QStandardItem* parent, int row, const QList<QList<QStandardItem*>>& rows)
{
    if (!parent || rows.isEmpty() || row < 0 || row > parent->rowCount()) {
        for (const QList<QStandardItem*>& items : rows)
            qDeleteAll(items);
        return;
    }
    const QObject* source = q->m_sources[position];
    int width = 0;
    for (const QList<QStandardItem*>& items : rows)
        width = std::max(width, int(items.size()));
    if (parent->columnCount() < width)
        parent->setColumnCount(width);
    Passage passage;
    passage.parent = parent;
    passage.row = row;
    passage.source = source;
    passage.topLevel = !sourceParent.isValid();
    QList<QStandardItem*> first;
    for (QList<QStandardItem*> items : rows) {
        // A row taken from the copy holds no item where a cell was empty;
        // the first cell needs one to carry the row in.
        QStandardItem* item = items.isEmpty() ? nullptr : items.takeFirst();
        first.append(item ? item : new StandardItem);
        passage.cells.append(items);
        // Inserted as a column, an item carries no model down to its
        // children: they go in after it, each row with its whole subtree.
        QList<QList<QStandardItem*>> below;
        for (int child = first.last()->rowCount() - 1; child >= 0; --child)
            below.prepend(first.last()->takeRow(child));
        passage.children.append(below);
    }
    if (Follow* follow = followOf(source))
        follow->insertion.set(sourceParent, sourceFirst, sourceFirst + int(rows.size()) - 1, true);
    std::swap(landing, passage); // the outer passage waits in `passage`
    parent->insertRows(row, first);
    if (landing.parent && q->signalsBlocked()) // the copy puts the rows in unseen
        landed(q->indexFromItem(parent), row, row + int(first.size()) - 1);
    std::swap(landing, passage);
    // Left over only when the insertion did not happen.
    for (const QList<QStandardItem*>& rest : qAsConst(passage.cells))
        qDeleteAll(rest);
    for (const QList<QList<QStandardItem*>>& below : qAsConst(passage.children)) {
        for (const QList<QStandardItem*>& rest : below)
            qDeleteAll(rest);
    }
    if (Follow* follow = followOf(source))
        follow->insertion.clear();
}

// Takes `count` rows of the source at `position` out of the copy. With
// `pending`, the source's pending removal becomes active once they are out.
void CombinationModelPrivate::removeRows(
    int position, QStandardItem* parent, int row, int count, bool topLevel, bool pending)
{
    Passage passage;
    passage.parent = parent;
    passage.row = row;
    passage.source = q->m_sources[position];
    passage.topLevel = topLevel;
    passage.pending = pending;
    std::swap(leaving, passage);
    parent->removeRows(row, count);
    std::swap(leaving, passage);
}

QList<QStandardItem*> CombinationModelPrivate::takeRow(int position, QStandardItem* parent, int row, bool topLevel)
{
    Passage passage;
    passage.parent = parent;
    passage.row = row;
    passage.source = q->m_sources[position];
    passage.topLevel = topLevel;
    std::swap(leaving, passage);
    QList<QStandardItem*> items = parent->takeRow(row);
    std::swap(leaving, passage);
    return items;
}

void CombinationModelPrivate::landed(const QModelIndex& parent, int first, int last)
{
    if (!landing.parent || itemOf(parent) != landing.parent || first != landing.row)
        return;
    {
        // The cells join rows that nobody outside has seen yet: no signal.
        const QSignalBlocker quiet(q);
        for (int i = 0; i < landing.cells.size(); ++i) {
            for (int column = 0; column < landing.cells[i].size(); ++column)
                landing.parent->setChild(landing.row + i, column + 1, landing.cells[i][column]);
        }
        for (int i = 0; i < landing.children.size(); ++i) {
            QStandardItem* item = landing.parent->child(landing.row + i, 0);
            for (const QList<QStandardItem*>& row : qAsConst(landing.children[i]))
                item->appendRow(row);
        }
    }
    landing.cells.clear();
    landing.children.clear();
    landing.parent = nullptr;
    if (Follow* follow = followOf(landing.source)) {
        if (landing.topLevel)
            follow->rows += last - first + 1;
        follow->insertion.clear();
    }
}

void CombinationModelPrivate::left(const QModelIndex& parent, int first, int last)
{
    if (blockRemoval.holds(parent, first))
        blockRemoval.clear();
    if (!leaving.parent || itemOf(parent) != leaving.parent || first != leaving.row)
        return;
    leaving.parent = nullptr;
    if (Follow* follow = followOf(leaving.source)) {
        if (leaving.topLevel)
            follow->rows -= last - first + 1;
        if (leaving.pending)
            follow->removal.active = true;
    }
}

// The copy's top level is as wide as the widest source, or as the client
// made it before the first source came.
void CombinationModelPrivate::fitRootWidth()
{
    int width = ownColumns;
    for (const QStandardItemModel* source : qAsConst(q->m_sources))
        width = std::max(width, source->columnCount());
    QStandardItem* root = itemOf(q->m_rootIndex);
    if (root && root->columnCount() != width)
        root->setColumnCount(width);
}

// After a change was followed, a cheap check that the copy holds as many rows
// (and, below the top level, columns) under the parent as the source; when it
// does not (the source changed without telling), the rows are copied again.
void CombinationModelPrivate::settle(int position, const QModelIndex& sourceParent)
{
    QStandardItemModel* source = q->m_sources[position];
    if (!sourceParent.isValid()) {
        if (follows[position].rows != source->rowCount())
            copyBlockAgain(position);
        else
            fitRootWidth();
        return;
    }
    QModelIndex copyParent;
    if (!copyParentOf(sourceParent, copyParent))
        return;
    const QStandardItem* from = ExistingItem(source, sourceParent);
    const QStandardItem* to = q->itemFromIndex(copyParent);
    if (from && to && (from->rowCount() != to->rowCount() || from->columnCount() != to->columnCount()))
        copyChildrenAgain(position, sourceParent);
}

void CombinationModelPrivate::open(int position, const QList<QPersistentModelIndex>& parents)
{
    Follow& follow = follows[position];
    if (!follow.open.isEmpty() || busy > 0)
        follow.nested = true;
    OpenChange change;
    for (const QPersistentModelIndex& parent : parents) {
        if (parent.isValid())
            change.parents.append(parent);
        else
            change.whole = true;
    }
    change.whole = change.whole || parents.isEmpty();
    follow.open.append(change);
}

// Ends the innermost open change of `source`. It is followed step by step
// only when no other change came in between; it stays open meanwhile, so
// that a change a client makes from the copy's own signals counts as nested.
// Otherwise, once the outermost change and the copy's own work have ended,
// the rows under every parent the changes touched are copied again.
void CombinationModelPrivate::finish(QObject* source, const std::function<void(int, const OpenChange&)>& follow)
{
    const Busy guard(this);
    int position = positionOf(source);
    if (position < 0)
        return;
    if (follows[position].open.isEmpty())
        follows[position].open.append(OpenChange()); // a change announced before the source joined
    if (following(position))
        follow(position, OpenChange(follows[position].open.last()));
    if (!findAgain(source, position))
        return;
    Follow& state = follows[position];
    const OpenChange done = state.open.takeLast();
    if (!state.nested)
        return;
    state.dirtyWhole = state.dirtyWhole || done.whole;
    state.dirty += done.parents;
}

// A data change while a change of its source is open, waits to be copied
// again, or goes into the copy: the copy may not hold the cell where the
// source does, so its parent is copied again later.
bool CombinationModelPrivate::deferred(const QModelIndex& sourceIndex)
{
    const int position = positionOf(sourceIndex.model());
    if (position < 0)
        return false;
    const Follow& waiting = follows[position];
    if (waiting.open.isEmpty() && !waiting.nested && !waiting.insertion.active)
        return false;
    Follow& follow = follows[position];
    follow.nested = true;
    const QModelIndex parent = sourceIndex.parent();
    if (parent.isValid())
        follow.dirty.append(parent);
    else
        follow.dirtyWhole = true;
    return true;
}

// Copies again what nested changes touched, for every source none of whose
// changes is still open; what changes meanwhile is copied in a further turn.
void CombinationModelPrivate::copyNestedAgain()
{
    if (busy > 0 || settling)
        return;
    settling = true;
    for (;;) {
        const auto waiting = std::find_if(follows.cbegin(), follows.cend(),
            [](const Follow& follow) { return follow.nested && follow.open.isEmpty(); });
        if (waiting == follows.cend())
            break;
        const int position = int(waiting - follows.cbegin());
        const QObject* source = q->m_sources[position];
        // Open meanwhile, so that the source's own changes count as nested.
        follows[position].open.append(OpenChange());
        ++busy;
        copyDirtyAgain(position);
        --busy;
        if (Follow* follow = followOf(source))
            follow->open.removeLast();
    }
    settling = false;
}

void CombinationModelPrivate::copyDirtyAgain(int position)
{
    QStandardItemModel* source = q->m_sources[position];
    Follow& follow = follows[position];
    const bool whole = follow.dirtyWhole;
    QList<QModelIndex> parents;
    for (const QPersistentModelIndex& parent : qAsConst(follow.dirty)) {
        // An invalid one was removed with a parent that is itself listed.
        if (parent.isValid() && !parents.contains(parent))
            parents.append(parent);
    }
    follow.nested = false;
    follow.dirtyWhole = false;
    follow.dirty.clear();
    if (whole) {
        copyBlockAgain(position);
        return;
    }
    // The copy and the source differ only below the listed parents, so the
    // path to a parent none of whose ancestors is listed leads to the right
    // rows of the copy; a parent below a listed one is copied with it.
    const QList<QPersistentModelIndex> outermost = [&] {
        QList<QPersistentModelIndex> found;
        for (const QModelIndex& parent : qAsConst(parents)) {
            bool below = false;
            for (QModelIndex above = parent.parent(); above.isValid() && !below; above = above.parent())
                below = parents.contains(above);
            if (!below)
                found.append(parent);
        }
        return found;
    }();
    for (const QPersistentModelIndex& parent : outermost) {
        if (!findAgain(source, position))
            return;
        if (parent.isValid())
            copyChildrenAgain(position, parent);
    }
}

void CombinationModelPrivate::followInsertion(int position, const QModelIndex& sourceParent, int first, int last)
{
    QStandardItemModel* source = q->m_sources[position];
    const QStandardItem* from = ExistingItem(source, sourceParent);
    QModelIndex copyParent;
    if (!from || last < first || !source->index(first, 0, sourceParent).isValid()
        || !copyParentOf(sourceParent, copyParent))
        return;
    QList<QList<QStandardItem*>> rows;
    for (int row = first; row <= last; ++row)
        rows.append(cloneRow(from, row));
    insertRows(position, sourceParent, first, itemOf(copyParent),
        first + (sourceParent.isValid() ? 0 : beginRow(position)), rows);
}

// Moved rows leave the copy and come back where the source put them, with
// their subtrees: the move costs the rows it moves, not a copy of the source.
void CombinationModelPrivate::followMove(int position, const OpenChange& change, const QModelIndex& sourceParent,
    int first, int last, const QModelIndex& destinationParent, int destinationRow)
{
    QStandardItemModel* source = q->m_sources[position];
    const int count = last - first + 1;
    // Where the first moved row stands in the source now.
    const int landed
        = sourceParent == destinationParent && destinationRow > last ? destinationRow - count : destinationRow;
    // Read from the source before the copy changes: a client's slot on the
    // copy's signals may change the source (the change is copied again later).
    const QStandardItem* sourceTarget = ExistingItem(source, destinationParent);
    const int width = sourceTarget ? sourceTarget->columnCount() : 0;
    QStandardItem* const origin = copyItem(change.from);
    QList<QList<QStandardItem*>> rows;
    if (!origin && sourceTarget) {
        // From under a parent the copy does not hold: the rows are copied.
        for (int i = 0; i < count; ++i)
            rows.append(cloneRow(sourceTarget, landed + i));
    }
    if (origin) {
        // Each row taken out is announced: the source's block may move, or
        // go with `origin`, before the next.
        for (int i = 0; i < count && findAgain(source, position); ++i) {
            const int offset = change.from.topLevel ? beginRow(position) : 0;
            rows.append(takeRow(position, origin, first + offset, change.from.topLevel));
        }
        if (!change.to.topLevel) {
            // Rows from the copy's top level carry the width of the widest
            // source; under a child parent they take the source parent's.
            for (QList<QStandardItem*>& row : rows) {
                while (row.size() > width)
                    delete row.takeLast();
            }
        }
    }
    QStandardItem* target = copyItem(change.to);
    if (!findAgain(source, position) || !target || !sourceTarget) {
        for (const QList<QStandardItem*>& row : qAsConst(rows))
            qDeleteAll(row);
        return;
    }
    insertRows(
        position, destinationParent, landed, target, landed + (change.to.topLevel ? beginRow(position) : 0), rows);
}

MoveEnd CombinationModelPrivate::moveEnd(int position, const QModelIndex& sourceParent) const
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
    if (m_sources.isEmpty())
        d->ownColumns = d->itemOf(m_rootIndex)->columnCount();
    m_sources.insert(int(position), model);
    d->follows.insert(int(position), Follow());

    // Every change is announced before it is made; the announcements let the
    // copy tell a change made from inside another one's signal.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &CombinationModel::OnSourceAboutToChange);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnSourceRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CombinationModel::OnSourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CombinationModel::OnSourceRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &CombinationModel::OnSourceDataChanged);
    if (auto* standard = qobject_cast<StandardItemModel*>(model))
        connect(standard, &StandardItemModel::SignalRemoveKeyRole, this, &CombinationModel::OnSourceRemoveKeyRole);
    // Changes that reorder or reshape a source are followed by copying again
    // what lies under the parents they name.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CombinationModel::OnSourceAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &CombinationModel::OnSourceRebuild);
    connect(
        model, &QAbstractItemModel::layoutAboutToBeChanged, this, &CombinationModel::OnSourceLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CombinationModel::OnSourceLayoutChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &CombinationModel::OnSourceRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &CombinationModel::OnSourceRowsMoved);
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, &CombinationModel::OnSourceAboutToChange);
    connect(model, &QAbstractItemModel::columnsInserted, this, &CombinationModel::OnSourceColumnsChanged);
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &CombinationModel::OnSourceAboutToChange);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &CombinationModel::OnSourceColumnsChanged);
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &CombinationModel::OnSourceColumnsAboutToBeMoved);
    connect(model, &QAbstractItemModel::columnsMoved, this, &CombinationModel::OnSourceColumnsMoved);
    connect(model, &QObject::destroyed, this, &CombinationModel::OnDestroyed);
    // Connected first, the copy hears what a client's slot on its own
    // rowsInserted writes to the source while the block goes in.
    {
        const CombinationModelPrivate::Busy guard(d.get());
        d->copyBlock(int(position));
    }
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
        row -= d->follows[i].rows;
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

void CombinationModel::OnSourceAboutToChange(const QModelIndex& miParent)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->open(position, { miParent });
}

void CombinationModel::OnSourceRowsInserted(const QModelIndex& miParent, int iFirst, int iLast)
{
    const QObject* source = sender();
    d->finish(sender(), [&](int position, const OpenChange&) {
        d->followInsertion(position, miParent, iFirst, iLast);
        if (d->findAgain(source, position))
            d->settle(position, miParent);
    });
}

void CombinationModel::OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast)
{
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    d->open(position, { miParent });
    QModelIndex copyParent;
    if (!d->following(position) || iFirst < 0 || iLast < iFirst || !d->copyParentOf(miParent, copyParent))
        return;
    const CombinationModelPrivate::Busy guard(d.get());
    const bool topLevel = !miParent.isValid();
    const int offset = topLevel ? d->beginRow(position) : 0;
    d->follows[position].removal.set(miParent, iFirst, iLast, false);
    // The copy drops the rows first; until the source has dropped them too the
    // pending removal keeps the index conversions right.
    d->removeRows(position, d->itemOf(copyParent), iFirst + offset, iLast - iFirst + 1, topLevel, true);
}

void CombinationModel::OnSourceRowsRemoved(const QModelIndex& miParent)
{
    // Only the outermost open change of a source is followed step by step,
    // so only its end ends the pending removal.
    Follow* follow = d->followOf(sender());
    if (follow && follow->open.size() <= 1)
        follow->removal.clear();
    d->finish(sender(), [&](int position, const OpenChange&) { d->settle(position, miParent); });
}

void CombinationModel::OnSourceDataChanged(const QModelIndex& miTopLeft, const QModelIndex& miBottomRight)
{
    const QAbstractItemModel* source = miTopLeft.model();
    if (!source || miBottomRight.parent() != miTopLeft.parent() || d->deferred(miTopLeft))
        return;
    const CombinationModelPrivate::Busy guard(d.get());
    const QPersistentModelIndex parent = miTopLeft.parent();
    const bool topLevel = !parent.isValid();
    for (int row = miTopLeft.row(); row <= miBottomRight.row(); ++row) {
        for (int column = miTopLeft.column(); column <= miBottomRight.column(); ++column) {
            // A client's slot on the copy's dataChanged may have changed the
            // source: the rest is copied again with what that change touched.
            Follow* follow = d->followOf(source);
            if (!follow || (!topLevel && !parent.isValid()))
                return;
            if (follow->nested) {
                if (topLevel)
                    follow->dirtyWhole = true;
                else
                    follow->dirty.append(parent);
                return;
            }
            const QModelIndex sourceIndex = source->index(row, column, parent);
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
    if (d->deferred(miSource))
        return;
    const CombinationModelPrivate::Busy guard(d.get());
    const QModelIndex copy = MapFromSource(miSource);
    if (copy.isValid())
        setData(copy, QVariant(), iRole);
}

void CombinationModel::OnSourceRowsAboutToBeMoved(
    const QModelIndex& miSourceParent, int, int, const QModelIndex& miDestinationParent, int)
{
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    d->open(position, { miSourceParent, miDestinationParent });
    // The parents are found while the source still agrees with the copy;
    // held as the copy's own persistent indexes, they follow the move.
    if (d->following(position)) {
        d->follows[position].open.last().from = d->moveEnd(position, miSourceParent);
        d->follows[position].open.last().to = d->moveEnd(position, miDestinationParent);
    }
}

void CombinationModel::OnSourceRowsMoved(const QModelIndex& miSourceParent, int iFirst, int iLast,
    const QModelIndex& miDestinationParent, int iDestinationRow)
{
    const QObject* source = sender();
    d->finish(sender(), [&](int position, const OpenChange& change) {
        if (iFirst < 0 || iLast < iFirst)
            return;
        d->followMove(position, change, miSourceParent, iFirst, iLast, miDestinationParent, iDestinationRow);
        if (d->findAgain(source, position))
            d->settle(position, miSourceParent);
        if (miDestinationParent != miSourceParent && d->findAgain(source, position))
            d->settle(position, miDestinationParent);
    });
}

void CombinationModel::OnSourceAboutToBeReset()
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->open(position, {});
}

// A source reset: its block is copied again.
void CombinationModel::OnSourceRebuild()
{
    d->finish(sender(), [&](int position, const OpenChange&) { d->copyBlockAgain(position); });
}

void CombinationModel::OnSourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents)
{
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    d->open(position, parents);
    // Qt's own models announce a whole-tree layout change for as little as
    // one replaced cell (QStandardItem::setChild).
    if (d->following(position) && d->follows[position].open.last().whole)
        d->announceLayout(position);
}

// A source laid out anew the rows under some parents (all of them when it
// names none): those are copied again; its whole tree in place, inside a
// layout change of the copy.
void CombinationModel::OnSourceLayoutChanged(const QList<QPersistentModelIndex>& parents)
{
    const CombinationModelPrivate::Busy guard(d.get());
    const QObject* source = sender();
    const Follow* follow = d->followOf(source);
    const bool announced = follow && !follow->open.isEmpty() && follow->open.last().announced;
    d->finish(sender(), [&](int position, const OpenChange& change) {
        const auto named = [&](const QModelIndex& index) {
            return std::any_of(
                parents.cbegin(), parents.cend(), [&](const QPersistentModelIndex& p) { return p == index; });
        };
        if (change.announced) {
            d->relayBlock(position, change);
            return;
        }
        if (parents.isEmpty() || named(QModelIndex())) {
            d->copyBlockAgain(position);
            return;
        }
        for (const QPersistentModelIndex& parent : parents) {
            // A parent below another one named is copied with it.
            bool below = false;
            for (QModelIndex above = parent.parent(); above.isValid() && !below; above = above.parent())
                below = named(above);
            if (!below && d->findAgain(source, position))
                d->copyChildrenAgain(position, parent);
        }
    });
    if (announced)
        emit layoutChanged();
}

void CombinationModel::OnSourceColumnsChanged(const QModelIndex& miParent)
{
    d->finish(sender(), [&](int position, const OpenChange&) { d->copyChildrenAgain(position, miParent); });
}

void CombinationModel::OnSourceColumnsAboutToBeMoved(
    const QModelIndex& miSourceParent, int, int, const QModelIndex& miDestinationParent)
{
    const int position = d->positionOf(sender());
    if (position >= 0)
        d->open(position, { miSourceParent, miDestinationParent });
}

void CombinationModel::OnSourceColumnsMoved(
    const QModelIndex& miSourceParent, int, int, const QModelIndex& miDestinationParent)
{
    const QObject* source = sender();
    d->finish(sender(), [&](int position, const OpenChange&) {
        if (!miSourceParent.isValid() || !miDestinationParent.isValid()) {
            d->copyBlockAgain(position);
            return;
        }
        d->copyChildrenAgain(position, miSourceParent);
        if (miDestinationParent != miSourceParent && d->findAgain(source, position))
            d->copyChildrenAgain(position, miDestinationParent);
    });
}

void CombinationModel::OnDestroyed(QObject* pObject)
{
    const int position = d->positionOf(pObject);
    if (position >= 0)
        d->takeOut(position);
}

// These run before any other receiver: they see whole rows and the new
// block sizes.
void CombinationModel::OnRowsInsertedThis(const QModelIndex& miCur, int iFirst, int iLast)
{
    d->landed(miCur, iFirst, iLast);
}

void CombinationModel::OnRowsRemovedThis(const QModelIndex& miCur, int iFirst, int iLast)
{
    d->left(miCur, iFirst, iLast);
}

} // namespace kivui
