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
#include <memory>

namespace kivui {

namespace {

using RecordKey = QPair<const QAbstractItemModel*, QModelIndex>;

// One mapped source parent. Proxy indexes of its children carry it as
// internal pointer, so it keeps its identity while its source parent moves.
// It holds no persistent index on the source: Qt passes over every
// persistent index of a model at each row change, and an entry of ours could
// end up on a client's key (see CellShift). The change handlers keep the
// source parent in step instead, as Qt keeps persistent indexes: a change
// moves the direct children of its parent only.
struct MappingRecord
{
    QAbstractItemModel* model;
    QModelIndex sourceParent; // invalid for a source's top level
    MappingRecord* parentRecord; // null for a source's top level
    int beginRow; // proxy row of source row 0: the rows of earlier sources at the top level, else 0
    QVector<MappingRecord*> children; // the records of child rows, by source row
};

bool rowBefore(const MappingRecord* record, int row)
{
    return record->sourceParent.row() < row;
}

bool byRow(const MappingRecord* left, const MappingRecord* right)
{
    return left->sourceParent.row() < right->sourceParent.row();
}

struct SourceEntry
{
    QAbstractItemModel* model;
    MappingRecord* top;
    int rows; // top-level rows as announced to the proxy's views
};

enum class Side { None, Source, Destination };

// A change of a source that the proxy shows as a layout change: a layout
// change proper (followed through persistent indexes the source moves), or
// rows or columns inserted, removed or moved, worked out from the change's
// own arguments. Qt 5.15 lists the persistent indexes a column move carries
// before it announces the move, so indexes taken in the announcement would
// stay behind, and one left on a key a moved index takes makes Qt forget both.
struct CellShift
{
    enum Kind { Layout, Insert, Remove, Move };

    const QAbstractItemModel* model = nullptr;
    Kind kind = Layout;
    Qt::Orientation orientation = Qt::Vertical;
    QModelIndex source;
    int first = 0;
    int last = -1;
    QModelIndex destination;
    int destinationChild = 0;

    // Which of the change's parents `parent` of `of` is, if any.
    Side sideOf(const QAbstractItemModel* of, const QModelIndex& parent) const
    {
        if (kind == Layout || of != model)
            return Side::None;
        if (parent == source)
            return Side::Source;
        return kind == Move && parent == destination ? Side::Destination : Side::None;
    }

    // Moves a cell at (row, column) under the parent on `side`; false when
    // the cell goes.
    bool apply(Side& side, int& row, int& column) const
    {
        int& position = orientation == Qt::Vertical ? row : column;
        const int count = last - first + 1;
        if (side == Side::Destination) {
            if (position >= destinationChild)
                position += count;
            return true;
        }
        if (side != Side::Source)
            return true;
        if (kind == Insert && position >= first)
            position += count;
        if (kind == Remove) {
            if (position >= first && position <= last)
                return false;
            if (position > last)
                position -= count;
        }
        if (kind == Move)
            applyMove(side, position, count);
        return true;
    }

    void applyMove(Side& side, int& position, int count) const
    {
        const bool within = source == destination;
        if (position >= first && position <= last) {
            const int target = within && destinationChild > last ? destinationChild - count : destinationChild;
            position = target + position - first;
            if (!within)
                side = Side::Destination;
        } else if (!within || destinationChild > last) {
            if (position > last && (!within || position < destinationChild))
                position -= count;
        } else if (position >= destinationChild && position < first) {
            position += count;
        }
    }
};

// A persistent proxy index held across such a change, with where it stood in
// the source: (row, column) under the change's parent on `side`, or else its
// cell (its row, when the cell lies beyond the source's columns), which the
// change does not move or, for a layout change, the source moves.
struct HeldPlace
{
    QModelIndex proxy;
    const MappingRecord* record;
    QAbstractItemModel* model;
    Side side;
    int row;
    int column;
    QModelIndex anchor;
    QPersistentModelIndex tracked; // layout changes of the model: the anchor
    bool beyond;
};

struct RecordPlan
{
    MappingRecord* record;
    Side side; // where the record's source parent stands in the change
    QPersistentModelIndex tracked; // layout changes: the source parent
};

// Where a cell stands after a change.
struct SourcePlace
{
    QModelIndex parent;
    int row = -1;
    int column = -1;
};

struct PendingChange
{
    CellShift shift;
    Side sourceSide = Side::None; // where the change's own parents stand in it
    Side destinationSide = Side::None;
    QModelIndex sourceAfter;
    QModelIndex destinationAfter;
    QVector<RecordPlan> records;
    QVector<HeldPlace> held;
    QSet<const MappingRecord*> gone; // records below cells the change removed
};

enum class RootChange { None, FirstRowByReset, FirstRowByInsert, RootRowRemoved };

} // namespace

class Combination_ModelPrivate
{
public:
    explicit Combination_ModelPrivate(Combination_Model* owner)
        : q(owner)
    {
    }

