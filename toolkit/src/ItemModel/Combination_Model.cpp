// The life of a change, as the proxy follows it.
//
// The proxy keeps one node per mapped source parent, as a sorting proxy keeps
// its mappings: the source's index of that parent (column 0), and the nodes
// of the parents among its rows. A proxy index carries the node of its parent
// (a source's top level has a node of its own; the root row carries none), so
// rows, parents and cells are computed from the sources as they are now.
// Beside the nodes the proxy keeps only how many top-level rows of each
// source views know ("shown"), which places the sources one after the other.
//
// A source's change reaches the proxy as its "about to" signal, then its
// completion:
// - rows inserted or removed: forwarded, begun at the announcement and ended
//   at the completion, as an identity proxy does. Nodes of removed rows go at
//   once (the source is about to free what their keys point at); those of
//   the rows after them move at the completion;
// - data: forwarded, up to the proxy's last column;
// - rows or columns moved, a layout change, columns inserted or removed at a
//   source's top level (shared with the other sources) or where they change
//   which cells of column 0 (which alone shows children) have children: the
//   standard remap. At the announcement the proxy announces a layout change,
//   pairs every persistent index with the source cell it shows and drops the
//   source's nodes; at the completion each index goes where its cell went.
//   Nodes made meanwhile go then, and so do indexes made meanwhile on the
//   source's rows, as a sorting proxy's do; those on other sources' rows
//   follow their cells. Qt 5.15 takes the persistent indexes of a column
//   move before announcing it, so the cells of its parent move by the
//   move's numbers;
// - other columns inserted or removed under a parent: every parent has the
//   root model's columns, so cells pushed past the last column are removed
//   and those that come into it inserted, once the source is done;
// - a source reset: its rows removed at the announcement, its new rows
//   inserted at the completion;
// - a source destroyed: its rows removed (they answer as rows without
//   children or data meanwhile).
// The root model's column changes are one layout change: every parent has
// the root's columns, and the cells keep theirs. A change that names rows or
// columns the source does not hold warns, and views learn what the source
// holds by a reset.
//
// A change that comes while another is under way (from a client's slot on a
// source's signal or on the proxy's own "about to" signals) only marks a
// reset owed, shown once every change under way has ended; so do a source
// added, taken out or destroyed meanwhile, the root row coming or going, and
// the root's columns. A client's slot on a rows change's completion, before
// the proxy's, that changes the source again ends that change first: the
// source holds what views were told. The source's nodes go at once (it may
// free what their keys point at); a source that left keeps its rows, no more
// followed, until the reset. Every call into the proxy (a client's, a
// source's signal) settles what it owes as it returns; dropped nodes and
// sources are freed only when no change is under way and no call is left on
// the stack, as no index and no caller can hold them then.

#include "ItemModel/Combination_Model.h"

#include "Core/LumoraLogging_p.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemModel/KeywordHighlight_p.h"
#include "ItemModel/TreeViewItem.h"

#include <QAbstractProxyModel>
#include <QConcatenateTablesProxyModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace kivui {

namespace {

struct Source;

// A mapped source parent: the rows under it carry the node.
struct Node
{
    Source* source;
    Node* up; // null for a source's top level
    QModelIndex cell; // the parent, kept current; invalid for the top level and once dropped
    QVector<Node*> below; // the nodes of parents among its rows
};

struct Source
{
    QAbstractItemModel* model; // null once it was destroyed, until its rows are removed
    Node top;
    int shown = 0; // top-level rows views know
    int open = 0; // changes the source announced and has not completed
    bool resetting = false;
    bool leaving = false; // taken out while a change was under way, until the reset shows it
};

// A persistent proxy index and the source cell it shows; past the source's
// columns, the row's first cell and how far past them it lies. A cell of a
// column move's parent moves by the move, as Qt 5.15 takes a column move's
// persistent indexes before announcing it.
struct Held
{
    QModelIndex proxy;
    QPersistentModelIndex cell;
    bool moved = false;
    int past = -1;
};

// A source's change views are hearing of, from its announcement to its completion.
struct Window
{
    enum Kind { Layout, Insert, Remove };

    Source* source = nullptr;
    Kind kind = Layout;
    int depth = 0; // the source's open changes with this one
    QList<QPersistentModelIndex> parents;
    QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint;
    QVector<Held> held;
    bool made = false; // indexes were handed out meanwhile
    // Columns of the source's top level change: only the cells of its
    // top-level rows move. Their children stay where column 0 keeps them
    // (a row's first child, probed, still stands under column 0).
    bool atTop = false;
    QVector<QPair<Node*, QPersistentModelIndex>> probes;
    // Rows first..last under `parent` inserted or removed; columns
    // first..last of `parent` (its node `under`), removed or moved to `to`.
    QPersistentModelIndex parent;
    Node* under = nullptr;
    int first = -1;
    int last = -1;
    int to = -1;
    bool told = false; // views heard of the rows change
    bool dropped = false; // the nodes of the rows going went
    bool top = false; // the rows change is at the source's top level
    int rowsBefore = -1; // the source's rows under `parent` when it announced the rows change
};

bool showsModel(
    const QAbstractItemModel* model, const QAbstractItemModel* target, QSet<const QAbstractItemModel*>& seen);

} // namespace

class Combination_ModelPrivate
{
public:
    explicit Combination_ModelPrivate(Combination_Model* owner)
        : q(owner)
    {
    }
    ~Combination_ModelPrivate() { qDeleteAll(nodes); }

    // Counts no change may push the proxy past, as the toolkit's tree model.
    static constexpr int MaxCount = TreeViewItem::MaxCount;

    // Held while views hear of a change: one that comes meanwhile is nested.
    struct Announcing
    {
        explicit Announcing(Combination_ModelPrivate* d)
            : d(d)
        {
            ++d->announcing;
        }
        ~Announcing() { --d->announcing; }
        Combination_ModelPrivate* const d;
    };

    // Held by every call into the proxy: a client's slot it signals may call
    // in again and take out the source the outer call is following.
    struct Frame
    {
        explicit Frame(Combination_ModelPrivate* d)
            : d(d)
        {
            ++d->frames;
        }
        ~Frame()
        {
            --d->frames;
            d->settle();
        }
        Combination_ModelPrivate* const d;
    };

    QAbstractItemModel* rootModel() const;
    QModelIndex rootParent() const { return hasRootRow ? q->createIndex(0, 0, nullptr) : QModelIndex(); }
    static Node* nodeOf(const QModelIndex& index) { return static_cast<Node*>(index.internalPointer()); }
    // A client may hold what it is handed while a change is under way.
    void handOut() const
    {
        if (window)
            window->made = true;
    }
    Source* sourceOf(const QObject* model) const;
    int beginOf(const Source* source) const;
    int totalShown() const;
    QVector<QAbstractItemModel*> models() const;
    // Views are hearing of a change, or a source is in the middle of one (it
    // may have changed already, and views do not know yet).
    bool isBusy() const
    {
        return announcing > 0 || window
            || std::any_of(sources.cbegin(), sources.cend(), [](const auto& s) { return s->model && s->open > 0; });
    }

    Node* nodeFor(Node* up, const QModelIndex& cell) const;
    Node* nodeAt(const Source* source, const QModelIndex& parent) const;
    static QVector<Node*>::iterator firstFrom(Node* node, int row);
    static bool isTop(const Node* node) { return node == &node->source->top; }
    static bool alive(const Node* node) { return node->source->model && (isTop(node) || node->cell.isValid()); }
    void dropNode(Node* node);
    void dropBelow(Node* node);
    void dropNodes(Source* source) { dropBelow(&source->top); }
    void shift(Source* source, const QModelIndex& parent, int from, int delta);
    void dropRows(Source* source, const QModelIndex& parent, int first, int last);

    QModelIndex topIndex(int row, int column) const;
    QModelIndex sourceIndex(const Node* node, int row, int column) const;
    QModelIndex sourceToProxy(const QModelIndex& cell) const;
    bool announced(Source* source, const QModelIndex& parent, QModelIndex& proxyParent) const;

    bool holds(Source* source, bool valid, const char* warning);
    Source* opening(const QObject* sender);
    bool rowsChangeDone(const Window& change) const;
    Source* closing(const QObject* sender);
    void settle();

