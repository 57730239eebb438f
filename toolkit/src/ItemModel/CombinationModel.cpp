// The life of a change, as the copy follows it.
//
// A source announces a change. While nothing else of that source is under way
// and the copy tells views of nothing of its own, the copy follows these step
// by step, as Qt's proxies do: rows removed go at the announcement, and the
// source's gap (rows it holds and the copy not) keeps the index conversions
// right until it has removed them too; rows inserted come at the completion,
// in one insertion with their subtrees (they go in empty and the copy's first
// receiver of its own rowsInserted fills them, so every other receiver sees
// them whole); columns past the first (at a top level only when the source
// has it to itself) go in or out at the completion; a data change writes every
// role the source cell holds to its copy and clears there those of the roles
// it names (every role, when it names none) the source no longer holds. Any
// other change (rows or columns moved, a layout change, a reset, a change
// that could not be followed step by step) marks the rows it touches (those
// under its parents; for a move only those between the moved rows and their
// new place) to be copied again. At its announcement the copy tells views of
// a layout change and pairs every persistent index below those parents with
// the source cell it shows, through a persistent index of the source, which
// the source moves through its change. Once no source has a change under way,
// the copy makes the marked rows equal to the source's again, in place and
// unseen, and each persistent index goes to the copy of its cell, or becomes
// invalid when the cell went: the standard remap of Qt's proxies. A change a
// source makes inside another of its own cannot be paired: its whole block is
// copied again, and the indexes in it that were not paired before become
// invalid.

#include "ItemModel/CombinationModel.h"

#include "Core/Helpers_p.h"
#include "Core/LumoraLogging_p.h"
#include "ItemModel/StandardItem.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <vector>

namespace kivui {

namespace {

// Where Qt 5's QStandardItem keeps its flags: a role of its own, which it
// names when they change and leaves out of itemData.
constexpr int FlagsRole = Qt::UserRole - 1;

// Source rows first..last under `parent` that the source holds and the copy
// not: inserted and not yet copied, or gone from the copy and not yet from
// the source. Idle when empty.
struct Pending
{
    QPersistentModelIndex parent;
    int first = 0;
    int last = -1;

    int size() const { return last - first + 1; }
    bool under(const QModelIndex& p) const { return size() > 0 && parent == p; }
    bool holds(const QModelIndex& p, int row) const { return under(p) && row >= first && row <= last; }
};

// Source rows first..end - 1 under `parent` (invalid: the top level) to be
// copied again.
struct Dirty
{
    QPersistentModelIndex parent;
    int first = 0;
    int end = INT_MAX;
};

struct Follow
{
    QStandardItemModel* model = nullptr; // null once taken out: its block goes at the next copying
    int rows = 0; // its block: the copy's rows of its top level
    int open = 0; // changes announced and not completed
    QVector<Dirty> dirty;
    Pending gap;
};

// The copy's rows row.. for the source's rows `source`: put in or taken out
// (then `source` is the source's gap), finished by the copy's first receiver
// of its own signal.
struct Passage
{
    Follow* follow = nullptr; // null when idle
    QStandardItem* parent = nullptr;
    int row = -1;
    bool in = false;
    Pending source;
};

// Whether `own` takes the values (roles and flags, shared) of `cell` in
// place, and takes them: both of one class that shows everything in its roles
// and flags (a client's own item class may keep more, which only its clone()
// copies). The assignment is the one QStandardItem keeps for its subclasses.
bool tookInPlace(QStandardItem* own, const QStandardItem* cell)
{
    struct Assigning : QStandardItem
    {
        using QStandardItem::operator=;
    };
    using Assignment = QStandardItem& (QStandardItem::*)(const QStandardItem&);
    if (!own || !cell || typeid(*own) != typeid(*cell)
        || (typeid(*cell) != typeid(QStandardItem) && typeid(*cell) != typeid(StandardItem)))
        return false;
    (own->*static_cast<Assignment>(&Assigning::operator=))(*cell);
    return true;
}

bool nothing()
{
    return true;
}

bool copiesModel(const QStandardItemModel* model, const QStandardItemModel* target)
{
    QVector<QStandardItemModel*> sources;
    if (const auto* copy = qobject_cast<const CombinationModel*>(model))
        copy->GetAllModels(sources);
    return model == target
        || std::any_of(sources.cbegin(), sources.cend(), [target](const auto* s) { return copiesModel(s, target); });
}

} // namespace

class CombinationModelPrivate
{
public:
    explicit CombinationModelPrivate(CombinationModel* owner)
        : q(owner)
    {
    }

