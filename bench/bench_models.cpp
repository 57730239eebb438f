// The combining proxy model against Qt's QConcatenateTablesProxyModel on the
// same flat sources: a full traversal (index and data of every cell) and
// single-row appends to a source; and the proxy over a tree against reading
// the same tree from a plain QStandardItemModel.
// Prints one line "ratio <label>: R (ours A ms, peer B ms)" per label:
// "models traversal", "models appends", "models tree traversal".
// Then the growth of five costs from N to 2N items, in processor time
// ("ratio <label> growth: G (2N A ms, N B ms)", G = A / B, 2 when linear):
// reading the children of an XML element by index ("xml child-by-index"),
// the same walk setting an attribute on each child ("xml child-by-index
// write"),
// filling the proxy's tree source one parent at a time while each parent
// is mapped, as an expanded view maps it ("proxy tree fill"), one row
// inserted at the top and one removed under each parent of a tree whose
// parents are all mapped ("proxy tree edit"), asking the tree model for
// the parent of every child of a wide tree ("tree parent"), and handing the
// tree model a client's items, half of them one at a time and half as one
// list ("tree item inserts").
// Then the change table, one line per kind of change: the proxy over a
// client's two-level tree (or a QStandardItemModel where the change is one
// only it makes) of a thousand parents, one change under each parent (or a
// hundred of the top level, ten resets), beside QSortFilterProxyModel (no
// filter, no dynamic sort) over the same source making the same changes:
// "ratio proxy change <kind>: R (ours A ms, peer B ms)", in processor time,
// R = A / B. First with every parent mapped and no view, then (", view")
// shown in a tree view, expanded, everything selected. The header change and
// the root column change go to our root model, whose header and columns the
// proxy shows; the peer's source makes them on its own top level.

#include "ItemModel/Combination_Model.h"
#include "ItemModel/TreeViewItem.h"
#include "ItemModel/TreeViewModel.h"
#include "TestSupport/ClientTree.h"
#include "TestSupport/TestSupport.h"
#include "Xml/GenericDS.h"

#include <QApplication>
#include <QConcatenateTablesProxyModel>
#include <QIdentityProxyModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int Repetitions = 7;
const int SourceCount = 3;
const int SourceRows = 10000;
const int Columns = 2;
const int Appends = 1000;
const int TreeParents = 1000;
const int TreeChildren = 20;

using Sources = std::vector<std::unique_ptr<QStandardItemModel>>;

Sources makeSources()
{
    Sources sources;
    for (int s = 0; s < SourceCount; ++s) {
        auto model = std::make_unique<QStandardItemModel>(SourceRows, Columns);
        for (int row = 0; row < SourceRows; ++row) {
            for (int column = 0; column < Columns; ++column)
                model->setItem(row, column, new QStandardItem(QString("s%1 r%2 c%3").arg(s).arg(row).arg(column)));
        }
        sources.push_back(std::move(model));
    }
    return sources;
}

std::unique_ptr<QAbstractItemModel> makeOurs(const Sources& sources)
{
    auto proxy = std::make_unique<kivui::Combination_Model>();
    proxy->SetColumnCount(Columns);
    for (const auto& source : sources)
        proxy->AddModel(source.get());
    return proxy;
}

std::unique_ptr<QAbstractItemModel> makePeer(const Sources& sources)
{
    auto proxy = std::make_unique<QConcatenateTablesProxyModel>();
    for (const auto& source : sources)
        proxy->addSourceModel(source.get());
    return proxy;
}

// Index and data of every cell under `parent`, depth first; returns the
// characters read so the work cannot be skipped.
qint64 traverse(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    qint64 read = 0;
    const int rows = model.rowCount(parent);
    const int columns = model.columnCount(parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            read += model.index(row, column, parent).data().toString().size();
        const QModelIndex first = model.index(row, 0, parent);
        if (model.hasChildren(first))
            read += traverse(model, first);
    }
    return read;
}

void appendRows(QStandardItemModel& model)
{
    for (int i = 0; i < Appends; ++i)
        model.appendRow({ new QStandardItem("appended"), new QStandardItem("b") });
}

const int GrowthRepetitions = 5;
const int XmlChildren = 10000;
const int FillParents = 20000;
const int EditParents = 2500;
const int WideRows = 10000;

