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

namespace kivui {

namespace {

using RecordKey = QPair<const QAbstractItemModel*, QModelIndex>;

// One mapped source parent. Proxy indexes of its children carry it as
// internal pointer, so it must keep its identity while its source parent
// moves; the persistent index follows the source, and the parent record and
// row are refreshed after every structural change of the source (they let
// parent() answer without asking the source, even while it is dying).
struct MappingRecord
{
    QAbstractItemModel* model;
    QPersistentModelIndex sourceParent; // invalid for a source's top level
    MappingRecord* parentRecord; // null for a source's top level
    int parentRow; // sourceParent.row() as of the last refresh
    int beginRow; // proxy row of source row 0: the rows of earlier sources at the top level, else 0
    RecordKey key; // the entry in the record table, nested records only
};

struct SourceEntry
{
    QAbstractItemModel* model;
    MappingRecord* top;
    int rows; // top-level rows as announced to the proxy's views
};

// A persistent proxy index held across a layout change of a source, with
// what it showed in the source.
struct HeldIndex
{
    QModelIndex proxy;
    QPersistentModelIndex cell; // invalid when the source has no such column
    QPersistentModelIndex row; // column 0 of the same row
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
    MappingRecord* recordFor(const QAbstractItemModel* model, const QModelIndex& sourceParent) const;
    QModelIndex proxyParentFor(const QModelIndex& sourceParent) const;
    QModelIndex proxyToSource(const QModelIndex& proxyIndex) const;
    QModelIndex sourceToProxy(const QModelIndex& sourceIndex) const;
    int sourceRows(const SourceEntry& entry, const QModelIndex& sourceParent) const;

    QVector<MappingRecord*> refreshRecords(const QAbstractItemModel* model);
    QVector<MappingRecord*> takeRecords(const QAbstractItemModel* model);
    QVector<MappingRecord*> takeAllRecords();
    static void deleteRecords(const QVector<MappingRecord*>& records) { qDeleteAll(records); }

