#include "ItemModel/Combination_Model.h"

#include "Core/LumoraLogging.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/KeywordHighlight.h"

#include <QHash>
#include <QPair>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <utility>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace kivui {

namespace {

// How a row change moves the rows under one parent.
struct RowShift
{
    // Rows first..last move by `delta`, rows first2..last2 by `delta2`.
    int first;
    int last;
    int delta;
    int first2;
    int last2;
    int delta2;

    int apply(int row) const
    {
        if (row >= first && row <= last)
            return row + delta;
        return row >= first2 && row <= last2 ? row + delta2 : row;
    }
};

// One mapped source parent. Proxy indexes of its children carry it as
// internal pointer, so it keeps its identity while its source parent moves.
// It holds no persistent index on the source: Qt passes over every
// persistent index of a model at each row change, so one per record would
// make every change cost all records. Nor is it found through a table keyed
// by its cell: a row change would take every later sibling out of it and put
// it back. Records hang in a tree instead, each parent's children sorted by
// row, and a change under a parent only moves the rows of its direct
// children (as Qt moves persistent indexes). Even that is put off: the
// parent notes the change, and each child takes the changes it has not taken
// yet when its row is next read; its cell is asked of the source again then.
struct MappingRecord
{
    // The row among the rows under the parent record's source parent, once
    // the parent's row shifts up to `seen` are taken; -1 for a source's top level.
    mutable int row;
    mutable quint64 seen;
    // Set when the cells it stands for went or may have gone elsewhere: it
    // asks its source nothing more, answers no parent, and is freed once no
    // persistent index is left on it.
    bool dead;
    quint64 serial; // creation order: a change knows which records were made while it ran
    // The last change of its source under way when it was made that the
    // source had already made: the record names its cell after that change.
    quint64 settledUpTo;
    QAbstractItemModel* model;
    MappingRecord* parentRecord; // null for a source's top level
    int beginRow; // proxy row of source row 0: the rows of earlier sources at the top level, else 0
    // The source parent as the source last gave it; stands while it is valid
    // and on `row` (a record that changes parents drops it).
    mutable QModelIndex cell;
    QVector<MappingRecord*> children; // the records of child rows, by row
    // The row shifts of the children that not every child has taken; the
    // first is shift number `shiftBase`.
    QVector<RowShift> shifts;
    quint64 shiftBase;
    quint64 newestChild; // the serial of the newest record it has held as a child
};

// The number of the parent's next row shift.
quint64 shiftsOf(const MappingRecord* parent)
{
    return parent->shiftBase + quint64(parent->shifts.size());
}

// The record's row, with the shifts of its parent it had not taken.
int rowOf(const MappingRecord* record)
{
    const MappingRecord* parent = record->parentRecord;
    if (!parent || record->dead || record->seen < parent->shiftBase)
        return record->row;
    for (const quint64 end = shiftsOf(parent); record->seen < end; ++record->seen)
        record->row = parent->shifts[int(record->seen - parent->shiftBase)].apply(record->row);
    return record->row;
}

bool rowBefore(const MappingRecord* record, int row)
{
    return rowOf(record) < row;
}

// Every child takes the shifts it had not; they are forgotten.
void settleRows(MappingRecord* parent)
{
    for (const MappingRecord* child : qAsConst(parent->children))
        rowOf(child);
    parent->shiftBase = shiftsOf(parent);
    parent->shifts.clear();
}

// Notes a row shift of the parent's children. A child takes it when its row
// is next read; a long history is taken by all at once.
void addShift(MappingRecord* parent, const RowShift& shift)
{
    const int MostShifts = 32;
    const int lowest = shift.first2 <= shift.last2 ? qMin(shift.first, shift.first2) : shift.first;
    if (parent->children.isEmpty() || rowOf(parent->children.last()) < lowest)
        return; // it moves no child
    if (parent->shifts.size() >= MostShifts)
        settleRows(parent);
    parent->shifts.append(shift);
}

// Whether every child of the parent was made before the change: then no
// child needs sorting out, and the change can be noted for all.
bool allBefore(const MappingRecord* parent, quint64 changeSerial)
{
    return parent->newestChild < changeSerial;
}

// Whether `parent`, the record's source parent as asked, says its cell is no
// more (the top level's is invalid by right).
bool cellGone(const MappingRecord* record, const QModelIndex& parent)
{
    return record->parentRecord && !parent.isValid();
}

// A change of a source's top-level rows that the source made and the proxy
// has not shown yet: `count` rows inserted at `first`, or removed from it
// when negative, in the source's rows of its time.
struct TopShift
{
    int first;
    int count;
};

// A source taken out while its rows cannot be shown gone yet leaves its
// entry behind without a model, its rows empty, until they can.
struct SourceEntry
{
    QAbstractItemModel* model;
    MappingRecord* top;
    int rows; // top-level rows as announced to the proxy's views
    // Held back while another source's row change is announced and not yet
    // made (Qt ends it with the proxy rows it began with); shown in order
    // once it ends. Until then the proxy's rows are mapped through them.
    QVector<TopShift> pending;
    // Announced the reset and not heard its end yet: the rows it has now
    // are still to be shown.
    bool resetting;
};

// A persistent proxy index that a change moves itself, with its source cell,
// which Qt follows through the change (and through any change made inside
// it): the cell itself or, for a place beyond the source's columns, a cell
// of its row and how far past the row's last column the place lies. Qt 5.15
// lists the persistent indexes a column move carries before it announces
// the move, so an index taken in the announcement would stay behind (and one
// left on a key a moved index takes makes Qt forget both, a client's among
// them): a column move keeps the proxy column instead and works out where
// the move takes it.
struct HeldCell
{
    QPersistentModelIndex proxy;
    QPersistentModelIndex cell;
    int beyond; // -1 for a cell of the source
    int column; // column moves: the proxy column before the move
};

// A change of a source, from its announcement to its completion.
struct SourceChange
{
    enum Kind { InsertRows, RemoveRows, MoveRows, InsertColumns, RemoveColumns, MoveColumns, Layout };
    // How the proxy shows a row move: as a move, as part of a layout or move
    // announced already (made inside it), as a removal or an insertion when
    // only one side is shown, or as a layout change of both parents should
    // Qt refuse the move.
    enum Shown { Hidden, Moved, Joined, Removed, Inserted, Relaid };

    QAbstractItemModel* model = nullptr;
    Kind kind = Layout;
    QModelIndex parent;
    int first = 0;
    int last = -1;
    QModelIndex destination;
    int destinationChild = 0;
    int countBefore = 0; // rows or columns under `parent` before the change
    QPersistentModelIndex mark; // moves: the first moved cell, which Qt moves once the source is done
    quint64 serial = 0; // records made from here on were made while the change ran
    bool announced = false;
    bool deferred = false; // a top-level row change the proxy shows once the changes it is nested in end
    Shown shown = Hidden;
    QList<QPersistentModelIndex> proxyParents; // layout changes: the parents named to the views
    bool wholeModel = false; // a layout change that names no parent: anything may move
    QVector<MappingRecord*> scope; // layout changes: the records whose child rows move
    QVector<HeldCell> held;
    bool cellsHeld = false; // the held cells are every persistent index the change may move
    quint64 indexesMadeAtHold = 0;
    // Column changes that move column 0: each child record with its first
    // child, whose parent after the change is where the record's rows hang.
    QVector<QPair<MappingRecord*, QPersistentModelIndex>> probes;
    QVector<MappingRecord*> doomed; // records whose cells went, freed once the change is told
    bool finished = false; // completed early, before the source's own completion arrived

    int count() const { return last - first + 1; }
    // Whether the proxy's announcement is one Qt keeps on its stack of changes.
    bool stacked() const
    {
        return announced && (kind == InsertRows || kind == RemoveRows || shown == Moved || shown == Removed
                   || shown == Inserted);
    }
};

const int HeldColumnChange = -2; // a root column change shown later, with a reset

enum class RootChange { None, FirstRowByReset, FirstRowByInsert, FirstRowHeld, RootRowRemoved, RootRowHeld };

} // namespace

class Combination_ModelPrivate
{
public:
    explicit Combination_ModelPrivate(Combination_Model* owner)
        : q(owner)
    {
    }

    ~Combination_ModelPrivate() { qDeleteAll(takeAllRecords()); }

    QAbstractItemModel* rootModel() const;
    QModelIndex rootParent() const { return hasRootRow ? q->createIndex(0, 0, nullptr) : QModelIndex(); }
    // Every proxy index on a record is made here: a persistent index can
    // only be made from one of them.
    QModelIndex makeIndex(int row, int column, MappingRecord* record) const
    {
        ++indexesMade;
        return q->createIndex(row, column, record);
    }
    QModelIndexList persistentIndexes() const;
    static MappingRecord* recordOf(const QModelIndex& index)
    {
        return static_cast<MappingRecord*>(index.internalPointer());
    }
    bool isRootRow(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == q && !index.internalPointer();
    }

    int positionOf(const QObject* model) const;
    void updateBeginRows();
    void countTopRows(const QAbstractItemModel* model);
    static int pendingRows(const SourceEntry& entry);
    QVector<TopShift> heldShifts(const MappingRecord* record) const;
    int shownToSource(const MappingRecord* top, int row) const;
    int sourceToShown(const MappingRecord* top, int row) const;
    QModelIndex proxyIndexOf(MappingRecord* record, int sourceRow, int column) const;
    bool holdsTopLevel(const QAbstractItemModel* model) const;
    bool rowChangeOpen() const;
    bool holdRootChange();
    void showRootChange();
    void holdShift(QAbstractItemModel* model, int first, int count);
    void showHeldShifts();
    void finishReset(const QAbstractItemModel* model);
    void removeLeftEntry(int position);
    QVector<QAbstractItemModel*> models() const;
    QModelIndex topLevelIndex(int row, int column) const;
    QModelIndex sourceIndex(const MappingRecord* record, int proxyRow, int column) const;
    QModelIndex sourceParentOf(const MappingRecord* record) const;
    static MappingRecord* childAt(const MappingRecord* parent, int row);
    MappingRecord* childRecord(MappingRecord* parent, const QModelIndex& sourceParent) const;
    MappingRecord* existingRecord(const QAbstractItemModel* model, const QModelIndex& sourceParent) const;
    MappingRecord* recordFor(const QAbstractItemModel* model, const QModelIndex& sourceParent) const;
    QModelIndex proxyParentFor(const QModelIndex& sourceParent) const;
    QModelIndex proxyToSource(const QModelIndex& proxyIndex) const;
    QModelIndex sourceToProxy(const QModelIndex& sourceIndex) const;
    int sourceRows(const SourceEntry& entry, const QModelIndex& sourceParent) const;

    static void collectRecords(const MappingRecord* record, QVector<MappingRecord*>& below);
    void kill(MappingRecord* record, QVector<MappingRecord*>& doomed);
    void killChildRows(MappingRecord* record, int first, int last, QVector<MappingRecord*>& doomed);
    QVector<MappingRecord*> takeRecords(MappingRecord* top);
    QVector<MappingRecord*> takeAllRecords();
    void release(QVector<MappingRecord*>& doomed);
    void invalidateIndexesOn(const QSet<const MappingRecord*>& gone);
    void changePersistentIndexes(const QModelIndexList& from, const QModelIndexList& to);
    void invalidateDoomedIndexes();

    SourceChange& open(std::unique_ptr<SourceChange> change);
    std::shared_ptr<SourceChange> take(const QObject* model, SourceChange::Kind kind);
    void end(const QObject* model, SourceChange::Kind kind);
    bool doneAtSource(const SourceChange& change) const;
    bool knownDone(const SourceChange& change) const;
    quint64 settledUpTo(const QAbstractItemModel* model) const;
    enum class Made { Before, During, After };
    static Made madeFor(const MappingRecord* record, const SourceChange& change);
    void resettle(SourceChange& change, QVector<MappingRecord*>& children, int from);
    void finishDone(const QAbstractItemModel* model);
    void finishAll(const QAbstractItemModel* model);
    void finish(SourceChange& change);