    void beginRows(Source* source, const QModelIndex& parent, int first, int last, Window::Kind kind);
    void changeData(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void beginMove(
        Source* source, const QModelIndex& from, int first, int last, const QModelIndex& into, int destination);
    void beginColumns(Source* source, const QModelIndex& parent, int first, int last, int destination);
    void changeColumns(Source* source, const QModelIndex& parent, int first, int last, bool removed);
    void probeRows(Source* source, const QModelIndex& parent, Node* under);
    void leaveChildren(Source* source, const QModelIndex& parent);
    void showChildren(Source* source, const QModelIndex& parent);
    // Whether the row `row` under `node` shows a count of its own for now
    // (and no child).
    bool hides(const Node* node, int row) const
    {
        return node && node == hidden.under && row < hidden.counts.size() && hidden.counts[row] >= 0;
    }
    void replaceColumns(const QModelIndex& proxyParent, int removedFirst, int removedLast, int insertedFirst);
    Window& open(Source* source, Window::Kind kind);
    void openLayout(Source* source, const QList<QPersistentModelIndex>& parents,
        QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint);
    void holdCells();
    void probeChildren();
    void keepChildren(const Window& change, QModelIndexList& from, QModelIndexList& to);
    Held hold(const QModelIndex& index, bool moved) const;
    void finishWindow();
    void moveLaterRows(Source* source, int delta, QModelIndexList& from, QModelIndexList& to);
    QModelIndex movedPlace(const Window& move, const QModelIndex& index);
    template <typename Meanwhile> void removeShown(Source* source, Meanwhile meanwhile);
    void showRows(Source* source, int rows);
    void beginReset(Source* source);
    void endReset(Source* source);
    void takeOut(Source* source);
    void leave(Source* source, bool destroyed);
    void leaveAll();
    void letGo(Source* source);
    void detachAll();
    void resetModel();
    void showRootColumns(int first);
    void emitRootRowChanged();
    void release();

    Combination_Model* q;
    std::vector<std::unique_ptr<Source>> sources;
    mutable QHash<QModelIndex, Node*> nodes;
    std::unique_ptr<Window> window;
    QAbstractItemModel* setRoot = nullptr;
    mutable QStandardItemModel* ownRoot = nullptr;
    bool rootDestroyed = false;
    bool hasRootRow = false;
    int columns = 0; // the columns views know
    QPersistentModelIndex narrowed; // a parent whose columns are being replaced
    // Column 0 of the rows under `under` gets other cells: a row whose
    // count is 0 or more shows that many children (those views know, until
    // they hear they left) and none of them; its first child probed before.
    struct Hidden
    {
        Node* under = nullptr;
        QVector<int> counts;
        QVector<QPersistentModelIndex> probes;
    };
    Hidden hidden;
    int narrowedColumns = -1;
    int announcing = 0;
    int frames = 0;
    bool resetPending = false;
    bool columnsPending = false;
    int rootRowPending = -1; // the root row came (1) or went (0) while a change was under way
    // Freed once nothing can hold an index on them any more.
    std::vector<Node*> graveyard;
    std::vector<std::unique_ptr<Source>> gone;
};

namespace {

// Whether `model` is `target` or shows it through its sources.
bool showsModel(
    const QAbstractItemModel* model, const QAbstractItemModel* target, QSet<const QAbstractItemModel*>& seen)
{
    if (!model || seen.contains(model))
        return false;
    if (model == target)
        return true;
    seen.insert(model);
    QList<const QAbstractItemModel*> below;
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        below << proxy->sourceModel();
    if (const auto* tables = qobject_cast<const QConcatenateTablesProxyModel*>(model)) {
        for (const QAbstractItemModel* source : tables->sourceModels())
            below << source;
    }
    if (const auto* combination = qobject_cast<const Combination_Model*>(model)) {
        QVector<QAbstractItemModel*> sources;
        combination->GetAllModels(sources);
        for (const QAbstractItemModel* source : qAsConst(sources))
            below << source;
        below << combination->GetRootModel();
    }
    return std::any_of(
        below.cbegin(), below.cend(), [&](const QAbstractItemModel* m) { return showsModel(m, target, seen); });
}

} // namespace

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

Source* Combination_ModelPrivate::sourceOf(const QObject* model) const
{
    Source* leaving = nullptr;
    for (const auto& source : sources) {
        if (!source->model || static_cast<const QObject*>(source->model) != model)
            continue;
        if (!source->leaving)
            return source.get();
        leaving = source.get();
    }
    return leaving;
}

int Combination_ModelPrivate::beginOf(const Source* source) const
{
    int begin = 0;
    for (const auto& s : sources) {
        if (s.get() == source)
            break;
        begin += s->shown;
    }
    return begin;
}

int Combination_ModelPrivate::totalShown() const
{
    return beginOf(nullptr);
}

QVector<QAbstractItemModel*> Combination_ModelPrivate::models() const
{
    QVector<QAbstractItemModel*> all;
    for (const auto& source : sources) {
        if (source->model && !source->leaving)
            all.append(source->model);
    }
    return all;
}

// The node of the rows under `cell` (column 0 of a row under `up`), made on
// the first request. While the source's rows change is under way, the nodes
// of the rows it changes are keyed as the rows were before: once the source
// changed, the rows from the change on have none until it ends, nor have
// rows going once their nodes went.
Node* Combination_ModelPrivate::nodeFor(Node* up, const QModelIndex& cell) const
{
    const bool changing
        = window && window->kind >= Window::Insert && window->source == up->source && cell.parent() == window->parent;
    if (changing && cell.row() >= window->first && rowsChangeDone(*window))
        return nullptr;
    if (Node* node = nodes.value(cell, nullptr))
        return node;
    if (changing && window->dropped && cell.row() >= window->first && cell.row() <= window->last)
        return nullptr;
    auto* node = new Node { up->source, up, cell, {} };
    up->below.insert(firstFrom(up, cell.row() + 1), node);
    nodes.insert(cell, node);
    return node;
}

// The first node below `node` whose row is `row` or more: the nodes below a
// node are kept in row order, so that a change finds those it moves or drops
// without visiting the others (an append visits none).
QVector<Node*>::iterator Combination_ModelPrivate::firstFrom(Node* node, int row)
{
    return std::lower_bound(node->below.begin(), node->below.end(), row,
        [](const Node* child, int at) { return child->cell.row() < at; });
}

// The node of the rows under `parent`, when there is one.
Node* Combination_ModelPrivate::nodeAt(const Source* source, const QModelIndex& parent) const
{
    Node* node = parent.isValid() ? nodes.value(parent, nullptr) : const_cast<Node*>(&source->top);
    return node && alive(node) ? node : nullptr;
}

// Drops a node and every node below it; the caller unlinks it from its parent.
void Combination_ModelPrivate::dropNode(Node* node)
{
    if (node == hidden.under)
        hidden = Hidden();
    dropBelow(node);
    nodes.remove(node->cell);
    node->cell = QModelIndex();
    graveyard.push_back(node);
}

void Combination_ModelPrivate::dropBelow(Node* node)
{
    for (Node* child : qAsConst(node->below))
        dropNode(child);
    node->below.clear();
}

// Rows from `from` on under `parent` moved by `delta`: so do their nodes. All
// old keys go first, as a new cell may be another node's old one.
void Combination_ModelPrivate::shift(Source* source, const QModelIndex& parent, int from, int delta)
{
    Node* node = nodeAt(source, parent);
    if (!node)
        return;
    const auto moved = firstFrom(node, from);
    for (auto it = moved; it != node->below.end(); ++it)
        nodes.remove((*it)->cell);
    for (auto it = moved; it != node->below.end(); ++it) {
        Node* child = *it;
        child->cell = source->model->index(child->cell.row() + delta, 0, parent);
        nodes.insert(child->cell, child);
    }
}

// The rows first..last under `parent` are about to go: so do their nodes.
void Combination_ModelPrivate::dropRows(Source* source, const QModelIndex& parent, int first, int last)
{
    Node* node = nodeAt(source, parent);
    if (!node)
        return;
    const auto gone = firstFrom(node, first);
    const auto kept = firstFrom(node, last + 1);
    std::for_each(gone, kept, [this](Node* child) { dropNode(child); });
    node->below.erase(gone, kept);
}

QModelIndex Combination_ModelPrivate::topIndex(int row, int column) const
{
    int begin = 0;
    for (const auto& source : sources) {
        if (row < begin + source->shown)
            return q->createIndex(row, column, &source->top);
        begin += source->shown;
    }
    return QModelIndex();
}

// The source cell of proxy row `row`, column `column`, under `node`.
QModelIndex Combination_ModelPrivate::sourceIndex(const Node* node, int row, int column) const
{
    if (!alive(node))
        return QModelIndex();
    const Source* source = node->source;
    if (isTop(node)) {
        const int local = row - beginOf(source);
        if (local < 0 || local >= source->shown)
            return QModelIndex();
        return source->model->index(local, column, QModelIndex());
    }
    return source->model->index(row, column, node->cell);
}

// Where the proxy shows a source cell; invalid when it does not.
QModelIndex Combination_ModelPrivate::sourceToProxy(const QModelIndex& cell) const
{
    Source* source = cell.isValid() ? sourceOf(cell.model()) : nullptr;
    if (!source || cell.column() >= columns)
        return QModelIndex();
    const QModelIndex parent = cell.parent();
    const int row = cell.row();
    if (!parent.isValid())
        return row < source->shown ? q->createIndex(beginOf(source) + row, cell.column(), &source->top) : QModelIndex();
    const QModelIndex proxyParent = parent.column() == 0 ? sourceToProxy(parent) : QModelIndex();
    if (!proxyParent.isValid() || hides(nodeOf(proxyParent), proxyParent.row()))
        return QModelIndex();
    Node* node = nodeFor(nodeOf(proxyParent), parent);
    return node ? q->createIndex(row, cell.column(), node) : QModelIndex();
}

// The proxy parent of the rows under `parent`, when views may know it: the
// top level, or a parent whose own parent has a node (views reach rows only
// through proxy indexes, which are made on nodes).
bool Combination_ModelPrivate::announced(Source* source, const QModelIndex& parent, QModelIndex& proxyParent) const
{
    if (!parent.isValid()) {
        proxyParent = rootParent();
        return true;
    }
    if (parent.model() != source->model || parent.column() != 0)
        return false;
    const QModelIndex grand = parent.parent();
    Node* up = nodeAt(source, grand);
    const int row = parent.row();
    if (!up || (!grand.isValid() && row >= source->shown))
        return false;
    proxyParent = q->createIndex(grand.isValid() ? row : beginOf(source) + row, 0, up);
    return true;
}

// Whether the source already holds what a rows change told views.
bool Combination_ModelPrivate::rowsChangeDone(const Window& change) const
{
    if (!change.source->model || (!change.top && !change.parent.isValid()))
        return false;
    const int count = change.last - change.first + 1;
    return change.source->model->rowCount(change.parent)
        == change.rowsBefore + (change.kind == Window::Insert ? count : -count);
}

// Whether a change a source announced names what it holds. When it does not,
// views learn what the source holds by a reset, and no node follows what is
// not there.
bool Combination_ModelPrivate::holds(Source* source, bool valid, const char* warning)
{
    if (valid)
        return true;
    qCWarning(lcModels) << warning;
    resetPending = true;
    dropNodes(source);
    return false;
}

// A source announced a change. The source when the proxy follows it step by
// step; null when it is not a source, or when the change comes while another
// is under way (the proxy then resets once all are done). Changes a source
// makes inside its own reset are shown with it.
Source* Combination_ModelPrivate::opening(const QObject* sender)
{
    Source* source = sourceOf(sender);
    if (!source)
        return nullptr;
    // A client's slot on the completion of the rows change views are hearing
    // of, before the proxy's, changes the source again: it holds what views
    // were told, so that change ends now. (From a slot on the announcement,
    // the source has not changed yet: the change is owed the reset.)
    if (window && window->source == source && window->kind >= Window::Insert && source->open == window->depth
        && rowsChangeDone(*window)) {
        finishWindow();
        // A client's slot on its end may have taken the source out.
        source = sourceOf(sender);
        if (!source)
            return nullptr;
    }
    const bool busy = isBusy();
    ++source->open;
    if (source->resetting && source->open > 1)
        return nullptr;
    if (busy || resetPending) {
        // Its nodes may not fit its rows once it changed (a sorting source
        // frees its own indexes' records then): they go now.
        resetPending = true;
        dropNodes(source);
        return nullptr;
    }
    return source;
}

// A source completed a change. The source when the caller tells views of it;
// null when it is not a source, when it is the change views are hearing of
// (which ends here), or when the reset owed shows it: the source's nodes may
// no longer fit its rows then, and go.
Source* Combination_ModelPrivate::closing(const QObject* sender)
{
    Source* source = sourceOf(sender);
    if (!source)
        return nullptr;
    if (source->open == 0) {
        // It announced the change before it joined.
        resetPending = true;
        dropNodes(source);
        return nullptr;
    }
    --source->open;
    if (source->resetting) {
        if (source->open == 0)
            endReset(source);
        return nullptr;
    }
    if (window && window->source == source && source->open + 1 == window->depth) {
        finishWindow();
        // Unless a client's slot on its end took the source out meanwhile.
        if (source->leaving && source->model && sourceOf(sender) == source)
            letGo(source);
        return nullptr;
    }
    if (resetPending || isBusy()) {
        resetPending = true;
        dropNodes(source);
        return nullptr;
    }
    return source;
}

// Once no change is under way: the reset owed to changes that came inside
// others, the root's columns held back, and the memory nothing can reach.
void Combination_ModelPrivate::settle()
{
    // The source of the change views hear of was destroyed: no completion comes.
    if (window && !window->source->model && announcing == 0)
        finishWindow();
    if (isBusy())
        return;
    if (resetPending || rootRowPending >= 0)
        resetModel();
    else if (columnsPending)
        showRootColumns(0);
    if (!isBusy() && frames == 0)
        release();
}

// Rows first..last under `parent` are about to be inserted or removed: views
// hear of it now where they know the parent, and of its end at the completion.
void Combination_ModelPrivate::beginRows(
    Source* source, const QModelIndex& parent, int first, int last, Window::Kind kind)
{
    Window& change = open(source, kind);
    change.parent = parent;
    change.first = first;
    change.last = last;
    change.top = !parent.isValid();
    change.rowsBefore = source->model->rowCount(parent);
    QModelIndex proxyParent;
    if (announced(source, parent, proxyParent)) {
        const int rows = change.top ? source->shown : source->model->rowCount(parent);
        if (holds(source, first >= 0 && last >= first && first <= rows && (kind == Window::Insert || last < rows),
                kind == Window::Insert ? "CCombinationModel: invalid inserted rows reported by source model"
                                       : "CCombinationModel: invalid removed rows reported by source model")) {
            const int at = (change.top ? beginOf(source) : 0) + first;
            const Announcing guard(this);
            change.told = true;
            if (kind == Window::Insert)
                q->beginInsertRows(proxyParent, at, at + last - first);
            else
                q->beginRemoveRows(proxyParent, at, at + last - first);
        }
    }
    // Nodes of removed rows go before the source frees what their keys point at.
    if (kind == Window::Remove) {
        dropRows(source, parent, first, last);
        change.dropped = true;
    }
}

void Combination_ModelPrivate::changeData(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent() != bottomRight.parent())
        return;
    const QModelIndex first = sourceToProxy(topLeft);
    if (!first.isValid())
        return;
    int last = first.row() + bottomRight.row() - topLeft.row();
    if (last < first.row() || last >= q->rowCount(first.parent()))
        last = first.row();
    // Reported up to the proxy's last column, whatever the source's right column.
    emit q->dataChanged(first, q->createIndex(last, columns - 1, first.internalPointer()), roles);
}