    void beginRowChange(bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last);
    void endRowChange(bool insert, QAbstractItemModel* model, const QModelIndex& parent, int first, int last);
    void beginLayout();
    void endLayout();
    bool columnsReachProxy(const QAbstractItemModel* model, const QModelIndex& parent) const;
    void beginColumnChange(const QAbstractItemModel* model, const QModelIndex& parent);
    void endColumnChange();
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
    mutable QHash<const QAbstractItemModel*, QVector<MappingRecord*>> recordsByModel;
    const QAbstractItemModel* removing = nullptr; // a source being taken out while it dies
    QAbstractItemModel* setRoot = nullptr;
    bool rootDestroyed = false;
    mutable QStandardItemModel* ownRoot = nullptr;
    bool hasRootRow = false;
    RootChange rootChange = RootChange::None;
    QVector<bool> announced; // per begun source row change: whether the proxy announced it
    QVector<bool> columnChanges; // per begun source column change: whether the proxy follows it
    // Per begun root column change: the first header section it moves, or -1
    // when the proxy does not announce it.
    QVector<int> rootColumnChanges;
    int layoutDepth = 0;
    QVector<HeldIndex> held;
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
    auto* record
        = new MappingRecord { parent->model, QPersistentModelIndex(sourceParent), parent, sourceParent.row(), 0, key };
    records.insert(key, record);
    recordsByModel[parent->model].append(record);
    return record;
}

// The record of `sourceParent`, made on demand with its ancestors'. Null when
// the model is no source or the parent is not shown (children hang under
// column 0 only).
MappingRecord* Combination_ModelPrivate::recordFor(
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

// Brings the records of `model` in line with the source after a structural
// change: new keys, rows and parents. Records whose parent left the source
// (or column 0) are taken out and returned, to be deleted once the change is
// announced.
QVector<MappingRecord*> Combination_ModelPrivate::refreshRecords(const QAbstractItemModel* model)
{
    auto found = recordsByModel.find(model);
    if (found == recordsByModel.end())
        return {};
    const QVector<MappingRecord*> all = found.value();
    for (const MappingRecord* record : all)
        records.remove(record->key);
    QVector<MappingRecord*> kept;
    QVector<MappingRecord*> stale;
    for (MappingRecord* record : all) {
        const QModelIndex parent = record->sourceParent;
        if (!parent.isValid() || parent.column() != 0 || records.contains(RecordKey(model, parent))) {
            stale.append(record);
            continue;
        }
        record->key = RecordKey(model, parent);
        record->parentRow = parent.row();
        records.insert(record->key, record);
        kept.append(record);
    }
    found.value() = kept;
    // Parents may have changed (moves, layout changes); a record whose new
    // parent is not shown goes as well.
    for (MappingRecord* record : kept) {
        const QModelIndex grandParent = record->sourceParent.parent();
        const int position = positionOf(model);
        MappingRecord* parent = grandParent.isValid() ? records.value(RecordKey(model, grandParent))
                                                      : (position < 0 ? nullptr : sources[position].top);
        if (!parent && grandParent.column() == 0)
            parent = recordFor(model, grandParent);
        record->parentRecord = parent;
    }
    for (MappingRecord* record : kept) {
        for (const MappingRecord* up = record; up; up = up->parentRecord) {
            if (!up->parentRecord && up->sourceParent.isValid()) {
                stale.append(record);
                break;
            }
        }
    }
    if (!stale.isEmpty()) {
        QVector<MappingRecord*>& list = recordsByModel[model];
        for (MappingRecord* record : stale) {
            list.removeOne(record);
            if (records.value(record->key) == record)
                records.remove(record->key);
        }
    }
    return stale;
}

QVector<MappingRecord*> Combination_ModelPrivate::takeRecords(const QAbstractItemModel* model)
{
    const QVector<MappingRecord*> taken = recordsByModel.take(model);
    for (const MappingRecord* record : taken)
        records.remove(record->key);
    return taken;
}

QVector<MappingRecord*> Combination_ModelPrivate::takeAllRecords()
{
    QVector<MappingRecord*> taken;
    for (const QVector<MappingRecord*>& list : qAsConst(recordsByModel))
        taken += list;
    for (const SourceEntry& entry : qAsConst(sources))
        taken.append(entry.top);
    records.clear();
    recordsByModel.clear();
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
    // Rows appended move no row that has a record, so the records need no
    // pass: filling a mapped tree row by row stays linear. Other changes
    // bring every record in line, as Qt passes over its persistent indexes.
    const bool appended = insert && last == model->rowCount(parent) - 1;
    const QVector<MappingRecord*> stale = appended ? QVector<MappingRecord*>() : refreshRecords(model);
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
// cells went.
void Combination_ModelPrivate::beginLayout()
{
    if (layoutDepth++ > 0)
        return;
    emit q->layoutAboutToBeChanged();
    const QModelIndexList persistent = q->persistentIndexList();
    held.reserve(persistent.size());
    for (const QModelIndex& proxy : persistent) {
        const MappingRecord* record = recordOf(proxy);
        if (!record)
            continue; // the root row stays
        const QModelIndex cell = sourceIndex(record, proxy.row(), proxy.column());
        const QModelIndex row = sourceIndex(record, proxy.row(), 0);
        held.append({ proxy, QPersistentModelIndex(cell), QPersistentModelIndex(row) });
    }
}

void Combination_ModelPrivate::endLayout()
{
    if (layoutDepth == 0 || --layoutDepth > 0)
        return;
    for (SourceEntry& entry : sources)
        entry.rows = entry.model->rowCount(QModelIndex());
    updateBeginRows();
    QVector<MappingRecord*> stale;
    for (const SourceEntry& entry : qAsConst(sources))
        stale += refreshRecords(entry.model);

    // One to one: Qt keeps one persistent entry per index, so two held indexes
    // on one cell would leave one of them behind, unmoved and pointing at
    // records that may go. Indexes that followed their own cell come first;
    // one placed by its row only gets its column when that is still free.
    QModelIndexList from;
    QVector<QModelIndex> moved(held.size());
    QSet<QModelIndex> taken;
    for (int i = 0; i < held.size(); ++i) {
        from.append(held[i].proxy);
        if (held[i].cell.isValid()) {
            moved[i] = sourceToProxy(held[i].cell);
            taken.insert(moved[i]);
        }
    }
    for (int i = 0; i < held.size(); ++i) {
        const HeldIndex& index = held[i];
        if (index.cell.isValid() || !index.row.isValid())
            continue;
        const QModelIndex row = sourceToProxy(index.row);
        const int column = index.proxy.column();
        if (!row.isValid() || column >= q->columnCount())
            continue;
        const QModelIndex cell = q->createIndex(row.row(), column, row.internalPointer());
        if (!taken.contains(cell)) {
            moved[i] = cell;
            taken.insert(cell);
        }
    }
    held.clear();
    q->changePersistentIndexList(from, moved.toList());
    emit q->layoutChanged();
    deleteRecords(stale);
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

void Combination_ModelPrivate::beginColumnChange(const QAbstractItemModel* model, const QModelIndex& parent)
{
    const bool follow = columnsReachProxy(model, parent);
    columnChanges.append(follow);
    if (follow)
        beginLayout();
}

void Combination_ModelPrivate::endColumnChange()
{
    if (!columnChanges.isEmpty() && columnChanges.takeLast())
        endLayout();
}

// Takes a source out with its rows announced, without asking it anything
// (it may be dying).
void Combination_ModelPrivate::removeSourceAt(int position)
{
    const SourceEntry entry = sources[position];
    const int begin = entry.top->beginRow;
    if (entry.rows > 0)
        q->beginRemoveRows(rootParent(), begin, begin + entry.rows - 1);
    QVector<MappingRecord*> taken = takeRecords(entry.model);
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
    auto* top
        = new MappingRecord { model, QPersistentModelIndex(), nullptr, 0, begin, RecordKey(model, QModelIndex()) };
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
    // Moves are shown as layout changes: persistent indexes follow the rows.
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &Combination_Model::OnSourceLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &Combination_Model::OnSourceLayoutChanged);
    connect(
        model, &QAbstractItemModel::columnsAboutToBeMoved, this, &Combination_Model::OnSourceLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::columnsMoved, this, &Combination_Model::OnSourceLayoutChanged);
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
    return createIndex(parent->beginRow + record->parentRow, 0, parent);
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
    const QVector<MappingRecord*> taken = d->takeRecords(entry.model);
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
    d->beginLayout();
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
void Combination_Model::OnSourceColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int, int)
{
    d->beginColumnChange(qobject_cast<QAbstractItemModel*>(sender()), miSourceParent);
}

void Combination_Model::OnSourceColumnsInserted(const QModelIndex&, int, int)
{
    d->endColumnChange();
}

void Combination_Model::OnSourceColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int, int)
{
    d->beginColumnChange(qobject_cast<QAbstractItemModel*>(sender()), miSourceParent);
}

void Combination_Model::OnSourceColumnsRemoved(const QModelIndex&, int, int)
{
    d->endColumnChange();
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
