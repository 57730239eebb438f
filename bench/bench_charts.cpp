// Two statistics workloads.
// Pie growth: a 1,000 x 10 model with 20 shown slices while a rubber band is
// dragged over the pie in 200 steps; the same drag over a 500-row model gives
// the growth from 500 to 1,000 rows (the drag should not grow with the rows
// that are not shown).
// Chart table: 1,000 x 50 counts shown in the statistics table and cleared,
// against the same cells filled into and cleared from a QStandardItemModel.

#include "ChartWidget/PieChartView.h"

#include "ChartWidget/VCAChartWidget.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Runs two independent comparisons under one QApplication. pieDragMs builds a model of the given
// number of rows by ten and a shown pie view over it. It then times a press, a circular drag and a
// release sent straight to the viewport, keeping the least of seven repetitions. chartTable times
// showing and clearing a 1,000 by 50 table in the project widget against filling and clearing a
// QStandardItemModel with the same headers, texts and tool tips.
const int Repetitions = 7;
const int PieColumns = 10;
const int ShownSlices = 20;
const int DragSteps = 200;
const int TableRows = 1000;
const int TableColumns = 50;

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The event is sent synchronously, so the view has handled each one before the next is built.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A model of `rows` x 10 counts with a slice colour on each cell.
void fillPieModel(QStandardItemModel& model, int rows)
{
    model.setRowCount(rows);
    model.setColumnCount(PieColumns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < PieColumns; ++column) {
            // Counts run from 1 to 13: row 2, column 3 gives 1 + 17 % 13 = 5.
            auto* item = new QStandardItem(QString::number(1 + (row * 7 + column) % 13));
            // The colour's name is stored as text under role 33, beside the count as display text.
            item->setData(QColor::fromHsv((row * 37 + column * 11) % 360, 200, 230).name(), 33);
            model.setItem(row, column, item);
        }
    }
}

double pieDragMs(int rows)
{
    QStandardItemModel model;
    fillPieModel(model, rows);
    kivui::PieChartView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(800, 400);
    view.show();
    QList<QModelIndex> shown;
    for (int i = 0; i < ShownSlices; ++i)
        shown << model.index(i * (rows / ShownSlices), i % PieColumns);
    view.reDrawChart(shown, true);
    QApplication::processEvents();

    QWidget* viewport = view.viewport();
    // After the 800 by 400 resize, the centre is (200, 200) and the radius 180.
    const QPoint centre(view.height() / 2, view.height() / 2);
    const int radius = view.height() / 2 - 20;
    return TestSupport::minimumMs(Repetitions, [&] {
        const QPoint start = centre + QPoint(radius / 2, -radius / 4);
        sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= DragSteps; ++step) {
            // One full turn at 0.8 of the radius, 144 pixels for a radius of 180; y is negated
            // because screen y grows downward.
            const double angle = step * 2 * M_PI / DragSteps;
            const QPoint pos
                = centre + QPoint(int(radius * 0.8 * std::cos(angle)), -int(radius * 0.8 * std::sin(angle)));
            sendMouse(viewport, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        }
        sendMouse(viewport, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    });
}

void chartTable()
{
    VCAChartWidget widget;
    widget.SetWebFolder(QDir::tempPath() + "/bench_charts_web");
    widget.Init();
    VCAChartWidget::IndexMap columnHeader, rowHeader;
    VCAChartWidget::NameMap columnNames, rowNames;
    VCAChartWidget::ValueTable values;
    // Header slots 0..49 carry ids 100..149, and row slots carry ids 5000..5999; the values are
    // keyed by those ids, not by slot.
    for (int column = 0; column < TableColumns; ++column) {
        columnHeader[column] = 100 + column;
        columnNames[column] = QStringLiteral("Day %1").arg(column + 1);
    }
    for (int row = 0; row < TableRows; ++row) {
        rowHeader[row] = 5000 + row;
        rowNames[row] = QStringLiteral("Camera %1").arg(row + 1);
        for (int column = 0; column < TableColumns; ++column)
            values[5000 + row][100 + column] = (row * 31 + column * 7) % 997;
    }

    const double ours = TestSupport::minimumMs(Repetitions, [&] {
        // Showing and clearing are timed together, so each repetition starts from an empty table.
        widget.ShowStatResult(CHART_TYPE_LIST, columnHeader, columnNames, rowHeader, rowNames, values);
        widget.ClearData();
    });
    const double peer = TestSupport::minimumMs(Repetitions, [&] {
        QStandardItemModel model;
        model.setRowCount(TableRows);
        model.setColumnCount(TableColumns);
        for (const auto& column : columnHeader)
            model.setHorizontalHeaderItem(column.first, new QStandardItem(columnNames[column.first]));
        for (const auto& row : rowHeader) {
            model.setVerticalHeaderItem(row.first, new QStandardItem(rowNames[row.first]));
            // Each cell is placed by slot but its value is read by the ids in the header maps, so
            // the texts match the widget's input.
            for (const auto& column : columnHeader) {
                const QString text = QString::number(values[row.second][column.second]);
                auto* item = new QStandardItem(text);
                item->setToolTip(text);
                model.setItem(row.first, column.first, item);
            }
        }
        // Clearing stays inside the timed block to match ClearData on our side.
        model.clear();
    });
    TestSupport::printRatio("chart table", ours, peer, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const double half = pieDragMs(500);
    const double full = pieDragMs(1000);
    std::printf("ratio pie growth: %.2f (1,000 rows %.2f ms, 500 rows %.2f ms)\n", full / half, full, half);
    chartTable();
    return 0;
}