// Rows move from under `from` to under `into`: a layout change of the parents
// views know, as a sorting proxy shows it.
void Combination_ModelPrivate::beginMove(
    Source* source, const QModelIndex& from, int first, int last, const QModelIndex& into, int destination)
{
    QModelIndex proxyFrom;
    QModelIndex proxyInto;
    QList<QPersistentModelIndex> parents;
    if (announced(source, from, proxyFrom))
        parents << proxyFrom;
    if (announced(source, into, proxyInto) && !parents.contains(proxyInto))
        parents << proxyInto;
    const QAbstractItemModel* model = source->model;
    if (!parents.isEmpty()
        && holds(source,
            first >= 0 && last >= first && last < model->rowCount(from) && destination >= 0
                && destination <= model->rowCount(into),
            "CCombinationModel: invalid moved rows reported by source model"))
        openLayout(source, parents);
}

// Columns of a source are about to change under `parent`. Moves and changes
// of a source's top level (shared with the other sources) are a layout
// change; inserted or removed columns under a parent are shown once the
// source is done, as column changes of that parent, with the children of
// its rows leaving before and coming after where column 0 changes.
void Combination_ModelPrivate::beginColumns(
    Source* source, const QModelIndex& parent, int first, int last, int destination)
{
    QModelIndex proxyParent;
    if (!announced(source, parent, proxyParent)
        || (parent.isValid() ? source->model->rowCount(parent) : source->shown) == 0)
        return;
    const int held = source->model->columnCount(parent);
    if (!holds(source,
            first >= 0 && last >= first && (destination == -1 ? first <= held : last < held && destination <= held),
            destination == -1       ? "CCombinationModel: invalid inserted columns reported by source model"
                : destination == -2 ? "CCombinationModel: invalid removed columns reported by source model"
                                    : "CCombinationModel: invalid moved columns reported by source model"))
        return;
    Node* under = nodeAt(source, parent);
    if (parent.isValid() && destination < 0) {
        // Without a node no index of its rows was made: no one knows their children.
        if (first == 0 && under)
            probeRows(source, parent, under);
        return;
    }
    Window& change = open(source, Window::Layout);
    change.parent = parent;
    change.under = under;
    change.first = first;
    change.last = last;
    change.to = destination;
    change.atTop = !parent.isValid();
    openLayout(source, { proxyParent });
}