    void beginRows(bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last);
    void finishRows(SourceChange& change);
    void shiftChildRows(SourceChange& change, const QModelIndex& parent, int first, int shift);
    bool shiftRows(SourceChange& change, MappingRecord* record, int first, int shift);
    void shiftRecordRows(SourceChange& change, MappingRecord* record, int first, int shift);
    void dropRowsPast(SourceChange& change, MappingRecord* record);

    void beginRowMove(QAbstractItemModel* model, const QModelIndex& source, int first, int last,
        const QModelIndex& destination, int destinationChild);
    void announceRowMove(SourceChange& change);
    bool holdsRowMove(const SourceChange& change) const;
    void holdRowMove(SourceChange& change, const QModelIndex& proxySource, const QModelIndex& proxyDestination);
    void finishRowMove(SourceChange& change);
    void finishHeldRowMove(SourceChange& change);
    void moveChildRows(SourceChange& change);
    void moveRowsWithin(SourceChange& change, MappingRecord* record);
    QVector<MappingRecord*> takeMovedRows(SourceChange& change, MappingRecord* record);

    void beginColumns(SourceChange::Kind kind, QAbstractItemModel* model, const QModelIndex& parent, int first,
        int last, const QModelIndex& destination = QModelIndex(), int destinationChild = 0);
    bool movesColumnZero(const SourceChange& change) const;
    void finishColumns(SourceChange& change);
    void settleColumnChildren(SourceChange& change, MappingRecord* record);

    void beginLayout(QAbstractItemModel* model, const QList<QPersistentModelIndex>& parents);
    bool inScope(const SourceChange& change, const MappingRecord* record) const;
    void finishLayout(SourceChange& change);

    void openLayout(const QList<QPersistentModelIndex>& parents);
    void closeLayout();
    void holdCells(SourceChange& change);
    QModelIndex heldTarget(const SourceChange& change, const HeldCell& held) const;
    QModelIndex movedColumn(const SourceChange& change, const HeldCell& held) const;
    void moveHeld(SourceChange& change, bool deadOnly = false);

    void removeSourceAt(int position);
    QVector<MappingRecord*> detachAllSources();
    void emitRootRowChanged();
    void emitHeaderMoved(int first);
    void invalidateNestedColumns(int count);

    Combination_Model* q;
    QVector<SourceEntry> sources;
    int totalRows = 0;
    mutable quint64 nextSerial = 0;
    mutable quint64 indexesMade = 0; // proxy indexes on records made so far
    const QAbstractItemModel* removing = nullptr; // a source being taken out while it dies
    QAbstractItemModel* setRoot = nullptr;
    bool rootDestroyed = false;
    mutable QStandardItemModel* ownRoot = nullptr;
    bool hasRootRow = false;
    RootChange rootChange = RootChange::None;
    // The root model changed its rows, its columns or everything while a
    // row change the proxy announced was open: Qt would end that change
    // with indexes the root's change made void, so the proxy shows it as a
    // reset once the row change ends, and keeps the columns its views know
    // until then.
    bool resetHeld = false;
    int heldColumns = -1;
    bool rootRowGone = false; // held: the root row went, and the sources with it
    bool rootResetting = false; // the root model's reset, announced
    // The sources' changes announced and not yet complete, oldest first. Shared:
    // a client's slot may take a source out while one of them is finished.
    std::vector<std::shared_ptr<SourceChange>> changes;
    // Per begun root column change: the first header section it moves, -1
    // when the proxy does not announce it, or HeldColumnChange.
    QVector<int> rootColumnChanges;
    // The sources' layout changes, column changes and row moves under way
    // that the proxy announced as one layout change (or one row move), with
    // the parents it named.
    int layoutsOpen = 0;
    bool layoutAnnounced = false; // false: opened by a row move, which ends itself
    bool showingShifts = false;
    QList<QPersistentModelIndex> layoutParents;
};

QAbstractItemModel* Combination_ModelPrivate::rootModel() const
{
    if (setRoot && !rootDestroyed)
        return setRoot;
    if (!ownRoot) {
        ownRoot = new QStandardItemModel(q);
        q->ConnectRoot(ownRoot);
    }
    return ownRoot;
}

int Combination_ModelPrivate::positionOf(const QObject* model) const
{
    if (!model)
        return -1;
    for (int i = 0; i < sources.size(); ++i) {
        if (static_cast<const QObject*>(sources[i].model) == model)
            return i;
    }
    return -1;
}

void Combination_ModelPrivate::updateBeginRows()
{
    int total = 0;
    for (SourceEntry& entry : sources) {
        entry.top->beginRow = total;
        total += entry.rows;
    }
    totalRows = total;
}

void Combination_ModelPrivate::countTopRows(const QAbstractItemModel* model)
{
    const int position = positionOf(model);
    if (position < 0 || model == removing)
        return;
    SourceEntry& entry = sources[position];
    entry.rows = model->rowCount(QModelIndex()) - pendingRows(entry);
    updateBeginRows();
}

// The top-level rows the source has beyond those announced.
int Combination_ModelPrivate::pendingRows(const SourceEntry& entry)
{
    int rows = 0;
    for (const TopShift& shift : entry.pending)
        rows += shift.count;
    return rows;
}

// The top-level changes held back of the source whose top level `record` is;
// none for other records.
QVector<TopShift> Combination_ModelPrivate::heldShifts(const MappingRecord* record) const
{
    const int position = record->parentRecord ? -1 : positionOf(record->model);
    return position < 0 || sources[position].top != record ? QVector<TopShift>() : sources[position].pending;
}

// The source row of a top-level row as the proxy shows it, -1 when the
// source removed it since; `row` counts from the source's first row.
int Combination_ModelPrivate::shownToSource(const MappingRecord* top, int row) const
{
    for (const TopShift& shift : heldShifts(top)) {
        if (row < shift.first)
            continue;
        if (shift.count < 0 && row < shift.first - shift.count)
            return -1;
        row += shift.count;
    }
    return row;
}

// The inverse: the row the proxy shows a source's top-level row at, -1 when
// it is not shown yet.
int Combination_ModelPrivate::sourceToShown(const MappingRecord* top, int row) const
{
    const QVector<TopShift> pending = heldShifts(top);
    for (auto it = pending.crbegin(); it != pending.crend(); ++it) {
        if (row < it->first)
            continue;
        if (it->count > 0 && row < it->first + it->count)
            return -1;
        row -= it->count;
    }
    return row;
}

// The proxy index of the source cell (sourceRow, column) below `record`.
QModelIndex Combination_ModelPrivate::proxyIndexOf(MappingRecord* record, int sourceRow, int column) const
{
    const int row = sourceToShown(record, sourceRow);
    return row < 0 ? QModelIndex() : makeIndex(record->beginRow + row, column, record);
}

QModelIndex Combination_ModelPrivate::topLevelIndex(int row, int column) const
{
    if (row >= totalRows)
        return QModelIndex();
    for (const SourceEntry& entry : sources) {
        if (row < entry.top->beginRow + entry.rows)
            return makeIndex(row, column, entry.top);
    }
    return QModelIndex();
}

QModelIndex Combination_ModelPrivate::sourceIndex(const MappingRecord* record, int proxyRow, int column) const
{
    if (record->dead || !record->model || record->model == removing)
        return QModelIndex();
    const QModelIndex parent = sourceParentOf(record);
    if (cellGone(record, parent))
        return QModelIndex();
    const int row = shownToSource(record, proxyRow - record->beginRow);
    return row < 0 ? QModelIndex() : record->model->index(row, column, parent);
}

// The record's source parent, asked of the source again once the record's
// row has moved; invalid for a source's top level and for a cell that is no
// more.
QModelIndex Combination_ModelPrivate::sourceParentOf(const MappingRecord* record) const
{
    const MappingRecord* parent = record->parentRecord;
    if (!parent || (record->cell.isValid() && record->cell.row() == rowOf(record)))
        return record->cell;
    if (record->dead || record->model == removing)
        return QModelIndex();
    const QModelIndex above = sourceParentOf(parent);
    if (cellGone(parent, above))
        return QModelIndex();
    record->cell = record->model->index(rowOf(record), 0, above);
    return record->cell;
}

// The live record of the child row `row` of `parent`, if there is one.
MappingRecord* Combination_ModelPrivate::childAt(const MappingRecord* parent, int row)
{
    const QVector<MappingRecord*>& children = parent->children;
    // Where every row up to it has a record, as an expanded view makes them,
    // the row is its place.
    if (row >= 0 && row < children.size() && rowOf(children[row]) == row && !children[row]->dead)
        return children[row];
    for (auto it = std::lower_bound(children.begin(), children.end(), row, rowBefore);
         it != children.end() && rowOf(*it) == row; ++it) {
        if (!(*it)->dead)
            return *it;
    }
    return nullptr;
}

MappingRecord* Combination_ModelPrivate::childRecord(MappingRecord* parent, const QModelIndex& sourceParent) const
{
    const int row = sourceParent.row();
    if (MappingRecord* found = childAt(parent, row))
        return found;
    auto* record = new MappingRecord { row, shiftsOf(parent), false, nextSerial++, settledUpTo(parent->model),
        parent->model, parent, 0, sourceParent, {}, {}, 0, 0 };
    parent->newestChild = record->serial;
    QVector<MappingRecord*>& children = parent->children;
    children.insert(std::lower_bound(children.begin(), children.end(), row, rowBefore), record);
    return record;
}

// The record of `sourceParent` when there is one (a source's top level always
// has one), found from the top down: a parent's source parent, then its row.
MappingRecord* Combination_ModelPrivate::existingRecord(
    const QAbstractItemModel* model, const QModelIndex& sourceParent) const
{
    if (model == removing)
        return nullptr;
    if (!sourceParent.isValid()) {
        const int position = positionOf(model);
        return position < 0 ? nullptr : sources[position].top;
    }
    if (sourceParent.model() != model || sourceParent.column() != 0)
        return nullptr;
    const MappingRecord* parent = existingRecord(model, sourceParent.parent());
    return parent ? childAt(parent, sourceParent.row()) : nullptr;
}

// The record of `sourceParent`, made on demand with its ancestors'. Null when
// the model is no source or the parent is not shown (children hang under
// column 0 only).
MappingRecord* Combination_ModelPrivate::recordFor(
    const QAbstractItemModel* model, const QModelIndex& sourceParent) const
{
    if (!sourceParent.isValid())
        return existingRecord(model, sourceParent);
    if (model == removing || sourceParent.model() != model || sourceParent.column() != 0)
        return nullptr;
    MappingRecord* parent = recordFor(model, sourceParent.parent());
    return parent ? childRecord(parent, sourceParent) : nullptr;
}

// The proxy index rows under `sourceParent` hang under; invalid for the
// proxy's top level and for parents that are not shown. Children hang under
// column 0 only: rows under another cell are not shown.
QModelIndex Combination_ModelPrivate::proxyParentFor(const QModelIndex& sourceParent) const
{
    if (!sourceParent.isValid())
        return rootParent();
    return sourceParent.column() == 0 ? sourceToProxy(sourceParent) : QModelIndex();
}

QModelIndex Combination_ModelPrivate::proxyToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();
    if (proxyIndex.model() != q) {
        qCWarning(lcModels) << "CCombinationModel: index from wrong model passed to ProxyToSource";
        return QModelIndex();
    }
    if (const MappingRecord* record = recordOf(proxyIndex))
        return sourceIndex(record, proxyIndex.row(), proxyIndex.column());
    QAbstractItemModel* root = rootModel();
    return root->index(proxyIndex.row(), proxyIndex.column(), QModelIndex());
}

