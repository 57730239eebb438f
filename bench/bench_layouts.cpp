// 64 video windows: 1,000 swaps of two windows and 100 layout changes through
// the arrangement manager (each rebuilds the grid from the layout definition).
// Peer: one QGridLayout reused, windows moved with addWidget.
// Also the growth of the layout file's cost: loading a file of 800 and of
// 1,600 layouts (some 780 KB, within the XML reader's limit) and saving one
// of them as another type into it.
// Prints the lines "ratio layouts: R (ours A ms, peer B ms)", R our time over
// the peer's, and "ratio layouts growth: G (...)", G the processor time for
// 1,600 layouts over the time for 800.

#include "TestSupport/TestSupport.h"
#include "WidgetLayout/WidgetLayoutMgr.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPair>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Windows = 64;
const int Swaps = 1000;
const int LayoutChanges = 100;
const int Repetitions = 5;
const int FileLayouts = 800;
const int FileRepetitions = 9;

using Cell = QPair<int, int>;

// Row-major cells of an n x n grid.
QVector<Cell> squareCells(int n)
{
    QVector<Cell> cells;
    for (int i = 0; i < n * n; ++i)
        cells.append(Cell(i / n, i % n));
    return cells;
}

QString entry(int type, int n)
{
    QStringList ones;
    for (int i = 0; i < n; ++i)
        ones << QStringLiteral("1");
    QString xml = QStringLiteral("<ElementConfig><Name>%1</Name><Type>%2</Type><WndSize>%1</WndSize>"
                                 "<RowStretch>%3</RowStretch><ColumnStretch>%3</ColumnStretch><ElementItems>")
                      .arg(n * n)
                      .arg(type)
                      .arg(ones.join(QLatin1Char(',')));
    const QVector<Cell> cells = squareCells(n);
    for (int i = 0; i < cells.size(); ++i)
        xml += QStringLiteral("<Element row=\"%1\" column=\"%2\" type=\"QWidget\" id=\"%3\" columnSpan=\"1\" "
                              "rowSpan=\"1\"/>")
                   .arg(cells.at(i).first)
                   .arg(cells.at(i).second)
                   .arg(i);
    return xml + QStringLiteral("</ElementItems></ElementConfig>");
}

// A layout file of `count` 2 x 2 layouts of distinct types.
QByteArray layoutFile(int count)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?><Layouts>");
    for (int i = 0; i < count; ++i)
        xml += entry(1000 + i, 2);
    return (xml + QStringLiteral("</Layouts>")).toUtf8();
}

// Loads a file of layouts into a new manager and saves the first as the
// user-defined type 203 into the same file.
void loadAndSaveAs(const QString& path)
{
    kivui::WidgetLayoutMgr manager;
    manager.Load(path);
    manager.CustomLayoutConfigSaveAs(
        kivui::struSplitTypeData::SplitType(1000), kivui::struSplitTypeData::UserDefined3, path);
}

QPair<int, int> swapAt(int i)
{
    return qMakePair(i % Windows, (i * 7 + 3) % Windows);
}

// The side of the grid shown at a layout change: 8 x 8 and 4 x 4 by turns.
int sideAt(int change)
{
    return change % 2 == 0 ? 4 : 8;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Layouts.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?><Layouts>%1%2</Layouts>")
                   .arg(entry(8, 4), entry(17, 8))
                   .toUtf8());
    file.close();

    QWidget ourContainer;
    QList<QWidget*> ourWindows;
    for (int i = 0; i < Windows; ++i)
        ourWindows.append(new QLabel(QString::number(i), &ourContainer));
    kivui::WidgetLayoutMgr manager;
    if (!manager.Init(path, &ourContainer, ourWindows, kivui::struSplitTypeData::Split17))
        return 1;
    ourContainer.resize(800, 600);
    ourContainer.show();

    QWidget peerContainer;
    QVector<QWidget*> peerWindows;
    auto* grid = new QGridLayout(&peerContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QVector<Cell> eight = squareCells(8);
    for (int i = 0; i < Windows; ++i) {
        peerWindows.append(new QLabel(QString::number(i), &peerContainer));
        grid->addWidget(peerWindows.last(), eight.at(i).first, eight.at(i).second);
    }
    peerContainer.resize(800, 600);
    peerContainer.show();
    app.processEvents();

    const double ourMs = TestSupport::minimumMs(Repetitions, [&] {
        manager.ReLayout(kivui::struSplitTypeData::Split17);
        for (int i = 0; i < Swaps; ++i)
            manager.SwitchDisplay(swapAt(i).first, swapAt(i).second);
        for (int change = 0; change < LayoutChanges; ++change)
            manager.ReLayout(
                sideAt(change) == 4 ? kivui::struSplitTypeData::Split8 : kivui::struSplitTypeData::Split17);
    });

    QVector<int> slotOf(Windows);
    const double peerMs = TestSupport::minimumMs(Repetitions, [&] {
        for (int i = 0; i < Windows; ++i)
            slotOf[i] = i;
        for (int i = 0; i < Swaps; ++i) {
            const int a = swapAt(i).first;
            const int b = swapAt(i).second;
            if (a == b)
                continue;
            std::swap(slotOf[a], slotOf[b]);
            grid->addWidget(peerWindows.at(a), eight.at(slotOf[a]).first, eight.at(slotOf[a]).second);
            grid->addWidget(peerWindows.at(b), eight.at(slotOf[b]).first, eight.at(slotOf[b]).second);
        }
        for (int change = 0; change < LayoutChanges; ++change) {
            const int side = sideAt(change);
            const QVector<Cell> cells = squareCells(side);
            for (int i = 0; i < Windows; ++i) {
                QWidget* window = peerWindows.at(i);
                if (i < cells.size()) {
                    grid->addWidget(window, cells.at(i).first, cells.at(i).second);
                    window->show();
                } else {
                    window->hide();
                }
            }
            for (int k = 0; k < 8; ++k) {
                grid->setRowStretch(k, k < side ? 1 : 0);
                grid->setColumnStretch(k, k < side ? 1 : 0);
            }
        }
    });

    std::printf("windows: %d, swaps: %d, layout changes: %d\n", Windows, Swaps, LayoutChanges);
    TestSupport::printRatio("layouts", ourMs, peerMs);

    // Files of FileLayouts and twice as many layouts, written afresh before each run.
    const QString smallPath = dir.filePath(QStringLiteral("Small.xml"));
    const QString largePath = dir.filePath(QStringLiteral("Large.xml"));
    const QByteArray smallFile = layoutFile(FileLayouts);
    const QByteArray largeFile = layoutFile(2 * FileLayouts);
    const TestSupport::CpuPair growth = TestSupport::minimumCpuMsByTurns(
        FileRepetitions,
        [&](bool large) {
            QFile target(large ? largePath : smallPath);
            if (target.open(QIODevice::WriteOnly | QIODevice::Truncate))
                target.write(large ? largeFile : smallFile);
        },
        [&] { loadAndSaveAs(smallPath); }, [&] { loadAndSaveAs(largePath); });
    std::printf("ratio layouts growth: %.2f (%d layouts %.2f ms, %d layouts %.2f ms)\n", growth.large / growth.small,
        2 * FileLayouts, growth.large, FileLayouts, growth.small);
    return 0;
}