// The CPU time of `work` for N and 2N, N = `items`; prints the growth line.
void printGrowth(
    const char* label, int items, const std::function<void(bool large)>& prepare, const std::function<void()>& work)
{
    const TestSupport::CpuPair growth = TestSupport::minimumCpuMsByTurns(GrowthRepetitions, prepare, work, work);
    std::printf("ratio %s growth: %.2f (%d items %.2f ms, %d items %.2f ms)\n", label, growth.large / growth.small,
        2 * items, growth.large, items, growth.small);
}

// A fresh tree of XmlChildren cameras, or twice as many.
void makeCameras(kivui::GenericDS& root, bool large)
{
    root = kivui::GenericDS();
    root.CreateASRoot(QStringLiteral("Cameras"));
    for (int i = large ? 2 * XmlChildren : XmlChildren; i > 0; --i)
        root.CreateChild(QStringLiteral("Camera")).SetValue(QString::number(i));
}

qint64 xmlChildByIndex()
{
    kivui::GenericDS root;
    qint64 read = 0;
    printGrowth(
        "xml child-by-index", XmlChildren, [&](bool large) { makeCameras(root, large); },
        [&] {
            for (int i = 0; i < root.GetChildrenCount(); ++i)
                read += root.GetChild(i).GetValue().size();
        });
    return read;
}

qint64 xmlChildByIndexWrite()
{
    kivui::GenericDS root;
    printGrowth(
        "xml child-by-index write", XmlChildren, [&](bool large) { makeCameras(root, large); },
        [&] {
            for (int i = 0; i < root.GetChildrenCount(); ++i)
                root.GetChild(i).SetAttribute(QStringLiteral("id"), QString::number(i));
        });
    return root.GetChildrenCount();
}

qint64 proxyTreeFill()
{
    std::unique_ptr<QStandardItemModel> tree;
    std::unique_ptr<kivui::Combination_Model> proxy;
    int parents = 0;
    qint64 read = 0;
    printGrowth(
        "proxy tree fill", FillParents,
        [&](bool large) {
            proxy.reset();
            tree = std::make_unique<QStandardItemModel>(0, Columns);
            proxy = std::make_unique<kivui::Combination_Model>();
            proxy->SetColumnCount(Columns);
            proxy->AddModel(tree.get());
            parents = large ? 2 * FillParents : FillParents;
        },
        [&] {
            for (int p = 0; p < parents; ++p) {
                auto* parent = new QStandardItem(QString("p%1").arg(p));
                tree->appendRow({ parent, new QStandardItem("b") });
                const QModelIndex shown = proxy->index(p, 0);
                for (int c = 0; c < 3; ++c)
                    parent->appendRow({ new QStandardItem(QString("c%1").arg(c)), new QStandardItem("b") });
                read += proxy->rowCount(shown) + proxy->index(0, 0, shown).row();
            }
        });
    proxy.reset();
    return read;
}

qint64 proxyTreeEdit()
{
    std::unique_ptr<QStandardItemModel> tree;
    std::unique_ptr<kivui::Combination_Model> proxy;
    qint64 read = 0;
    printGrowth(
        "proxy tree edit", EditParents,
        [&](bool large) {
            proxy.reset();
            tree = std::make_unique<QStandardItemModel>(0, Columns);
            for (int p = large ? 2 * EditParents : EditParents; p > 0; --p) {
                auto* parent = new QStandardItem(QString("p%1").arg(p));
                for (int c = 0; c < 3; ++c)
                    parent->appendRow({ new QStandardItem(QString("c%1").arg(c)), new QStandardItem("b") });
                tree->appendRow({ parent, new QStandardItem("b") });
            }
            proxy = std::make_unique<kivui::Combination_Model>();
            proxy->SetColumnCount(Columns);
            proxy->AddModel(tree.get());
            for (int p = 0; p < tree->rowCount(); ++p)
                read += proxy->index(0, 0, proxy->index(p, 0)).row();
        },
        [&] {
            for (int p = 0; p < tree->rowCount(); ++p) {
                QStandardItem* parent = tree->item(p);
                parent->insertRow(0, { new QStandardItem("new"), new QStandardItem("b") });
                parent->removeRow(1);
            }
            read += proxy->rowCount(proxy->index(0, 0));
        });
    proxy.reset();
    return read;
}