QModelIndex Combination_ModelPrivate::sourceToProxy(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return rootParent();
    if (sourceIndex.column() >= q->columnCount())
        return QModelIndex();
    MappingRecord* record = recordFor(sourceIndex.model(), sourceIndex.parent());
    if (!record)
        return QModelIndex();
    return proxyIndexOf(record, sourceIndex.row(), sourceIndex.column());
}

int Combination_ModelPrivate::sourceRows(const SourceEntry& entry, const QModelIndex& sourceParent) const
{
    return sourceParent.isValid() ? entry.model->rowCount(sourceParent) : entry.rows + pendingRows(entry);
}

// Every record below `record`, depth first.
void Combination_ModelPrivate::collectRecords(const MappingRecord* record, QVector<MappingRecord*>& below)
{
    for (MappingRecord* child : record->children) {
        below.append(child);
        collectRecords(child, below);
    }
}

// The record and everything below it stand for nothing any more; the caller
// takes it out of its parent's children.
void Combination_ModelPrivate::kill(MappingRecord* record, QVector<MappingRecord*>& doomed)
{
    QVector<MappingRecord*> gone { record };
    collectRecords(record, gone);
    for (MappingRecord* each : qAsConst(gone)) {
        each->dead = true;
        each->children.clear();
    }
    doomed += gone;
}

// The records of the child rows first..last of `record`, with everything below them.
void Combination_ModelPrivate::killChildRows(
    MappingRecord* record, int first, int last, QVector<MappingRecord*>& doomed)
{
    if (!record)
        return;
    QVector<MappingRecord*>& children = record->children;
    const auto from = std::lower_bound(children.begin(), children.end(), first, rowBefore);
    const auto to = std::lower_bound(from, children.end(), last + 1, rowBefore);
    for (auto it = from; it != to; ++it)
        kill(*it, doomed);
    children.erase(from, to);
}

// Takes every record below a source's top-level record out.
QVector<MappingRecord*> Combination_ModelPrivate::takeRecords(MappingRecord* top)
{
    QVector<MappingRecord*> taken;
    for (MappingRecord* child : qAsConst(top->children))
        kill(child, taken);
    top->children.clear();
    return taken;
}

QVector<MappingRecord*> Combination_ModelPrivate::takeAllRecords()
{
    QVector<MappingRecord*> taken;
    for (const SourceEntry& entry : qAsConst(sources)) {
        taken += takeRecords(entry.top);
        entry.top->dead = true;
        taken.append(entry.top);
    }
    return taken;
}

// Frees records that went: a persistent index still on one of them (made
// while the change ran, by a view, a selection or a client) becomes invalid
// first, so nothing can read a freed record through it.
void Combination_ModelPrivate::release(QVector<MappingRecord*>& doomed)
{
    if (doomed.isEmpty())
        return;
    invalidateIndexesOn(QSet<const MappingRecord*>(doomed.cbegin(), doomed.cend()));
    qDeleteAll(doomed);
    doomed.clear();
}

namespace {

quint64& listedIndexes()
{
    thread_local quint64 listed = 0;
    return listed;
}

} // namespace

// Every persistent index of the proxy: a walk that costs what the views and
// clients hold, not what a change moves.
QModelIndexList Combination_ModelPrivate::persistentIndexes() const
{
    QModelIndexList all = q->persistentIndexList();
    listedIndexes() += all.size();
    return all;
}

void Combination_ModelPrivate::invalidateIndexesOn(const QSet<const MappingRecord*>& gone)
{
    QModelIndexList from;
    for (const QModelIndex& index : persistentIndexes()) {
        if (gone.contains(recordOf(index)))
            from.append(index);
    }
    if (!from.isEmpty())
        changePersistentIndexes(from, QModelIndexList(QVector<QModelIndex>(from.size()).toList()));
}

// Changes persistent indexes one at a time, as Qt's own row and column
// changes do. Qt 5 takes every index of a list out of its hash before it
// puts any back, and each take and put walks the hash to its next entry:
// over an emptied hash, refilled in hash order, that walk crosses the whole
// table each time. One at a time, a key another index of the list still has
// is safe: Qt finds the index that held the key first.
void Combination_ModelPrivate::changePersistentIndexes(const QModelIndexList& from, const QModelIndexList& to)
{
    for (int i = 0; i < from.size(); ++i)
        q->changePersistentIndex(from.at(i), to.at(i));
}

// Indexes on records an open change doomed answer no parent, so Qt would
// take them for top-level rows and shift them onto other cells with a row
// change at the top level: they become invalid before one is announced.
void Combination_ModelPrivate::invalidateDoomedIndexes()
{
    QSet<const MappingRecord*> gone;
    for (const auto& change : changes) {
        for (const MappingRecord* record : qAsConst(change->doomed))
            gone.insert(record);
    }
    if (!gone.isEmpty())
        invalidateIndexesOn(gone);
}

// Source changes. Each is opened by the source's announcement and finished
// by its completion. A client's slot on a completion may change the same
// source again before the proxy heard of the completion: the new change
// then finishes the old one first, so that it meets records that match the
// source. A source may also announce a change inside its own change (a
// QStandardItemModel gives a parent its columns inside its first row
// insertion): then the outer one is not done yet and stays open.

SourceChange& Combination_ModelPrivate::open(std::unique_ptr<SourceChange> change)
{
    change->serial = nextSerial;
    changes.push_back(std::move(change));
    return *changes.back();
}

std::shared_ptr<SourceChange> Combination_ModelPrivate::take(const QObject* model, SourceChange::Kind kind)
{
    for (auto it = changes.end(); it != changes.begin();) {
        --it;
        if (static_cast<const QObject*>((*it)->model) == model && (*it)->kind == kind) {
            std::shared_ptr<SourceChange> change = std::move(*it);
            changes.erase(it);
            return change;
        }
    }
    return nullptr;
}

void Combination_ModelPrivate::end(const QObject* model, SourceChange::Kind kind)
{
    const std::shared_ptr<SourceChange> change = take(model, kind);
    if (change && !change->finished) {
        change->finished = true;
        finish(*change);
    }
}

// Whether the source has made the change it announced, as far as can be
// told: a layout change or a column move (which Qt follows without an index
// of ours) is taken as made.
bool Combination_ModelPrivate::doneAtSource(const SourceChange& change) const
{
    return change.kind == SourceChange::Layout || change.kind == SourceChange::MoveColumns || knownDone(change);
}

// Whether the source has shown it made the change it announced.
bool Combination_ModelPrivate::knownDone(const SourceChange& change) const
{
    const QAbstractItemModel* model = change.model;
    switch (change.kind) {
    case SourceChange::InsertRows:
        return model->rowCount(change.parent) == change.countBefore + change.count();
    case SourceChange::RemoveRows:
        return model->rowCount(change.parent) == change.countBefore - change.count();
    case SourceChange::InsertColumns:
        return model->columnCount(change.parent) == change.countBefore + change.count();
    case SourceChange::RemoveColumns:
        return model->columnCount(change.parent) == change.countBefore - change.count();
    case SourceChange::MoveRows:
        return !change.mark.isValid() || change.mark.parent() != change.parent || change.mark.row() != change.first;
    case SourceChange::MoveColumns:
    case SourceChange::Layout:
        break;
    }
    return false;
}

quint64 Combination_ModelPrivate::settledUpTo(const QAbstractItemModel* model) const
{
    quint64 settled = 0;
    for (const auto& change : changes) {
        if (change->model == model && !change->finished && knownDone(*change))
            settled = qMax(settled, change->serial);
    }
    return settled;
}

// A record made before a change, while it ran but before the source made it
// (its row may name a cell before or after the change: it goes), or after
// the source made it (its row is right: it stays as it is).
Combination_ModelPrivate::Made Combination_ModelPrivate::madeFor(
    const MappingRecord* record, const SourceChange& change)
{
    if (record->serial < change.serial)
        return Made::Before;
    return record->settledUpTo >= change.serial ? Made::After : Made::During;
}

// Sorts a parent's children from `from` on by row again after a change gave
// some of them new rows, dropping those that went. Should two stand on one
// row, a record made after the source's change gives way to the older one,
// which persistent indexes may be on; of two older ones (a source that
// reported its change wrongly) the later goes.
void Combination_ModelPrivate::resettle(SourceChange& change, QVector<MappingRecord*>& children, int from)
{
    const auto begin = children.begin() + from;
    const auto end = std::remove_if(begin, children.end(), [](const MappingRecord* child) { return child->dead; });
    std::stable_sort(begin, end, [&change](const MappingRecord* left, const MappingRecord* right) {
        if (rowOf(left) != rowOf(right))
            return rowOf(left) < rowOf(right);
        return madeFor(left, change) != Made::After && madeFor(right, change) == Made::After;
    });
    auto kept = begin;
    for (auto it = begin; it != end; ++it) {
        if (kept != begin && rowOf(*(kept - 1)) == rowOf(*it))
            kill(*it, change.doomed);
        else
            *kept++ = *it;
    }
    children.erase(kept, children.end());
}

// Completes the changes `model` made, and those of every other source that
// it is known to have made: a change the proxy announces next may shift the
// proxy rows of the parents an open announcement named, and Qt ends a row
// change with the parents it was begun with.
void Combination_ModelPrivate::finishDone(const QAbstractItemModel* model)
{
    // A source that changes again has made its reset.
    if (model)
        finishReset(model);
    const auto open = changes;
    for (auto it = open.begin(); it != open.end(); ++it) {
        SourceChange& change = **it;
        if (change.finished || change.model == removing)
            continue;
        if (change.model == model ? !doneAtSource(change) : !knownDone(change))
            continue;
        // Qt ends its row changes last begun first.
        const bool stackedAbove = change.stacked()
            && std::any_of(it + 1, open.end(), [](const std::shared_ptr<SourceChange>& later) {
                   return !later->finished && later->stacked();
               });
        if (stackedAbove)
            continue;
        change.finished = true;
        finish(change);
    }
}

// Every open change of `model` (of every source when null), last begun first:
// the source leaves, or the proxy starts afresh.
void Combination_ModelPrivate::finishAll(const QAbstractItemModel* model)
{
    const auto open = changes;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        SourceChange& change = **it;
        if ((!model || change.model == model) && !change.finished) {
            change.finished = true;
            finish(change);
        }
    }
}

void Combination_ModelPrivate::finish(SourceChange& change)
{
    switch (change.kind) {
    case SourceChange::InsertRows:
    case SourceChange::RemoveRows:
        finishRows(change);
        break;
    case SourceChange::MoveRows:
        finishRowMove(change);
        break;
    case SourceChange::InsertColumns:
    case SourceChange::RemoveColumns:
    case SourceChange::MoveColumns:
        finishColumns(change);
        break;
    case SourceChange::Layout:
        finishLayout(change);
        break;
    }
    release(change.doomed);
    showHeldShifts();
}

// Whether a top-level row change of `model` has to wait: another source's
// row change is announced and not made yet, and Qt ends that with the proxy
// rows it began with, which the top-level change would shift; or earlier
// changes of the source wait already.
bool Combination_ModelPrivate::holdsTopLevel(const QAbstractItemModel* model) const
{
    const int position = positionOf(model);
    if (position >= 0 && !sources[position].pending.isEmpty())
        return true;
    return std::any_of(changes.cbegin(), changes.cend(), [model](const std::shared_ptr<SourceChange>& change) {
        return !change->finished && change->stacked() && change->model != model;
    });
}

// Whether a row change the proxy announced is open: Qt keeps it on its stack
// and ends it with the proxy rows it began with.
bool Combination_ModelPrivate::rowChangeOpen() const
{
    return std::any_of(changes.cbegin(), changes.cend(), [](const std::shared_ptr<SourceChange>& change) {
        return !change->finished && change->stacked();
    });
}

// A change of the root model inside an open row change waits for its end.
bool Combination_ModelPrivate::holdRootChange()
{
    if (!rowChangeOpen())
        return false;
    if (!resetHeld)
        heldColumns = q->columnCount();
    resetHeld = true;
    return true;
}