    QVector<QStandardItemModel*> sources() const
    {
        QVector<QStandardItemModel*> models;
        for (const auto& f : follows) {
            if (f->model)
                models.append(f->model);
        }
        return models;
    }

    Follow* followOf(const QObject* model) const
    {
        for (const auto& f : follows) {
            if (model && f->model == model)
                return f.get();
        }
        return nullptr;
    }

    // The follow whose block holds `index` of the copy, and the rows of it and
    // its ancestors below the root index, the top one counted in the block.
    Follow* blockOf(const QModelIndex& index, QVarLengthArray<int, 8>& rows) const
    {
        if (!rootItem())
            return nullptr;
        QModelIndex top = index;
        for (; index.model() == q && top.isValid() && top != q->m_rootIndex; top = top.parent())
            rows.append(top.row());
        std::reverse(rows.begin(), rows.end());
        int begin = 0;
        for (const auto& f : follows) {
            if (top == q->m_rootIndex && !rows.isEmpty() && rows.first() < begin + f->rows) {
                rows.first() -= begin;
                return f.get();
            }
            begin += f->rows;
        }
        return nullptr;
    }

    int beginOf(const Follow* follow) const
    {
        int begin = 0;
        for (auto f = follows.cbegin(); f != follows.cend() && f->get() != follow; ++f)
            begin += (*f)->rows;
        return begin;
    }

    QStandardItem* itemAt(const QModelIndex& copy) const { return ExistingItem(q, copy); }

    // The item the blocks hang under; none once the row of the root index
    // set went (the blocks went with it; the other rows are the client's).
    QStandardItem* rootItem() const { return rooted && !q->m_rootIndex.isValid() ? nullptr : itemAt(q->m_rootIndex); }

    // The copy's item above the rows under `sourceParent` (the root index's
    // for the top level); null when the copy holds none (children of a cell
    // other than column 0 are not copied). A source makes the item of an
    // empty cell unannounced when rows go under it: the copy makes its own.
    QStandardItem* copyParent(const QModelIndex& sourceParent) const
    {
        if (!sourceParent.isValid())
            return rootItem();
        const QModelIndex copy = q->MapFromSource(sourceParent);
        if (sourceParent.column() != 0 || !copy.isValid())
            return nullptr;
        const auto* source = qobject_cast<const QStandardItemModel*>(sourceParent.model());
        return source && ExistingItem(source, sourceParent) ? q->itemFromIndex(copy) : itemAt(copy);
    }

    // The top level is as wide as the widest source, or as the client made it
    // before the first source came.
    void fitRootWidth()
    {
        int width = ownColumns;
        for (const auto& f : follows)
            width = std::max(width, f->model ? f->model->columnCount() : 0);
        QStandardItem* root = rootItem();
        if (root && root->columnCount() != width)
            root->setColumnCount(width);
    }

    bool clean(const Follow* f) const { return f->model && f->open == 0 && f->dirty.isEmpty(); }
    bool canStep(const Follow* f) const { return f && busy == 0 && !announced && clean(f); }

    // Marks the rows `changed` to be copied again and pairs the copy's
    // persistent indexes below their parents (`pair`), unless a client changed
    // the source as views were told (they make persistent indexes of their own
    // then).
    void defer(Follow* f, const QVector<Dirty>& changed, bool pair = true)
    {
        const bool wasClean = clean(f);
        f->dirty += wasClean ? changed : QVector<Dirty> { Dirty() };
        const int marked = f->dirty.size();
        if (wasClean && busy == 0)
            announce();
        const bool agree = pair && wasClean && f->dirty.size() == marked;
        const QModelIndexList cells = agree ? below(f, changed) : QModelIndexList();
        for (const QModelIndex& cell : cells)
            held.append({ cell, q->MapToSource(cell) });
    }

