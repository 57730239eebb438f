// The life of a change, as the copy follows it.
//
// A source announces a change. When the copy can follow it step by step (rows
// inserted or removed, data changed; nothing else of that source under way, the
// copy telling views of nothing of its own), it does so as Qt's proxies do:
// - rows removed: at the announcement the copy removes their copies; until
//   the source has removed them too, the source's pending removal keeps the
//   index conversions right;
// - rows inserted: at the completion the copy inserts clones of the rows with
//   their subtrees in one insertion: the rows go in empty and the copy's first
//   receiver of its own rowsInserted fills them, so every other receiver sees
//   them whole;
// - data: every role the source cell holds is written to its copy; roles a
//   kivui::StandardItemModel clears are cleared;
// - columns inserted or removed past the first, under a parent or at a top
//   level the source has to itself: as rows are, with the copy's own columns.
// Any other change (rows moved, a layout change, other columns, a reset, or a
// change that came while the copy could not follow it) marks the parents it
// touches (an invalid one: the source's whole block) to be copied again, or,
// for rows moved, the move. The copy then tells views of a layout change and
// pairs every persistent index below those parents with the source cell it
// shows, through a persistent index of the source, which the source moves
// through its change. Once no source has a change under way, the copy moves
// its own rows as the source did, or clones the rows under the marked parents
// again, unseen, and each persistent index goes to the copy of its cell, or
// becomes invalid when the cell went: the standard remap of Qt's proxies. A
// change a source makes inside another of its own change cannot be paired
// (the copy and the source disagree there): its whole block is copied again,
// and the indexes in it that were not paired before become invalid.

#include "ItemModel/CombinationModel.h"

#include "Core/Helpers.h"
#include "ItemModel/StandardItem.h"

#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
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

// Source rows first..first + count - 1 moved to row dest: the parents as
// rows from the top (none: the top level), as before the move.
struct Move
{
    QVector<int> from;
    QVector<int> to;
    int first = -1;
    int count = 0;
    int dest = 0;
    int width = 0; // of the source's rows: the copy's top level may be wider
};

struct Follow
{
    QStandardItemModel* model = nullptr; // null once taken out: its block goes at the next copying
    int rows = 0; // its block: the copy's rows of its top level
    int open = 0; // changes announced and not completed
    bool whole = false; // its block is copied again
    QList<QPersistentModelIndex> dirty; // parents whose rows are copied again
    Move move; // rows to move in the copy
    Pending insertion;
    Pending removal;
};

QVector<int> rowsOf(QModelIndex index)
{
    QVector<int> rows;
    for (; index.isValid(); index = index.parent())
        rows.prepend(index.row());
    return rows;
}

// Rows the copy puts in (`rows`) or takes out (`count`), finished by its
// first receiver of its own signal.
struct Passage
{
    Follow* follow = nullptr; // null when idle
    QStandardItem* parent = nullptr;
    int row = -1;
    bool topLevel = false;
    int count = 0;
    QList<QList<QStandardItem*>> rows;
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
        items.first()->setColumnCount(first->columnCount()); // a parent without rows may have columns
    }
    return items;
}

QList<QList<QStandardItem*>> cloneRows(const QStandardItem* parent, int first, int last)
{
    QList<QList<QStandardItem*>> rows;
    for (int row = first; parent && row <= last && row < parent->rowCount(); ++row)
        rows.append(cloneRow(parent, row));
    return rows;
}

// Takes the other item's values (roles and flags, shared): the assignment
// QStandardItem keeps for its subclasses.
void assign(QStandardItem* to, const QStandardItem* from)
{
    struct Assigning : QStandardItem
    {
        using QStandardItem::operator=;
    };
    using Assignment = QStandardItem& (QStandardItem::*)(const QStandardItem&);
    (to->*static_cast<Assignment>(&Assigning::operator=))(*from);
}

// Whether everything the item shows is in its roles and flags; a client's
// own item class may keep more, which only its clone() copies.
bool keepsAllInRoles(const QStandardItem* item)
{
    return typeid(*item) == typeid(QStandardItem) || typeid(*item) == typeid(StandardItem);
}