// The root model made a change held back: it is shown once no row change is
// open, which may be now (the one open may have ended while the root model
// made its change).
void Combination_ModelPrivate::showRootChange()
{
    resetHeld = true;
    showHeldShifts();
}

void Combination_ModelPrivate::holdShift(QAbstractItemModel* model, int first, int count)
{
    const int position = positionOf(model);
    if (position >= 0 && count != 0)
        sources[position].pending.append({ first, count });
}

// Shows the top-level changes held back, in the order the sources made them,
// once no row change the proxy announced is open.
void Combination_ModelPrivate::showHeldShifts()
{
    if (showingShifts)
        return;
    showingShifts = true;
    for (bool shown = true; shown;) {
        shown = false;
        if (rowChangeOpen())
            break;
        if (resetHeld) {
            resetHeld = false;
            QVector<MappingRecord*> taken;
            if (rootRowGone)
                finishAll(nullptr);
            q->beginResetModel();
            heldColumns = -1;
            if (std::exchange(rootRowGone, false))
                taken = detachAllSources();
            hasRootRow = rootModel()->rowCount(QModelIndex()) > 0;
            q->endResetModel();
            release(taken);
        }
        for (int position = 0; position < sources.size(); ++position) {
            if (!sources[position].model) {
                removeLeftEntry(position);
                shown = true;
                break;
            }
            if (sources[position].pending.isEmpty())
                continue;
            invalidateDoomedIndexes();
            const TopShift shift = sources[position].pending.first();
            const int first = sources[position].top->beginRow + shift.first;
            if (shift.count > 0)
                q->beginInsertRows(rootParent(), first, first + shift.count - 1);
            else
                q->beginRemoveRows(rootParent(), first, first - shift.count - 1);
            sources[position].pending.removeFirst();
            sources[position].rows += shift.count;
            updateBeginRows();
            if (shift.count > 0)
                q->endInsertRows();
            else
                q->endRemoveRows();
            shown = true;
            break;
        }
    }
    showingShifts = false;
}

// Shows the rows a source has after its reset.
void Combination_ModelPrivate::finishReset(const QAbstractItemModel* model)
{
    const int position = positionOf(model);
    if (position < 0 || !sources[position].resetting)
        return;
    SourceEntry& entry = sources[position];
    entry.resetting = false;
    const int rows = model == removing ? 0 : entry.model->rowCount(QModelIndex());
    if (rows <= 0)
        return;
    if (holdsTopLevel(model)) {
        holdShift(entry.model, 0, rows);
        return;
    }
    const int begin = entry.top->beginRow;
    q->beginInsertRows(rootParent(), begin, begin + rows - 1);
    entry.rows = rows;
    updateBeginRows();
    q->endInsertRows();
}

// The rows of a source taken out while they could not be shown gone go now.
void Combination_ModelPrivate::removeLeftEntry(int position)
{
    const SourceEntry entry = sources[position];
    const int first = entry.top->beginRow;
    if (entry.rows > 0)
        q->beginRemoveRows(rootParent(), first, first + entry.rows - 1);
    sources.remove(position);
    updateBeginRows();
    if (entry.rows > 0)
        q->endRemoveRows();
    entry.top->dead = true;
    QVector<MappingRecord*> gone { entry.top };
    release(gone);
}

// Rows inserted or removed: announced with proxy rows, unless the rows are
// not shown or the report does not fit the source. The records of removed
// rows go at once: the source frees their cells before it reports the end.
void Combination_ModelPrivate::beginRows(
    bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last)
{
    finishDone(model);
    auto opened = std::make_unique<SourceChange>();
    opened->model = model;
    opened->kind = insert ? SourceChange::InsertRows : SourceChange::RemoveRows;
    opened->parent = parent;
    opened->first = first;
    opened->last = last;
    const int position = positionOf(model);
    if (position >= 0)
        opened->countBefore = model->rowCount(parent);
    bool announce = position >= 0 && first >= 0 && last >= first;
    QModelIndex proxyParent;
    if (announce) {
        proxyParent = proxyParentFor(parent);
        announce = !parent.isValid() || proxyParent.isValid();
    }
    if (announce) {
        const int rows = sourceRows(sources[position], parent);
        if (insert ? first > rows : last >= rows) {
            qCWarning(lcModels) << (insert ? "CCombinationModel: invalid inserted rows reported by source model"
                                           : "CCombinationModel: invalid removed rows reported by source model");
            announce = false;
        }
    }
    opened->deferred = announce && !parent.isValid() && holdsTopLevel(model);
    opened->announced = announce && !opened->deferred;
    if (opened->announced && !parent.isValid())
        invalidateDoomedIndexes();
    SourceChange& change = open(std::move(opened));
    if (!announce)
        return;
    const int offset = parent.isValid() ? 0 : sources[position].top->beginRow;
    if (insert) {
        if (change.announced)
            q->beginInsertRows(proxyParent, offset + first, offset + last);
        return;
    }
    if (change.announced)
        q->beginRemoveRows(proxyParent, offset + first, offset + last);
    killChildRows(existingRecord(model, parent), first, last, change.doomed);
}

void Combination_ModelPrivate::finishRows(SourceChange& change)
{
    const int shift = (change.kind == SourceChange::InsertRows ? 1 : -1) * change.count();
    if (change.deferred) {
        shiftChildRows(change, change.parent, change.first, shift);
        holdShift(change.model, change.first, shift);
        return;
    }
    const int position = positionOf(change.model);
    if (position >= 0 && !change.parent.isValid()) {
        // Unannounced reports still leave the counts right for what follows.
        if (change.announced) {
            sources[position].rows += shift;
            updateBeginRows();
        } else {
            countTopRows(change.model);
        }
    }
    const bool insert = shift > 0;
    if (change.announced)
        shiftChildRows(change, change.parent, change.first, shift);
    if (change.announced) {
        if (insert)
            q->endInsertRows();
        else
            q->endRemoveRows();
    }
}

// The records of the rows after the change take their new rows (their own
// children keep theirs, as with Qt's persistent indexes). Records made
// while the change ran go, unless the source had made it by then. The cost
// is a step per shifted record, whatever the number of records; nothing is
// asked of the source for them until they are next read.
void Combination_ModelPrivate::shiftChildRows(SourceChange& change, const QModelIndex& parent, int first, int shift)
{
    shiftRecordRows(change, existingRecord(change.model, parent), first, shift);
}

void Combination_ModelPrivate::shiftRecordRows(SourceChange& change, MappingRecord* record, int first, int shift)
{
    if (!record || record->dead)
        return;
    if (!shiftRows(change, record, first, shift))
        resettle(change, record->children, 0);
    dropRowsPast(change, record);
}

// Shifts the rows of the record's children from `first` on; false when some
// went or stand on the rows the source gave them after the change, so that
// the children need sorting out.
bool Combination_ModelPrivate::shiftRows(SourceChange& change, MappingRecord* record, int first, int shift)
{
    const int end = std::numeric_limits<int>::max();
    if (allBefore(record, change.serial) && change.model != removing) {
        addShift(record, { first, end, shift, 0, -1, 0 });
        return true;
    }
    settleRows(record);
    QVector<MappingRecord*>& children = record->children;
    bool sorted = true;
    for (auto it = std::lower_bound(children.begin(), children.end(), first, rowBefore); it != children.end(); ++it) {
        MappingRecord* child = *it;
        const Made made = madeFor(child, change);
        if (made == Made::After) {
            sorted = false;
        } else if (made == Made::During || change.model == removing) {
            kill(child, change.doomed);
            sorted = false;
        } else {
            child->row += shift;
        }
    }
    return sorted;
}

// Kills the child records past the rows the source has under the record (a
// source that reported its change wrongly).
void Combination_ModelPrivate::dropRowsPast(SourceChange& change, MappingRecord* record)
{
    QVector<MappingRecord*>& children = record->children;
    if (children.isEmpty() || change.model == removing)
        return;
    const QModelIndex parent = sourceParentOf(record);
    const int rows = cellGone(record, parent) ? 0 : change.model->rowCount(parent);
    int end = children.size();
    while (end > 0 && rowOf(children[end - 1]) >= rows)
        kill(children[--end], change.doomed);
    children.resize(end);
}

// Rows moved within a parent or to another: shown as a move where both
// parents are shown, as a removal or insertion where one is. Rows that leave
// the sight of the proxy take their records with them.
void Combination_ModelPrivate::beginRowMove(QAbstractItemModel* model, const QModelIndex& source, int first,
    int last, const QModelIndex& destination, int destinationChild)
{
    finishDone(model);
    auto opened = std::make_unique<SourceChange>();
    opened->model = model;
    opened->kind = SourceChange::MoveRows;
    opened->parent = source;
    opened->first = first;
    opened->last = last;
    opened->destination = destination;
    opened->destinationChild = destinationChild;
    SourceChange& change = open(std::move(opened));
    if (positionOf(model) < 0 || first < 0 || last < first || destinationChild < 0)
        return;
    change.mark = model->index(first, 0, source);
    announceRowMove(change);
}

void Combination_ModelPrivate::announceRowMove(SourceChange& change)
{
    const int top = sources[positionOf(change.model)].top->beginRow;
    const QModelIndex proxySource = proxyParentFor(change.parent);
    const QModelIndex proxyDestination = proxyParentFor(change.destination);
    const bool sourceShown = !change.parent.isValid() || proxySource.isValid();
    const bool destinationShown = !change.destination.isValid() || proxyDestination.isValid();
    const int from = (change.parent.isValid() ? 0 : top) + change.first;
    const int to = (change.destination.isValid() ? 0 : top) + change.destinationChild;
    const int last = from + change.count() - 1;
    if (!change.parent.isValid() || !change.destination.isValid())
        invalidateDoomedIndexes();
    if (holdsRowMove(change)) {
        holdRowMove(change, sourceShown ? proxySource : QModelIndex(),
            destinationShown ? proxyDestination : QModelIndex());
        return;
    }
    if (sourceShown && destinationShown) {
        if (layoutsOpen > 0) {
            change.shown = SourceChange::Joined;
            for (const QModelIndex& parent : { change.parent, change.destination }) {
                MappingRecord* record = existingRecord(change.model, parent);
                if (record && !change.scope.contains(record))
                    change.scope.append(record);
            }
            openLayout({});
            holdCells(change);
        } else if (q->beginMoveRows(proxySource, from, last, proxyDestination, to)) {
            change.shown = SourceChange::Moved;
            ++layoutsOpen; // a layout change of another source made inside it joins it
            layoutAnnounced = false;
        } else {
            // Qt takes the same moves from the proxy as from the source; should
            // it refuse one, both parents' rows are laid out anew.
            change.shown = SourceChange::Relaid;
            for (const QModelIndex& parent : { change.parent, change.destination }) {
                if (MappingRecord* record = existingRecord(change.model, parent))
                    change.scope.append(record);
            }
            openLayout({ proxySource, proxyDestination });
        }
    } else if (sourceShown) {
        change.shown = SourceChange::Removed;
        q->beginRemoveRows(proxySource, from, last);
        killChildRows(existingRecord(change.model, change.parent), change.first, change.last, change.doomed);
    } else if (destinationShown) {
        change.shown = SourceChange::Inserted;
        q->beginInsertRows(proxyDestination, to, to + change.count() - 1);
    }
    change.announced = change.shown != SourceChange::Hidden;
}

// Whether a row move at the source's top level waits like a top-level row
// change: one that changes the source's top-level rows while another change
// is open (Qt ends a row change with the proxy rows it began with, and a
// layout change holds only its own source's cells), or any while earlier
// top-level changes of the source wait, whose rows it counts in.
bool Combination_ModelPrivate::holdsRowMove(const SourceChange& change) const
{
    const bool fromTop = !change.parent.isValid();
    const bool toTop = !change.destination.isValid();
    if (!fromTop && !toTop)
        return false;
    if (!sources[positionOf(change.model)].pending.isEmpty())
        return true;
    return fromTop != toTop && (layoutsOpen > 0 || holdsTopLevel(change.model));
}