    // A source announced a change of the rows `changed`: `step` follows it
    // when the copy can follow it step by step now (`stepwise`).
    template <typename Step = bool (*)()>
    void opened(
        const QObject* model, const QVector<Dirty>& changed, bool stepwise, Step step = nothing, bool pair = true)
    {
        Follow* f = followOf(model);
        const bool now = f && stepwise && canStep(f);
        if (f && !now)
            defer(f, changed, pair);
        if (f)
            ++f->open;
        if (now)
            step();
        settle();
    }

    // Its completion (the source holds what the copy does again): `step`
    // follows it (false once a client's slot deleted the copy), or the rows
    // under `parent` are copied again. One announced before the source joined
    // copies its block again.
    template <typename Step = bool (*)()>
    void completed(
        const QObject* model, const QModelIndex* parent = nullptr, bool stepwise = false, Step step = nothing)
    {
        Follow* f = followOf(model);
        if (f && f->open == 0)
            f->dirty.append(Dirty());
        else if (f)
            --f->open;
        if (f)
            f->gap = Pending();
        if (stepwise && canStep(f)) {
            if (!step())
                return;
        } else if (f && parent) {
            f->dirty.append({ *parent });
        }
        settle();
    }

    void announce()
    {
        if (std::exchange(announced, true))
            return;
        ++busy;
        emit q->layoutAboutToBeChanged();
        --busy;
    }

    // The copy's persistent indexes below the parents of `changed` of `f` (an
    // invalid one: its block).
    QModelIndexList below(const Follow* f, const QVector<Dirty>& changed) const
    {
        QVector<QModelIndex> parents;
        for (const Dirty& rows : changed) {
            if (const QStandardItem* parent = copyParent(rows.parent))
                parents.append(parent->index());
        }
        const int begin = beginOf(f);
        QModelIndexList cells;
        for (const QModelIndex& index : q->persistentIndexList()) {
            for (QModelIndex at = index; at.isValid() && at != q->m_rootIndex; at = at.parent()) {
                const QModelIndex up = at.parent();
                if (parents.contains(up)
                    && (up != q->m_rootIndex || (at.row() >= begin && at.row() < begin + f->rows))) {
                    cells.append(index);
                    break;
                }
            }
        }
        return cells;
    }

    // Changes a client makes from the copy's layoutChanged are followed afterwards.
    void settle()
    {
        while (busy == 0) {
            bool owed = announced;
            for (const auto& f : follows) {
                if (f->model && f->open > 0)
                    return;
                owed = owed || !clean(f.get());
            }
            if (!owed)
                return;
            announce();
            copyAgain();
            ++busy;
            announced = false;
            const QPointer<CombinationModel> alive(q);
            emit q->layoutChanged();
            if (!alive)
                return; // a client's slot deleted the copy
            --busy;
        }
    }

    void copyAgain()
    {
        const QSignalBlocker quiet(q);
        // The paired indexes wait below a row outside everything copied again.
        auto* parking = new StandardItem;
        q->invisibleRootItem()->appendRow(parking);
        QModelIndexList from;
        QModelIndexList to;
        for (int i = 0; i < held.size(); ++i) {
            from.append(held[i].first);
            to.append(q->createIndex(i, 0, parking));
        }
        q->changePersistentIndexList(from, to);

        // Indexes left where rows are copied again were not paired: they go.
        const bool allHeld = q->persistentIndexList().size() == held.size();
        for (const auto& f : follows) {
            if (!f->model)
                f->dirty = { Dirty() };
            for (const QModelIndex& cell : allHeld ? QModelIndexList() : below(f.get(), f->dirty))
                q->changePersistentIndex(cell, QModelIndex());
        }
        for (const auto& f : follows) {
            // In any order: a parent's rows shift only past a row marked under
            // its own parent, which copies its subtree again.
            for (const Dirty& rows : qAsConst(f->dirty)) {
                QStandardItem* parent = copyParent(rows.parent);
                const bool top = !rows.parent.isValid();
                const QStandardItem* source = f->model ? ExistingItem(f->model, rows.parent) : nullptr;
                if (!parent)
                    continue;
                const int had = top ? f->rows : parent->rowCount();
                const int has = source ? source->rowCount() : 0;
                const int first = std::min({ rows.first, had, has });
                const int count = std::min(rows.end, had) - first;
                const int taken = std::min(rows.end, has) - first;
                copyRows(parent, (top ? beginOf(f.get()) : 0) + first, count, source, first, taken);
                f->rows += top ? taken - count : 0;
            }
            f->dirty.clear();
        }
        from.clear();
        to.clear();
        // Last first: Qt files each index after the next one in its table,
        // which is quick from the end when the cells are where they were.
        for (auto pair = held.crbegin(); pair != held.crend(); ++pair) {
            from.append(pair->first);
            to.append(pair->second.isValid() ? q->MapFromSource(pair->second) : QModelIndex());
        }
        q->changePersistentIndexList(from, to);
        held.clear();
        follows.erase(
            std::remove_if(follows.begin(), follows.end(), [](const auto& f) { return !f->model; }), follows.end());
        q->invisibleRootItem()->removeRow(parking->row());
        fitRootWidth(); // the parking row may have widened the top level
    }