// Puts the cells into rows that are already in place.
void fill(QStandardItem* parent, int row, const QList<QList<QStandardItem*>>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < rows[i].size(); ++column)
            parent->setChild(row + i, column, rows[i][column]);
    }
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

// Which persistent indexes below a change's parents are paired with their
// source cells: none for a reset (the source drops every index); for a column
// move not those on the parent's own rows (Qt 5.15 collects the indexes a
// column move takes before it announces it, so one made then stays behind).
enum class Pairing { All, None, BelowRows };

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
            if (f->model && f->model == model)
                return f.get();
        }
        return nullptr;
    }

    // The follow whose block holds top-level row `row` of the copy.
    Follow* followAt(int row, int* begin) const
    {
        *begin = 0;
        for (const auto& f : follows) {
            if (row < *begin + f->rows)
                return f.get();
            *begin += f->rows;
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

    // The copy's parent of the rows under `sourceParent` (the root index for the
    // top level); false when the copy holds none (children of a cell other than
    // column 0 are not copied).
    bool copyParent(const QModelIndex& sourceParent, QModelIndex& copy) const
    {
        copy = sourceParent.isValid() ? q->MapFromSource(sourceParent) : QModelIndex(q->m_rootIndex);
        return (!sourceParent.isValid() || (sourceParent.column() == 0 && copy.isValid())) && itemAt(copy);
    }
    QStandardItem* itemAt(const QModelIndex& copy) const { return ExistingItem(q, copy); }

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
    bool owes(const Follow* f) const { return !f->model || f->whole || !f->dirty.isEmpty() || f->move.first >= 0; }
    bool clean(const Follow* f) const { return f->open == 0 && !owes(f); }
    bool canStep(const Follow* f) const { return busy == 0 && !announced && clean(f); }

    // A source announced a change under `parents`; true when the copy follows it
    // step by step.
    bool opening(const QObject* model, const QList<QPersistentModelIndex>& parents, bool stepwise,
        Pairing pairing = Pairing::All, const Move& move = Move())
    {
        ++heard;
        Follow* f = followOf(model);
        if (!f)
            return false;
        const bool step = stepwise && canStep(f);
        const bool wasClean = clean(f);
        ++f->open;
        if (!step)
            defer(f, parents, wasClean, pairing, move);
        return step;
    }

    // Rows moved between parents the copy holds move in the copy; the other
    // parents' rows are copied again.
    void moving(
        const QAbstractItemModel* model, const QModelIndex& from, int first, int last, const QModelIndex& to, int dest)
    {
        QModelIndex copy;
        Move move;
        if (copyParent(from, copy) && copyParent(to, copy))
            move = { rowsOf(from), rowsOf(to), first, last - first + 1, dest, model->columnCount(from) };
        opening(model, { from, to }, false, Pairing::All, move);
    }

    // A change that began before the source joined: its block is copied again.
    bool closing(Follow* f)
    {
        ++heard;
        if (f && f->open == 0)
            f->whole = true;
        else if (f)
            --f->open;
        return f != nullptr;
    }

    // Marks the rows under `parents` to be copied again. While the copy and the
    // source still agree, the copy's persistent indexes below them are paired
    // with their cells, after views were told (they make persistent indexes of
    // their own then). Inside another change of the source, its block is.
    void defer(Follow* f, const QList<QPersistentModelIndex>& parents, bool wasClean, Pairing pairing = Pairing::All,
        const Move& move = Move())
    {
        if (!wasClean) {
            f->whole = true;
            return;
        }
        f->move = move;
        for (const QPersistentModelIndex& parent : parents) {
            if (move.first < 0)
                note(f, parent);
        }
        const quint64 before = heard;
        if (busy == 0)
            announce();
        if (pairing != Pairing::None && heard == before)
            hold(f, parents, pairing);
    }

    void note(Follow* f, const QModelIndex& parent)
    {
        if (parent.isValid())
            f->dirty.append(parent);
        else
            f->whole = true;
    }

    void announce()
    {
        if (announced)
            return;
        announced = true;
        ++busy;
        emit q->layoutAboutToBeChanged();
        --busy;
    }

    void hold(Follow* f, const QList<QPersistentModelIndex>& parents, Pairing pairing)
    {
        for (const auto& cell : below(f, parents)) {
            if (!(cell.second && pairing == Pairing::BelowRows))
                held.append({ cell.first, q->MapToSource(cell.first) });
        }
    }

    // The copy's persistent indexes below `parents` of `f` (an invalid one: its
    // block), each with whether it lies on a parent's own rows.
    QVector<QPair<QModelIndex, bool>> below(const Follow* f, const QList<QPersistentModelIndex>& parents) const
    {
        QVector<QPair<QModelIndex, bool>> cells;
        QVector<QModelIndex> copyParents;
        bool block = false;
        for (const QPersistentModelIndex& parent : parents) {
            QModelIndex copy;
            if (!parent.isValid())
                block = true;
            else if (copyParent(parent, copy))
                copyParents.append(copy);
        }
        const int begin = beginOf(f);
        for (const QModelIndex& index : q->persistentIndexList()) {
            QModelIndex at = index;
            QModelIndex up = index.parent();
            bool under = false;
            bool direct = true;
            while (!under && at.isValid() && at != q->m_rootIndex) {
                under = copyParents.contains(up)
                    || (block && up == q->m_rootIndex && at.row() >= begin && at.row() < begin + f->rows);
                if (!under) {
                    at = up;
                    up = up.parent();
                    direct = false;
                }
            }
            if (under)
                cells.append({ index, direct });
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
                owed = owed || owes(f.get());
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

    // Writes a source cell's change to its copy (when it has one), then what
    // waits; nothing more once a client's slot on the copy's own signal
    // deleted the copy.
    template <typename Write> void writeCell(const QModelIndex& copy, Write write)
    {
        if (copy.isValid()) {
            ++busy;
            const QPointer<CombinationModel> alive(q);
            write(copy);
            if (!alive)
                return;
            --busy;
        }
        settle();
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
            if (f->model && !f->whole && f->move.first >= 0 && !moveRows(f.get()))
                f->whole = true;
            f->move = Move();
            if (!f->model || f->whole)
                f->dirty = { QPersistentModelIndex() };
            for (const auto& cell :
                allHeld || f->dirty.isEmpty() ? decltype(below(f.get(), {}))() : below(f.get(), f->dirty))
                q->changePersistentIndex(cell.first, QModelIndex());
        }

        QStandardItem* root = itemAt(q->m_rootIndex);
        for (const auto& f : follows) {
            for (const QPersistentModelIndex& parent : qAsConst(f->dirty)) {
                QModelIndex copy;
                if (!parent.isValid()) {
                    copyRows(root, beginOf(f.get()), f->rows, f->model ? f->model->invisibleRootItem() : nullptr);
                    f->rows = f->model ? f->model->rowCount() : 0;
                    break;
                }
                if (copyParent(parent, copy))
                    copyRows(itemAt(copy), 0, itemAt(copy)->rowCount(), ExistingItem(f->model, parent));
            }
            f->whole = false;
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

    // Whether the copy's columns under `parent` can change as the source's do:
    // not where children come to or leave column 0 (the copy holds those of
    // column 0 only), nor at the top level beside other rows or wider than it
    // (`added`: columns the source has put in already).
    bool mirrors(const QAbstractItemModel* model, const QModelIndex& parent, int first, int added = 0) const
    {
        const Follow* f = followOf(model);
        const QStandardItem* root = itemAt(q->m_rootIndex);
        QModelIndex copy;
        return f && first > 0 && copyParent(parent, copy)
            && (parent.isValid()
                || (f->rows == root->rowCount() && root->columnCount() + added == model->columnCount()));
    }

    void passColumns(const QModelIndex& sourceParent, int first, int last, bool in)
    {
        QModelIndex copy;
        if (!copyParent(sourceParent, copy))
            return;
        ++busy;
        if (in)
            itemAt(copy)->insertColumns(first, last - first + 1);
        else
            itemAt(copy)->removeColumns(first, last - first + 1);
        --busy;
    }

    // The copy's item at `rows` of the source (from the top, none: its top
    // level), as far as the copy holds it.
    QStandardItem* itemAtRows(const Follow* f, const QVector<int>& rows) const
    {
        QStandardItem* item = itemAt(q->m_rootIndex);
        if (!rows.isEmpty() && rows.first() >= f->rows)
            return nullptr;
        for (int i = 0; item && i < rows.size(); ++i)
            item = item->child(rows[i] + (i == 0 ? beginOf(f) : 0));
        return item;
    }

    // The copy's own items move, as the source's did; false when the copy
    // does not hold them where the source did.
    bool moveRows(Follow* f)
    {
        const Move& m = f->move;
        QStandardItem* from = itemAtRows(f, m.from);
        QStandardItem* to = itemAtRows(f, m.to);
        const int first = m.first + (m.from.isEmpty() ? beginOf(f) : 0);
        int dest = m.dest + (m.to.isEmpty() ? beginOf(f) : 0);
        if (!from || !to || first + m.count > from->rowCount() || dest > to->rowCount())
            return false;
        QList<QList<QStandardItem*>> rows;
        for (int i = 0; i < m.count; ++i) {
            rows.append(from->takeRow(first));
            while (rows.last().size() > m.width)
                delete rows.last().takeLast();
        }
        if (from == to && dest > first)
            dest -= m.count;
        for (int i = 0; i < m.count; ++i)
            to->insertRow(dest + i, rows[i]);
        f->rows += (m.to.isEmpty() ? m.count : 0) - (m.from.isEmpty() ? m.count : 0);
        return true;
    }

    // Rows first..first + count - 1 of `parent` become equal to the rows of
    // `from` (none when null); below a parent of a source, its width as well.
    // A cell keeps its item where the kinds agree and takes the source cell's
    // values (shared, not copied); other cells are cloned.
    void copyRows(QStandardItem* parent, int first, int count, const QStandardItem* from)
    {
        const int rows = from ? from->rowCount() : 0;
        if (count > rows)
            parent->removeRows(first + rows, count - rows);
        if (from && parent != itemAt(q->m_rootIndex))
            parent->setColumnCount(from->columnCount());
        const StandardItem empty;
        for (int row = 0; row < std::min(count, rows); ++row) {
            // The top level may be wider than the source: empty there.
            for (int column = 0; column < std::max(from->columnCount(), parent->columnCount()); ++column) {
                const QStandardItem* cell = from->child(row, column) ? from->child(row, column) : &empty;
                QStandardItem* own = parent->child(first + row, column);
                if (column >= from->columnCount())
                    parent->setChild(first + row, column, nullptr);
                else if (own && typeid(*own) == typeid(*cell) && keepsAllInRoles(cell))
                    assign(own, cell);
                else
                    parent->setChild(first + row, column, cell->clone());
            }
            if (QStandardItem* own = parent->child(first + row, 0))
                copyRows(own, 0, own->rowCount(), from->child(row, 0));
        }
        if (rows > count) {
            parent->insertRows(first + count, rows - count);
            fill(parent, first + count, cloneRows(from, count, rows - 1));
        }
    }

    // Puts clones of source rows first..last under `sourceParent` into the copy,
    // or takes their copies out, in one insertion or removal of the copy.
    void passRows(Follow* f, const QModelIndex& sourceParent, int first, int last, bool in)
    {
        QModelIndex copy;
        if (first < 0 || last < first || !copyParent(sourceParent, copy))
            return;
        Passage p { f, itemAt(copy), first + (sourceParent.isValid() ? 0 : beginOf(f)), !sourceParent.isValid(),
            in ? 0 : last - first + 1, {} };
        if (p.row + p.count > p.parent->rowCount())
            return;
        ++busy;
        if (in) {
            p.rows = cloneRows(ExistingItem(f->model, sourceParent), first, last);
            for (const QList<QStandardItem*>& items : qAsConst(p.rows))
                p.parent->setColumnCount(std::max(p.parent->columnCount(), int(items.size())));
            f->insertion = { sourceParent, first, first + int(p.rows.size()) - 1, true };
        } else {
            f->removal = { sourceParent, first, last, false };
        }
        passage = p;
        if (in)
            p.parent->insertRows(p.row, p.rows.size());
        else
            p.parent->removeRows(p.row, p.count);
        passed(); // when a client blocked the copy's signals
        --busy;
    }

    // The copy of a changed source cell, when the copy can follow the change now;
    // otherwise the rows under its parent are copied again.
    QModelIndex cellChanged(const QObject* model, const QModelIndex& cell)
    {
        ++heard;
        Follow* f = followOf(model);
        if (!f || !cell.isValid())
            return QModelIndex();
        if (canStep(f))
            return q->MapFromSource(cell);
        defer(f, { cell.parent() }, clean(f));
        return QModelIndex();
    }

    // Takes the source's block out of the copy without asking the source anything
    // (it may be dying); while a change is under way, with the next copying.
    void takeOut(Follow* f)
    {
        QObject::disconnect(f->model, nullptr, q, nullptr);
        f->model = nullptr;
        f->insertion = f->removal = Pending();
        if (busy > 0 || announced || !clean(f))
            return;
        if (f->rows > 0) {
            ++busy;
            passage = { f, itemAt(q->m_rootIndex), beginOf(f), true, f->rows, {} };
            itemAt(q->m_rootIndex)->removeRows(passage.row, f->rows);
            passed();
            --busy;
        }
        follows.erase(std::find_if(follows.begin(), follows.end(), [f](const auto& g) { return g.get() == f; }));
        fitRootWidth();
    }

    // The copy's rows went in or out: the cells join the rows nobody outside has
    // seen yet; the block and the pending changes take their new state.
    void passed()
    {
        const Passage done = std::exchange(passage, Passage());
        Follow* f = done.follow;
        if (!f)
            return;
        if (done.count > 0) {
            f->rows -= done.topLevel ? done.count : 0;
            f->removal.active = f->removal.first >= 0;
            return;
        }
        {
            const QSignalBlocker quiet(q);
            fill(done.parent, done.row, done.rows);
        }
        f->rows += done.topLevel ? done.rows.size() : 0;
        f->insertion = Pending();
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
    auto at = d->follows.end();
    if (position < unsigned(sources.size())) {
        const Follow* next = d->followOf(sources[int(position)]);
        at = std::find_if(d->follows.begin(), d->follows.end(), [next](const auto& f) { return f.get() == next; });
    }
    Follow* f = d->follows.insert(at, std::make_unique<Follow>())->get();
    f->model = model;

    const auto opening = [this, model](const QList<QPersistentModelIndex>& parents, Pairing pairing = Pairing::All) {
        d->opening(model, parents, false, pairing);
        d->settle();
    };
    const auto closing = [this, model] {
        d->closing(d->followOf(model));
        d->settle();
    };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this, model](const QModelIndex& parent) {
        d->opening(model, { parent }, true);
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
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
        [opening] { opening({ QPersistentModelIndex() }, Pairing::None); });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
        [opening](const QList<QPersistentModelIndex>& parents) {
            opening(parents.isEmpty() ? QList<QPersistentModelIndex> { QPersistentModelIndex() } : parents);
        });
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
        [this, model](const QModelIndex& from, int first, int last, const QModelIndex& to, int dest) {
            d->moving(model, from, first, last, to, dest);
            d->settle();
        });
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this,
        [opening](const QModelIndex& from, int, int, const QModelIndex& to) {
            opening({ from, to }, Pairing::BelowRows);
        });
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
        [this, model](const QModelIndex& parent, int first) {
            d->opening(model, { parent }, d->mirrors(model, parent, first));
            d->settle();
        });
    connect(model, &QAbstractItemModel::columnsInserted, this,
        [this, model](const QModelIndex& parent, int first, int last) {
            // A client's slot may have changed another source since the
            // announcement (the copy then tells of a layout change, or the top
            // level has other rows): the rows under the parent are copied again.
            Follow* f = d->followOf(model);
            if (d->closing(f) && d->canStep(f) && d->mirrors(model, parent, first, last - first + 1))
                d->passColumns(parent, first, last, true);
            else if (f)
                d->note(f, parent);
            d->settle();
        });
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
        [this, model](const QModelIndex& parent, int first, int last) {
            if (d->opening(model, { parent }, d->mirrors(model, parent, first)))
                d->passColumns(parent, first, last, false);
            d->settle();
        });
    connect(model, &QAbstractItemModel::modelReset, this, closing);
    connect(model, &QAbstractItemModel::layoutChanged, this, closing);
    connect(model, &QAbstractItemModel::rowsMoved, this, closing);
    connect(model, &QAbstractItemModel::columnsRemoved, this, [this, model] {
        if (d->closing(d->followOf(model)) && d->canStep(d->followOf(model)))
            d->fitRootWidth(); // other sources may be wider now
        d->settle();
    });
    connect(model, &QAbstractItemModel::columnsMoved, this, closing);
    connect(model, &QObject::destroyed, this, &CombinationModel::OnDestroyed);

    if (d->busy > 0 || d->announced)
        f->whole = true; // copied with what the change under way copies again
    else if (model->rowCount() > 0)
        d->passRows(f, QModelIndex(), 0, model->rowCount() - 1, true);
    if (d->busy == 0 && !d->announced)
        d->fitRootWidth();
    emit SignalModelInserted(model);
    d->settle();
    return true;
}