// A move held back is shown as the removal of the moved rows and their
// insertion at the destination: a side below the top level at once (when
// shown), the top-level side once the changes it is nested in end. Indexes
// on the moved rows become invalid rather than show other cells.
void Combination_ModelPrivate::holdRowMove(
    SourceChange& change, const QModelIndex& proxySource, const QModelIndex& proxyDestination)
{
    change.deferred = true;
    if (change.parent.isValid() && proxySource.isValid()) {
        change.shown = SourceChange::Removed;
        q->beginRemoveRows(proxySource, change.first, change.last);
    } else if (change.destination.isValid() && proxyDestination.isValid()) {
        change.shown = SourceChange::Inserted;
        q->beginInsertRows(proxyDestination, change.destinationChild, change.destinationChild + change.count() - 1);
    }
    change.announced = change.shown != SourceChange::Hidden;
    killChildRows(existingRecord(change.model, change.parent), change.first, change.last, change.doomed);
}

void Combination_ModelPrivate::finishHeldRowMove(SourceChange& change)
{
    if (change.model != removing) {
        // Both records are found before either shifts: one may be a row of the other.
        MappingRecord* from = existingRecord(change.model, change.parent);
        MappingRecord* to = existingRecord(change.model, change.destination);
        int at = change.destinationChild;
        if (from == to && at > change.first)
            at -= change.count();
        shiftRecordRows(change, from, change.first, -change.count());
        shiftRecordRows(change, to, at, change.count());
        if (!change.parent.isValid())
            holdShift(change.model, change.first, -change.count());
        if (!change.destination.isValid())
            holdShift(change.model, at, change.count());
    }
    if (change.shown == SourceChange::Removed)
        q->endRemoveRows();
    else if (change.shown == SourceChange::Inserted)
        q->endInsertRows();
}

void Combination_ModelPrivate::finishRowMove(SourceChange& change)
{
    if (change.deferred) {
        finishHeldRowMove(change);
        return;
    }
    if (!change.parent.isValid() || !change.destination.isValid())
        countTopRows(change.model);
    switch (change.shown) {
    case SourceChange::Moved:
        if (change.model != removing)
            moveChildRows(change);
        q->endMoveRows();
        closeLayout();
        break;
    case SourceChange::Joined:
        if (change.model != removing)
            moveChildRows(change);
        moveHeld(change);
        closeLayout();
        break;
    case SourceChange::Removed:
        shiftChildRows(change, change.parent, change.first, -change.count());
        q->endRemoveRows();
        break;
    case SourceChange::Inserted:
        shiftChildRows(change, change.destination, change.destinationChild, change.count());
        q->endInsertRows();
        break;
    case SourceChange::Relaid:
        finishLayout(change);
        break;
    case SourceChange::Hidden:
        break;
    }
}

// The records of the rows the move shifts take their new rows: within a
// parent those between the moved rows and their destination, between
// parents those after the moved rows and after the destination; the moved
// rows' records go under the destination's record (made now, from where the
// source put the first moved row, when there is none). Their own children
// keep theirs. Records made while the move ran go, as with other row
// changes. A step per shifted record, and nothing asked of the source.
void Combination_ModelPrivate::moveChildRows(SourceChange& change)
{
    QAbstractItemModel* model = change.model;
    MappingRecord* from = existingRecord(model, change.parent);
    MappingRecord* to = existingRecord(model, change.destination);
    if (change.parent == change.destination) {
        if (from)
            moveRowsWithin(change, from);
        return;
    }
    // One side's record may itself be a shifted row of the other: both are
    // found before either shifts.
    const QVector<MappingRecord*> moved = from ? takeMovedRows(change, from) : QVector<MappingRecord*>();
    const bool sorted = !to || to->dead || shiftRows(change, to, change.destinationChild, change.count());
    if (moved.isEmpty()) {
        if (!sorted)
            resettle(change, to->children, 0);
        return;
    }
    if (!to || to->dead)
        to = change.mark.isValid() ? recordFor(model, change.mark.parent()) : nullptr;
    if (!to || to->dead) {
        for (MappingRecord* child : moved)
            kill(child, change.doomed); // no destination record to go under
        return;
    }
    for (MappingRecord* child : moved) {
        child->parentRecord = to;
        child->seen = shiftsOf(to); // its row is the one at the destination already
        child->cell = QModelIndex();
        to->newestChild = qMax(to->newestChild, child->serial);
    }
    QVector<MappingRecord*>& children = to->children;
    const int at = int(
        std::lower_bound(children.begin(), children.end(), change.destinationChild, rowBefore) - children.begin());
    children.insert(at, moved.size(), nullptr);
    std::copy(moved.begin(), moved.end(), children.begin() + at);
    if (!sorted)
        resettle(change, children, 0);
}

// A move within the parent: the moved rows and the rows they pass swap places.
void Combination_ModelPrivate::moveRowsWithin(SourceChange& change, MappingRecord* record)
{
    QVector<MappingRecord*>& children = record->children;
    const int count = change.count();
    const bool down = change.destinationChild > change.last;
    const int target = down ? change.destinationChild - count : change.destinationChild;
    const auto begin
        = std::lower_bound(children.begin(), children.end(), qMin(change.first, change.destinationChild), rowBefore);
    const auto end
        = std::lower_bound(begin, children.end(), qMax(change.last, change.destinationChild - 1) + 1, rowBefore);
    const auto middle = std::lower_bound(begin, end, down ? change.last + 1 : change.first, rowBefore);
    if (allBefore(record, change.serial)) {
        std::rotate(begin, middle, end);
        if (down)
            addShift(record, { change.first, change.last, target - change.first, change.last + 1,
                                 change.destinationChild - 1, -count });
        else
            addShift(record, { change.first, change.last, target - change.first, change.destinationChild,
                                 change.first - 1, count });
        return;
    }
    settleRows(record);
    bool sorted = true;
    for (auto it = begin; it != end; ++it) {
        MappingRecord* child = *it;
        const Made made = madeFor(child, change);
        if (made != Made::Before) {
            if (made == Made::During)
                kill(child, change.doomed);
            sorted = false;
        } else if (child->row >= change.first && child->row <= change.last) {
            child->row += target - change.first;
        } else {
            child->row += down ? -count : count;
        }
    }
    if (sorted)
        std::rotate(begin, middle, end);
    else
        resettle(change, children, 0);
}

// Takes the records of the moved rows out of the record's children, with
// their rows at the destination; the children after them move up.
QVector<MappingRecord*> Combination_ModelPrivate::takeMovedRows(SourceChange& change, MappingRecord* record)
{
    QVector<MappingRecord*>& children = record->children;
    const int at = int(std::lower_bound(children.begin(), children.end(), change.first, rowBefore) - children.begin());
    if (allBefore(record, change.serial)) {
        const int end = int(
            std::lower_bound(children.begin() + at, children.end(), change.last + 1, rowBefore) - children.begin());
        const QVector<MappingRecord*> moved = children.mid(at, end - at);
        for (MappingRecord* child : moved)
            child->row = change.destinationChild + rowOf(child) - change.first;
        children.remove(at, end - at);
        addShift(record, { change.last + 1, std::numeric_limits<int>::max(), -change.count(), 0, -1, 0 });
        return moved;
    }
    settleRows(record);
    QVector<MappingRecord*> moved;
    bool sorted = true;
    int kept = at;
    for (int i = at; i < children.size(); ++i) {
        MappingRecord* child = children[i];
        const Made made = madeFor(child, change);
        if (made == Made::During) {
            kill(child, change.doomed);
            continue;
        }
        if (made == Made::After) {
            sorted = false;
        } else if (child->row <= change.last) {
            child->row += change.destinationChild - change.first;
            moved.append(child);
            continue;
        } else {
            child->row -= change.count();
        }
        children[kept++] = child;
    }
    children.resize(kept);
    if (!sorted)
        resettle(change, children, 0);
    return moved;
}

// Columns inserted, removed or moved under a parent. The proxy's columns are
// the root model's, so the cells of the parent's rows shift: shown as a
// layout change of that parent. Below a parent without rows there is no
// cell, and below one the proxy never mapped there is no proxy index and no
// record: the change passes them by (filling a tree needs this, as
// QStandardItemModel gives every new parent its columns just before its
// first row). Columns moved to another parent take their cells out of the
// proxy's sight there and into it at the destination: both parents are laid
// out anew.
void Combination_ModelPrivate::beginColumns(SourceChange::Kind kind, QAbstractItemModel* model,
    const QModelIndex& parent, int first, int last, const QModelIndex& destination, int destinationChild)
{
    finishDone(model);
    auto opened = std::make_unique<SourceChange>();
    opened->model = model;
    opened->kind = kind;
    opened->parent = parent;
    opened->first = first;
    opened->last = last;
    opened->destination = kind == SourceChange::MoveColumns ? destination : parent;
    opened->destinationChild = destinationChild;
    const bool source = positionOf(model) >= 0 && first >= 0 && last >= first;
    if (source)
        opened->countBefore = model->columnCount(parent);
    SourceChange& change = open(std::move(opened));
    if (!source)
        return;
    for (const QModelIndex& at : { change.parent, change.destination }) {
        MappingRecord* record = at.isValid() && at.column() != 0 ? nullptr : existingRecord(model, at);
        if (record && model->rowCount(at) > 0 && !change.scope.contains(record)) {
            change.scope.append(record);
            change.proxyParents.append(at.isValid() ? sourceToProxy(at) : rootParent());
        }
    }
    if (change.scope.isEmpty())
        return;
    change.announced = true;
    openLayout(change.proxyParents);
    if (change.parent != change.destination)
        return; // nothing is followed: every index below both parents becomes invalid
    holdCells(change);
    MappingRecord* record = change.scope.first();
    if (!movesColumnZero(change))
        return;
    if (kind == SourceChange::RemoveColumns) {
        // The rows below the cells of column 0 go with them.
        for (MappingRecord* child : qAsConst(record->children))
            kill(child, change.doomed);
        record->children.clear();
        return;
    }
    for (MappingRecord* child : qAsConst(record->children)) {
        const QModelIndex cell = sourceParentOf(child);
        const bool rows = cell.isValid() && model->rowCount(cell) > 0 && model->columnCount(cell) > 0;
        change.probes.append({ child, rows ? model->index(0, 0, cell) : QModelIndex() });
    }
}

bool Combination_ModelPrivate::movesColumnZero(const SourceChange& change) const
{
    switch (change.kind) {
    case SourceChange::InsertColumns:
    case SourceChange::RemoveColumns:
        return change.first == 0;
    case SourceChange::MoveColumns:
        return change.first == 0 || change.destinationChild == 0;
    default:
        return false;
    }
}

void Combination_ModelPrivate::finishColumns(SourceChange& change)
{
    if (!change.announced)
        return;
    if (change.parent != change.destination) {
        finishLayout(change);
        return;
    }
    if (change.model != removing && movesColumnZero(change))
        settleColumnChildren(change, change.scope.first());
    // Qt ends an open row change by moving the indexes it saved when the
    // change began, and warns of each one made invalid meanwhile: the cells
    // of live records stay where they are and the proxy shows a reset once
    // no row change is open, as for a change of the root model.
    moveHeld(change, holdRootChange());
    closeLayout();
}