// The source inserted or removed columns first..last under `parent`. The
// proxy's parents all have the root's columns, so cells pushed past the last
// column leave it and cells that come into it are inserted; where column 0
// got other cells, the children of the old ones leave before and those of
// the new ones come after.
void Combination_ModelPrivate::changeColumns(
    Source* source, const QModelIndex& parent, int first, int last, bool removed)
{
    leaveChildren(source, parent);
    QModelIndex proxyParent;
    if (!resetPending && first >= 0 && last >= first && first < columns && announced(source, parent, proxyParent)
        && (parent.isValid() ? source->model->rowCount(parent) : source->shown) > 0) {
        const int count = std::min(last, columns - 1) - first + 1;
        if (removed)
            replaceColumns(proxyParent, first, first + count - 1, columns);
        else
            replaceColumns(proxyParent, columns, columns + count - 1, first);
    }
    showChildren(source, parent);
}

// Columns at 0 under `parent` (its node `under`) are about to be inserted or
// removed: column 0 of its rows, which alone shows children, may get other
// cells. The children views know are counted, and each row's first child
// probed; until the source is done the rows show those counts and no child.
void Combination_ModelPrivate::probeRows(Source* source, const QModelIndex& parent, Node* under)
{
    const QAbstractItemModel* model = source->model;
    const int rows = model->rowCount(parent);
    hidden = Hidden();
    hidden.under = under;
    hidden.counts.resize(rows);
    hidden.probes.resize(rows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = model->index(row, 0, parent);
        const int children = model->rowCount(cell);
        hidden.counts[row] = children;
        if (children > 0)
            hidden.probes[row] = model->index(0, 0, cell);
    }
}

// The source is done with the columns at 0 under `parent`. A row whose first
// child stands under its column 0 still keeps its children (and their
// indexes); the children of the other rows leave, row by row, before the
// columns change (rows and columns only, so a sort proxy stacked on the
// proxy keeps what it mapped). Left for the reset owed when a change came
// meanwhile.
void Combination_ModelPrivate::leaveChildren(Source* source, const QModelIndex& parent)
{
    Node* under = hidden.under;
    if (!under || under->source != source || nodeAt(source, parent) != under)
        return;
    const int rows = hidden.counts.size();
    bool dropped = false;
    for (int row = 0; row < rows; ++row) {
        if (resetPending || hidden.under != under || !source->model)
            return;
        const QModelIndex cell = source->model->index(row, 0, parent);
        const auto at = firstFrom(under, row);
        Node* node = at != under->below.end() && (*at)->cell.row() == row ? *at : nullptr;
        const QPersistentModelIndex& probe = hidden.probes[row];
        if (probe.isValid() && probe.parent() == cell) {
            hidden.counts[row] = -1;
            if (node) {
                nodes.remove(node->cell);
                node->cell = cell;
                nodes.insert(cell, node);
            }
            continue;
        }
        const int children = hidden.counts[row];
        if (children > 0) {
            {
                const Announcing guard(this);
                q->beginRemoveRows(q->createIndex(row, 0, under), 0, children - 1);
                hidden.counts[row] = 0;
            }
            q->endRemoveRows();
        }
        hidden.counts[row] = 0;
        if (node && alive(node)) {
            dropNode(node);
            dropped = true;
        }
    }
    if (dropped) {
        QVector<Node*>& below = under->below;
        below.erase(std::remove_if(below.begin(), below.end(), [](const Node* node) { return !node->cell.isValid(); }),
            below.end());
    }
}

// After the columns: the children of the rows' new cells of column 0 come,
// row by row.
void Combination_ModelPrivate::showChildren(Source* source, const QModelIndex& parent)
{
    Node* under = hidden.under;
    if (!under || under->source != source || nodeAt(source, parent) != under)
        return;
    const int rows = hidden.counts.size();
    for (int row = 0; row < rows; ++row) {
        if (resetPending || hidden.under != under || !source->model)
            return;
        if (hidden.counts[row] < 0)
            continue;
        const QAbstractItemModel* model = source->model;
        const int children = model->rowCount(model->index(row, 0, parent));
        if (children > 0) {
            {
                const Announcing guard(this);
                q->beginInsertRows(q->createIndex(row, 0, under), 0, children - 1);
                hidden.counts[row] = -1;
            }
            q->endInsertRows();
        }
        hidden.counts[row] = -1;
    }
    if (hidden.under == under)
        hidden = Hidden();
}

// Inserts as many columns at insertedFirst as it then removes from
// removedFirst (positions after the insertion): the parent keeps the root's
// count, and never has fewer columns than that on the way.
void Combination_ModelPrivate::replaceColumns(
    const QModelIndex& proxyParent, int removedFirst, int removedLast, int insertedFirst)
{
    const int count = removedLast - removedFirst + 1;
    {
        const Announcing guard(this);
        q->beginInsertColumns(proxyParent, insertedFirst, insertedFirst + count - 1);
        narrowed = proxyParent;
        narrowedColumns = columns + count;
        q->endInsertColumns();
        // A client's change made on the insertion: views keep the wider
        // parent until the reset owed shows both.
        if (resetPending)
            return;
        q->beginRemoveColumns(proxyParent, removedFirst, removedLast);
        narrowedColumns = -1;
        narrowed = QModelIndex();
    }
    q->endRemoveColumns();
}

// The change views hear of until the source completes it; a window made
// beforehand for the same change stays (its columns).
Window& Combination_ModelPrivate::open(Source* source, Window::Kind kind)
{
    if (!window)
        window.reset(new Window);
    window->source = source;
    window->kind = kind;
    window->depth = source->open;
    return *window;
}

// Tells views of a layout change and pairs every persistent index with the
// source cell it shows.
void Combination_ModelPrivate::openLayout(
    Source* source, const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint)
{
    Window& change = open(source, Window::Layout);
    change.parents = parents;
    change.hint = hint;
    {
        const Announcing guard(this);
        emit q->layoutAboutToBeChanged(parents, hint);
        holdCells();
    }
    if (window->atTop) {
        probeChildren();
    } else {
        // Its nodes may not fit its rows any more until it is done: those
        // asked for meanwhile are made anew, and go at its end.
        dropNodes(source);
    }
    window->made = false;
}

// Only the source's cells move (the rows of the sources after it, by as
// many rows as it gained or lost, at the end).
void Combination_ModelPrivate::holdCells()
{
    const Source* source = window->source;
    for (const QModelIndex& index : q->persistentIndexList()) {
        const Node* node = nodeOf(index);
        if (!node || node->source != source || (window->atTop && !isTop(node)))
            continue; // the root row, other sources' rows, children that stay
        window->held.append(hold(index, node == window->under && window->to >= 0));
    }
}

