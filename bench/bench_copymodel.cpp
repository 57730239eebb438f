// The copying combination model following one change under each parent of a
// client's two-level tree (three children a parent), for N and 2N parents,
// beside the bare source making the same changes. One growth line per change
// kind, in processor time, as rows of one table:
// "ratio copying model change growth <kind>: G (2N A ms, N B ms; bare source
// 2N C ms, growth H)", G = A / B, 2 when each change costs what it changes;
// H the bare source's own growth. A top-level move takes a row out of the
// root's row vector and puts it back: QStandardItem shifts every row after it,
// in the source as in the copy, so one such move costs what the rows are.
// That kind makes N moves at both sizes, so its line shows how one move grows
// with the rows, not the N-fold of moves over N-fold rows. A replaced cell
// changes one in 160 parents, so that a copy that copies the whole source
// again for each still finishes.

#include "ItemModel/CombinationModel.h"
#include "TestSupport/MovingItemModel.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QStandardItemModel>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Large enough that each timing is tens of milliseconds.
const int Parents = 16000;
const int Children = 3;
const int Repetitions = 5;

using MovingModel = TestSupport::MovingItemModel;

void fill(QStandardItemModel& model, int parents)
{
    for (int p = 0; p < parents; ++p) {
        QList<QStandardItem*> row { new QStandardItem(QStringLiteral("p%1").arg(p)), new QStandardItem("b") };
        for (int c = 0; c < Children; ++c)
            row.first()->appendRow(
                { new QStandardItem(QStringLiteral("c%1").arg(Children - c)), new QStandardItem("b") });
        model.appendRow(row);
    }
}

using Change = std::function<void(MovingModel& source, int parent, int parents)>;

struct Kind
{
    const char* name;
    Change change;
    bool sameCountAtBothSizes = false;
    int spacing = 1; // one change every `spacing` parents
};

const Kind kinds[] = {
    { "child row move", [](MovingModel& m, int p, int) { m.moveRow(m.index(p, 0), 0, m.index(p, 0), Children); } },
    { "child row move to next parent",
        [](MovingModel& m, int p, int n) { m.moveRow(m.index(p, 0), 0, m.index((p + 1) % n, 0), 1); } },
    { "top-level row move", [](MovingModel& m, int p, int) { m.moveRow(QModelIndex(), p, QModelIndex(), 0); }, true },
    { "child row insert and remove",
        [](MovingModel& m, int p, int) {
            m.item(p)->insertRow(0, new QStandardItem("n"));
            m.item(p)->removeRow(1);
        } },
    { "child column insert and remove",
        [](MovingModel& m, int p, int) {
            m.item(p)->insertColumn(1, {});
            m.item(p)->removeColumn(1);
        } },
    { "child column move", [](MovingModel& m, int p, int) { m.moveColumn(m.index(p, 0), 0, m.index(p, 0), 2); } },
    { "children sorted (layout with a parent)",
        [](MovingModel& m, int p, int) {
            m.item(p)->sortChildren(0, p % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        } },
    { "child data", [](MovingModel& m, int p, int) { m.item(p)->child(0)->setText(QStringLiteral("z")); } },
    // QStandardItemModel announces a replaced cell as a layout change of the
    // whole model, naming no parent.
    { "cell replaced by setItem (whole-source layout)",
        [](MovingModel& m, int p, int) { m.setItem(p, 1, new QStandardItem(QStringLiteral("r"))); }, false, 160 },
    { "batch row insert",
        [](MovingModel& m, int p, int n) {
            if (p > 0)
                return; // one insertRows of as many rows as there are parents
            QList<QStandardItem*> rows;
            for (int i = 0; i < n; ++i)
                rows.append(new QStandardItem(QStringLiteral("n")));
            m.invisibleRootItem()->insertRows(n / 2, rows);
        } },
};

// A source of `parents` parents, copied or bare.
struct Setup
{
    explicit Setup(int parents, bool copied)
        : parents(parents)
    {
        fill(source, parents);
        if (copied) {
            copy = std::make_unique<kivui::CombinationModel>();
            copy->AddModel(&source);
        }
    }
    void run(const Kind& kind)
    {
        const int changes = kind.sameCountAtBothSizes ? Parents : parents;
        for (int p = 0; p < changes; p += kind.spacing)
            kind.change(source, p, parents);
    }
    int parents;
    MovingModel source;
    std::unique_ptr<kivui::CombinationModel> copy;
};

TestSupport::CpuPair measure(const Kind& kind, bool copied)
{
    std::unique_ptr<Setup> few;
    std::unique_ptr<Setup> many;
    return TestSupport::minimumCpuMsByTurns(
        Repetitions,
        [&](bool large) {
            if (large)
                many = std::make_unique<Setup>(2 * Parents, copied);
            else
                few = std::make_unique<Setup>(Parents, copied);
        },
        [&] { few->run(kind); }, [&] { many->run(kind); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const Kind& kind : kinds) {
        if (qEnvironmentVariableIsSet("BENCH_KIND") && qgetenv("BENCH_KIND") != kind.name)
            continue;
        const TestSupport::CpuPair ours = measure(kind, true);
        const TestSupport::CpuPair bare = measure(kind, false);
        std::printf("ratio copying model change growth %s: %.2f (%d parents %.2f ms, %d parents %.2f ms; bare source "
                    "%.2f ms, growth %.2f)\n",
            kind.name, ours.large / ours.small, 2 * Parents, ours.large, Parents, ours.small, bare.large,
            bare.large / bare.small);
    }
    return 0;
}