bool CombinationModel::RemoveModel(QStandardItemModel* model)
{
    Follow* f = d->followOf(model);
    if (!f)
        return false;
    d->takeOut(f);
    d->settle();
    return true;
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
    if (!index.isValid() || index.model() != this)
        return nullptr;
    QModelIndex top = index;
    while (top.isValid() && top.parent() != m_rootIndex)
        top = top.parent();
    int begin = 0;
    const Follow* f = top.isValid() ? d->followAt(top.row(), &begin) : nullptr;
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
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    QVector<int> rows;
    QModelIndex top = index;
    for (; top.isValid() && top != m_rootIndex; top = top.parent())
        rows.prepend(top.row());
    int begin = 0;
    const Follow* f = top == m_rootIndex && !rows.isEmpty() ? d->followAt(rows.first(), &begin) : nullptr;
    if (!f || !f->model)
        return QModelIndex();
    rows.first() -= begin;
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
    QVector<int> rows;
    for (QModelIndex level = sourceIndex; level.isValid(); level = level.parent()) {
        const QModelIndex parent = level.parent();
        int row = level.row();
        if ((parent.isValid() && parent.column() != 0) || f->insertion.holds(parent, row)
            || f->removal.holds(parent, row))
            return QModelIndex(); // not copied, not yet, or no more
        if (f->removal.under(parent) && row > f->removal.last)
            row -= f->removal.size();
        else if (f->insertion.under(parent) && row > f->insertion.last)
            row -= f->insertion.size();
        rows.prepend(row);
    }
    const QStandardItem* item = d->itemAtRows(f, rows);
    const QModelIndex copy = item ? item->index() : QModelIndex();
    return copy.isValid() ? copy.siblingAtColumn(sourceIndex.column()) : QModelIndex();
}