qint64 treeParent()
{
    kivui::TreeViewModel* model = nullptr;
    std::unique_ptr<kivui::TreeViewModel> holder;
    qint64 read = 0;
    printGrowth(
        "tree parent", WideRows,
        [&](bool large) {
            holder = std::make_unique<kivui::TreeViewModel>();
            model = holder.get();
            const int rows = large ? 2 * WideRows : WideRows;
            model->insertRows(0, rows);
            for (int row = 0; row < rows; ++row)
                model->insertRows(0, 1, model->index(row, 0));
        },
        [&] {
            const int rows = model->rowCount();
            for (int row = 0; row < rows; ++row)
                read += model->parent(model->index(0, 0, model->index(row, 0))).row();
        });
    return read;
}

// The change table runs at ChangeParents and at ten times as many; changes
// of the top level are fewer at the larger size, each costing ten times as
// much, and so are the repetitions.
const int ChangeParents = 1000;
const int TopLevelChanges = 100;
const int ChangeRepetitions = 5;
const int LargeChangeRepetitions = 3;

// A source of the change table: a client's tree or a QStandardItemModel,
// `parents` parents with three children each, in two columns.
std::unique_ptr<QAbstractItemModel> makeChangeSource(bool standard, int parents)
{
    if (standard) {
        auto tree = std::make_unique<QStandardItemModel>(0, Columns);
        for (int p = 0; p < parents; ++p) {
            auto* parent = new QStandardItem(QString("p%1").arg(p));
            for (int c = 0; c < 3; ++c)
                parent->appendRow({ new QStandardItem(QString("c%1").arg(c)), new QStandardItem("b") });
            tree->appendRow({ parent, new QStandardItem("b") });
        }
        return tree;
    }
    auto tree = std::make_unique<TestSupport::ClientTree>(Columns);
    tree->insertRows(0, parents);
    for (int p = 0; p < parents; ++p) {
        tree->insertColumns(0, Columns, tree->index(p, 0));
        tree->insertRows(0, 3, tree->index(p, 0));
    }
    return tree;
}

enum class Changed {
    Source, // the change is made to the source, under both models
    Root // to our root model; the peer's source changes its own top level alike
};

struct ChangeKind
{
    const char* name;
    bool standard; // a QStandardItemModel source, else a client's tree
    int changes; // changes of the top level; 0: one under each parent
    std::function<void(QAbstractItemModel& model, int parent)> change;
    Changed changed = Changed::Source;
};

QModelIndex parentAt(const QAbstractItemModel& source, int parent)
{
    return source.index(parent, 0);
}

void topLevelColumnInsertRemove(QAbstractItemModel& model, int)
{
    model.insertColumns(0, 1);
    model.removeColumns(0, 1);
}

