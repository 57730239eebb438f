// The life of a change, as the copy follows it.
//
// A source announces a change. While nothing else of that source is under way
// and the copy tells views of nothing of its own, the copy follows these step
// by step, as Qt's proxies do: rows and columns removed (columns past the
// first, under a parent or at a top level the source has to itself) go at the
// announcement, and the source's pending removal keeps the index conversions
// right until it has removed them too; rows and columns inserted come at the
// completion, rows in one insertion with their subtrees (they go in empty and
// the copy's first receiver of its own rowsInserted fills them, so every other
// receiver sees them whole); a data change writes every role the source cell
// holds to its copy (roles a kivui::StandardItemModel clears are cleared).
// Any other change (rows or columns moved, a layout change, a reset, a change
// that could not be followed step by step) marks the rows it touches (those
// under its parents; for a move only those between the moved rows and their
// new place) to be copied again. At its announcement the copy tells views of a
// layout change and pairs every persistent index below those parents with the
// source cell it shows, through a persistent index of the source, which the
// source moves through its change. Once no source has a change under way, the
// copy makes the marked rows equal to the source's again, in place and unseen,
// and each persistent index goes to the copy of its cell, or becomes invalid
// when the cell went: the standard remap of Qt's proxies. A change a source
// makes inside another of its own cannot be paired: its whole block is copied
// again, and the indexes in it that were not paired before become invalid.

#include "ItemModel/CombinationModel.h"

#include "Core/Helpers.h"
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

// Source rows first..last under `parent` that the copy holds and the source
// not yet (an insertion), or the other way round (a removal, once active).
struct Pending
{
    QPersistentModelIndex parent;
    int first = -1;
    int last = -1;
    bool active = false;

    int size() const { return last - first + 1; }
    bool under(const QModelIndex& p) const { return active && parent == p; }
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
    Pending insertion;
    Pending removal;
};

// Rows the copy puts in (those of `from` from `fromRow` on) or takes out,
// finished by its first receiver of its own signal.
struct Passage
{
    Follow* follow = nullptr; // null when idle
    QStandardItem* parent = nullptr;
    int row = -1;
    int count = 0;
    const QStandardItem* from = nullptr; // null: rows taken out
    int fromRow = 0;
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

bool copiesModel(const QStandardItemModel* model, const QStandardItemModel* target)
{
    const auto* copy = qobject_cast<const CombinationModel*>(model);
    if (model == target || !copy)
        return model == target;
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
        const auto f
            = std::find_if(follows.cbegin(), follows.cend(), [model](const auto& g) { return g->model == model; });
        return model && f != follows.cend() ? f->get() : nullptr;
    }

