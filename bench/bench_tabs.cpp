// The graphics-view tab strip against QTabBar with scroll buttons: both shown
// 800 pixels wide, each adds 500 and then 1,000 tabs, is resized 100 times and
// paints once. Prints the growth of our add cost from 500 to 1,000 tabs and
// the ratio of the whole run to the peer's.

#include "TabWidget/TabScene.h"
#include "TabWidget/TabView.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QTabBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int SmallCount = 500;
const int LargeCount = 1000;
const int Resizes = 100;
const int Repetitions = 11;
const int StripWidth = 800;
const int StripHeight = 55;

QString tabText(int i)
{
    return QStringLiteral("Camera %1").arg(i);
}

struct Ours
{
    Ours()
        : view(&scene)
    {
        view.resize(StripWidth, StripHeight);
        view.show();
        QApplication::processEvents();
    }
    void add(int count)
    {
        for (int i = 0; i < count; ++i)
            scene.InsertTab(-1, QIcon(), tabText(i), i, false);
    }
    void resize(int step) { view.resize(StripWidth - 3 * step, StripHeight); }
    void paint() { view.grab(); }

    kivui::TabScene scene;
    kivui::TabView view;
};

struct Peer
{
    Peer()
    {
        bar.setUsesScrollButtons(true);
        bar.resize(StripWidth, StripHeight);
        bar.show();
        QApplication::processEvents();
    }
    void add(int count)
    {
        for (int i = 0; i < count; ++i)
            bar.addTab(tabText(i));
    }
    void resize(int step) { bar.resize(StripWidth - 3 * step, StripHeight); }
    void paint() { bar.grab(); }

    QTabBar bar;
};

// The minimum over the repetitions of `work` on a fresh strip; building and
// destroying the strip are not timed.
template <typename Strip> double minimumMs(const std::function<void(Strip&)>& work)
{
    std::unique_ptr<Strip> strip;
    return TestSupport::minimumMs(
        Repetitions, [&] { strip = std::make_unique<Strip>(); }, [&] { work(*strip); });
}

template <typename Strip> double addMs(int count)
{
    return minimumMs<Strip>([count](Strip& strip) { strip.add(count); });
}

template <typename Strip> double wholeRunMs()
{
    return minimumMs<Strip>([](Strip& strip) {
        strip.add(LargeCount);
        for (int step = 0; step < Resizes; ++step)
            strip.resize(step);
        strip.paint();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    const double oursSmall = addMs<Ours>(SmallCount);
    const double oursLarge = addMs<Ours>(LargeCount);
    const double peerSmall = addMs<Peer>(SmallCount);
    const double peerLarge = addMs<Peer>(LargeCount);
    const double oursWhole = wholeRunMs<Ours>();
    const double peerWhole = wholeRunMs<Peer>();

    std::printf("adds: %d and %d tabs, %d resizes, one paint\n", SmallCount, LargeCount, Resizes);
    std::printf("peer growth: %.2f (%d tabs %.2f ms, %d tabs %.2f ms)\n", peerLarge / peerSmall, LargeCount, peerLarge,
        SmallCount, peerSmall);
    std::printf("ratio tabs growth: %.2f (%d tabs %.2f ms, %d tabs %.2f ms)\n", oursLarge / oursSmall, LargeCount,
        oursLarge, SmallCount, oursSmall);
    TestSupport::printRatio("tabs", oursWhole, peerWhole);
    return 0;
}