const ChangeKind ChangeKinds[] = {
    { "child row insert + remove", false, 0,
        [](QAbstractItemModel& source, int p) {
            source.insertRows(0, 1, parentAt(source, p));
            source.removeRows(1, 1, parentAt(source, p));
        } },
    { "child row move", false, 0,
        [](QAbstractItemModel& source, int p) { source.moveRows(parentAt(source, p), 0, 1, parentAt(source, p), 3); } },
    { "row move between parents", false, 0,
        [](QAbstractItemModel& source, int p) {
            const int next = (p + 1) % source.rowCount();
            source.moveRows(parentAt(source, p), 0, 1, parentAt(source, next), 0);
            source.moveRows(parentAt(source, next), 0, 1, parentAt(source, p), 0);
        } },
    { "child column insert + remove", false, 0,
        [](QAbstractItemModel& source, int p) {
            source.insertColumns(0, 1, parentAt(source, p));
            source.removeColumns(0, 1, parentAt(source, p));
        } },
    { "child column move", false, 0,
        [](QAbstractItemModel& source, int p) {
            source.moveColumns(parentAt(source, p), 0, 1, parentAt(source, p), 2);
        } },
    { "layout with a parent hint", true, 0,
        [](QAbstractItemModel& source, int p) {
            static_cast<QStandardItemModel&>(source).item(p)->sortChildren(0, Qt::SortOrder(p % 2));
        } },
    { "layout without hints", false, 0,
        [](QAbstractItemModel& source, int p) {
            static_cast<TestSupport::ClientTree&>(source).sortRows(parentAt(source, p));
        } },
    { "data change", false, 0,
        [](QAbstractItemModel& source, int p) {
            source.setData(source.index(1, 1, parentAt(source, p)), QString("d%1").arg(p));
        } },
    { "top-level row insert + remove", false, TopLevelChanges,
        [](QAbstractItemModel& source, int) {
            source.insertRows(0, 1);
            source.removeRows(0, 1);
        } },
    { "top-level row move", false, TopLevelChanges,
        [](QAbstractItemModel& source, int) {
            source.moveRows(QModelIndex(), 0, 1, QModelIndex(), source.rowCount());
        } },
    { "row move between a child and the top level", false, TopLevelChanges,
        [](QAbstractItemModel& source, int p) {
            source.moveRows(parentAt(source, p), 0, 1, QModelIndex(), p + 1);
            source.moveRows(QModelIndex(), p + 1, 1, parentAt(source, p), 0);
        } },
    { "top-level column insert + remove", false, TopLevelChanges, topLevelColumnInsertRemove },
    { "top-level column move", false, TopLevelChanges,
        [](QAbstractItemModel& source, int) { source.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 2); } },
    { "source reset", false, 10,
        [](QAbstractItemModel& source, int) {
            static_cast<TestSupport::ClientTree&>(source).reset(source.rowCount());
        } },
    { "header change", true, TopLevelChanges,
        [](QAbstractItemModel& model, int p) { model.setHeaderData(0, Qt::Horizontal, QString("h%1").arg(p)); },
        Changed::Root },
    { "root column insert + remove", false, TopLevelChanges, topLevelColumnInsertRemove, Changed::Root },
};

// Our proxy or the peer over a fresh source, with every parent mapped
// (asked for its first child), or shown in a tree view, expanded, with
// everything selected, as a client's window shows it.
struct ChangeSetup
{
    ChangeSetup(const ChangeKind& kind, bool ours, bool shown, int parents)
        : parents(parents)
    {
        source = makeChangeSource(kind.standard, parents);
        root = std::make_unique<QStandardItemModel>(0, Columns);
        changed = kind.changed == Changed::Root && ours ? static_cast<QAbstractItemModel*>(root.get()) : source.get();
        if (ours) {
            auto combination = std::make_unique<kivui::Combination_Model>();
            combination->SetRootModel(root.get());
            combination->AddModel(source.get());
            proxy = std::move(combination);
        } else {
            auto sorting = std::make_unique<QSortFilterProxyModel>();
            sorting->setDynamicSortFilter(false);
            sorting->setSourceModel(source.get());
            proxy = std::move(sorting);
        }
        if (!shown) {
            for (int p = 0; p < parents; ++p)
                proxy->index(0, 0, proxy->index(p, 0));
            return;
        }
        view = std::make_unique<QTreeView>();
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setModel(proxy.get());
        view->resize(640, 480);
        view->show();
        view->expandAll();
        view->selectAll();
        QCoreApplication::processEvents();
    }
    ~ChangeSetup()
    {
        view.reset();
        proxy.reset();
    }