    ~Combination_ModelPrivate() { deleteRecords(takeAllRecords()); }

    QAbstractItemModel* rootModel() const;
    QModelIndex rootParent() const { return hasRootRow ? q->createIndex(0, 0, nullptr) : QModelIndex(); }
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
    QModelIndex topLevelIndex(int row, int column) const;
    QModelIndex sourceIndex(const MappingRecord* record, int proxyRow, int column) const;
    MappingRecord* childRecord(MappingRecord* parent, const QModelIndex& sourceParent) const;
    MappingRecord* existingRecord(const QAbstractItemModel* model, const QModelIndex& sourceParent) const;
    MappingRecord* recordFor(const QAbstractItemModel* model, const QModelIndex& sourceParent) const;
    QModelIndex proxyParentFor(const QModelIndex& sourceParent) const;
    QModelIndex proxyToSource(const QModelIndex& proxyIndex) const;
    QModelIndex sourceToProxy(const QModelIndex& sourceIndex) const;
    int sourceRows(const SourceEntry& entry, const QModelIndex& sourceParent) const;

    static void collectRecords(const MappingRecord* record, QVector<MappingRecord*>& below);
    QVector<MappingRecord*> shiftChildRecords(
        const QAbstractItemModel* model, const QModelIndex& parent, bool insert, int first, int last);
    QVector<MappingRecord*> takeRecords(MappingRecord* top);
    QVector<MappingRecord*> takeAllRecords();
    static void deleteRecords(const QVector<MappingRecord*>& records) { qDeleteAll(records); }

    void beginRowChange(bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last);
    void endRowChange(bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last);

    void beginLayout(const CellShift& shift);
    void endLayout();
    void skipLayout() { layoutChanges.append(false); }
    void beginColumnChange(const QObject* sender, CellShift::Kind kind, const QModelIndex& parent, int first, int last);
    void beginMove(const QObject* sender, Qt::Orientation orientation, const QModelIndex& source, int first, int last,
        const QModelIndex& destination, int destinationChild);
    void planRecords(PendingChange& change) const;
    void planHeld(PendingChange& change) const;
    QModelIndex shiftedIndex(const PendingChange& change, const QModelIndex& index, Side side) const;
    QVector<MappingRecord*> replaceRecords(PendingChange& change);
    bool attachRecord(MappingRecord* top, MappingRecord* record, QHash<MappingRecord*, bool>& done) const;
    SourcePlace placeAfter(const PendingChange& change, const HeldPlace& held) const;
    QModelIndex proxyAt(const QAbstractItemModel* model, const SourcePlace& place) const;
    void moveHeldIndexes(const PendingChange& change);

    bool columnsReachProxy(const QAbstractItemModel* model, const QModelIndex& parent) const;
    void removeSourceAt(int position);
    QVector<MappingRecord*> detachAllSources();
    void emitRootRowChanged();
    void emitHeaderMoved(int first);
    void invalidateNestedColumns(int count);

