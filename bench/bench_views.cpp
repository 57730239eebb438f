// The item views against their Qt peers on the same work:
// - a TableWidget filled with 100,000 x 5 texts through SetText and scrolled
//   from top to bottom, against QTableWidget filled through setItem;
// - a TreeView whose parent gets its 10,000 (then 5,000) children checked one
//   by one: the growth of the cost from 5,000 to 10,000 shows whether the
//   parent's state follows each change in constant time (linear is 2.0);
// - TreeView::ExpandAll over 50,000 nodes against QTreeView::expandRecursively.

#include "ItemView/TableWidget.h"
#include "ItemView/TreeView.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Runs per timing, each passed to TestSupport::minimumMs.
const int Repetitions = 3;
const int TableRows = 100000;
const int TableColumns = 5;
const int ScrollSteps = 1000;
// Measured at half and then at the full count, so the printed growth compares 5,000 with 10,000
// checks.
const int CheckedChildren = 10000;
const int TreeTop = 100;
const int TreeMiddle = 10;
const int TreeLeaves = 49; // 100 + 1,000 + 49,000 nodes

QString cellText(int row, int column)
{
    return QStringLiteral("row %1 column %2").arg(row).arg(column);
}

// Scrolls from the top to the bottom in even steps, painting at each.
void scrollThrough(QAbstractItemView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    // The range is read once, after the view is shown and filled, so the steps end exactly at the
    // bottom.
    const int last = bar->maximum();
    for (int step = 0; step <= ScrollSteps; ++step) {
        // The product is taken in 64 bits because a maximum in pixels can pass int's range:
        // 3,000,000 times step 1,000 is 3,000,000,000. With last 99,950, step 500 sets 49,975;
        // step runs to ScrollSteps inclusive, giving 1,001 paints.
        bar->setValue(int(qint64(last) * step / ScrollSteps));
        // repaint() paints at once rather than scheduling a paint, so each step's painting falls
        // inside the measured work.
        view.viewport()->repaint();
    }
}

double tableWidgetMs()
{
    std::unique_ptr<kivui::TableWidget> table;
    // The first callable drops the previous run's table, so the second builds, fills and scrolls a
    // new one every run.
    return TestSupport::minimumMs(
        Repetitions, [&] { table.reset(); },
        [&] {
            table = std::make_unique<kivui::TableWidget>();
            table->resize(800, 600);
            table->SetColumnCount(TableColumns);
            table->show();
            for (int row = 0; row < TableRows; ++row) {
                // Each row is appended before its cells are written by row index.
                table->AddBottomLevelItem();
                for (int column = 0; column < TableColumns; ++column)
                    table->SetText(row, column, cellText(row, column));
            }
            scrollThrough(*table);
        });
}

double qtTableWidgetMs()
{
    std::unique_ptr<QTableWidget> table;
    return TestSupport::minimumMs(
        Repetitions, [&] { table.reset(); },
        [&] {
            table = std::make_unique<QTableWidget>();
            table->resize(800, 600);
            table->setColumnCount(TableColumns);
            table->show();
            // The peer makes all rows in one call, then sets each item.
            table->setRowCount(TableRows);
            for (int row = 0; row < TableRows; ++row) {
                for (int column = 0; column < TableColumns; ++column)
                    table->setItem(row, column, new QTableWidgetItem(cellText(row, column)));
            }
            scrollThrough(*table);
        });
}

// Checks the children of one parent one by one.
double checkChildrenMs(int children)
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<kivui::TreeView> view;
    // The old view goes first: the model is replaced next, and the view would otherwise still
    // point at the destroyed model.
    auto prepare = [&] {
        view.reset();
        model = std::make_unique<QStandardItemModel>();
        auto* parent = new QStandardItem(QStringLiteral("parent"));
        parent->setCheckable(true);
        parent->setCheckState(Qt::Unchecked);
        for (int i = 0; i < children; ++i) {
            auto* child = new QStandardItem(QStringLiteral("child %1").arg(i));
            child->setCheckable(true);
            child->setCheckState(Qt::Unchecked);
            parent->appendRow(child);
        }
        model->appendRow(parent);
        view = std::make_unique<kivui::TreeView>();
        view->setModel(model.get());
        view->resize(400, 600);
        view->show();
    };
    // Only the setData calls are in the second callable; building the model and view stays in
    // prepare.
    return TestSupport::minimumMs(Repetitions, prepare, [&] {
        const QModelIndex parent = model->index(0, 0);
        for (int i = 0; i < children; ++i)
            model->setData(model->index(i, 0, parent), Qt::Checked, Qt::CheckStateRole);
    });
}

std::unique_ptr<QStandardItemModel> makeTree()
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int t = 0; t < TreeTop; ++t) {
        auto* top = new QStandardItem(QStringLiteral("top %1").arg(t));
        for (int m = 0; m < TreeMiddle; ++m) {
            auto* middle = new QStandardItem(QStringLiteral("middle %1").arg(m));
            for (int l = 0; l < TreeLeaves; ++l)
                middle->appendRow(new QStandardItem(QStringLiteral("leaf %1").arg(l)));
            top->appendRow(middle);
        }
        model->appendRow(top);
    }
    return model;
}

// Expands the whole tree and lays it out (visualRect runs the pending layout).
double expandMs(QTreeView& view, const QAbstractItemModel& model, const std::function<void()>& expand)
{
    // The last top-level row; asking for its rectangle forces the layout of everything above it.
    const QModelIndex last = model.index(TreeTop - 1, 0);
    return TestSupport::minimumMs(
        Repetitions,
        [&] {
            // Each run starts from the same collapsed and laid-out tree, so the measured work is
            // the expansion and its layout only.
            view.collapseAll();
            view.visualRect(last);
        },
        [&] {
            expand();
            view.visualRect(last);
        });
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is chosen only when no platform is set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TestSupport::printRatio("table widget", tableWidgetMs(), qtTableWidgetMs());

    const double half = checkChildrenMs(CheckedChildren / 2);
    const double full = checkChildrenMs(CheckedChildren);
    // Full over half, so 40 ms at 10,000 and 20 ms at 5,000 print 2.00.
    std::printf("ratio check growth: %.2f (%d children %.2f ms, %d children %.2f ms)\n", full / half, CheckedChildren,
        full, CheckedChildren / 2, half);

    // Declared before both views, the model is destroyed after them, so neither view outlives it.
    const auto tree = makeTree();
    kivui::TreeView ours;
    ours.setModel(tree.get());
    ours.show();
    QTreeView peer;
    // Both views share one model but keep their own expansion state, so expanding one leaves the
    // other collapsed.
    peer.setModel(tree.get());
    peer.show();
    const double oursMs = expandMs(ours, *tree, [&] { ours.ExpandAll(); });
    const double peerMs = expandMs(peer, *tree, [&] { peer.expandRecursively(QModelIndex()); });
    TestSupport::printRatio("expand all", oursMs, peerMs);
    return 0;
}