    // Rows first..first + count - 1 of `parent` become equal to `rows` rows of
    // `from` from `fromFirst` on; below a parent of a source, its width as well.
    void copyRows(QStandardItem* parent, int first, int count, const QStandardItem* from, int fromFirst, int rows)
    {
        if (count > rows)
            parent->removeRows(first + rows, count - rows);
        else if (rows > count)
            parent->insertRows(first + count, rows - count);
        if (from && parent != rootItem())
            parent->setColumnCount(from->columnCount());
        for (int row = 0; row < rows; ++row)
            copyRow(parent, first + row, from, fromFirst + row);
    }

    // Row `row` of `parent` becomes equal to row `fromRow` of `from`, with its
    // subtree; a cell that cannot take the source cell's values in place is
    // cloned. The top level may be wider than the source: empty there.
    void copyRow(QStandardItem* parent, int row, const QStandardItem* from, int fromRow)
    {
        for (int column = 0; column < std::max(from->columnCount(), parent->columnCount()); ++column) {
            const QStandardItem* cell = from->child(fromRow, column);
            QStandardItem* own = parent->child(row, column);
            if (!tookInPlace(own, cell) && (own || cell))
                parent->setChild(row, column, cell ? cell->clone() : nullptr);
        }
        const QStandardItem* children = from->child(fromRow, 0);
        if (QStandardItem* own = parent->child(row, 0))
            copyRows(own, 0, own->rowCount(), children, 0, children ? children->rowCount() : 0);
    }

    // The copy's item whose columns can change as the source's do under
    // `parent`, or null: past column 0 (the copy holds the children of column 0
    // only), as wide as the source was (`added`: columns it has put in, or
    // taken out, already), and at the top level only when the source has it to
    // itself.
    QStandardItem* mirrors(const QObject* model, const QModelIndex& parent, int first, int added = 0) const
    {
        const Follow* f = followOf(model);
        QStandardItem* copy = f ? copyParent(parent) : nullptr;
        const bool same = copy && first > 0 && copy->columnCount() + added == f->model->columnCount(parent);
        return same && (parent.isValid() || f->rows == copy->rowCount()) ? copy : nullptr;
    }