// Before the source's top-level columns change: the first child of each
// mapped top-level row, to learn afterwards whether column 0 kept them.
void Combination_ModelPrivate::probeChildren()
{
    const QAbstractItemModel* model = window->source->model;
    const QVector<Node*>& rows = window->source->top.below;
    window->probes.reserve(rows.size());
    for (Node* row : rows) {
        const QModelIndex child = model->index(0, 0, row->cell);
        window->probes.append({ row, child.isValid() ? QPersistentModelIndex(child) : QPersistentModelIndex() });
    }
}

// After the source's top-level columns changed: a mapped row whose first
// child stands under its column 0 keeps its node (and its children their
// indexes); the others go, and so do the indexes on their children.
void Combination_ModelPrivate::keepChildren(
    const Window& change, QModelIndexList& from, QModelIndexList& to)
{
    Source* source = change.source;
    if (!source->model || source->leaving || resetPending) {
        dropNodes(source);
        return;
    }
    const QAbstractItemModel* model = source->model;
    QVector<QPair<Node*, QModelIndex>> kept;
    bool dropped = false;
    for (const auto& probe : change.probes) {
        Node* row = probe.first;
        if (!alive(row))
            continue;
        const QModelIndex cell = model->index(row->cell.row(), 0);
        if (probe.second.isValid() && probe.second.parent() == cell) {
            kept.append({ row, cell });
        } else {
            dropNode(row);
            dropped = true;
        }
    }
    // All old keys go first, as a new cell may be another node's old one.
    for (const auto& row : qAsConst(kept))
        nodes.remove(row.first->cell);
    for (const auto& row : qAsConst(kept)) {
        row.first->cell = row.second;
        nodes.insert(row.second, row.first);
    }
    if (!dropped)
        return;
    QVector<Node*>& rows = source->top.below;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Node* row) { return !row->cell.isValid(); }),
        rows.end());
    for (const QModelIndex& index : q->persistentIndexList()) {
        const Node* node = nodeOf(index);
        if (node && node->source == source && !isTop(node) && !alive(node)) {
            from.append(index);
            to.append(QModelIndex());
        }
    }
}

Held Combination_ModelPrivate::hold(const QModelIndex& index, bool moved) const
{
    if (moved)
        return { index, QModelIndex(), true };
    const Node* node = nodeOf(index);
    const QModelIndex cell = sourceIndex(node, index.row(), index.column());
    if (cell.isValid() || index.column() == 0)
        return { index, cell };
    const QModelIndex first = sourceIndex(node, index.row(), 0);
    const int past = first.isValid() ? index.column() - first.model()->columnCount(first.parent()) : -1;
    return { index, past >= 0 ? first : QModelIndex(), false, past };
}

void Combination_ModelPrivate::finishWindow()
{
    const std::unique_ptr<Window> done = std::move(window);
    Source* source = done->source;
    if (done->kind >= Window::Insert) {
        const bool insert = done->kind == Window::Insert;
        const int count = done->last - done->first + 1;
        shift(source, done->parent, insert ? done->first : done->last + 1, insert ? count : -count);
        if (!done->told)
            return;
        if (done->top)
            source->shown += insert ? count : -count;
        insert ? q->endInsertRows() : q->endRemoveRows();
        return;
    }
    QModelIndexList from;
    QModelIndexList to;
    // Indexes made meanwhile (those not held at the announcement) on the
    // source's rows may not fit them as they are now, nor may the nodes they
    // were made on: they go before the held ones take their places (children
    // of top-level rows a column change kept included, as their nodes go).
    if (done->made) {
        dropNodes(source);
        QSet<QModelIndex> held;
        for (const Held& h : qAsConst(done->held))
            held.insert(h.proxy);
        for (const QModelIndex& index : q->persistentIndexList()) {
            const Node* node = nodeOf(index);
            if (node && node->source == source && !held.contains(index)) {
                from.append(index);
                to.append(QModelIndex());
            }
        }
    } else if (done->atTop) {
        keepChildren(*done, from, to);
    }
    from.reserve(from.size() + done->held.size());
    to.reserve(to.size() + done->held.size());
    // A layout change may change the count, as a filtering proxy does when it
    // filters anew what changed inside its layout change (it tells no one):
    // the top-level rows of the sources after it move.
    const int shownBefore = source->shown;
    if (source->model && !source->leaving && !resetPending)
        source->shown = source->model->rowCount();
    if (source->shown != shownBefore)
        moveLaterRows(source, source->shown - shownBefore, from, to);
    // A change came inside this one: the reset owed shows both, and the
    // cells cannot be placed meanwhile. Two indexes never go to one place
    // (a source that lost track of its own may pair two with one cell): Qt
    // would stop following one of them.
    QSet<QModelIndex> taken;
    for (const Held& held : qAsConst(done->held)) {
        QModelIndex place;
        if (!resetPending)
            place = held.moved ? movedPlace(*done, held.proxy) : sourceToProxy(held.cell);
        if (held.past >= 0 && place.isValid()) {
            const int column = held.cell.model()->columnCount(held.cell.parent()) + held.past;
            place = column < columns ? q->createIndex(place.row(), column, place.internalPointer()) : QModelIndex();
        }
        if (place.isValid() && taken.contains(place))
            place = QModelIndex();
        taken.insert(place);
        from.append(held.proxy);
        to.append(place);
    }
    q->changePersistentIndexList(from, to);
    emit q->layoutChanged(done->parents, done->hint);
}

// The top-level rows of the sources after `source` move by `delta`.
void Combination_ModelPrivate::moveLaterRows(Source* source, int delta, QModelIndexList& from, QModelIndexList& to)
{
    QSet<const Node*> later;
    bool after = false;
    for (const auto& s : sources) {
        if (after)
            later.insert(&s->top);
        after = after || s.get() == source;
    }
    for (const QModelIndex& index : q->persistentIndexList()) {
        if (later.contains(nodeOf(index))) {
            from.append(index);
            to.append(resetPending ? QModelIndex() : q->createIndex(index.row() + delta, index.column(), index.internalPointer()));
        }
    }
}

// Where a column move takes a held cell of its parent; places past the
// source's columns stay.
QModelIndex Combination_ModelPrivate::movedPlace(const Window& move, const QModelIndex& index)
{
    Node* node = move.under;
    if (!isTop(node)) {
        const QModelIndex proxyParent = sourceToProxy(move.parent);
        node = proxyParent.isValid() ? nodeFor(nodeOf(proxyParent), move.parent) : nullptr;
    }
    if (!node)
        return QModelIndex();
    const int count = move.last - move.first + 1;
    int column = index.column();
    if (column >= node->source->model->columnCount(move.parent)) {
        // stays
    } else if (column >= move.first && column <= move.last) {
        column += move.to > move.last ? move.to - move.last - 1 : move.to - move.first;
    } else if (move.to > move.last && column > move.last && column < move.to) {
        column -= count;
    } else if (move.to < move.first && column >= move.to && column < move.first) {
        column += count;
    }
    return column < columns ? q->createIndex(index.row(), column, node) : QModelIndex();
}

// Tells views that a source's top-level rows go, doing `meanwhile` before
// they hear the end.
template <typename Meanwhile> void Combination_ModelPrivate::removeShown(Source* source, Meanwhile meanwhile)
{
    const int rows = source->shown;
    const int begin = beginOf(source);
    {
        const Announcing guard(this);
        if (rows > 0)
            q->beginRemoveRows(rootParent(), begin, begin + rows - 1);
        source->shown = 0;
        meanwhile();
    }
    if (rows > 0)
        q->endRemoveRows();
}

// Tells views that a source without rows shown now has `rows`.
void Combination_ModelPrivate::showRows(Source* source, int rows)
{
    if (rows <= 0)
        return;
    const int begin = beginOf(source);
    {
        const Announcing guard(this);
        q->beginInsertRows(rootParent(), begin, begin + rows - 1);
        source->shown = rows;
    }
    q->endInsertRows();
}

// A source is about to be reset: its rows go now, the new ones come once it is done.
void Combination_ModelPrivate::beginReset(Source* source)
{
    removeShown(source, [this, source] {
        source->resetting = true;
        dropNodes(source);
    });
}

void Combination_ModelPrivate::endReset(Source* source)
{
    source->resetting = false;
    dropNodes(source);
    showRows(source, source->model->rowCount());
}