// After a change that moved column 0 under the record's parent, each child
// record stands for the cell its rows hang under now, found through its
// first child: a client's model keeps a row's children under the row, a
// QStandardItemModel's go with their item. Where that is no longer a cell of
// column 0, or the record had no child to follow, the record goes with
// everything below it; so do records made while the change ran.
void Combination_ModelPrivate::settleColumnChildren(SourceChange& change, MappingRecord* record)
{
    if (record->dead)
        return;
    QHash<const MappingRecord*, QPersistentModelIndex> firstChildren;
    for (const auto& probe : qAsConst(change.probes))
        firstChildren.insert(probe.first, probe.second);
    settleRows(record);
    for (MappingRecord* child : qAsConst(record->children)) {
        const Made made = madeFor(child, change);
        if (made == Made::After)
            continue;
        const QModelIndex firstChild = firstChildren.value(child);
        const QModelIndex cell = firstChild.isValid() ? firstChild.parent() : QModelIndex();
        if (made == Made::Before && cell.isValid() && cell == sourceParentOf(child))
            continue;
        if (made == Made::Before && cell.isValid() && cell.column() == 0 && cell.parent() == change.parent) {
            child->row = cell.row();
            child->cell = cell;
        } else {
            kill(child, change.doomed);
        }
    }
    resettle(change, record->children, 0);
}

// A layout change: the rows below the parents it names (or, when it names
// none, anywhere in the source) may stand elsewhere afterwards. Parents the
// proxy never mapped have no proxy index below them and are passed by.
void Combination_ModelPrivate::beginLayout(QAbstractItemModel* model, const QList<QPersistentModelIndex>& parents)
{
    finishDone(model);
    auto opened = std::make_unique<SourceChange>();
    opened->model = model;
    opened->kind = SourceChange::Layout;
    const int position = positionOf(model);
    if (position >= 0) {
        MappingRecord* top = sources[position].top;
        opened->wholeModel = parents.isEmpty();
        if (opened->wholeModel)
            opened->scope.append(top);
        for (const QPersistentModelIndex& parent : parents) {
            MappingRecord* record = nullptr;
            if (!parent.isValid())
                record = top;
            else if (parent.model() == model && parent.column() == 0)
                record = existingRecord(model, parent);
            if (record && !opened->scope.contains(record)) {
                opened->scope.append(record);
                opened->proxyParents.append(record == top ? rootParent() : sourceToProxy(parent));
            }
        }
    }
    SourceChange& change = open(std::move(opened));
    if (change.scope.isEmpty())
        return;
    change.announced = true;
    openLayout(change.proxyParents);
    holdCells(change);
}

// Whether a persistent index on `record` is one the change may move.
bool Combination_ModelPrivate::inScope(const SourceChange& change, const MappingRecord* record) const
{
    if (record->model != change.model)
        return false;
    if (change.kind != SourceChange::Layout)
        return change.scope.contains(const_cast<MappingRecord*>(record)); // the cells of the parents' rows
    if (change.wholeModel)
        return true;
    for (; record; record = record->parentRecord) {
        if (change.scope.contains(const_cast<MappingRecord*>(record)))
            return true;
    }
    return false;
}

// After a layout change the rows below the scope's records stand anywhere:
// their records go (to be made again on demand) and the held indexes move to
// where their cells went.
void Combination_ModelPrivate::finishLayout(SourceChange& change)
{
    if (!change.announced)
        return;
    countTopRows(change.model);
    for (MappingRecord* record : qAsConst(change.scope)) {
        if (record->dead)
            continue;
        for (MappingRecord* child : qAsConst(record->children))
            kill(child, change.doomed);
        record->children.clear();
    }
    moveHeld(change);
    closeLayout();
}

// Layout changes and row moves of sources that overlap (one made from a
// client's slot inside another, or a source that passes on another's
// change) are announced as one: Qt's selection model keeps what it saved
// for one layout change (or move) at a time. The proxy names no sort hint,
// since a change that joins may move cells across columns.
void Combination_ModelPrivate::openLayout(const QList<QPersistentModelIndex>& parents)
{
    if (layoutsOpen++ > 0)
        return;
    layoutAnnounced = true;
    layoutParents = parents;
    emit q->layoutAboutToBeChanged(layoutParents);
}

void Combination_ModelPrivate::closeLayout()
{
    if (--layoutsOpen > 0 || !layoutAnnounced)
        return;
    const QList<QPersistentModelIndex> parents = std::move(layoutParents);
    layoutParents.clear();
    emit q->layoutChanged(parents);
}

// Takes every persistent proxy index the change may move, with its source
// cell. Views take their persistent indexes when the proxy announces the
// change, so this comes after the announcement.
void Combination_ModelPrivate::holdCells(SourceChange& change)
{
    change.cellsHeld = true;
    for (const QModelIndex& proxy : persistentIndexes()) {
        const MappingRecord* record = recordOf(proxy);
        if (!record || record->dead || !inScope(change, record))
            continue;
        const QModelIndex parent = sourceParentOf(record);
        const int row = shownToSource(record, proxy.row() - record->beginRow);
        const int columns = cellGone(record, parent) ? 0 : change.model->columnCount(parent);
        HeldCell held { proxy, QPersistentModelIndex(), -1, proxy.column() };
        if (change.kind == SourceChange::MoveColumns || row < 0) {
            change.held.append(held);
            continue;
        }
        if (proxy.column() < columns) {
            held.cell = change.model->index(row, proxy.column(), parent);
        } else if (columns > 0) {
            // A place beyond the source's columns follows a cell of its row
            // that the change keeps.
            const bool firstGoes = change.kind == SourceChange::RemoveColumns && change.first == 0;
            held.cell = change.model->index(row, firstGoes ? change.last + 1 : 0, parent);
            held.beyond = proxy.column() - columns;
        }
        change.held.append(held);
    }
    change.indexesMadeAtHold = indexesMade;
}

// Where a held index belongs now: the proxy index of its cell (or of its
// place beyond the cells of its row); invalid when the cell went or is not
// shown.
QModelIndex Combination_ModelPrivate::heldTarget(const SourceChange& change, const HeldCell& held) const
{
    if (change.kind == SourceChange::MoveColumns)
        return movedColumn(change, held);
    if (!held.cell.isValid() || held.cell.model() == removing)
        return QModelIndex();
    const QAbstractItemModel* model = held.cell.model();
    const QModelIndex parent = held.cell.parent();
    const int column = held.beyond < 0 ? held.cell.column() : model->columnCount(parent) + held.beyond;
    if (column >= q->columnCount())
        return QModelIndex();
    MappingRecord* record = recordFor(model, parent);
    if (!record)
        return QModelIndex();
    return proxyIndexOf(record, held.cell.row(), column);
}

// Where a column move under the parent takes a held cell of its rows;
// places beyond the source's columns stay.
QModelIndex Combination_ModelPrivate::movedColumn(const SourceChange& change, const HeldCell& held) const
{
    MappingRecord* record = recordOf(held.proxy);
    if (!record || record->dead || change.model == removing)
        return QModelIndex();
    const int row = shownToSource(record, held.proxy.row() - record->beginRow);
    const int count = change.count();
    int column = held.column;
    if (column >= change.first && column <= change.last) {
        const int target
            = change.destinationChild > change.last ? change.destinationChild - count : change.destinationChild;
        column = target + column - change.first;
    } else if (change.destinationChild > change.last && column > change.last && column < change.destinationChild) {
        column -= count;
    } else if (change.destinationChild < change.first && column >= change.destinationChild
        && column < change.first) {
        column += count;
    }
    const QModelIndex parent = sourceParentOf(record);
    if (column >= q->columnCount() || row < 0 || cellGone(record, parent) || row >= change.model->rowCount(parent))
        return QModelIndex();
    return makeIndex(held.proxy.row(), column, record);
}

// Moves the held indexes to their cells, one to one: Qt keeps one entry per
// index, and two on one key are both forgotten when either goes, leaving the
// other on records that may be freed. A correct change never puts two on one
// cell; should a source report one that does, cells come before places
// beyond the source's columns and the later one becomes invalid. Indexes
// the change may have moved but did not take (made while it ran) cannot be
// placed and become invalid. With `deadOnly`, only indexes on records that
// went are touched (a reset follows).
void Combination_ModelPrivate::moveHeld(SourceChange& change, bool deadOnly)
{
    // Held were all persistent indexes the change may move, unless one was
    // made from an index made since or records went.
    bool others = !change.cellsHeld || indexesMade != change.indexesMadeAtHold || !change.doomed.isEmpty()
        || std::any_of(changes.cbegin(), changes.cend(),
            [](const std::shared_ptr<SourceChange>& open) { return !open->doomed.isEmpty(); });
    // Where each held index belongs, and the records those places are on:
    // only an index on one of them can stand in a held index's way, and
    // those the change may move were held.
    QVector<QModelIndex> wanted(change.held.size());
    QSet<const MappingRecord*> landing;
    QSet<QModelIndex> tracked;
    for (int i = 0; i < change.held.size(); ++i) {
        const HeldCell& held = change.held[i];
        if (!held.proxy.isValid())
            continue;
        tracked.insert(held.proxy);
        wanted[i] = heldTarget(change, held);
        if (!wanted[i].isValid())
            continue;
        const MappingRecord* record = recordOf(wanted[i]);
        if (!landing.contains(record)) {
            landing.insert(record);
            others = others || !inScope(change, record);
        }
    }
    QModelIndexList from;
    QModelIndexList to;
    QSet<QModelIndex> taken;
    for (const QModelIndex& index : others ? persistentIndexes() : QModelIndexList()) {
        const MappingRecord* record = recordOf(index);
        if (!record || (!record->dead && record->model != change.model))
            continue;
        const bool moved = record->dead || inScope(change, record);
        if (!moved && !landing.contains(record))
            continue;
        if (tracked.contains(index))
            continue;
        if (moved) {
            from.append(index);
            to.append(QModelIndex());
        } else {
            taken.insert(index);
        }
    }
    QVector<QModelIndex> targets(change.held.size());
    for (const bool cells : { true, false }) {
        for (int i = 0; i < change.held.size(); ++i) {
            const HeldCell& held = change.held[i];
            if (!wanted[i].isValid() || (held.beyond < 0) != cells)
                continue;
            if (!taken.contains(wanted[i])) {
                targets[i] = wanted[i];
                taken.insert(wanted[i]);
            }
        }
    }
    for (int i = 0; i < change.held.size(); ++i) {
        if (change.held[i].proxy.isValid()) {
            from.append(change.held[i].proxy);
            to.append(targets[i]);
        }
    }
    change.held.clear();
    if (deadOnly) {
        for (int i = from.size() - 1; i >= 0; --i) {
            const MappingRecord* record = recordOf(from[i]);
            if (record && !record->dead) {
                from.removeAt(i);
                to.removeAt(i);
            }
        }
    }
    changePersistentIndexes(from, to);
}

// Takes a source out with its rows announced, without asking it anything
// (it may be dying).
void Combination_ModelPrivate::removeSourceAt(int position)
{
    const QAbstractItemModel* model = sources[position].model;
    finishAll(model);
    finishDone(model);
    invalidateDoomedIndexes();
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                      [model](const std::shared_ptr<SourceChange>& change) { return change->model == model; }),
        changes.end());
    position = positionOf(model);
    if (holdsTopLevel(model)) {
        SourceEntry& entry = sources[position];
        QVector<MappingRecord*> taken = takeRecords(entry.top);
        entry.model = nullptr;
        entry.top->model = nullptr;
        entry.pending.clear();
        release(taken);
        showHeldShifts();
        return;
    }
    const SourceEntry entry = sources[position];
    const int begin = entry.top->beginRow;
    if (entry.rows > 0)
        q->beginRemoveRows(rootParent(), begin, begin + entry.rows - 1);
    QVector<MappingRecord*> taken = takeRecords(entry.top);
    entry.top->dead = true;
    taken.append(entry.top);
    sources.remove(position);
    updateBeginRows();
    if (entry.rows > 0)
        q->endRemoveRows();
    release(taken);
}

// Forgets every source and takes its records out, announcing nothing; the
// caller releases the records once its own announcement is complete, and has
// finished the sources' open changes before it began it.
QVector<MappingRecord*> Combination_ModelPrivate::detachAllSources()
{
    for (QAbstractItemModel* model : models())
        QObject::disconnect(model, nullptr, q, nullptr);
    QVector<MappingRecord*> taken;
    for (const auto& change : changes)
        taken += std::exchange(change->doomed, {});
    changes.clear();
    taken += takeAllRecords();
    sources.clear();
    totalRows = 0;
    return taken;
}