void CombinationModel::sort(int, Qt::SortOrder) { }

void CombinationModel::OnSourceRowsInserted(const QModelIndex& miParent, int iFirst, int iLast)
{
    Follow* f = d->followOf(sender());
    if (d->closing(f) && d->canStep(f))
        d->passRows(f, miParent, iFirst, iLast, true);
    else if (f)
        d->note(f, miParent); // the copy lacks the rows: not paired
    d->settle();
}

void CombinationModel::OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast)
{
    if (d->opening(sender(), { miParent }, true))
        d->passRows(d->followOf(sender()), miParent, iFirst, iLast, false);
    d->settle();
}

// Only the top-left cell: a QStandardItemModel tells of its items one by one.
void CombinationModel::OnSourceDataChanged(const QModelIndex& miTopLeft, const QModelIndex&)
{
    d->writeCell(d->cellChanged(sender(), miTopLeft),
        [&](const QModelIndex& copy) { setItemData(copy, miTopLeft.model()->itemData(miTopLeft)); });
}

void CombinationModel::OnSourceRemoveKeyRole(const QModelIndex& miSource, int iRole)
{
    d->writeCell(
        d->cellChanged(sender(), miSource), [&](const QModelIndex& copy) { setData(copy, QVariant(), iRole); });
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

void CombinationModel::OnRowsRemovedThis(const QModelIndex& miCur, int iFirst, int)
{
    if (d->passage.follow && d->itemAt(miCur) == d->passage.parent && iFirst == d->passage.row)
        d->passed();
}

} // namespace kivui