    // Columns first..first + |count| - 1 the source put in (count > 0) or took
    // out. Qt puts a new column's items in before it tells of the column.
    void passColumns(const QObject* model, const QModelIndex& sourceParent, int first, int count)
    {
        QStandardItem* parent = mirrors(model, sourceParent, first, count);
        completed(model, &sourceParent, parent != nullptr, [&] {
            const QPersistentModelIndex kept(sourceParent);
            ++busy;
            count > 0 ? parent->insertColumns(first, count) : parent->removeColumns(first, -count);
            --busy;
            if (!sourceParent.isValid())
                fitRootWidth(); // another source may be wider
            // Looked up now: a client's slot on the copy's signal may have
            // freed it, and then owes the rows under it a copy anyway.
            const Follow* f = followOf(model);
            const QStandardItem* from = count > 0 && f && (kept.isValid() || !sourceParent.isValid())
                ? ExistingItem(f->model, kept)
                : nullptr;
            if (!from)
                return true;
            QSignalBlocker quiet(q);
            bool filled = false;
            for (int row = 0; row < parent->rowCount(); ++row) {
                for (int column = first; column < first + count; ++column) {
                    if (const QStandardItem* cell = from->child(row, column)) {
                        parent->setChild(row, column, cell->clone());
                        filled = true;
                    }
                }
            }
            quiet.unblock();
            if (!filled)
                return true;
            const QPointer<CombinationModel> alive(q);
            const QModelIndex at = parent->index();
            emit q->dataChanged(q->index(0, first, at), q->index(parent->rowCount() - 1, first + count - 1, at));
            return !alive.isNull();
        });
    }

    void passRows(Follow* f, const QModelIndex& sourceParent, int first, int last, bool in)
    {
        QStandardItem* parent = copyParent(sourceParent);
        const QStandardItem* from = ExistingItem(f->model, sourceParent);
        const int row = first + (sourceParent.isValid() ? 0 : beginOf(f));
        last = in && from ? std::min(last, from->rowCount() - 1) : last;
        if (!parent || !from || first < 0 || last < first || row + (in ? 0 : last - first + 1) > parent->rowCount())
            return;
        if (in)
            parent->setColumnCount(std::max(parent->columnCount(), from->columnCount()));
        const Pending rows { sourceParent, first, last };
        f->gap = in ? rows : Pending();
        pass({ f, parent, row, in, rows });
    }

    void pass(const Passage& p)
    {
        ++busy;
        passage = p;
        const int count = p.source.size();
        p.in ? p.parent->insertRows(p.row, count) : p.parent->removeRows(p.row, count);
        passed(); // when a client blocked the copy's signals
        --busy;
    }

    void passed()
    {
        const Passage done = std::exchange(passage, Passage());
        Follow* f = done.follow;
        if (!f)
            return;
        const bool top = done.parent == rootItem();
        const int topLevel = top ? done.source.size() : 0;
        f->gap = done.in ? Pending() : done.source;
        f->rows += done.in ? topLevel : -topLevel;
        // Looked up now: a client's slot on the copy's signal may have freed
        // the source's parent, and then owes the rows under it a copy anyway.
        const QStandardItem* from = done.in && f->model && (top || done.source.parent.isValid())
            ? ExistingItem(f->model, done.source.parent)
            : nullptr;
        const QSignalBlocker quiet(q);
        for (int i = 0; from && i < done.source.size(); ++i)
            copyRow(done.parent, done.row + i, from, done.source.first + i);
    }

    // Makes the copy of `cell` hold what the source cell holds in `roles` (in
    // every role, when none is named): those it no longer holds are cleared,
    // and with `held` every role it holds is written; nothing more once a
    // client's slot on the copy's own signal deleted the copy.
    void writeCell(const QModelIndex& cell, const QVector<int>& roles, bool held = true)
    {
        Follow* f = followOf(cell.model());
        const QModelIndex copy = canStep(f) ? q->MapFromSource(cell) : QModelIndex();
        if (copy.isValid()) {
            ++busy;
            const QPointer<CombinationModel> alive(q);
            const QMap<int, QVariant> values = valuesFor(f->model, cell, copy, roles, held);
            // One signal either way; one role is much cheaper to write alone.
            if (values.size() == 1)
                q->setData(copy, values.first(), values.firstKey());
            else if (!values.isEmpty())
                q->setItemData(copy, values);
            if (!alive)
                return;
            --busy;
        } else if (f && cell.isValid() && !canStep(f)) {
            defer(f, { { cell.parent(), cell.row(), cell.row() + 1 } });
        }
        settle();
    }