// The root row shows the root model's first cell in every column.
void Combination_ModelPrivate::emitRootRowChanged()
{
    const int columns = q->columnCount();
    if (hasRootRow && columns > 0)
        emit q->dataChanged(q->index(0, 0), q->index(0, columns - 1));
}

void Combination_ModelPrivate::emitHeaderMoved(int first)
{
    const int columns = q->columnCount();
    if (first < columns)
        emit q->headerDataChanged(Qt::Horizontal, first, columns - 1);
}

// Persistent indexes below the top level on a column at or past `count`.
void Combination_ModelPrivate::invalidateNestedColumns(int count)
{
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& index : persistentIndexes()) {
        if (index.column() >= count && q->parent(index).isValid()) {
            from.append(index);
            to.append(QModelIndex());
        }
    }
    changePersistentIndexes(from, to);
}

// The sources, without the entries left by sources taken out.
QVector<QAbstractItemModel*> Combination_ModelPrivate::models() const
{
    QVector<QAbstractItemModel*> all;
    for (const SourceEntry& entry : sources) {
        if (entry.model)
            all.append(entry.model);
    }
    return all;
}

// Combination_Model

Combination_Model::Combination_Model(QObject* parent)
    : QAbstractItemModel(parent)
    , d(new Combination_ModelPrivate(this))
{
}

Combination_Model::~Combination_Model()
{
    qDeleteAll(d->detachAllSources());
    if (d->setRoot && !d->rootDestroyed)
        disconnect(d->setRoot, nullptr, this, nullptr);
    if (d->ownRoot)
        disconnect(d->ownRoot, nullptr, this, nullptr);
}

void Combination_Model::SetColumnCount(int count)
{
    const int current = columnCount(QModelIndex());
    if (count > current)
        insertColumns(current, count - current, QModelIndex());
    else if (count < current)
        removeColumns(qMax(count, 0), current - qMax(count, 0), QModelIndex());
}

void Combination_Model::SetRootModel(QAbstractItemModel* model)
{
    if (!model || d->setRoot || d->ownRoot || !d->sources.isEmpty())
        return;
    beginResetModel();
    d->setRoot = model;
    ConnectRoot(model);
    d->hasRootRow = model->rowCount(QModelIndex()) > 0;
    endResetModel();
}

QAbstractItemModel* Combination_Model::GetRootModel() const
{
    return d->rootModel();
}

void Combination_Model::ConnectRoot(QAbstractItemModel* model) const
{
    auto* self = const_cast<Combination_Model*>(this);
    connect(model, &QAbstractItemModel::dataChanged, self, &Combination_Model::OnRootDataChanged);
    connect(model, &QAbstractItemModel::headerDataChanged, self, &Combination_Model::OnRootHeaderDataChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, self, &Combination_Model::OnRootRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, self, &Combination_Model::OnRootRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, self, &Combination_Model::OnRootRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, self, &Combination_Model::OnRootRowsRemoved);
    connect(model, &QObject::destroyed, self, &Combination_Model::OnRootModelDestroyed);
    // The proxy's columns are the root model's: their changes are announced.
    connect(
        model, &QAbstractItemModel::columnsAboutToBeInserted, self, &Combination_Model::OnRootColumnsAboutToBeInserted);
    connect(model, &QAbstractItemModel::columnsInserted, self, &Combination_Model::OnRootColumnsInserted);
    connect(
        model, &QAbstractItemModel::columnsAboutToBeRemoved, self, &Combination_Model::OnRootColumnsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::columnsRemoved, self, &Combination_Model::OnRootColumnsRemoved);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, self, &Combination_Model::OnRootAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, self, &Combination_Model::OnRootReset);
    connect(model, &QAbstractItemModel::layoutChanged, self, &Combination_Model::OnRootLayoutChanged);
}

bool Combination_Model::AddModel(QAbstractItemModel* model)
{
    return InsertModel(GetModelCount(), model);
}

bool Combination_Model::InsertModel(int position, QAbstractItemModel* model)
{
    const QVector<QAbstractItemModel*> models = d->models();
    if (position < 0 || position > models.size() || !model || d->positionOf(model) >= 0
        || columnCount(QModelIndex()) == 0)
        return false;
    // Before the source at that place, or after every entry.
    position = position < models.size() ? d->positionOf(models[position]) : d->sources.size();
    d->finishDone(nullptr);
    d->invalidateDoomedIndexes();
    const int rows = model->rowCount(QModelIndex());
    const int begin = position < d->sources.size() ? d->sources[position].top->beginRow : d->totalRows;
    // Inside another source's open row change its rows are shown once that ends.
    const bool announce = rows > 0 && !d->holdsTopLevel(model);
    if (announce)
        beginInsertRows(d->rootParent(), begin, begin + rows - 1);
    auto* top = new MappingRecord { -1, 0, false, d->nextSerial++, 0, model, nullptr, begin, QModelIndex(), {}, {}, 0, 0 };
    d->sources.insert(position, { model, top, announce ? rows : 0, {}, false });
    d->holdShift(model, 0, announce ? 0 : rows);
    d->updateBeginRows();

    connect(model, &QAbstractItemModel::dataChanged, this, &Combination_Model::OnSourceDataChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &Combination_Model::OnSourceRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Combination_Model::OnSourceRowsInserted);
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
        &Combination_Model::OnSourceColumnsAboutToBeInserted);
    connect(model, &QAbstractItemModel::columnsInserted, this, &Combination_Model::OnSourceColumnsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &Combination_Model::OnSourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &Combination_Model::OnSourceRowsRemoved);
    connect(
        model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &Combination_Model::OnSourceColumnsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &Combination_Model::OnSourceColumnsRemoved);
    connect(
        model, &QAbstractItemModel::layoutAboutToBeChanged, this, &Combination_Model::OnSourceLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &Combination_Model::OnSourceLayoutChanged);
    // Moves are shown as layout changes: persistent indexes follow the cells.
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &Combination_Model::OnSourceRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &Combination_Model::OnSourceRowsMoved);
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &Combination_Model::OnSourceColumnsAboutToBeMoved);
    connect(model, &QAbstractItemModel::columnsMoved, this, &Combination_Model::OnSourceColumnsMoved);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &Combination_Model::OnSourceAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &Combination_Model::OnSourceReset);
    connect(model, &QObject::destroyed, this, &Combination_Model::OnSourceModelDestroyed);

    if (announce)
        endInsertRows();
    return true;
}

bool Combination_Model::RemoveModel(QAbstractItemModel* model)
{
    const int position = model ? d->positionOf(model) : -1;
    if (position < 0)
        return false;
    disconnect(model, nullptr, this, nullptr);
    d->removeSourceAt(position);
    return true;
}

bool Combination_Model::DeleteModel(QAbstractItemModel* model)
{
    if (!RemoveModel(model))
        return false;
    delete model;
    return true;
}

void Combination_Model::RemoveAllModels()
{
    for (int i = GetModelCount(); i > 0; --i)
        RemoveModel(GetModel(0));
}

void Combination_Model::DeleteAllModels()
{
    for (int i = GetModelCount(); i > 0; --i)
        DeleteModel(GetModel(0));
}

QAbstractItemModel* Combination_Model::GetModel(int position) const
{
    const QVector<QAbstractItemModel*> models = d->models();
    return position >= 0 && position < models.size() ? models[position] : nullptr;
}

int Combination_Model::GetModelCount() const
{
    return d->models().size();
}

void Combination_Model::GetAllModels(QVector<QAbstractItemModel*>& models) const
{
    models = d->models();
}

QAbstractItemModel* Combination_Model::GetModelByProxyIndex(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return nullptr;
    // The root row stands on the proxy's top level: it answers the source of
    // the first row there.
    const MappingRecord* record
        = d->isRootRow(proxyIndex) ? d->recordOf(d->topLevelIndex(0, 0)) : d->recordOf(proxyIndex);
    return record ? record->model : nullptr;
}

QModelIndex Combination_Model::MapToSource(const QModelIndex& proxyIndex) const
{
    return d->proxyToSource(proxyIndex);
}

QModelIndex Combination_Model::MapFromSource(const QModelIndex& sourceIndex) const
{
    return d->sourceToProxy(sourceIndex);
}

quint64 Combination_Model::persistentIndexesListed()
{
    return listedIndexes();
}

QModelIndex Combination_Model::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return QModelIndex();
    if (!parent.isValid()) {
        if (d->hasRootRow)
            return row == 0 ? createIndex(0, column, nullptr) : QModelIndex();
        return d->topLevelIndex(row, column);
    }
    if (parent.model() != this || parent.column() != 0)
        return QModelIndex();
    MappingRecord* record = d->recordOf(parent);
    if (!record)
        return d->topLevelIndex(row, column); // under the root row
    const QModelIndex sourceParent = d->sourceIndex(record, parent.row(), 0);
    if (!sourceParent.isValid() || row >= record->model->rowCount(sourceParent))
        return QModelIndex();
    return d->makeIndex(row, column, d->childRecord(record, sourceParent));
}

QModelIndex Combination_Model::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    const MappingRecord* record = d->recordOf(index);
    if (!record || record->dead)
        return QModelIndex(); // the root row, or an index whose cells went
    if (!record->parentRecord)
        return d->rootParent();
    return d->proxyIndexOf(record->parentRecord, rowOf(record), 0);
}

int Combination_Model::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return d->hasRootRow ? 1 : d->totalRows;
    if (parent.model() != this || parent.column() != 0)
        return 0;
    const MappingRecord* record = d->recordOf(parent);
    if (!record)
        return d->totalRows;
    const QModelIndex sourceParent = d->sourceIndex(record, parent.row(), 0);
    return sourceParent.isValid() ? record->model->rowCount(sourceParent) : 0;
}

int Combination_Model::columnCount(const QModelIndex&) const
{
    return d->heldColumns >= 0 ? d->heldColumns : d->rootModel()->columnCount(QModelIndex());
}

bool Combination_Model::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0 && columnCount(parent) > 0;
}

QVariant Combination_Model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    if (role == Qt::ForegroundRole) {
        const QVariant highlight = KeywordHighlight(this, index);
        if (highlight.isValid())
            return highlight;
    }
    QModelIndex target = index;
    int targetRole = role;
    RedirectKey(target, targetRole);
    if (!target.isValid())
        return QVariant();
    if (const MappingRecord* record = d->recordOf(target)) {
        const QModelIndex source = d->sourceIndex(record, target.row(), target.column());
        return source.isValid() ? record->model->data(source, targetRole) : QVariant();
    }
    QAbstractItemModel* root = d->rootModel();
    return root->data(root->index(0, 0, QModelIndex()), targetRole);
}

bool Combination_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this)
        return false;
    if (const MappingRecord* record = d->recordOf(index)) {
        const QModelIndex source = d->sourceIndex(record, index.row(), index.column());
        return source.isValid() && record->model->setData(source, value, role);
    }
    QAbstractItemModel* root = d->rootModel();
    return root->setData(root->index(0, 0, QModelIndex()), value, role);
}

QVariant Combination_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    return d->rootModel()->headerData(section, orientation, role);
}

bool Combination_Model::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (!d->rootModel()->setHeaderData(section, orientation, value, role))
        return false;
    for (QAbstractItemModel* model : d->models())
        model->setHeaderData(section, orientation, value, role);
    return true;
}

bool Combination_Model::insertColumns(int column, int count, const QModelIndex&)
{
    return d->rootModel()->insertColumns(column, count, QModelIndex());
}

bool Combination_Model::removeColumns(int column, int count, const QModelIndex&)
{
    return d->rootModel()->removeColumns(column, count, QModelIndex());
}