    Combination_Model* q;
    QVector<SourceEntry> sources;
    int totalRows = 0;
    // Nested records by (model, source parent); top-level records live in `sources`.
    mutable QHash<RecordKey, MappingRecord*> records;
    const QAbstractItemModel* removing = nullptr; // a source being taken out while it dies
    QAbstractItemModel* setRoot = nullptr;
    bool rootDestroyed = false;
    mutable QStandardItemModel* ownRoot = nullptr;
    bool hasRootRow = false;
    RootChange rootChange = RootChange::None;
    QVector<bool> announced; // per begun source row change: whether the proxy announced it
    // Per begun layout change, move or column change of a source: whether the
    // proxy follows it (one at a time).
    QVector<bool> layoutChanges;
    std::unique_ptr<PendingChange> pending;
    // Per begun root column change: the first header section it moves, or -1
    // when the proxy does not announce it.
    QVector<int> rootColumnChanges;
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

QModelIndex Combination_ModelPrivate::topLevelIndex(int row, int column) const
{
    if (row >= totalRows)
        return QModelIndex();
    for (const SourceEntry& entry : sources) {
        if (row < entry.top->beginRow + entry.rows)
            return q->createIndex(row, column, entry.top);
    }
    return QModelIndex();
}

QModelIndex Combination_ModelPrivate::sourceIndex(const MappingRecord* record, int proxyRow, int column) const
{
    if (record->model == removing)
        return QModelIndex();
    return record->model->index(proxyRow - record->beginRow, column, record->sourceParent);
}

MappingRecord* Combination_ModelPrivate::childRecord(MappingRecord* parent, const QModelIndex& sourceParent) const
{
    const RecordKey key(parent->model, sourceParent);
    if (MappingRecord* found = records.value(key))
        return found;
    auto* record = new MappingRecord { parent->model, sourceParent, parent, 0, {} };
    records.insert(key, record);
    QVector<MappingRecord*>& children = parent->children;
    children.insert(std::lower_bound(children.begin(), children.end(), sourceParent.row(), rowBefore), record);
    return record;
}

// The record of `sourceParent` when there is one (a source's top level always has one).
MappingRecord* Combination_ModelPrivate::existingRecord(
    const QAbstractItemModel* model, const QModelIndex& sourceParent) const
{
    if (model == removing)
        return nullptr;
    if (sourceParent.isValid())
        return records.value(RecordKey(model, sourceParent));
    const int position = positionOf(model);
    return position < 0 ? nullptr : sources[position].top;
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
    if (MappingRecord* found = records.value(RecordKey(model, sourceParent)))
        return found;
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
    return q->createIndex(record->beginRow + sourceIndex.row(), sourceIndex.column(), record);
}

int Combination_ModelPrivate::sourceRows(const SourceEntry& entry, const QModelIndex& sourceParent) const
{
    return sourceParent.isValid() ? entry.model->rowCount(sourceParent) : entry.rows;
}

// Every record below `record`, depth first.
void Combination_ModelPrivate::collectRecords(const MappingRecord* record, QVector<MappingRecord*>& below)
{
    for (MappingRecord* child : record->children) {
        below.append(child);
        collectRecords(child, below);
    }
}

// Rows inserted or removed under `parent`: the records of the rows after the
// change take their new rows (their own children keep theirs, as with Qt's
// persistent indexes), and those of removed rows go with everything below
// them, returned to be deleted once the change is announced. The cost is
// what the change moves, whatever the number of records.
QVector<MappingRecord*> Combination_ModelPrivate::shiftChildRecords(
    const QAbstractItemModel* model, const QModelIndex& parent, bool insert, int first, int last)
{
    MappingRecord* record = existingRecord(model, parent);
    if (!record)
        return {};
    QVector<MappingRecord*>& children = record->children;
    const auto gone = std::lower_bound(children.begin(), children.end(), first, rowBefore);
    const auto moved = insert ? gone : std::lower_bound(gone, children.end(), last + 1, rowBefore);
    const int firstGone = int(gone - children.begin());
    const int firstMoved = int(moved - children.begin());
    QVector<MappingRecord*> stale;
    for (int i = firstGone; i < firstMoved; ++i) {
        stale.append(children[i]);
        collectRecords(children[i], stale);
    }
    for (const MappingRecord* child : qAsConst(stale))
        records.remove(RecordKey(model, child->sourceParent));
    // Old keys out first: a moved record may take the key another still holds.
    for (int i = firstMoved; i < children.size(); ++i)
        records.remove(RecordKey(model, children[i]->sourceParent));
    const int shift = (insert ? 1 : -1) * (last - first + 1);
    for (int i = firstMoved; i < children.size(); ++i) {
        MappingRecord* child = children[i];
        child->sourceParent = model->index(child->sourceParent.row() + shift, 0, parent);
        records.insert(RecordKey(model, child->sourceParent), child);
    }
    children.erase(children.begin() + firstGone, children.begin() + firstMoved);
    return stale;
}

// Takes every record below a source's top-level record out of the table.
QVector<MappingRecord*> Combination_ModelPrivate::takeRecords(MappingRecord* top)
{
    QVector<MappingRecord*> taken;
    collectRecords(top, taken);
    for (const MappingRecord* record : qAsConst(taken))
        records.remove(RecordKey(record->model, record->sourceParent));
    top->children.clear();
    return taken;
}

QVector<MappingRecord*> Combination_ModelPrivate::takeAllRecords()
{
    QVector<MappingRecord*> taken;
    for (const SourceEntry& entry : qAsConst(sources)) {
        taken += takeRecords(entry.top);
        taken.append(entry.top);
    }
    records.clear();
    return taken;
}

// A source is about to insert or remove rows: announce it with proxy rows,
// unless the rows are not shown or the report does not fit the source.
void Combination_ModelPrivate::beginRowChange(
    bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last)
{
    const int position = positionOf(model);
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
    announced.append(announce);
    if (!announce)
        return;
    const int offset = parent.isValid() ? 0 : sources[position].top->beginRow;
    if (insert)
        q->beginInsertRows(proxyParent, offset + first, offset + last);
    else
        q->beginRemoveRows(proxyParent, offset + first, offset + last);
}

void Combination_ModelPrivate::endRowChange(
    bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last)
{
    const bool wasAnnounced = !announced.isEmpty() && announced.takeLast();
    const int position = positionOf(model);
    if (position < 0)
        return;
    if (!parent.isValid()) {
        // Unannounced reports still leave the counts right for what follows.
        sources[position].rows = wasAnnounced ? sources[position].rows + (insert ? 1 : -1) * (last - first + 1)
                                              : model->rowCount(QModelIndex());
        updateBeginRows();
    }
    const QVector<MappingRecord*> stale = first >= 0 && last >= first
        ? shiftChildRecords(model, parent, insert, first, last)
        : QVector<MappingRecord*>();
    if (wasAnnounced) {
        if (insert)
            q->endInsertRows();
        else
            q->endRemoveRows();
    }
    deleteRecords(stale);
}

// Layout changes, moves and column changes of a source: the proxy announces a
// layout change and moves its persistent indexes to where their source
// cells went. Views take their persistent indexes when the proxy announces
// the change, so the proxy takes its list after that.
void Combination_ModelPrivate::beginLayout(const CellShift& shift)
{
    if (pending) {
        skipLayout();
        return;
    }
    layoutChanges.append(true);
    emit q->layoutAboutToBeChanged();
    pending.reset(new PendingChange);
    pending->shift = shift;
    const QModelIndex& source = shift.source;
    const QModelIndex& destination = shift.destination;
    if (source.isValid())
        pending->sourceSide = shift.sideOf(shift.model, source.parent());
    if (shift.kind == CellShift::Move && destination.isValid())
        pending->destinationSide = shift.sideOf(shift.model, destination.parent());
    planRecords(*pending);
    planHeld(*pending);
}

void Combination_ModelPrivate::planRecords(PendingChange& change) const
{
    const CellShift& shift = change.shift;
    const int position = positionOf(shift.model);
    if (position < 0)
        return;
    QVector<MappingRecord*> all;
    collectRecords(sources[position].top, all);
    for (MappingRecord* record : qAsConst(all)) {
        RecordPlan plan { record, shift.sideOf(record->model, record->parentRecord->sourceParent), {} };
        if (shift.kind == CellShift::Layout)
            plan.tracked = record->sourceParent;
        change.records.append(plan);
    }
}

void Combination_ModelPrivate::planHeld(PendingChange& change) const
{
    const CellShift& shift = change.shift;
    for (const QModelIndex& proxy : q->persistentIndexList()) {
        MappingRecord* record = recordOf(proxy);
        if (!record)
            continue; // the root row stays
        HeldPlace held { proxy, record, record->model, shift.sideOf(record->model, record->sourceParent),
            proxy.row() - record->beginRow, proxy.column(), {}, {}, false };
        if (held.side == Side::None) {
            held.anchor = sourceIndex(record, proxy.row(), proxy.column());
            held.beyond = !held.anchor.isValid();
            if (held.beyond)
                held.anchor = sourceIndex(record, proxy.row(), 0);
            if (shift.kind == CellShift::Layout && record->model == shift.model)
                held.tracked = held.anchor;
        }
        change.held.append(held);
    }
}

void Combination_ModelPrivate::endLayout()
{
    const bool follow = !layoutChanges.isEmpty() && layoutChanges.takeLast();
    if (!follow || !pending)
        return;
    const std::unique_ptr<PendingChange> change(pending.release());
    for (SourceEntry& entry : sources)
        entry.rows = entry.model->rowCount(QModelIndex());
    updateBeginRows();
    // A parent of the change that is itself a direct child of the other one
    // moves too (at most one of them can be).
    const CellShift& shift = change->shift;
    change->sourceAfter = shift.source;
    change->destinationAfter = shift.destination;
    if (change->sourceSide != Side::None)
        change->sourceAfter = shiftedIndex(*change, shift.source, change->sourceSide);
    if (change->destinationSide != Side::None)
        change->destinationAfter = shiftedIndex(*change, shift.destination, change->destinationSide);
    const QVector<MappingRecord*> stale = replaceRecords(*change);
    moveHeldIndexes(*change);
    emit q->layoutChanged();
    deleteRecords(stale);
}

// Where the cell at `index`, a direct child of the change's parent on
// `side`, stands after the change; invalid when it went.
QModelIndex Combination_ModelPrivate::shiftedIndex(
    const PendingChange& change, const QModelIndex& index, Side side) const
{
    int row = index.row();
    int column = index.column();
    if (!change.shift.apply(side, row, column))
        return QModelIndex();
    const QModelIndex& parent = side == Side::Destination ? change.destinationAfter : change.sourceAfter;
    return change.shift.model->index(row, column, parent);
}

// Gives the changed model's records their source parents after the change
// and rebuilds their tree: a record whose parent is no longer shown goes.
// Returns the records that went.
QVector<MappingRecord*> Combination_ModelPrivate::replaceRecords(PendingChange& change)
{
    const CellShift& shift = change.shift;
    const int position = positionOf(shift.model);
    if (position < 0)
        return {};
    MappingRecord* top = sources[position].top;
    QHash<const MappingRecord*, QModelIndex> after;
    for (const RecordPlan& plan : change.records) {
        if (plan.side != Side::None)
            after.insert(plan.record, shiftedIndex(change, plan.record->sourceParent, plan.side));
        else if (shift.kind == CellShift::Layout)
            after.insert(plan.record, plan.tracked);
    }
    // Records made while the change was under way keep their places. Below
    // a cell that went, the indexes name what the source freed: nothing may
    // ask the source about them.
    QVector<MappingRecord*> all = takeRecords(top);
    for (const MappingRecord* record : qAsConst(all)) {
        const auto found = after.constFind(record);
        if (change.gone.contains(record->parentRecord) || (found != after.constEnd() && !found->isValid()))
            change.gone.insert(record);
    }
    for (MappingRecord* record : qAsConst(all)) {
        record->children.clear();
        record->sourceParent = change.gone.contains(record) ? QModelIndex() : after.value(record, record->sourceParent);
        const RecordKey key(shift.model, record->sourceParent);
        if (record->sourceParent.isValid() && record->sourceParent.column() == 0 && !records.contains(key))
            records.insert(key, record);
        else
            record->sourceParent = QModelIndex();
    }
    QHash<MappingRecord*, bool> done;
    QVector<MappingRecord*> stale;
    for (MappingRecord* record : qAsConst(all)) {
        if (!record->sourceParent.isValid() || !attachRecord(top, record, done))
            stale.append(record);
    }
    for (const MappingRecord* record : qAsConst(stale)) {
        if (record->sourceParent.isValid())
            records.remove(RecordKey(shift.model, record->sourceParent));
    }
    std::sort(top->children.begin(), top->children.end(), byRow);
    for (MappingRecord* record : qAsConst(all))
        std::sort(record->children.begin(), record->children.end(), byRow);
    return stale;
}

// Hangs a record under the record of its source parent; false when that
// parent is not shown.
bool Combination_ModelPrivate::attachRecord(
    MappingRecord* top, MappingRecord* record, QHash<MappingRecord*, bool>& done) const
{
    const auto found = done.constFind(record);
    if (found != done.constEnd())
        return found.value();
    done.insert(record, false); // a model whose parents loop shows nothing
    const QModelIndex parentIndex = record->sourceParent.parent();
    MappingRecord* parent = top;
    if (parentIndex.isValid())
        parent = parentIndex.column() == 0 ? records.value(RecordKey(record->model, parentIndex)) : nullptr;
    const bool shown = parent && (parent == top || attachRecord(top, parent, done));
    done.insert(record, shown);
    if (shown) {
        record->parentRecord = parent;
        parent->children.append(record);
    }
    return shown;
}

SourcePlace Combination_ModelPrivate::placeAfter(const PendingChange& change, const HeldPlace& held) const
{
    if (held.side != Side::None) {
        Side side = held.side;
        SourcePlace place { QModelIndex(), held.row, held.column };
        if (!change.shift.apply(side, place.row, place.column))
            return {};
        place.parent = side == Side::Destination ? change.destinationAfter : change.sourceAfter;
        return place;
    }
    if (change.gone.contains(held.record))
        return {};
    const bool tracked = change.shift.kind == CellShift::Layout && held.model == change.shift.model;
    const QModelIndex anchor = tracked ? QModelIndex(held.tracked) : held.anchor;
    if (!anchor.isValid())
        return {};
    return { anchor.parent(), anchor.row(), held.beyond ? held.column : anchor.column() };
}

// The proxy index of a place in `model`, also beyond the source's columns.
QModelIndex Combination_ModelPrivate::proxyAt(const QAbstractItemModel* model, const SourcePlace& place) const
{
    if (place.row < 0 || place.column < 0 || place.column >= q->columnCount())
        return QModelIndex();
    const MappingRecord* record = recordFor(model, place.parent);
    if (!record || place.row >= model->rowCount(place.parent))
        return QModelIndex();
    return q->createIndex(record->beginRow + place.row, place.column, const_cast<MappingRecord*>(record));
}

// One to one: Qt keeps one entry per index, and two on one key are both
// forgotten when either goes, leaving the other on records that may be
// freed. A correct change never puts two held indexes on one cell; should a
// source report one that does, cells come before places beyond the source's
// columns and the later one becomes invalid. Indexes taken while the change
// was under way keep their places.
void Combination_ModelPrivate::moveHeldIndexes(const PendingChange& change)
{
    QSet<QModelIndex> captured;
    for (const HeldPlace& held : change.held)
        captured.insert(held.proxy);
    QSet<QModelIndex> taken;
    for (const QModelIndex& index : q->persistentIndexList()) {
        if (!captured.contains(index))
            taken.insert(index);
    }
    QVector<SourcePlace> places;
    places.reserve(change.held.size());
    for (const HeldPlace& held : change.held)
        places.append(placeAfter(change, held));
    QModelIndexList to;
    for (int i = 0; i < places.size(); ++i)
        to.append(QModelIndex());
    for (const bool cells : { true, false }) {
        for (int i = 0; i < places.size(); ++i) {
            const SourcePlace& place = places[i];
            const QAbstractItemModel* model = change.held[i].model;
            const bool cell = place.row >= 0 && place.column < model->columnCount(place.parent);
            if (cell != cells)
                continue;
            const QModelIndex target = proxyAt(model, place);
            if (target.isValid() && !taken.contains(target)) {
                to[i] = target;
                taken.insert(target);
            }
        }
    }
    QModelIndexList from;
    for (const HeldPlace& held : change.held)
        from.append(held.proxy);
    q->changePersistentIndexList(from, to);
}

void Combination_ModelPrivate::beginColumnChange(
    const QObject* sender, CellShift::Kind kind, const QModelIndex& parent, int first, int last)
{
    const auto* model = qobject_cast<const QAbstractItemModel*>(sender);
    if (!model || !columnsReachProxy(model, parent) || first < 0 || last < first) {
        skipLayout();
        return;
    }
    beginLayout({ model, kind, Qt::Horizontal, parent, first, last, QModelIndex(), 0 });
}

// A move of rows or columns. Columns moved where the proxy shows no cell
// pass by, as other column changes do.
void Combination_ModelPrivate::beginMove(const QObject* sender, Qt::Orientation orientation, const QModelIndex& source,
    int first, int last, const QModelIndex& destination, int destinationChild)
{
    const auto* model = qobject_cast<const QAbstractItemModel*>(sender);
    const bool reach
        = orientation == Qt::Vertical || columnsReachProxy(model, source) || columnsReachProxy(model, destination);
    if (!model || !reach || first < 0 || last < first || destinationChild < 0) {
        skipLayout();
        return;
    }
    beginLayout({ model, CellShift::Move, orientation, source, first, last, destination, destinationChild });
}

// Whether a source's column change under `parent` can move anything the
// proxy holds. Below a parent without rows there is no cell, and below one
// the proxy never mapped (no record) there is no proxy index and no record:
// the change passes them by. Filling a tree needs this, as QStandardItemModel
// gives every new parent its columns just before its first row.
bool Combination_ModelPrivate::columnsReachProxy(const QAbstractItemModel* model, const QModelIndex& parent) const
{
    if (!model)
        return true;
    if (model->rowCount(parent) == 0)
        return false;
    return !parent.isValid() || records.contains(RecordKey(model, parent));
}

// Takes a source out with its rows announced, without asking it anything
// (it may be dying).
void Combination_ModelPrivate::removeSourceAt(int position)
{
    const SourceEntry entry = sources[position];
    const int begin = entry.top->beginRow;
    if (entry.rows > 0)
        q->beginRemoveRows(rootParent(), begin, begin + entry.rows - 1);
    QVector<MappingRecord*> taken = takeRecords(entry.top);
    taken.append(entry.top);
    sources.remove(position);
    updateBeginRows();
    if (entry.rows > 0)
        q->endRemoveRows();
    deleteRecords(taken);
}

// Forgets every source and takes its records out, announcing nothing; the
// caller deletes the records once its own announcement is complete.
QVector<MappingRecord*> Combination_ModelPrivate::detachAllSources()
{
    for (const SourceEntry& entry : qAsConst(sources))
        QObject::disconnect(entry.model, nullptr, q, nullptr);
    const QVector<MappingRecord*> taken = takeAllRecords();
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
    for (const QModelIndex& index : q->persistentIndexList()) {
        if (index.column() >= count && q->parent(index).isValid()) {
            from.append(index);
            to.append(QModelIndex());
        }
    }
    q->changePersistentIndexList(from, to);
}

// Combination_Model

Combination_Model::Combination_Model(QObject* parent)
    : QAbstractItemModel(parent)
    , d(new Combination_ModelPrivate(this))
{
}

Combination_Model::~Combination_Model()
{
    d->deleteRecords(d->detachAllSources());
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
    return InsertModel(d->sources.size(), model);
}

bool Combination_Model::InsertModel(int position, QAbstractItemModel* model)
{
    if (position < 0 || position > d->sources.size() || !model || d->positionOf(model) >= 0
        || columnCount(QModelIndex()) == 0)
        return false;
    const int rows = model->rowCount(QModelIndex());
    const int begin = position < d->sources.size() ? d->sources[position].top->beginRow : d->totalRows;
    if (rows > 0)
        beginInsertRows(d->rootParent(), begin, begin + rows - 1);
    auto* top = new MappingRecord { model, QModelIndex(), nullptr, begin, {} };
    d->sources.insert(position, { model, top, rows });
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

    if (rows > 0)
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
    for (int i = d->sources.size(); i > 0; --i)
        RemoveModel(d->sources.first().model);
}

void Combination_Model::DeleteAllModels()
{
    for (int i = d->sources.size(); i > 0; --i)
        DeleteModel(d->sources.first().model);
}

QAbstractItemModel* Combination_Model::GetModel(int position) const
{
    return position >= 0 && position < d->sources.size() ? d->sources[position].model : nullptr;
}

int Combination_Model::GetModelCount() const
{
    return d->sources.size();
}

void Combination_Model::GetAllModels(QVector<QAbstractItemModel*>& models) const
{
    models.clear();
    for (const SourceEntry& entry : qAsConst(d->sources))
        models.append(entry.model);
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
    return createIndex(row, column, d->childRecord(record, sourceParent));
}

QModelIndex Combination_Model::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    const MappingRecord* record = d->recordOf(index);
    if (!record)
        return QModelIndex(); // the root row
    if (!record->parentRecord)
        return d->rootParent();
    MappingRecord* parent = record->parentRecord;
    return createIndex(parent->beginRow + record->sourceParent.row(), 0, parent);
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
    return d->rootModel()->columnCount(QModelIndex());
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
    for (const SourceEntry& entry : qAsConst(d->sources))
        entry.model->setHeaderData(section, orientation, value, role);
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
    if (!record || record->model == d->removing)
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
    const QModelIndex bottomRight = createIndex(topLeft.row() + miSourceBottomRight.row() - miSourceTopLeft.row(),
        columnCount() - 1, topLeft.internalPointer());
    emit dataChanged(topLeft, bottomRight, roles);
}

void Combination_Model::OnSourceAboutToBeReset()
{
    // Shown as the removal of all the source's rows, then the insertion of
    // the new ones, so the other sources' rows stay where views have them.
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    SourceEntry& entry = d->sources[position];
    const int rows = entry.rows;
    const int begin = entry.top->beginRow;
    if (rows > 0)
        beginRemoveRows(d->rootParent(), begin, begin + rows - 1);
    const QVector<MappingRecord*> taken = d->takeRecords(entry.top);
    entry.rows = 0;
    d->updateBeginRows();
    if (rows > 0)
        endRemoveRows();
    d->deleteRecords(taken);
}

void Combination_Model::OnSourceReset()
{
    const int position = d->positionOf(sender());
    if (position < 0)
        return;
    SourceEntry& entry = d->sources[position];
    const int rows = entry.model->rowCount(QModelIndex());
    if (rows <= 0)
        return;
    const int begin = entry.top->beginRow;
    beginInsertRows(d->rootParent(), begin, begin + rows - 1);
    d->sources[position].rows = rows;
    d->updateBeginRows();
    endInsertRows();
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

void Combination_Model::OnSourceLayoutAboutToBeChanged()
{
    CellShift shift;
    shift.model = qobject_cast<QAbstractItemModel*>(sender());
    d->beginLayout(shift);
}

void Combination_Model::OnSourceLayoutChanged()
{
    d->endLayout();
}

void Combination_Model::OnSourceRowsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginRowChange(true, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceRowsInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->endRowChange(true, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginRowChange(false, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceRowsRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->endRowChange(false, qobject_cast<QAbstractItemModel*>(sender()), miSourceParent, iStart, iEnd);
}

// The proxy's columns are the root model's, so a source's column change does
// not change the column count: the cells shift, shown as a layout change.
void Combination_Model::OnSourceColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginColumnChange(sender(), CellShift::Insert, miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceColumnsInserted(const QModelIndex&, int, int)
{
    d->endLayout();
}

void Combination_Model::OnSourceColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    d->beginColumnChange(sender(), CellShift::Remove, miSourceParent, iStart, iEnd);
}

void Combination_Model::OnSourceColumnsRemoved(const QModelIndex&, int, int)
{
    d->endLayout();
}

void Combination_Model::OnSourceRowsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
    const QModelIndex& miDestinationParent, int iDestinationRow)
{
    d->beginMove(sender(), Qt::Vertical, miSourceParent, iStart, iEnd, miDestinationParent, iDestinationRow);
}

void Combination_Model::OnSourceRowsMoved()
{
    d->endLayout();
}

void Combination_Model::OnSourceColumnsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
    const QModelIndex& miDestinationParent, int iDestinationColumn)
{
    d->beginMove(sender(), Qt::Horizontal, miSourceParent, iStart, iEnd, miDestinationParent, iDestinationColumn);
}

void Combination_Model::OnSourceColumnsMoved()
{
    d->endLayout();
}

void Combination_Model::OnClearMapping()
{
    beginResetModel();
    const QVector<MappingRecord*> taken = d->detachAllSources();
    endResetModel();
    d->deleteRecords(taken);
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
    if (d->totalRows > 0) {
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
    } else if (iStart == 0) {
        d->emitRootRowChanged();
    }
}

void Combination_Model::OnRootRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    if (miSourceParent.isValid() || !d->hasRootRow)
        return;
    // Removing the root row empties the combination: every source is dropped,
    // and the root model's next row is no root row (the proxy shows only the
    // row it was given as the root).
    if (iStart == 0 && iEnd >= 0) {
        d->rootChange = RootChange::RootRowRemoved;
        beginRemoveRows(QModelIndex(), 0, 0);
    }
}

void Combination_Model::OnRootRowsRemoved(const QModelIndex& miSourceParent, int, int)
{
    if (miSourceParent.isValid() || d->rootChange != RootChange::RootRowRemoved)
        return;
    d->rootChange = RootChange::None;
    d->hasRootRow = false;
    const QVector<MappingRecord*> taken = d->detachAllSources();
    endRemoveRows();
    d->deleteRecords(taken);
}

void Combination_Model::OnRootModelDestroyed(QObject* pObject)
{
    if (!pObject || pObject != d->setRoot)
        return;
    qCWarning(lcModels) << "---CCombination_ModelPrivate::OnRootModelDestroyed---";
    // The own (empty) root model takes its place for good; the sources go.
    beginResetModel();
    d->rootDestroyed = true;
    d->setRoot = nullptr;
    d->hasRootRow = false;
    const QVector<MappingRecord*> taken = d->detachAllSources();
    endResetModel();
    d->deleteRecords(taken);
}

// The proxy's cells take the sources' columns by number, whatever root
// column comes or goes: root columns inserted anywhere add cells after the
// last, and root columns removed anywhere take the last ones away. So they
// are announced there, for the top level; only the header moves.
void Combination_Model::OnRootColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const int count = columnCount();
    d->rootColumnChanges.append(miSourceParent.isValid() ? -1 : qMin(iStart, count));
    if (!miSourceParent.isValid())
        beginInsertColumns(QModelIndex(), count, count + iEnd - iStart);
}

void Combination_Model::OnRootColumnsInserted()
{
    const int firstMoved = d->rootColumnChanges.isEmpty() ? -1 : d->rootColumnChanges.takeLast();
    if (firstMoved < 0)
        return;
    endInsertColumns();
    d->emitHeaderMoved(firstMoved);
}

void Combination_Model::OnRootColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const int count = columnCount();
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
    if (firstMoved < 0)
        return;
    endRemoveColumns();
    d->emitHeaderMoved(firstMoved);
}

void Combination_Model::OnRootAboutToBeReset()
{
    beginResetModel();
}

void Combination_Model::OnRootReset()
{
    d->hasRootRow = d->rootModel()->rowCount(QModelIndex()) > 0;
    endResetModel();
}

void Combination_Model::OnRootLayoutChanged()
{
    d->emitRootRowChanged();
}

} // namespace kivui
