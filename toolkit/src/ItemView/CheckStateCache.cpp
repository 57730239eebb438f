/*
 * Keeps, for each parent asked about, a vector of its children's column-0 check states with
 * running tallies, so a parent's derived state needs no scan of its siblings. GetCounts builds a
 * record on demand. Model signals connected in SetModel patch records on row inserts, removals and
 * moves, and drop records whose layout or column 0 changed. Records are keyed by persistent
 * indexes, so the model keeps their keys current. The top level has its own slot guarded by a
 * flag.
 */
#include "ItemView/CheckStateCache_p.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace kivui {

CheckStateCache::CheckStateCache(QObject* parent)
    : QObject(parent)
{
}

CheckStateCache::~CheckStateCache() = default;

void CheckStateCache::SetModel(QAbstractItemModel* model)
{
    // Connections to the previous model are cut before the records are cleared, so none of its
    // signals can reach the new state.
    for (const auto& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    Clear();
    m_model = model;
    if (!model)
        return;
    m_connections << connect(model, &QAbstractItemModel::rowsInserted, this, &CheckStateCache::onRowsInserted)
                  << connect(model, &QAbstractItemModel::rowsRemoved, this, &CheckStateCache::onRowsRemoved)
                  << connect(model, &QAbstractItemModel::rowsMoved, this, &CheckStateCache::onRowsMoved)
                  << connect(model, &QAbstractItemModel::columnsInserted, this, &CheckStateCache::onColumnsChanged)
                  << connect(model, &QAbstractItemModel::columnsRemoved, this, &CheckStateCache::onColumnsChanged)
                  << connect(model, &QAbstractItemModel::columnsMoved, this, &CheckStateCache::onColumnsMoved)
                  << connect(model, &QAbstractItemModel::layoutChanged, this, &CheckStateCache::onLayoutChanged)
                  << connect(model, &QAbstractItemModel::modelReset, this, &CheckStateCache::Clear);
}

void CheckStateCache::Clear()
{
    m_root = Entry();
    m_rootBuilt = false;
    m_entries.clear();
}

unsigned CheckStateCache::StateOf(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole).toUInt();
}

Qt::CheckState CheckStateCache::StateFromChildren(const Counts& counts)
{
    // Example: states 2, 2, 1 give checked 2 and nonZero 3, so the parent is partially checked.
    // States 2, 2, 2 make it checked. No children gives nonZero 0, so unchecked.
    if (counts.nonZero == 0)
        return Qt::Unchecked;
    return counts.checked == counts.rows ? Qt::Checked : Qt::PartiallyChecked;
}

CheckStateCache::Counts CheckStateCache::GetCounts(const QModelIndex& parent)
{
    if (!m_model)
        return Counts();
    Entry* entry = findEntry(parent);
    // A model that changed its rows without saying so gets a fresh count.
    if (!entry || entry->states.size() != m_model->rowCount(parent))
        entry = &buildEntry(parent);
    return entry->counts;
}

void CheckStateCache::Refresh(const QModelIndex& parent, int first, int last)
{
    Entry* entry = findEntry(parent);
    if (!entry)
        return;
    // The range is clamped to the known rows. Each row's old state leaves the tallies before the
    // new one is added, so a row going from 2 to 0 lowers both checked and nonZero by one.
    last = qMin(last, entry->states.size() - 1);
    for (int row = qMax(first, 0); row <= last; ++row) {
        const quint8 state = readState(parent, row);
        tally(entry->counts, entry->states.at(row), -1);
        tally(entry->counts, state, +1);
        entry->states[row] = state;
    }
}

CheckStateCache::Entry* CheckStateCache::findEntry(const QModelIndex& parent)
{
    if (!parent.isValid())
        return m_rootBuilt ? &m_root : nullptr;
    auto it = m_entries.find(QPersistentModelIndex(parent));
    return it == m_entries.end() ? nullptr : &it.value();
}

CheckStateCache::Entry& CheckStateCache::buildEntry(const QModelIndex& parent)
{
    Entry fresh;
    const int rows = m_model->rowCount(parent);
    fresh.states.resize(rows);
    fresh.counts.rows = rows;
    for (int row = 0; row < rows; ++row) {
        fresh.states[row] = readState(parent, row);
        tally(fresh.counts, fresh.states.at(row), +1);
    }
    if (!parent.isValid()) {
        m_root = std::move(fresh);
        m_rootBuilt = true;
        return m_root;
    }
    Entry& entry = m_entries[QPersistentModelIndex(parent)];
    entry = std::move(fresh);
    return entry;
}

void CheckStateCache::dropEntry(const QModelIndex& parent)
{
    if (parent.isValid())
        m_entries.remove(QPersistentModelIndex(parent));
    else
        m_rootBuilt = false;
}

quint8 CheckStateCache::readState(const QModelIndex& parent, int row) const
{
    const unsigned state = StateOf(m_model->index(row, 0, parent));
    // States above 2 are stored as 2, so they count as checked and each fits a byte.
    return static_cast<quint8>(qMin(state, 2u));
}

