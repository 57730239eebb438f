// 300 pages inserted at index 0 into a shown tool box, then the layout pass
// they cause: the custom tool box (each insert in front rebuilds its layout)
// against QToolBox doing the same.
// Prints the line "ratio tool box: R (ours A ms, peer B ms)", R our time over the peer's.

#include "TestSupport/TestSupport.h"
#include "ToolBar/CustomToolBox.h"

#include <QApplication>
#include <QLabel>
#include <QToolBox>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Pages = 300;
const int Repetitions = 5;

QLabel* page(int i)
{
    return new QLabel(QStringLiteral("Page %1").arg(i));
}

double ours()
{
    kivui::CustomToolBox box;
    box.resize(300, 600);
    box.show();
    QCoreApplication::processEvents();
    return TestSupport::elapsedMs([&] {
        for (int i = 0; i < Pages; ++i)
            box.InsertItem(0, page(i), QStringLiteral("Title %1").arg(i));
        QCoreApplication::processEvents();
    });
}

double peer()
{
    QToolBox box;
    box.resize(300, 600);
    box.show();
    QCoreApplication::processEvents();
    return TestSupport::elapsedMs([&] {
        for (int i = 0; i < Pages; ++i)
            box.insertItem(0, page(i), QStringLiteral("Title %1").arg(i));
        QCoreApplication::processEvents();
    });
}

// The offscreen platform warns on every size-hint change of a shown window;
// writing that out would be timed as well.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);

    double bestOurs = 1e300;
    double bestPeer = 1e300;
    for (int r = 0; r < Repetitions; ++r) {
        bestOurs = std::min(bestOurs, ours());
        bestPeer = std::min(bestPeer, peer());
    }
    std::printf("%-32s ours %9.3f ms  peer %9.3f ms\n", "300 inserts at index 0", bestOurs, bestPeer);
    TestSupport::printRatio("tool box", bestOurs, bestPeer, 3);
    return 0;
}