    // The follow whose block holds `index` of the copy, and the rows of it and
    // its ancestors below the root index, the top one counted in the block.
    Follow* blockOf(const QModelIndex& index, QVarLengthArray<int, 8>& rows) const
    {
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

    // The copy's item above the rows under `sourceParent` (the root index's
    // for the top level); null when the copy holds none (children of a cell
    // other than column 0 are not copied). A source makes the item of an
    // empty cell unannounced when rows go under it: the copy makes its own.
    QStandardItem* copyParent(const QModelIndex& sourceParent) const
    {
        if (!sourceParent.isValid())
            return itemAt(q->m_rootIndex);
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
        QStandardItem* root = itemAt(q->m_rootIndex);
        if (root && root->columnCount() != width)
            root->setColumnCount(width);
    }

    bool clean(const Follow* f) const { return f->model && f->open == 0 && f->dirty.isEmpty(); }
    bool canStep(const Follow* f) const { return f && busy == 0 && !announced && clean(f); }

    // A source announced a change of the rows `changed`; true when the copy
    // follows it step by step.
    bool opening(const QObject* model, const QVector<Dirty>& changed, bool stepwise, bool pair = true)
    {
        ++heard;
        Follow* f = followOf(model);
        if (!f)
            return false;
        const bool step = stepwise && canStep(f);
        const bool wasClean = clean(f);
        ++f->open;
        if (!step)
            defer(f, changed, wasClean, pair);
        return step;
    }

    // Marks the rows `changed` to be copied again. While the copy and the
    // source still agree, the copy's persistent indexes below their parents are
    // paired with their cells (`pair`), after views were told (they make
    // persistent indexes of their own then). Inside another change of the
    // source, its block is copied again.
    void defer(Follow* f, const QVector<Dirty>& changed, bool wasClean, bool pair = true)
    {
        f->dirty += wasClean ? changed : QVector<Dirty> { Dirty() };
        const quint64 before = heard;
        if (wasClean && busy == 0)
            announce();
        const QModelIndexList cells = pair && wasClean && heard == before ? below(f, changed) : QModelIndexList();
        for (const QModelIndex& cell : cells)
            held.append({ cell, q->MapToSource(cell) });
    }

    // The completion of a change; one announced before the source joined has
    // its block copied again.
    bool closing(Follow* f)
    {
        ++heard;
        if (f && f->open == 0)
            f->dirty.append(Dirty());
        else if (f)
            --f->open;
        return f != nullptr;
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
            const QStandardItem* parent = rows.parent.isValid() ? copyParent(rows.parent) : nullptr;
            if (parent || !rows.parent.isValid())
                parents.append(parent ? parent->index() : QModelIndex(q->m_rootIndex));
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

    // Once no change is under way: copies again what was marked, inside one
    // layout change. Changes a client makes from the copy's own signals are
    // followed afterwards.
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
        QStandardItem* top = q->invisibleRootItem();
        const int topWidth = top->columnCount();
        auto* parking = new StandardItem;
        top->appendRow(parking);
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
        top->removeRow(parking->row());
        if (topWidth == 0)
            top->setColumnCount(0); // the parking row gave it a column
        fitRootWidth();
    }

    // Rows first..first + count - 1 of `parent` become equal to `rows` rows of
    // `from` from `fromFirst` on; below a parent of a source, its width as well.
    void copyRows(QStandardItem* parent, int first, int count, const QStandardItem* from, int fromFirst, int rows)
    {
        if (count > rows)
            parent->removeRows(first + rows, count - rows);
        else if (rows > count)
            parent->insertRows(first + count, rows - count);
        if (from && parent != itemAt(q->m_rootIndex))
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

    // Whether the copy's columns under `parent` can change as the source's do:
    // past column 0 (the copy holds the children of column 0 only), as wide as
    // the source was (`added`: columns it has put in already), and at the top
    // level only when the source has it to itself.
    bool mirrors(const QObject* model, const QModelIndex& parent, int first, int added = 0) const
    {
        const Follow* f = followOf(model);
        const QStandardItem* copy = f ? copyParent(parent) : nullptr;
        return copy && first > 0 && copy->columnCount() + added == f->model->columnCount(parent)
            && (parent.isValid() || f->rows == copy->rowCount());
    }

    void passColumns(const QModelIndex& sourceParent, int first, int last, bool in)
    {
        ++busy;
        if (in)
            copyParent(sourceParent)->insertColumns(first, last - first + 1);
        else
            copyParent(sourceParent)->removeColumns(first, last - first + 1);
        --busy;
    }

    // Puts source rows first..last under `sourceParent` into the copy, or takes
    // their copies out, in one insertion or removal of the copy.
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
        (in ? f->insertion : f->removal) = { sourceParent, first, last, in };
        pass({ f, parent, row, last - first + 1, in ? from : nullptr, first });
    }

    void pass(const Passage& p)
    {
        ++busy;
        passage = p;
        if (p.from)
            p.parent->insertRows(p.row, p.count);
        else
            p.parent->removeRows(p.row, p.count);
        passed(); // when a client blocked the copy's signals
        --busy;
    }

    // The copy's rows went in or out: the rows put in take their cells unseen;
    // the block and the pending changes take their new state.
    void passed()
    {
        const Passage done = std::exchange(passage, Passage());
        Follow* f = done.follow;
        if (!f)
            return;
        const int topLevel = done.parent == itemAt(q->m_rootIndex) ? done.count : 0;
        if (!done.from) {
            f->rows -= topLevel;
            f->removal.active = f->removal.first >= 0;
            return;
        }
        {
            const QSignalBlocker quiet(q);
            for (int i = 0; i < done.count; ++i)
                copyRow(done.parent, done.row + i, done.from, done.fromRow + i);
        }
        f->rows += topLevel;
        f->insertion = Pending();
    }

    // Writes a change of a source cell to its copy when the copy can follow it
    // now (otherwise its row is copied again), then what waits; nothing more
    // once a client's slot on the copy's own signal deleted the copy.
    template <typename Write> void writeCell(const QObject* model, const QModelIndex& cell, Write write)
    {
        ++heard;
        Follow* f = followOf(model);
        const QModelIndex copy = canStep(f) ? q->MapFromSource(cell) : QModelIndex();
        if (copy.isValid()) {
            ++busy;
            const QPointer<CombinationModel> alive(q);
            write(copy);
            if (!alive)
                return;
            --busy;
        } else if (f && cell.isValid() && !canStep(f)) {
            defer(f, { { cell.parent(), cell.row(), cell.row() + 1 } }, clean(f));
        }
        settle();
    }

    // Takes the source's block out of the copy without asking the source
    // anything (it may be dying); while a change is under way, with the next
    // copying.
    void takeOut(Follow* f)
    {
        QObject::disconnect(f->model, nullptr, q, nullptr);
        const bool now = canStep(f);
        f->model = nullptr;
        f->insertion = f->removal = Pending();
        if (!now)
            return;
        if (f->rows > 0)
            pass({ f, itemAt(q->m_rootIndex), beginOf(f), f->rows });
        follows.erase(std::find_if(follows.begin(), follows.end(), [f](const auto& g) { return g.get() == f; }));
        fitRootWidth();
    }

    CombinationModel* q;
    std::vector<std::unique_ptr<Follow>> follows; // in order, with those taken out whose block is still there
    int ownColumns = 0; // the top level's width before the first source came
    int busy = 0; // the copy is telling of a change of its own
    bool announced = false; // views were told of a layout change of the copy
    quint64 heard = 0; // source signals so far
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

CombinationModel::~CombinationModel()
{
    for (const auto& f : d->follows) {
        if (f->model)
            disconnect(f->model, nullptr, this, nullptr);
    }
}

bool CombinationModel::AddModel(QStandardItemModel* model)
{
    return InsertModel(unsigned(d->sources().size()), model);
}

bool CombinationModel::InsertModel(unsigned int position, QStandardItemModel* model)
{
    const QVector<QStandardItemModel*> sources = d->sources();
    if (!model || (sources.isEmpty() && hasChildren(m_rootIndex)) || sources.contains(model)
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
        d->opening(model, changed, false, pair);
        d->settle();
    };
    const auto closing = [this, model] {
        d->closing(d->followOf(model));
        d->settle();
    };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this, model](const QModelIndex& parent) {
        d->opening(model, { { parent } }, true);
        d->settle();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, &CombinationModel::OnSourceRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CombinationModel::OnSourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this, closing, model] {
        if (Follow* follow = d->followOf(model))
            follow->removal = Pending();
        closing();
    });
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
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
        [this, model](const QModelIndex& parent, int first) {
            d->opening(model, { { parent } }, d->mirrors(model, parent, first));
            d->settle();
        });
    connect(model, &QAbstractItemModel::columnsInserted, this,
        [this, model](const QModelIndex& parent, int first, int last) {
            // A client's slot may have changed another source since the
            // announcement: the rows under the parent are copied again.
            Follow* f = d->followOf(model);
            if (d->closing(f) && d->canStep(f) && d->mirrors(model, parent, first, last - first + 1))
                d->passColumns(parent, first, last, true);
            else if (f)
                f->dirty.append({ parent });
            d->settle();
        });
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
        [this, model](const QModelIndex& parent, int first, int last) {
            if (d->opening(model, { { parent } }, d->mirrors(model, parent, first)))
                d->passColumns(parent, first, last, false);
            d->settle();
        });
    connect(model, &QAbstractItemModel::columnsRemoved, this, [this, model] {
        if (d->closing(d->followOf(model)) && d->canStep(d->followOf(model)))
            d->fitRootWidth(); // another source may be wider
        d->settle();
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
    Follow* f = d->followOf(model);
    if (f)
        d->takeOut(f);
    d->settle();
    return f != nullptr;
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
    // Descend in the source, stepping over rows it holds and the copy not.
    QModelIndex reached;
    for (int row : qAsConst(rows)) {
        const QModelIndex parent = reached;
        if (f->removal.under(parent) && row >= f->removal.first)
            row += f->removal.size();
        else if (f->insertion.under(parent) && row >= f->insertion.first)
            row += f->insertion.size();
        reached = f->model->index(row, 0, parent);
    }
    return reached.isValid() ? f->model->index(reached.row(), index.column(), reached.parent()) : QModelIndex();
}

QModelIndex CombinationModel::MapFromSource(const QModelIndex& sourceIndex) const
{
    const Follow* f = sourceIndex.isValid() ? d->followOf(sourceIndex.model()) : nullptr;
    if (!f)
        return QModelIndex();
    QVarLengthArray<int, 8> rows;
    for (QModelIndex level = sourceIndex, parent; level.isValid(); level = parent) {
        parent = level.parent();
        int row = level.row();
        if ((parent.isValid() && parent.column() != 0) || f->insertion.holds(parent, row)
            || f->removal.holds(parent, row))
            return QModelIndex(); // not copied, not yet, or no more
        if (f->removal.under(parent) && row > f->removal.last)
            row -= f->removal.size();
        else if (f->insertion.under(parent) && row > f->insertion.last)
            row -= f->insertion.size();
        rows.append(row);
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
    if (d->closing(f) && d->canStep(f))
        d->passRows(f, miParent, iFirst, iLast, true);
    else if (f)
        f->dirty.append({ miParent }); // the copy lacks the rows: not paired
    d->settle();
}

void CombinationModel::OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast)
{
    if (d->opening(sender(), { { miParent } }, true))
        d->passRows(d->followOf(sender()), miParent, iFirst, iLast, false);
    d->settle();
}

// Only the top-left cell: a QStandardItemModel tells of its items one by one.
// The cell's model is the sender, found without sender()'s lock and walk.
void CombinationModel::OnSourceDataChanged(const QModelIndex& miTopLeft, const QModelIndex&)
{
    d->writeCell(miTopLeft.model(), miTopLeft, [&](const QModelIndex& copy) {
        // One signal either way; one role is much cheaper to write alone.
        const QMap<int, QVariant> values = miTopLeft.model()->itemData(miTopLeft);
        if (values.size() == 1)
            setData(copy, values.first(), values.firstKey());
        else
            setItemData(copy, values);
    });
}

void CombinationModel::OnSourceRemoveKeyRole(const QModelIndex& miSource, int iRole)
{
    d->writeCell(miSource.model(), miSource, [&](const QModelIndex& copy) { setData(copy, QVariant(), iRole); });
}

void CombinationModel::OnDestroyed(QObject* pObject)
{
    if (Follow* f = d->followOf(pObject))
        d->takeOut(f);
    d->settle();
}

// These run before any other receiver, which then sees whole rows and the new
// blocks.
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
