// The copying combination model following changes of a client's two-level
// tree (a QStandardItemModel that also moves rows and columns) of a thousand
// parents with three children each, beside QSortFilterProxyModel (no
// filter, no dynamic sort) over the same source making the same changes.
// One line per kind of change, in processor time:
// "ratio copying model change <kind>: R (ours A ms, peer B ms)", R = A / B.
// First with every parent of the peer mapped (asked for its first child)
// and no view, then (", view") each shown in a tree view, expanded, with
// everything selected, as a client's window shows it. Changes under a parent
// are made once under each parent; changes of the top level a hundred times.
// BENCH_KIND="<kind>" runs one kind; BENCH_VIEW=0 or 1 only the set-up without
// or with the view.

#include "ItemModel/CombinationModel.h"
#include "TestSupport/MovingItemModel.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int Parents = 1000;
const int Children = 3;
const int TopLevelChanges = 100;
const int Repetitions = 5;

using MovingModel = TestSupport::MovingItemModel;

void fill(QStandardItemModel& model)
{
    for (int p = 0; p < Parents; ++p) {
        QList<QStandardItem*> row { new QStandardItem(QStringLiteral("p%1").arg(p)), new QStandardItem("b") };
        for (int c = 0; c < Children; ++c)
            row.first()->appendRow(
                { new QStandardItem(QStringLiteral("c%1").arg(Children - c)), new QStandardItem("b") });
        model.appendRow(row);
    }
}

struct Kind
{
    const char* name;
    std::function<void(MovingModel& source, int parent)> change;
    int changes = 0; // changes of the top level; 0: one under each parent
};

const Kind kinds[] = {
    { "child row insert + remove",
        [](MovingModel& m, int p) {
            m.item(p)->insertRow(0, { new QStandardItem("n"), new QStandardItem("n") });
            m.item(p)->removeRow(1);
        } },
    { "child row move", [](MovingModel& m, int p) { m.moveRow(m.index(p, 0), 0, m.index(p, 0), Children); } },
    { "row move between parents",
        [](MovingModel& m, int p) { m.moveRow(m.index(p, 0), 0, m.index((p + 1) % Parents, 0), 1); } },
    { "child column insert + remove",
        [](MovingModel& m, int p) {
            m.item(p)->insertColumn(1, {});
            m.item(p)->removeColumn(1);
        } },
    { "child column move", [](MovingModel& m, int p) { m.moveColumn(m.index(p, 0), 0, m.index(p, 0), 2); } },
    { "layout with a parent hint",
        [](MovingModel& m, int p) { m.item(p)->sortChildren(0, p % 2 ? Qt::AscendingOrder : Qt::DescendingOrder); } },
    { "data change", [](MovingModel& m, int p) { m.item(p)->child(0, 1)->setText(QStringLiteral("z%1").arg(p)); } },
    // Qt's clearItemData names no role: the copy compares every role.
    { "data change naming no role", [](MovingModel& m, int p) { m.clearItemData(m.index(0, 1, m.index(p, 0))); } },
    { "top-level row insert + remove",
        [](MovingModel& m, int) {
            m.insertRow(0, { new QStandardItem("n"), new QStandardItem("n") });
            m.removeRow(0);
        },
        TopLevelChanges },
    { "top-level row move", [](MovingModel& m, int p) { m.moveRow(QModelIndex(), p, QModelIndex(), 0); },
        TopLevelChanges },
    { "top-level column insert + remove",
        [](MovingModel& m, int) {
            m.insertColumn(1);
            m.removeColumn(1);
        },
        TopLevelChanges },
    // QStandardItemModel announces a replaced cell as a layout change of the
    // whole model, naming no parent.
    { "cell replaced (whole-source layout)",
        [](MovingModel& m, int p) { m.setItem(p, 1, new QStandardItem(QStringLiteral("r"))); }, TopLevelChanges },
    { "source reset",
        [](MovingModel& m, int) {
            m.clear();
            fill(m);
        },
        10 },
};

// The copy or the peer over a fresh source, shown or with every parent of
// the peer mapped (the copy holds every row anyway).
struct Setup
{
    Setup(bool ours, bool shown)
    {
        fill(source);
        if (ours) {
            auto copy = std::make_unique<kivui::CombinationModel>();
            copy->AddModel(&source);
            model = std::move(copy);
        } else {
            auto sorting = std::make_unique<QSortFilterProxyModel>();
            sorting->setDynamicSortFilter(false);
            sorting->setSourceModel(&source);
            model = std::move(sorting);
        }
        if (!shown) {
            for (int p = 0; p < Parents; ++p)
                model->index(0, 0, model->index(p, 0));
            return;
        }
        view = std::make_unique<QTreeView>();
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setModel(model.get());
        view->resize(640, 480);
        view->show();
        view->expandAll();
        view->selectAll();
        QCoreApplication::processEvents();
    }
    ~Setup()
    {
        view.reset();
        model.reset();
    }

    void run(const Kind& kind)
    {
        const int changes = kind.changes > 0 ? kind.changes : Parents;
        for (int p = 0; p < changes; ++p)
            kind.change(source, p);
        QCoreApplication::processEvents(); // the view lays out what changed
    }

    MovingModel source;
    std::unique_ptr<QAbstractItemModel> model;
    std::unique_ptr<QTreeView> view;
};

void measure(const Kind& kind, bool shown)
{
    std::unique_ptr<Setup> setup;
    const TestSupport::CpuPair cost = TestSupport::minimumCpuMsByTurns(
        Repetitions,
        [&](bool peer) {
            setup.reset();
            setup = std::make_unique<Setup>(!peer, shown);
        },
        [&] { setup->run(kind); }, [&] { setup->run(kind); });
    setup.reset();
    const QByteArray label = QByteArray("copying model change ") + kind.name + (shown ? ", view" : "");
    TestSupport::printRatio(label.constData(), cost.small, cost.large);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const bool shown : { false, true }) {
        if (qEnvironmentVariableIsSet("BENCH_VIEW") && qEnvironmentVariableIntValue("BENCH_VIEW") != int(shown))
            continue;
        for (const Kind& kind : kinds) {
            if (!qEnvironmentVariableIsSet("BENCH_KIND") || qgetenv("BENCH_KIND") == kind.name)
                measure(kind, shown);
        }
    }
    return 0;
}