    // The values writeCell writes: with `held` the source cell's (its flags
    // too, when named), and an invalid one (which clears the role) for each
    // role of `roles` the copy holds and the source no longer does; never for
    // a role the copy does not hold (Qt's item would keep the invalid value as
    // one it holds).
    QMap<int, QVariant> valuesFor(const QStandardItemModel* model, const QModelIndex& cell, const QModelIndex& copy,
        const QVector<int>& roles, bool held) const
    {
        QMap<int, QVariant> source = model->itemData(cell);
        bool flags = roles.isEmpty();
        bool dropped = roles.isEmpty();
        for (const int role : roles) {
            flags = flags || role == FlagsRole;
            // Qt keeps the edit role's value as the display role's, and names both.
            dropped = dropped || (role != FlagsRole && !source.contains(role == Qt::EditRole ? Qt::DisplayRole : role));
        }
        if (held && !flags && !dropped)
            return source; // a change of values the cell holds, as most are
        QMap<int, QVariant> values = held ? source : QMap<int, QVariant>();
        const QStandardItem* item = held && flags ? ExistingItem(model, cell) : nullptr;
        if (item)
            values.insert(FlagsRole, int(item->flags()));
        const QMap<int, QVariant> copied = dropped ? q->itemData(copy) : QMap<int, QVariant>();
        for (auto role = copied.keyBegin(); role != copied.keyEnd(); ++role) {
            if (!source.contains(*role) && (roles.isEmpty() || roles.contains(*role)))
                values.insert(*role, QVariant());
        }
        return values;
    }

    // Without asking the source anything: it may be dying.
    void takeOut(Follow* f)
    {
        QObject::disconnect(f->model, nullptr, q, nullptr);
        const bool now = canStep(f);
        f->model = nullptr;
        f->gap = Pending();
        if (!now)
            return;
        if (QStandardItem* root = rootItem(); root && f->rows > 0)
            pass({ f, root, beginOf(f), false, { QModelIndex(), 0, f->rows - 1 } });
        follows.erase(std::find_if(follows.begin(), follows.end(), [f](const auto& g) { return g.get() == f; }));
        fitRootWidth();
    }

    CombinationModel* q;
    std::vector<std::unique_ptr<Follow>> follows; // in order, with those taken out whose block is still there
    int ownColumns = 0; // the top level's width before the first source came
    bool rooted = false; // a root index was set
    int busy = 0; // the copy is telling of a change of its own
    bool announced = false; // views were told of a layout change of the copy
    QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> held; // a copy's index, the source cell it shows
    Passage passage;
};

// CombinationModel

CombinationModel::CombinationModel(QObject* parent)
    : StandardItemModel(parent)
    , d(new CombinationModelPrivate(this))
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnRowsInsertedThis);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CombinationModel::OnRowsRemovedThis);
}

// A client's slot on the copy's destroyed() may still change a source.
CombinationModel::~CombinationModel()
{
    for (QStandardItemModel* model : d->sources())
        disconnect(model, nullptr, this, nullptr);
}

bool CombinationModel::AddModel(QStandardItemModel* model)
{
    return InsertModel(unsigned(d->sources().size()), model);
}

