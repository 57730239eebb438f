// The copying combination model following one change under each parent of a
// client's two-level tree (three children a parent), for N and 2N parents,
// beside the bare source making the same changes. One growth line per change
// kind, in processor time, as rows of one table:
// "ratio copying model change growth <kind>: G (2N A ms, N B ms; bare source
// 2N C ms, growth H)", G = A / B, 2 when each change costs what it changes;
// H the bare source's own growth. A top-level move takes a row out of the
// parent's row vector and puts it back: QStandardItem moves every row after
// it each time, in the source as in the copy, so that line grows with the
// rows (H shows the source's share).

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
};

const Kind kinds[] = {
    { "child row move", [](MovingModel& m, int p, int) { m.moveRow(m.index(p, 0), 0, m.index(p, 0), Children); } },
    { "child row move to next parent",
        [](MovingModel& m, int p, int n) { m.moveRow(m.index(p, 0), 0, m.index((p + 1) % n, 0), 1); } },
    { "top-level row move", [](MovingModel& m, int p, int) { m.moveRow(QModelIndex(), p, QModelIndex(), 0); } },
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
    void run(const Change& change)
    {
        for (int p = 0; p < parents; ++p)
            change(source, p, parents);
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
        [&] { few->run(kind.change); }, [&] { many->run(kind.change); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const Kind& kind : kinds) {
        const TestSupport::CpuPair ours = measure(kind, true);
        const TestSupport::CpuPair bare = measure(kind, false);
        std::printf("ratio copying model change growth %s: %.2f (%d parents %.2f ms, %d parents %.2f ms; bare source "
                    "%.2f ms, growth %.2f)\n",
            kind.name, ours.large / ours.small, 2 * Parents, ours.large, Parents, ours.small, bare.large,
            bare.large / bare.small);
    }
    return 0;
}