// Removes a source's rows and the source; it is not asked anything (it may
// be dying).
void Combination_ModelPrivate::takeOut(Source* source)
{
    source->leaving = true; // no more a source for a client's slot on the announcement
    removeShown(source, [this, source] {
        dropNodes(source);
        const auto at
            = std::find_if(sources.begin(), sources.end(), [source](const auto& s) { return s.get() == source; });
        gone.push_back(std::move(*at));
        sources.erase(at);
    });
}

// A source leaves while a change is under way, or with the others: its rows
// stay until the reset owed shows that they went, as rows without children
// (it is no more followed), and without data once it is destroyed. It is let
// go once views heard the end of its own change; a destroyed one's change
// never completes, and settle() ends it.
void Combination_ModelPrivate::leave(Source* source, bool destroyed)
{
    resetPending = true;
    dropNodes(source);
    source->leaving = true;
    if (destroyed)
        source->model = nullptr;
    else if (!window || window->source != source)
        letGo(source);
}

void Combination_ModelPrivate::leaveAll()
{
    resetPending = true;
    for (const auto& source : sources) {
        if (source->model && !source->leaving)
            leave(source.get(), false);
    }
}

// A source that left is no more followed; its rows wait for the reset.
void Combination_ModelPrivate::letGo(Source* source)
{
    QObject::disconnect(source->model, nullptr, q, nullptr);
    QObject::connect(source->model, &QObject::destroyed, q, &Combination_Model::OnSourceModelDestroyed);
    source->open = 0;
}

// Every source leaves at once, without announcement (the caller announces).
void Combination_ModelPrivate::detachAll()
{
    for (auto& source : sources) {
        if (source->model)
            QObject::disconnect(source->model, nullptr, q, nullptr);
        dropNodes(source.get());
        gone.push_back(std::move(source));
    }
    sources.clear();
}

// Shows every change that came inside another one, and what waited for them.
void Combination_ModelPrivate::resetModel()
{
    // What a client's slot on the announcement changes is shown with it.
    {
        const Announcing guard(this);
        q->beginResetModel();
        for (auto it = sources.begin(); it != sources.end();) {
            dropNodes(it->get());
            if ((*it)->model && !(*it)->leaving) {
                ++it;
                continue;
            }
            if ((*it)->model)
                QObject::disconnect((*it)->model, nullptr, q, nullptr);
            gone.push_back(std::move(*it));
            it = sources.erase(it);
        }
        for (auto& source : sources) {
            source->shown = source->model->rowCount();
            source->open = 0;
            source->resetting = false;
        }
        if (rootRowPending >= 0)
            hasRootRow = rootRowPending > 0;
        columns = rootModel()->columnCount();
        narrowedColumns = -1;
        narrowed = QModelIndex();
        hidden = Hidden();
        resetPending = columnsPending = false;
        rootRowPending = -1;
    }
    q->endResetModel();
}

// The root model's columns changed: every parent has them, and the cells keep
// their columns, so it is one layout change; the header sections from the
// first changed one on moved.
void Combination_ModelPrivate::showRootColumns(int first)
{
    columnsPending = false;
    const int count = rootModel()->columnCount();
    if (count != columns) {
        {
            const Announcing guard(this);
            emit q->layoutAboutToBeChanged();
            QModelIndexList from;
            QModelIndexList to;
            for (const QModelIndex& index : q->persistentIndexList()) {
                if (index.column() >= count) {
                    from.append(index);
                    to.append(QModelIndex());
                }
            }
            q->changePersistentIndexList(from, to);
            columns = count;
        }
        emit q->layoutChanged();
    }
    if (columns > 0 && first < columns)
        emit q->headerDataChanged(Qt::Horizontal, std::max(first, 0), columns - 1);
}

void Combination_ModelPrivate::emitRootRowChanged()
{
    if (hasRootRow && columns > 0)
        emit q->dataChanged(q->createIndex(0, 0, nullptr), q->createIndex(0, columns - 1, nullptr));
}

// Frees what no index can reach any more: nodes dropped and sources whose
// rows views were told are gone.
void Combination_ModelPrivate::release()
{
    qDeleteAll(graveyard);
    graveyard.clear();
    gone.clear();
}

// Combination_Model

Combination_Model::Combination_Model(QObject* parent)
    : QAbstractItemModel(parent)
    , d(new Combination_ModelPrivate(this))
{
}

Combination_Model::~Combination_Model()
{
    for (const auto& source : d->sources) {
        if (source->model)
            disconnect(source->model, nullptr, this, nullptr);
    }
    if (d->setRoot && !d->rootDestroyed)
        disconnect(d->setRoot, nullptr, this, nullptr);
    if (d->ownRoot)
        disconnect(d->ownRoot, nullptr, this, nullptr);
    qDeleteAll(d->graveyard);
}

void Combination_Model::SetColumnCount(int count)
{
    if (count > Combination_ModelPrivate::MaxCount) {
        qCWarning(lcModels) << "Combination_Model: refused" << count << "columns";
        return;
    }
    // The root's own count: views may not have heard of its last change yet.
    const int current = d->rootModel()->columnCount();
    if (count > current)
        insertColumns(current, count - current, QModelIndex());
    else if (count < current)
        removeColumns(qMax(count, 0), current - qMax(count, 0), QModelIndex());
}

void Combination_Model::SetRootModel(QAbstractItemModel* model)
{
    if (!model || model == this || d->setRoot || d->ownRoot || d->rootDestroyed || !d->sources.empty() || d->isBusy())
        return;
    // Its changes would come back to it without end.
    QSet<const QAbstractItemModel*> seen;
    if (showsModel(model, this, seen)) {
        qCWarning(lcModels) << "Combination_Model: refused a root model that shows the proxy itself";
        return;
    }
    const Combination_ModelPrivate::Frame frame(d.get());
    // Taken before views hear of it (the proxy shows no column yet): a
    // client's slot on the reset reaches this root, not an own one made then.
    d->setRoot = model;
    ConnectRoot(model);
    {
        const Combination_ModelPrivate::Announcing guard(d.get());
        beginResetModel();
        d->hasRootRow = model->rowCount(QModelIndex()) > 0;
        d->columns = model->columnCount(QModelIndex());
    }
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
    connect(model, &QAbstractItemModel::rowsInserted, self, &Combination_Model::OnRootRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, self, &Combination_Model::OnRootRowsAboutToBeRemoved);
    connect(model, &QObject::destroyed, self, &Combination_Model::OnRootModelDestroyed);
    // The proxy's columns are the root model's: their changes are announced.
    connect(model, &QAbstractItemModel::columnsInserted, self, &Combination_Model::OnRootColumnsInserted);
    connect(model, &QAbstractItemModel::columnsRemoved, self, &Combination_Model::OnRootColumnsRemoved);
    connect(model, &QAbstractItemModel::modelReset, self, &Combination_Model::OnRootReset);
    connect(model, &QAbstractItemModel::layoutChanged, self, &Combination_Model::OnRootLayoutChanged);
    // Moves keep the proxy's counts: the root row and the moved headers change.
    connect(model, &QAbstractItemModel::rowsMoved, self, &Combination_Model::OnRootLayoutChanged);
    connect(model, &QAbstractItemModel::columnsMoved, self,
        [self](const QModelIndex& parent, int first, int last, const QModelIndex&, int to) {
            if (parent.isValid())
                return;
            self->OnRootHeaderDataChanged(Qt::Horizontal, std::min(first, to), std::max(last, to - 1));
            self->OnRootLayoutChanged();
        });
}

bool Combination_Model::AddModel(QAbstractItemModel* model)
{
    return InsertModel(GetModelCount(), model);
}