    void run(const ChangeKind& kind)
    {
        const int scale = parents / ChangeParents;
        const int changes = kind.changes > 0 ? std::max(kind.changes / scale, 1) : parents;
        for (int p = 0; p < changes; ++p)
            kind.change(*changed, p);
        // The view lays out what changed, as it does once the client's
        // slot returns.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QAbstractItemModel> source;
    std::unique_ptr<QStandardItemModel> root;
    std::unique_ptr<QAbstractItemModel> proxy;
    std::unique_ptr<QTreeView> view;
    QAbstractItemModel* changed = nullptr;
    const int parents;
};

// One line of the change table: our proxy against the sort proxy over the
// same source making the same changes, timed by turns.
void changeCost(const ChangeKind& kind, bool shown, int parents)
{
    std::unique_ptr<ChangeSetup> setup;
    const TestSupport::CpuPair cost = TestSupport::minimumCpuMsByTurns(
        parents > ChangeParents ? LargeChangeRepetitions : ChangeRepetitions,
        [&](bool peer) {
            setup.reset();
            setup = std::make_unique<ChangeSetup>(kind, !peer, shown, parents);
        },
        [&] { setup->run(kind); }, [&] { setup->run(kind); });
    setup.reset();
    const QByteArray label = QByteArray("proxy change ") + kind.name + (shown ? ", view" : "") + ", "
        + QByteArray::number(parents) + " parents";
    TestSupport::printRatio(label.constData(), cost.small, cost.large);
}

// A client's tree of `parents` top-level rows, each with two rows of two
// rows of two, every row in two columns.
void growTree(TestSupport::ClientTree& tree, const QModelIndex& parent, int depth)
{
    tree.insertColumns(0, Columns, parent);
    tree.insertRows(0, 2, parent);
    if (depth > 1) {
        for (int row = 0; row < 2; ++row)
            growTree(tree, tree.index(row, 0, parent), depth - 1);
    }
}

std::unique_ptr<TestSupport::ClientTree> makeDeepTree(int parents)
{
    auto tree = std::make_unique<TestSupport::ClientTree>(Columns);
    tree->insertRows(0, parents);
    for (int p = 0; p < parents; ++p)
        growTree(*tree, tree->index(p, 0), 3);
    return tree;
}

// Every parent below `parent` mapped by the sort proxy, as a view shows it.
void mapAll(const QAbstractItemModel& model, const QModelIndex& parent)
{
    for (int row = model.rowCount(parent) - 1; row >= 0; --row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.rowCount(index) > 0)
            mapAll(model, index);
    }
}

// The parents whose rows stand at `depth` (2: the top-level rows; 3: their
// rows), each of whose rows has children.
QList<QPersistentModelIndex> parentsAt(const QAbstractItemModel& tree, int depth)
{
    QList<QPersistentModelIndex> parents;
    for (int p = 0; p < tree.rowCount(); ++p) {
        const QModelIndex top = tree.index(p, 0);
        if (depth == 2) {
            parents << top;
            continue;
        }
        for (int row = 0; row < tree.rowCount(top); ++row)
            parents << tree.index(row, 0, top);
    }
    return parents;
}

// A sort proxy stacked on our proxy, beside one stacked on
// QIdentityProxyModel, over the same client's tree, every parent mapped by
// the sort proxy: one column inserted and removed at 0 under each parent
// whose rows (at `depth`) have children. The sort proxy drops what it mapped
// at any layout change; rows and columns it follows where they change.
// "ratio proxy stacked column insert + remove at depth D, P parents: R (ours
// A ms, peer B ms)".
void stackedColumnCost(int depth, int parents)
{
    std::unique_ptr<TestSupport::ClientTree> tree;
    std::unique_ptr<QAbstractItemModel> proxy;
    std::unique_ptr<QSortFilterProxyModel> sorting;
    QList<QPersistentModelIndex> changed;
    auto run = [&] {
        for (const QPersistentModelIndex& parent : qAsConst(changed)) {
            tree->insertColumns(0, 1, parent);
            tree->removeColumns(0, 1, parent);
        }
    };
    const TestSupport::CpuPair cost = TestSupport::minimumCpuMsByTurns(
        parents > ChangeParents ? LargeChangeRepetitions : ChangeRepetitions,
        [&](bool peer) {
            changed.clear();
            sorting.reset();
            proxy.reset();
            tree = makeDeepTree(parents);
            if (peer) {
                auto identity = std::make_unique<QIdentityProxyModel>();
                identity->setSourceModel(tree.get());
                proxy = std::move(identity);
            } else {
                auto combination = std::make_unique<kivui::Combination_Model>();
                combination->SetColumnCount(Columns);
                combination->AddModel(tree.get());
                proxy = std::move(combination);
            }
            sorting = std::make_unique<QSortFilterProxyModel>();
            sorting->setDynamicSortFilter(false);
            sorting->setSourceModel(proxy.get());
            mapAll(*sorting, QModelIndex());
            changed = parentsAt(*tree, depth);
        },
        run, run);
    changed.clear();
    sorting.reset();
    proxy.reset();
    const QByteArray label = "proxy stacked column insert + remove at depth " + QByteArray::number(depth) + ", "
        + QByteArray::number(parents) + " parents";
    TestSupport::printRatio(label.constData(), cost.small, cost.large);
}