Qt::ItemFlags Combination_Model::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return QAbstractItemModel::flags(index);
    if (!d->recordOf(index)) {
        QAbstractItemModel* root = d->rootModel();
        return root->flags(root->index(0, 0, QModelIndex()));
    }
    QModelIndex target = index;
    int column = index.column();
    int role = Role::EnabledBits;
    if (GetMapping(index.column(), Role::EnabledBits, column, role) && column != index.column())
        target = this->index(index.row(), column, index.parent());
    const MappingRecord* record = target.isValid() ? d->recordOf(target) : nullptr;
    if (!record || !record->model || record->model == d->removing)
        return QAbstractItemModel::flags(index);
    return record->model->flags(d->sourceIndex(record, target.row(), target.column()));
}

// Source changes

void Combination_Model::OnSourceDataChanged(
    const QModelIndex& miSourceTopLeft, const QModelIndex& miSourceBottomRight, const QVector<int>& roles)
{
    if (!miSourceTopLeft.isValid() || !miSourceBottomRight.isValid() || miSourceTopLeft.model() == d->removing)
        return;
    const QModelIndex topLeft = d->sourceToProxy(miSourceTopLeft);
    if (!topLeft.isValid())
        return;
    // Reported up to the proxy's last column, whatever the source's right column.
    const QModelIndex bottomRight = d->makeIndex(topLeft.row() + miSourceBottomRight.row() - miSourceTopLeft.row(),
        columnCount() - 1, d->recordOf(topLeft));
    emit dataChanged(topLeft, bottomRight, roles);
}

void Combination_Model::OnSourceAboutToBeReset()
{
    // Shown as the removal of all the source's rows, then the insertion of
    // the new ones, so the other sources' rows stay where views have them.
    auto* model = qobject_cast<QAbstractItemModel*>(sender());
    d->finishAll(model);
    d->finishDone(model);
    d->invalidateDoomedIndexes();
    const int position = d->positionOf(model);
    if (position < 0)
        return;
    SourceEntry& entry = d->sources[position];
    entry.resetting = true;
    if (d->holdsTopLevel(model)) {
        // Its rows stand for nothing from now on; shown gone later.
        QVector<MappingRecord*> taken = d->takeRecords(entry.top);
        d->holdShift(model, 0, -(entry.rows + d->pendingRows(entry)));
        d->release(taken);
        return;
    }
    const int rows = entry.rows;
    const int begin = entry.top->beginRow;
    if (rows > 0)
        beginRemoveRows(d->rootParent(), begin, begin + rows - 1);
    QVector<MappingRecord*> taken = d->takeRecords(entry.top);
    entry.rows = 0;
    d->updateBeginRows();
    if (rows > 0)
        endRemoveRows();
    d->release(taken);
}

void Combination_Model::OnSourceReset()
{
    if (d->positionOf(sender()) < 0)
        return;
    d->finishDone(nullptr);
    d->invalidateDoomedIndexes();
    d->finishReset(qobject_cast<QAbstractItemModel*>(sender()));
}

void Combination_Model::OnSourceModelDestroyed(QObject* pObject)
{
    const int position = d->positionOf(pObject);
    if (position < 0)
        return;
    d->removing = d->sources[position].model;
    d->removeSourceAt(position);
    qCWarning(lcModels) << "---CCombination_ModelPrivate::OnSourceModelDestroyed--";
    d->removing = nullptr;
}

void Combination_Model::OnSourceLayoutAboutToBeChanged(
    const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint)
{
    Q_UNUSED(hint)
    d->beginLayout(qobject_cast<QAbstractItemModel*>(sender()), parents);
}

void Combination_Model::OnSourceLayoutChanged()
{
    d->end(sender(), SourceChange::Layout);
}

void Combination_Model::OnSourceRowsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginRows(true, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceRowsInserted(const QModelIndex&, int, int)
{
    d->end(sender(), SourceChange::InsertRows);
}

void Combination_Model::OnSourceRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginRows(false, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceRowsRemoved(const QModelIndex&, int, int)
{
    d->end(sender(), SourceChange::RemoveRows);
}

void Combination_Model::OnSourceColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginColumns(
        SourceChange::InsertColumns, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceColumnsInserted(const QModelIndex&, int, int)
{
    d->end(sender(), SourceChange::InsertColumns);
}

void Combination_Model::OnSourceColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginColumns(
        SourceChange::RemoveColumns, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceColumnsRemoved(const QModelIndex&, int, int)
{
    d->end(sender(), SourceChange::RemoveColumns);
}

void Combination_Model::OnSourceRowsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
    const QModelIndex& miDestinationParent, int iDestinationRow)
{
    d->beginRowMove(qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd, miDestinationParent,
        iDestinationRow);
}

void Combination_Model::OnSourceRowsMoved()
{
    d->end(sender(), SourceChange::MoveRows);
}

void Combination_Model::OnSourceColumnsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
    const QModelIndex& miDestinationParent, int iDestinationColumn)
{
    d->beginColumns(SourceChange::MoveColumns, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart,
        iEnd, miDestinationParent, iDestinationColumn);
}

void Combination_Model::OnSourceColumnsMoved()
{
    d->end(sender(), SourceChange::MoveColumns);
}

void Combination_Model::OnClearMapping()
{
    d->finishAll(nullptr);
    beginResetModel();
    QVector<MappingRecord*> taken = d->detachAllSources();
    endResetModel();
    d->release(taken);
}

// Root model changes

void Combination_Model::OnRootDataChanged(const QModelIndex& miSourceTopLeft, const QModelIndex& miSourceBottomRight)
{
    if (miSourceTopLeft.isValid() && miSourceBottomRight.isValid() && !miSourceTopLeft.parent().isValid()
        && miSourceTopLeft.row() == 0 && miSourceTopLeft.column() == 0)
        d->emitRootRowChanged();
}

void Combination_Model::OnRootHeaderDataChanged(Qt::Orientation enumOrientation, int iStart, int iEnd)
{
    const int count = enumOrientation == Qt::Horizontal ? columnCount() : rowCount();
    if (iStart < 0 || iStart >= count || iEnd < iStart)
        return;
    emit headerDataChanged(enumOrientation, iStart, qMin(iEnd, count - 1));
}

void Combination_Model::OnRootRowsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int)
{
    // Only the root model's first top-level row is shown. Its arrival moves
    // the sources' rows under it: a reset when there are any.
    if (miSourceParent.isValid() || d->hasRootRow || iStart != 0)
        return;
    if (d->totalRows > 0 && d->holdRootChange()) {
        d->rootChange = RootChange::FirstRowHeld;
    } else if (d->totalRows > 0) {
        d->rootChange = RootChange::FirstRowByReset;
        beginResetModel();
    } else {
        d->rootChange = RootChange::FirstRowByInsert;
        beginInsertRows(QModelIndex(), 0, 0);
    }
}

void Combination_Model::OnRootRowsInserted(const QModelIndex& miSourceParent, int iStart, int)
{
    if (miSourceParent.isValid())
        return;
    const RootChange change = d->rootChange;
    d->rootChange = RootChange::None;
    if (change == RootChange::FirstRowByReset || change == RootChange::FirstRowByInsert) {
        d->hasRootRow = true;
        if (change == RootChange::FirstRowByReset)
            endResetModel();
        else
            endInsertRows();
    } else if (change == RootChange::FirstRowHeld) {
        d->showRootChange();
    } else if (iStart == 0) {
        d->emitRootRowChanged();
    }
}

void Combination_Model::OnRootRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    // A root row held back is the root row too.
    if (miSourceParent.isValid() || (!d->hasRootRow && !d->resetHeld))
        return;
    // Removing the root row empties the combination: every source is dropped,
    // and the root model's next row is no root row (the proxy shows only the
    // row it was given as the root).
    if (iStart == 0 && iEnd >= 0 && d->holdRootChange()) {
        d->rootChange = RootChange::RootRowHeld;
    } else if (iStart == 0 && iEnd >= 0) {
        d->finishAll(nullptr);
        d->rootChange = RootChange::RootRowRemoved;
        beginRemoveRows(QModelIndex(), 0, 0);
    }
}

void Combination_Model::OnRootRowsRemoved(const QModelIndex& miSourceParent, int, int)
{
    if (!miSourceParent.isValid() && d->rootChange == RootChange::RootRowHeld) {
        d->rootChange = RootChange::None;
        d->rootRowGone = true;
        d->showRootChange();
        return;
    }
    if (miSourceParent.isValid() || d->rootChange != RootChange::RootRowRemoved)
        return;
    d->rootChange = RootChange::None;
    d->hasRootRow = false;
    QVector<MappingRecord*> taken = d->detachAllSources();
    endRemoveRows();
    d->release(taken);
}

void Combination_Model::OnRootModelDestroyed(QObject* pObject)
{
    if (!pObject || pObject != d->setRoot)
        return;
    qCWarning(lcModels) << "---CCombination_ModelPrivate::OnRootModelDestroyed---";
    // The own (empty) root model takes its place for good; the sources go.
    d->finishAll(nullptr);
    beginResetModel();
    d->rootDestroyed = true;
    d->setRoot = nullptr;
    d->hasRootRow = false;
    QVector<MappingRecord*> taken = d->detachAllSources();
    endResetModel();
    d->release(taken);
}

// The proxy's cells take the sources' columns by number, whatever root
// column comes or goes: root columns inserted anywhere add cells after the
// last, and root columns removed anywhere take the last ones away. So they
// are announced there, for the top level; only the header moves.
void Combination_Model::OnRootColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    // Views read the whole model around a column change: the changes the
    // sources made are complete first.
    d->finishDone(nullptr);
    const int count = columnCount();
    if (!miSourceParent.isValid() && d->holdRootChange()) {
        d->rootColumnChanges.append(HeldColumnChange);
        return;
    }
    d->rootColumnChanges.append(miSourceParent.isValid() ? -1 : qMin(iStart, count));
    if (!miSourceParent.isValid())
        beginInsertColumns(QModelIndex(), count, count + iEnd - iStart);
}

void Combination_Model::OnRootColumnsInserted()
{
    const int firstMoved = d->rootColumnChanges.isEmpty() ? -1 : d->rootColumnChanges.takeLast();
    if (firstMoved == HeldColumnChange)
        d->showRootChange();
    if (firstMoved < 0)
        return;
    endInsertColumns();
    d->emitHeaderMoved(firstMoved);
}

void Combination_Model::OnRootColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->finishDone(nullptr);
    const int count = columnCount();
    if (!miSourceParent.isValid() && d->holdRootChange()) {
        d->rootColumnChanges.append(HeldColumnChange);
        return;
    }
    d->rootColumnChanges.append(miSourceParent.isValid() ? -1 : iStart);
    if (miSourceParent.isValid())
        return;
    const int remaining = count - (iEnd - iStart + 1);
    // Qt takes the top level's persistent indexes out with the columns; those
    // below it would stay on cells the proxy no longer has.
    d->invalidateNestedColumns(remaining);
    beginRemoveColumns(QModelIndex(), remaining, count - 1);
}

void Combination_Model::OnRootColumnsRemoved()
{
    const int firstMoved = d->rootColumnChanges.isEmpty() ? -1 : d->rootColumnChanges.takeLast();
    if (firstMoved == HeldColumnChange)
        d->showRootChange();
    if (firstMoved < 0)
        return;
    endRemoveColumns();
    d->emitHeaderMoved(firstMoved);
}

void Combination_Model::OnRootAboutToBeReset()
{
    if (d->holdRootChange())
        return;
    d->rootResetting = true;
    beginResetModel();
}

void Combination_Model::OnRootReset()
{
    if (!std::exchange(d->rootResetting, false)) {
        d->showRootChange();
        return;
    }
    d->hasRootRow = d->rootModel()->rowCount(QModelIndex()) > 0;
    endResetModel();
}

void Combination_Model::OnRootLayoutChanged()
{
    d->emitRootRowChanged();
}

} // namespace kivui
