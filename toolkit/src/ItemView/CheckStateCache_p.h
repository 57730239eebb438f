#ifndef KIVUI_CHECKSTATECACHE_P_H
#define KIVUI_CHECKSTATECACHE_P_H

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>

namespace kivui {

// Remembers the check states (Qt::CheckStateRole of column 0) of the children
// of the parents it was asked about, with their tallies, so that a parent's
// state follows a change of one child in constant time instead of a scan of
// all siblings. A parent's record is built on first use and kept in step with
// inserted, removed, moved and changed rows; a change of the layout or of
// column 0 under a parent drops the records of that parent and below it
// (the others stay), to be built again when next asked.
// The caller reports data changes through Refresh, since only it knows when
// its own handling of a change runs.
class CheckStateCache : public QObject
{
    Q_OBJECT
public:
    struct Counts
    {
        int rows = 0;
        int checked = 0; // state 2
        int nonZero = 0; // state 1 or 2
    };

    explicit CheckStateCache(QObject* parent = nullptr);
    ~CheckStateCache() override;

    // Watches `model` (the caller keeps it); forgets everything about the previous one.
    void SetModel(QAbstractItemModel* model);
    // The tallies of the children of `parent` (column 0).
    Counts GetCounts(const QModelIndex& parent);
    // Reads again the rows `first` to `last` under `parent` when that parent is known.
    void Refresh(const QModelIndex& parent, int first, int last);
    void Clear();

    // A check state read as an unsigned number, as the views read it: absent is 0.
    static unsigned StateOf(const QModelIndex& index);
    // 2 when every child is checked, 0 when every child is unchecked (or
    // there are none), else 1: a partially checked child makes a partial parent.
    static Qt::CheckState StateFromChildren(const Counts& counts);

private:
    struct Entry
    {
        QVector<quint8> states;
        Counts counts;
    };

    Entry* findEntry(const QModelIndex& parent);
    Entry& buildEntry(const QModelIndex& parent);
    void dropEntry(const QModelIndex& parent);
    quint8 readState(const QModelIndex& parent, int row) const;
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onRowsMoved(const QModelIndex& source, int first, int last, const QModelIndex& destination, int row);
    void onColumnsChanged(const QModelIndex& parent, int first, int last);
    void onColumnsMoved(const QModelIndex& source, int first, int last, const QModelIndex& destination, int column);
    void onLayoutChanged(const QList<QPersistentModelIndex>& parents);
    // The records a change under a parent makes stale: its own and those of
    // its children (keyed at any column), or also every one below it.
    enum Scope { Children, Descendants };
    void dropBelow(const QModelIndex& parent, Scope scope);
    static void tally(Counts& counts, quint8 state, int sign);

    QPointer<QAbstractItemModel> m_model;
    QVector<QMetaObject::Connection> m_connections;
    Entry m_root; // the top level, kept apart: its key would be the invalid index
    bool m_rootBuilt = false;
    QHash<QPersistentModelIndex, Entry> m_entries;
};

} // namespace kivui

#endif // KIVUI_CHECKSTATECACHE_P_H