bool CombinationModel::InsertModel(unsigned int position, QStandardItemModel* model)
{
    const QVector<QStandardItemModel*> sources = d->sources();
    if (!model || !d->rootItem() || (sources.isEmpty() && hasChildren(m_rootIndex)) || sources.contains(model)
        || position > unsigned(sources.size()) || copiesModel(model, this))
        return false;
    emit SignalModelAboutToBeInserted(model);
    if (sources.isEmpty())
        d->ownColumns = d->itemAt(m_rootIndex)->columnCount();
    // Before the source at that place (those taken out included), or after every one.
    const Follow* next = position < unsigned(sources.size()) ? d->followOf(sources[int(position)]) : nullptr;
    const auto at
        = std::find_if(d->follows.begin(), d->follows.end(), [next](const auto& f) { return f.get() == next; });
    Follow* f = d->follows.insert(at, std::make_unique<Follow>())->get();
    f->model = model;

    const auto opening = [this, model](const QVector<Dirty>& changed, bool pair = true) {
        d->opened(model, changed, false, nothing, pair);
    };
    const auto closing = [this, model] { d->completed(model); };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
        [this, model](const QModelIndex& parent) { d->opened(model, { { parent } }, true); });
    connect(model, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnSourceRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CombinationModel::OnSourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, closing);
    connect(model, &QAbstractItemModel::dataChanged, this, &CombinationModel::OnSourceDataChanged);
    if (auto* standard = qobject_cast<StandardItemModel*>(model))
        connect(standard, &StandardItemModel::SignalRemoveKeyRole, this, &CombinationModel::OnSourceRemoveKeyRole);
    // A reset drops every index of the source; Qt 5.15 collects the indexes a
    // column move takes before it announces it, so one made then would stay
    // behind: neither is paired.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [opening] { opening({ Dirty() }, false); });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
        [opening](const QList<QPersistentModelIndex>& parents) {
            QVector<Dirty> changed;
            for (const QPersistentModelIndex& parent : parents)
                changed.append({ parent });
            opening(changed.isEmpty() ? QVector<Dirty> { Dirty() } : changed);
        });
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
        [opening](const QModelIndex& from, int first, int last, const QModelIndex& to, int dest) {
            opening(from == to ? QVector<Dirty> { { from, std::min(first, dest), std::max(last + 1, dest) } }
                               : QVector<Dirty> { { from, first }, { to, dest } });
        });
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this,
        [opening](const QModelIndex& from, int, int, const QModelIndex& to) {
            opening({ { from }, { to } }, false);
        });
    const auto columns = [this, model](const QModelIndex& parent, int first) {
        d->opened(model, { { parent } }, d->mirrors(model, parent, first) != nullptr);
    };
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, columns);
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, columns);
    connect(model, &QAbstractItemModel::columnsInserted, this,
        [this, model](const QModelIndex& parent, int first, int last) {
            d->passColumns(model, parent, first, last - first + 1);
        });
    connect(model, &QAbstractItemModel::columnsRemoved, this,
        [this, model](const QModelIndex& parent, int first, int last) {
            d->passColumns(model, parent, first, first - last - 1);
        });
    connect(model, &QAbstractItemModel::modelReset, this, closing);
    connect(model, &QAbstractItemModel::layoutChanged, this, closing);
    connect(model, &QAbstractItemModel::rowsMoved, this, closing);
    connect(model, &QAbstractItemModel::columnsMoved, this, closing);
    connect(model, &QObject::destroyed, this, &CombinationModel::OnDestroyed);

    if (d->busy > 0 || d->announced) {
        f->dirty.append(Dirty()); // copied with what the change under way copies again
    } else {
        d->passRows(f, QModelIndex(), 0, model->rowCount() - 1, true);
        d->fitRootWidth();
    }
    emit SignalModelInserted(model);
    d->settle();
    return true;
}

bool CombinationModel::RemoveModel(QStandardItemModel* model)
{
    const bool source = IsExitSourceModel(model);
    OnDestroyed(model);
    return source;
}

void CombinationModel::RemoveAllModels()
{
    while (QStandardItemModel* first = GetModel(0))
        RemoveModel(first);
}

int CombinationModel::GetModelBeginRow(const QAbstractItemModel* model) const
{
    return d->beginOf(d->followOf(model));
}

void CombinationModel::SetRootIndex(const QModelIndex& index)
{
    // The blocks under the old one would be followed under the new one.
    if (!d->follows.empty()) {
        qCWarning(lcModels) << "CombinationModel: the root index is set before the first source is added";
        return;
    }
    m_rootIndex = index;
    d->rooted = m_rootIndex.isValid();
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
    QVarLengthArray<int, 8> rows;
    const Follow* f = d->blockOf(index, rows);
    return f ? f->model : nullptr;
}

QStandardItemModel* CombinationModel::GetModel(const QModelIndex& index) const
{
    return GetSourceModel(index);
}

QStandardItemModel* CombinationModel::GetModel(int position) const
{
    return d->sources().value(position, nullptr);
}

void CombinationModel::GetAllModels(QVector<QStandardItemModel*>& models) const
{
    models = d->sources();
}

bool CombinationModel::IsExitSourceModel(const QAbstractItemModel* model) const
{
    return d->followOf(model) != nullptr;
}