void CheckStateCache::tally(Counts& counts, quint8 state, int sign)
{
    if (state == Qt::Checked)
        counts.checked += sign;
    if (state != Qt::Unchecked)
        counts.nonZero += sign;
}

void CheckStateCache::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    Entry* entry = findEntry(parent);
    if (!entry)
        return;
    // A position outside the record means the record no longer matches the model. It is dropped
    // and rebuilt on the next GetCounts.
    if (first < 0 || first > entry->states.size() || last < first) {
        dropEntry(parent);
        return;
    }
    const int count = last - first + 1;
    // New rows start at 0, which adds nothing to the tallies, so Refresh can take that 0 out and
    // add the real state. Example: states 2, 0 with rows 1 to 2 inserted become 2, 0, 0, 0, and
    // then rows 1 and 2 are read.
    entry->states.insert(first, count, quint8(0));
    entry->counts.rows += count;
    Refresh(parent, first, last);
}

void CheckStateCache::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    // Records of removed parents are dropped: their keys no longer name a row.
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it.key().isValid() ? std::next(it) : m_entries.erase(it);
    Entry* entry = findEntry(parent);
    if (!entry)
        return;
    if (first < 0 || last >= entry->states.size() || last < first) {
        dropEntry(parent);
        return;
    }
    for (int row = first; row <= last; ++row)
        tally(entry->counts, entry->states.at(row), -1);
    entry->states.remove(first, last - first + 1);
    entry->counts.rows = entry->states.size();
}

void CheckStateCache::onRowsMoved(
    const QModelIndex& source, int first, int last, const QModelIndex& destination, int row)
{
    Entry* from = findEntry(source);
    const int count = last - first + 1;
    if (from && (first < 0 || last >= from->states.size() || count < 1)) {
        dropEntry(source);
        from = nullptr;
    }
    if (source == destination) {
        // Qt's destination row counts the moved rows, as before the move.
        if (!from)
            return;
        if (row < 0 || row > from->states.size()) {
            dropEntry(source);
            return;
        }
        // Example: for states a, b, c, d, moving row 0 to 3 rotates them to b, c, a, d, and moving
        // row 2 to 0 gives c, a, b, d. A target inside or just after the block changes nothing.
        // The tallies stay, since the same states remain.
        auto states = from->states.begin();
        if (row > last + 1)
            std::rotate(states + first, states + last + 1, states + row);
        else if (row < first)
            std::rotate(states + row, states + first, states + last + 1);
        return;
    }
    QVector<quint8> moved;
    if (from) {
        // Across parents, the moved states leave the source tallies here and join the
        // destination's below, so both stay exact without reading the model.
        moved = from->states.mid(first, count);
        for (quint8 state : qAsConst(moved))
            tally(from->counts, state, -1);
        from->states.remove(first, count);
        from->counts.rows = from->states.size();
    }
    Entry* to = findEntry(destination);
    if (!to)
        return;
    if (row < 0 || row > to->states.size() || count < 1) {
        dropEntry(destination);
        return;
    }
    if (!from) {
        // The states of the rows that came are read where they are now.
        onRowsInserted(destination, row, row + count - 1);
        return;
    }
    to->states.insert(row, count, quint8(0));
    for (int i = 0; i < count; ++i) {
        to->states[row + i] = moved.at(i);
        tally(to->counts, moved.at(i), +1);
    }
    to->counts.rows = to->states.size();
}

void CheckStateCache::onColumnsChanged(const QModelIndex& parent, int first, int)
{
    // Only the check states of column 0 are kept.
    if (first == 0)
        dropBelow(parent, Children);
}

void CheckStateCache::onColumnsMoved(
    const QModelIndex& source, int first, int, const QModelIndex& destination, int column)
{
    // Moving column 0 away from the source, or a column to position 0 at the destination, changes
    // what column 0 holds.
    if (first == 0)
        dropBelow(source, Children);
    if (column == 0)
        dropBelow(destination, Children);
}

void CheckStateCache::onLayoutChanged(const QList<QPersistentModelIndex>& parents)
{
    if (parents.isEmpty()) {
        Clear();
        return;
    }
    // Even a sort may reorder the rows all the way down (QStandardItem's
    // sortChildren names one parent and sorts its whole subtree).
    for (const QPersistentModelIndex& parent : parents) {
        if (!parent.isValid()) {
            Clear();
            return;
        }
        dropBelow(parent, Descendants);
    }
}

void CheckStateCache::dropBelow(const QModelIndex& parent, Scope scope)
{
    dropEntry(parent);
    const bool descendants = scope == Descendants;
    // The model keeps every record's key current through the change, so a
    // record lies below `parent` when one of its key's ancestors is it.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        QModelIndex above = it.key().parent();
        // A key that became invalid names no row any more and is dropped too. Example: a record
        // whose key's parent is Q, where Q lies under `parent`, survives Children but not
        // Descendants.
        bool below = !it.key().isValid() || above == parent;
        while (descendants && !below && above.isValid()) {
            above = above.parent();
            below = above == parent;
        }
        it = below ? m_entries.erase(it) : std::next(it);
    }
}

} // namespace kivui