qint64 treeItemInserts()
{
    std::unique_ptr<kivui::TreeViewModel> model;
    QList<kivui::TreeViewItem*> items;
    printGrowth(
        "tree item inserts", WideRows,
        [&](bool large) {
            model = std::make_unique<kivui::TreeViewModel>();
            model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Name"));
            items.clear();
            for (int i = large ? 2 * WideRows : WideRows; i > 0; --i)
                items.append(new kivui::TreeViewItem);
        },
        [&] {
            const int half = items.size() / 2;
            for (int i = 0; i < half; ++i)
                model->insertRow(items.at(i), model->rowCount());
            model->insertRows(model->rowCount(), items.mid(half));
        });
    return model->rowCount();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qint64 checksum = 0;

    const Sources flat = makeSources();
    {
        const auto ours = makeOurs(flat);
        const auto peer = makePeer(flat);
        const double oursMs = TestSupport::minimumMs(Repetitions, [&] { checksum += traverse(*ours); });
        const double peerMs = TestSupport::minimumMs(Repetitions, [&] { checksum += traverse(*peer); });
        TestSupport::printRatio("models traversal", oursMs, peerMs);
    }

    {
        // Fresh sources each run; the appends go to the first source, so the
        // rows of the later sources move every time.
        Sources sources;
        std::unique_ptr<QAbstractItemModel> proxy;
        auto prepare = [&](bool ours) {
            proxy.reset();
            sources = makeSources();
            proxy = ours ? makeOurs(sources) : makePeer(sources);
        };
        const double oursMs = TestSupport::minimumMs(
            Repetitions, [&] { prepare(true); }, [&] { appendRows(*sources.front()); });
        const double peerMs = TestSupport::minimumMs(
            Repetitions, [&] { prepare(false); }, [&] { appendRows(*sources.front()); });
        checksum += proxy->rowCount();
        proxy.reset();
        TestSupport::printRatio("models appends", oursMs, peerMs);
    }

    {
        QStandardItemModel tree;
        tree.setColumnCount(Columns);
        for (int p = 0; p < TreeParents; ++p) {
            QList<QStandardItem*> parent { new QStandardItem(QString("p%1").arg(p)), new QStandardItem("b") };
            for (int c = 0; c < TreeChildren; ++c)
                parent.first()->appendRow({ new QStandardItem(QString("c%1").arg(c)), new QStandardItem("b") });
            tree.appendRow(parent);
        }
        kivui::Combination_Model ours;
        ours.SetColumnCount(Columns);
        ours.AddModel(&tree);
        const double oursMs = TestSupport::minimumMs(Repetitions, [&] { checksum += traverse(ours); });
        const double peerMs = TestSupport::minimumMs(Repetitions, [&] { checksum += traverse(tree); });
        TestSupport::printRatio("models tree traversal", oursMs, peerMs);
    }

    checksum += xmlChildByIndex() + xmlChildByIndexWrite() + proxyTreeFill() + proxyTreeEdit() + treeParent()
        + treeItemInserts();
    // BENCH_PARENTS picks one size of the change table.
    for (const int parents : { ChangeParents, 10 * ChangeParents }) {
        if (qEnvironmentVariableIsSet("BENCH_PARENTS") && qEnvironmentVariableIntValue("BENCH_PARENTS") != parents)
            continue;
        for (const bool shown : { false, true }) {
            for (const ChangeKind& kind : ChangeKinds) {
                if (!qEnvironmentVariableIsSet("BENCH_KIND") || qgetenv("BENCH_KIND") == kind.name)
                    changeCost(kind, shown, parents);
            }
        }
        for (const int depth : { 2, 3 }) {
            if (!qEnvironmentVariableIsSet("BENCH_KIND") || qgetenv("BENCH_KIND") == "stacked")
                stackedColumnCost(depth, parents);
        }
    }

    std::printf("checksum %lld\n", static_cast<long long>(checksum));
    return 0;
}