bool Combination_Model::InsertModel(int position, QAbstractItemModel* model)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    const QVector<QAbstractItemModel*> models = d->models();
    // A source still leaving (its rows being removed, or waiting for the
    // reset owed) is added again only once it left.
    const bool present = std::any_of(
        d->sources.cbegin(), d->sources.cend(), [model](const auto& s) { return model && s->model == model; });
    if (position < 0 || position > models.size() || !model || present || columnCount(QModelIndex()) == 0)
        return false;
    QSet<const QAbstractItemModel*> seen;
    if (showsModel(model, this, seen)) {
        qCWarning(lcModels) << "Combination_Model: refused a source that shows the proxy itself";
        return false;
    }
    const int rows = model->rowCount(QModelIndex());
    if (rows > Combination_ModelPrivate::MaxCount - d->totalShown()) {
        qCWarning(lcModels) << "Combination_Model: refused a source of" << rows << "rows";
        return false;
    }
    // Before the source at that place (dead ones included), or after every one.
    const auto at = position < models.size() ? std::find_if(d->sources.begin(), d->sources.end(),
                        [&](const auto& s) { return s->model == models[position]; })
                                             : d->sources.end();
    auto* source = new Source { model, Node { nullptr, nullptr, QModelIndex(), {} } };
    source->top.source = source;
    d->sources.insert(at, std::unique_ptr<Source>(source));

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
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &Combination_Model::OnSourceRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &Combination_Model::OnSourceRowsMoved);
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &Combination_Model::OnSourceColumnsAboutToBeMoved);
    connect(model, &QAbstractItemModel::columnsMoved, this, &Combination_Model::OnSourceColumnsMoved);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &Combination_Model::OnSourceAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &Combination_Model::OnSourceReset);
    connect(model, &QObject::destroyed, this, &Combination_Model::OnSourceModelDestroyed);

    // Added while a change is under way, its rows come with the reset owed then.
    if (d->isBusy())
        d->resetPending = true;
    if (!d->resetPending)
        d->showRows(source, rows);
    return true;
}

bool Combination_Model::RemoveModel(QAbstractItemModel* model)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    Source* source = model ? d->sourceOf(model) : nullptr;
    if (!source || source->leaving)
        return false;
    if (d->resetPending || d->isBusy()) {
        d->leave(source, false);
    } else {
        // Its destruction is followed until its rows are gone: a client's
        // slot on their removal may delete it, or add it back.
        disconnect(model, nullptr, this, nullptr);
        const QMetaObject::Connection dying
            = connect(model, &QObject::destroyed, this, &Combination_Model::OnSourceModelDestroyed);
        d->takeOut(source);
        disconnect(dying);
    }
    return true;
}

bool Combination_Model::DeleteModel(QAbstractItemModel* model)
{
    const QPointer<QAbstractItemModel> alive(model);
    if (!RemoveModel(model))
        return false;
    delete alive.data(); // unless a client's slot deleted it already
    return true;
}

// A client's slot on a source's destroyed() may delete the proxy.
void Combination_Model::RemoveAllModels()
{
    const QPointer<Combination_Model> alive(this);
    for (int i = GetModelCount(); i > 0 && alive; --i)
        RemoveModel(GetModel(0));
}

void Combination_Model::DeleteAllModels()
{
    const QPointer<Combination_Model> alive(this);
    for (int i = GetModelCount(); i > 0 && alive; --i)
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
    // the first row under it.
    const Node* node = d->nodeOf(proxyIndex.internalPointer() ? proxyIndex : d->topIndex(0, 0));
    return node ? node->source->model : nullptr;
}

QModelIndex Combination_Model::MapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();
    if (proxyIndex.model() != this) {
        qCWarning(lcModels) << "CCombinationModel: index from wrong model passed to ProxyToSource";
        return QModelIndex();
    }
    const Node* node = d->nodeOf(proxyIndex);
    if (!node) {
        QAbstractItemModel* root = d->rootModel();
        return root->index(proxyIndex.row(), proxyIndex.column(), QModelIndex());
    }
    return d->sourceIndex(node, proxyIndex.row(), proxyIndex.column());
}

QModelIndex Combination_Model::MapFromSource(const QModelIndex& sourceIndex) const
{
    d->handOut();
    if (!sourceIndex.isValid())
        return d->rootParent();
    return d->sourceToProxy(sourceIndex);
}

QModelIndex Combination_Model::index(int row, int column, const QModelIndex& parent) const
{
    d->handOut();
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return QModelIndex();
    if (!parent.isValid()) {
        if (d->hasRootRow)
            return row == 0 ? createIndex(0, column, nullptr) : QModelIndex();
        return d->topIndex(row, column);
    }
    if (parent.model() != this || parent.column() != 0)
        return QModelIndex();
    Node* node = d->nodeOf(parent);
    if (!node)
        return d->topIndex(row, column); // under the root row
    const QModelIndex cell = d->sourceIndex(node, parent.row(), 0);
    if (!cell.isValid() || row >= rowCount(parent))
        return QModelIndex();
    Node* below = d->nodeFor(node, cell);
    return below ? createIndex(row, column, below) : QModelIndex();
}

QModelIndex Combination_Model::parent(const QModelIndex& index) const
{
    d->handOut();
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    const Node* node = d->nodeOf(index);
    if (!node)
        return QModelIndex(); // the root row
    Source* source = node->source;
    if (d->isTop(node))
        return d->rootParent();
    if (!source->model) {
        // Its source is gone and its rows are being removed: every row below
        // them stands under the first, so that the removal takes them all.
        return source->shown > 0 ? createIndex(d->beginOf(source), 0, &source->top) : QModelIndex();
    }
    if (!d->alive(node))
        return QModelIndex();
    const int row = node->cell.row();
    if (!d->isTop(node->up))
        return createIndex(row, 0, node->up);
    return row < source->shown ? createIndex(d->beginOf(source) + row, 0, node->up) : QModelIndex();
}

int Combination_Model::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return d->hasRootRow ? 1 : d->totalShown();
    if (parent.model() != this || parent.column() != 0)
        return 0;
    const Node* node = d->nodeOf(parent);
    if (!node)
        return d->totalShown();
    if (d->hides(node, parent.row()))
        return d->hidden.counts[parent.row()];
    const QModelIndex cell = d->sourceIndex(node, parent.row(), 0);
    return cell.isValid() ? node->source->model->rowCount(cell) : 0;
}

int Combination_Model::columnCount(const QModelIndex& parent) const
{
    if (d->narrowedColumns >= 0 && parent == d->narrowed)
        return d->narrowedColumns;
    return d->columns;
}

bool Combination_Model::hasChildren(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.model() == this && parent.column() == 0) {
        // Rows of a source that was destroyed may have had children; views
        // learn they have none when the rows go.
        if (const Node* node = d->nodeOf(parent); node && !node->source->model)
            return true;
    }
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
    if (const Node* node = d->nodeOf(target)) {
        const QModelIndex source = d->sourceIndex(node, target.row(), target.column());
        return source.isValid() ? source.data(targetRole) : QVariant();
    }
    QAbstractItemModel* root = d->rootModel();
    return root->data(root->index(0, 0, QModelIndex()), targetRole);
}

bool Combination_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this)
        return false;
    if (const Node* node = d->nodeOf(index)) {
        const QModelIndex source = d->sourceIndex(node, index.row(), index.column());
        return source.isValid() && node->source->model->setData(source, value, role);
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
    // A client's slot on the proxy's own header change may delete it.
    const QPointer<Combination_Model> alive(this);
    if (!d->rootModel()->setHeaderData(section, orientation, value, role))
        return false;
    if (!alive)
        return true;
    // A client's slot on one source's header change may delete the next.
    QVector<QPointer<QAbstractItemModel>> models;
    for (QAbstractItemModel* model : d->models())
        models.append(model);
    for (const QPointer<QAbstractItemModel>& model : qAsConst(models)) {
        if (model)
            model->setHeaderData(section, orientation, value, role);
    }
    return true;
}

bool Combination_Model::insertColumns(int column, int count, const QModelIndex&)
{
    QAbstractItemModel* root = d->rootModel();
    if (count > Combination_ModelPrivate::MaxCount - root->columnCount()) {
        qCWarning(lcModels) << "Combination_Model: refused" << count << "more columns";
        return false;
    }
    return root->insertColumns(column, count, QModelIndex());
}

bool Combination_Model::removeColumns(int column, int count, const QModelIndex&)
{
    return d->rootModel()->removeColumns(column, count, QModelIndex());
}

Qt::ItemFlags Combination_Model::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return QAbstractItemModel::flags(index);
    if (!d->nodeOf(index)) {
        QAbstractItemModel* root = d->rootModel();
        return root->flags(root->index(0, 0, QModelIndex()));
    }
    QModelIndex target = index;
    int column = index.column();
    int role = Role::EnabledBits;
    if (GetMapping(index.column(), Role::EnabledBits, column, role) && column != index.column())
        target = this->index(index.row(), column, index.parent());
    const Node* node = target.isValid() ? d->nodeOf(target) : nullptr;
    if (!node || !node->source->model)
        return QAbstractItemModel::flags(index);
    return node->source->model->flags(d->sourceIndex(node, target.row(), target.column()));
}