QModelIndex CombinationModel::MapToSource(const QModelIndex& index) const
{
    QVarLengthArray<int, 8> rows;
    const Follow* f = d->blockOf(index, rows);
    if (!f || !f->model)
        return QModelIndex();
    QModelIndex reached;
    for (const int row : qAsConst(rows))
        reached = f->model->index(row + (f->gap.under(reached) && row >= f->gap.first ? f->gap.size() : 0), 0, reached);
    return reached.isValid() ? f->model->index(reached.row(), index.column(), reached.parent()) : QModelIndex();
}

QModelIndex CombinationModel::MapFromSource(const QModelIndex& sourceIndex) const
{
    const Follow* f = sourceIndex.isValid() ? d->followOf(sourceIndex.model()) : nullptr;
    if (!f || !d->rootItem())
        return QModelIndex();
    QVarLengthArray<int, 8> rows;
    for (QModelIndex level = sourceIndex, parent; level.isValid(); level = parent) {
        parent = level.parent();
        const int row = level.row();
        if ((parent.isValid() && parent.column() != 0) || f->gap.holds(parent, row))
            return QModelIndex(); // not copied, not yet, or no more
        rows.append(row - (f->gap.under(parent) && row > f->gap.last ? f->gap.size() : 0));
    }
    std::reverse(rows.begin(), rows.end());
    if (rows.first() >= f->rows)
        return QModelIndex();
    rows.first() += d->beginOf(f);
    QModelIndex copy = m_rootIndex;
    for (int i = 0; i < rows.size() && (i == 0 || copy.isValid()); ++i)
        copy = index(rows[i], i + 1 < rows.size() ? 0 : sourceIndex.column(), copy);
    return copy;
}

void CombinationModel::sort(int, Qt::SortOrder) { }

void CombinationModel::OnSourceRowsInserted(const QModelIndex& miParent, int iFirst, int iLast)
{
    Follow* f = d->followOf(sender());
    d->completed(f ? f->model : nullptr, &miParent, true, [&] {
        d->passRows(f, miParent, iFirst, iLast, true);
        return true;
    });
}

void CombinationModel::OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast)
{
    Follow* f = d->followOf(sender());
    d->opened(f ? f->model : nullptr, { { miParent } }, true, [&] { d->passRows(f, miParent, iFirst, iLast, false); });
}

// A QStandardItemModel tells of its items one by one; its client may tell
// of a range at once, once it changed the cells unannounced.
void CombinationModel::OnSourceDataChanged(
    const QModelIndex& miTopLeft, const QModelIndex& miBottomRight, const QVector<int>& iRoles)
{
    if (miTopLeft == miBottomRight || !miBottomRight.isValid() || miTopLeft.parent() != miBottomRight.parent()) {
        d->writeCell(miTopLeft, iRoles);
        return;
    }
    // A client's slot on the copy's signal may change the source, or delete it or the copy.
    const QPointer<CombinationModel> alive(this);
    const QPointer<const QAbstractItemModel> source(miTopLeft.model());
    const QPersistentModelIndex parent(miTopLeft.parent());
    const bool top = !parent.isValid();
    const int left = miTopLeft.column();
    const int right = miBottomRight.column();
    for (int row = miTopLeft.row(); row <= miBottomRight.row(); ++row) {
        for (int column = left; column <= right && alive && source && (top || parent.isValid()); ++column)
            d->writeCell(source->index(row, column, parent), iRoles);
    }
}

// The role went with the data change before this, unless that could not be
// followed; one a client's slot on that change set again stays.
void CombinationModel::OnSourceRemoveKeyRole(const QModelIndex& miSource, int iRole)
{
    d->writeCell(miSource, { iRole }, false);
}

void CombinationModel::OnDestroyed(QObject* pObject)
{
    if (Follow* f = d->followOf(pObject))
        d->takeOut(f);
    d->settle();
}

void CombinationModel::OnRowsInsertedThis(const QModelIndex& miCur, int iFirst, int)
{
    if (d->passage.follow && d->itemAt(miCur) == d->passage.parent && iFirst == d->passage.row)
        d->passed();
}

void CombinationModel::OnRowsRemovedThis(const QModelIndex& miCur, int iFirst, int iLast)
{
    OnRowsInsertedThis(miCur, iFirst, iLast);
}

} // namespace kivui