// Source changes

void Combination_Model::OnSourceDataChanged(
    const QModelIndex& miSourceTopLeft, const QModelIndex& miSourceBottomRight, const QVector<int>& roles)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    const Source* source = d->sourceOf(sender());
    if (!source || source->resetting)
        return;
    if (d->resetPending || d->isBusy())
        d->resetPending = true;
    else
        d->changeData(miSourceTopLeft, miSourceBottomRight, roles);
}

void Combination_Model::OnSourceAboutToBeReset()
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender()))
        d->beginReset(source);
}

void Combination_Model::OnSourceReset()
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->closing(sender());
}

void Combination_Model::OnSourceModelDestroyed(QObject* pObject)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    const auto found = std::find_if(d->sources.cbegin(), d->sources.cend(),
        [pObject](const auto& s) { return s->model && static_cast<QObject*>(s->model) == pObject; });
    if (found == d->sources.cend())
        return;
    qCWarning(lcModels) << "---CCombination_ModelPrivate::OnSourceModelDestroyed--";
    Source* source = found->get();
    // Its rows go already, or wait for the reset owed.
    if (source->leaving) {
        source->model = nullptr;
        return;
    }
    // Its rows answer as rows without children or data until they are removed.
    if (d->resetPending || d->isBusy()) {
        d->leave(source, true);
    } else {
        source->model = nullptr;
        d->takeOut(source);
    }
}

void Combination_Model::OnSourceLayoutAboutToBeChanged(
    const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender())) {
        QList<QPersistentModelIndex> shown;
        for (const QPersistentModelIndex& parent : parents) {
            QModelIndex proxyParent;
            if (d->announced(source, parent, proxyParent))
                shown << proxyParent;
        }
        // Parents named, none of them shown: nothing views hold moves, but the
        // source may renew every index it gave (a sort proxy does), so the
        // nodes' keys are renewed as in any layout change.
        if (parents.isEmpty() || !shown.isEmpty())
            d->openLayout(source, shown, hint);
        else if (!source->top.below.isEmpty())
            d->openLayout(source, {});
    }
}

void Combination_Model::OnSourceLayoutChanged(const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->closing(sender());
}

void Combination_Model::OnSourceRowsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender()))
        d->beginRows(source, miSourceParent, iStart, iEnd, Window::Insert);
}

void Combination_Model::OnSourceRowsInserted(const QModelIndex&, int, int)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->closing(sender());
}

void Combination_Model::OnSourceRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender()))
        d->beginRows(source, miSourceParent, iStart, iEnd, Window::Remove);
}

void Combination_Model::OnSourceRowsRemoved(const QModelIndex&, int, int)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->closing(sender());
}

void Combination_Model::OnSourceColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender()))
        d->beginColumns(source, miSourceParent, iStart, iEnd, -1);
}

void Combination_Model::OnSourceColumnsInserted(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->closing(sender()))
        d->changeColumns(source, miSourceParent, iStart, iEnd, false);
}

void Combination_Model::OnSourceColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender()))
        d->beginColumns(source, miSourceParent, iStart, iEnd, -2);
}

void Combination_Model::OnSourceColumnsRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->closing(sender()))
        d->changeColumns(source, miSourceParent, iStart, iEnd, true);
}

void Combination_Model::OnSourceRowsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
    const QModelIndex& miDestinationParent, int iDestinationRow)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (Source* source = d->opening(sender()))
        d->beginMove(source, miSourceParent, iStart, iEnd, miDestinationParent, iDestinationRow);
}

void Combination_Model::OnSourceRowsMoved(const QModelIndex&, int, int, const QModelIndex&, int)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->closing(sender());
}

void Combination_Model::OnSourceColumnsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
    const QModelIndex& miDestinationParent, int iDestinationColumn)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    Source* source = d->opening(sender());
    // A negative destination is no insertion (-1) or removal (-2): past any column.
    if (source && miDestinationParent == miSourceParent)
        d->beginColumns(source, miSourceParent, iStart, iEnd, iDestinationColumn < 0 ? INT_MAX : iDestinationColumn);
    else if (source)
        d->resetPending = true; // columns that go to another parent: views learn of it by a reset
}

void Combination_Model::OnSourceColumnsMoved(const QModelIndex&, int, int, const QModelIndex&, int)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->closing(sender());
}

void Combination_Model::OnClearMapping()
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->leaveAll();
}

// Root model changes

void Combination_Model::OnRootDataChanged(const QModelIndex& miSourceTopLeft, const QModelIndex& miSourceBottomRight)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (!miSourceTopLeft.isValid() || !miSourceBottomRight.isValid() || miSourceTopLeft.parent().isValid()
        || miSourceTopLeft.row() != 0 || miSourceTopLeft.column() != 0)
        return;
    if (d->isBusy())
        d->resetPending = true;
    else
        d->emitRootRowChanged();
}

void Combination_Model::OnRootHeaderDataChanged(Qt::Orientation enumOrientation, int iStart, int iEnd)
{
    const int count = enumOrientation == Qt::Horizontal ? columnCount() : rowCount();
    if (iStart < 0 || iStart >= count || iEnd < iStart)
        return;
    emit headerDataChanged(enumOrientation, iStart, qMin(iEnd, count - 1));
}

// Only the root model's first top-level row is shown. Its arrival moves the
// sources' rows under it: a reset when there are any.
void Combination_Model::OnRootRowsInserted(const QModelIndex& miSourceParent, int iStart, int)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (miSourceParent.isValid() || iStart != 0)
        return;
    if (d->resetPending || d->isBusy() || (!d->hasRootRow && d->totalShown() > 0)) {
        d->rootRowPending = 1; // shown by a reset as this call returns, or once changes end
    } else if (d->hasRootRow) {
        d->emitRootRowChanged(); // another row is the first now
    } else {
        {
            const Combination_ModelPrivate::Announcing guard(d.get());
            beginInsertRows(QModelIndex(), 0, 0);
            d->hasRootRow = true;
        }
        endInsertRows();
    }
}

// Removing the root row empties the combination: every source is dropped,
// and the root model's next row is no root row (the proxy shows only the
// row it was given as the root).
void Combination_Model::OnRootRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    const bool rootRow = !miSourceParent.isValid() && iStart == 0 && iEnd >= 0;
    if (!rootRow || (!d->hasRootRow && d->rootRowPending != 1))
        return;
    if (d->resetPending || d->isBusy()) {
        d->rootRowPending = 0;
        d->leaveAll();
    } else {
        {
            const Combination_ModelPrivate::Announcing guard(d.get());
            beginRemoveRows(QModelIndex(), 0, 0);
            d->hasRootRow = false;
            d->detachAll();
        }
        endRemoveRows();
    }
}

void Combination_Model::OnRootModelDestroyed(QObject* pObject)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (!pObject || pObject != d->setRoot)
        return;
    qCWarning(lcModels) << "---CCombination_ModelPrivate::OnRootModelDestroyed---";
    // The own (empty) root model takes its place for good; the sources go.
    d->rootDestroyed = true;
    d->setRoot = nullptr;
    d->rootRowPending = 0;
    d->leaveAll();
}

void Combination_Model::OnRootColumnsInserted(const QModelIndex& miSourceParent, int iStart, int)
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (miSourceParent.isValid())
        return;
    if (d->resetPending || d->isBusy())
        d->columnsPending = true;
    else
        d->showRootColumns(iStart);
}

void Combination_Model::OnRootColumnsRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd)
{
    OnRootColumnsInserted(miSourceParent, iStart, iEnd);
}

void Combination_Model::OnRootReset()
{
    const Combination_ModelPrivate::Frame frame(d.get());
    d->rootRowPending = d->rootModel()->rowCount() > 0 ? 1 : 0;
    d->resetPending = true;
}

void Combination_Model::OnRootLayoutChanged()
{
    const Combination_ModelPrivate::Frame frame(d.get());
    if (d->isBusy())
        d->resetPending = true;
    else
        d->emitRootRowChanged();
}

} // namespace kivui
