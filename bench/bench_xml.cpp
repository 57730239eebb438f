// The XML data tree's writes by position, as the growth of their processor
// time from N to 2N children ("ratio <label> growth: G (2N A ms, N B ms;
// plain QDom growth H)", G = A / B, 2 when linear, H the same for plain QDom:
// what the allocator and the caches add to any tree of that size), each
// beside plain QDom doing the same with the nodes it holds ("ratio <label>:
// R (ours A ms, peer B ms)" at 2N, both in processor time):
// removing every second child by position ("xml remove by position"),
// emptying an element with RemoveChild(0) ("xml clear by position"),
// appending children while counting them after each ("xml append-then-count")
// and a walk by position writing more grandchildren under each child than
// any fixed record of changed elements could hold ("xml walk writing
// grandchildren"). Reading by position is in bench_models.

#include "TestSupport/TestSupport.h"
#include "Xml/GenericDS.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <cstdio>
#include <functional>

namespace {

const int Repetitions = 7;
// Large enough that each timing is tens of milliseconds, and that the
// lists of both sizes lie beyond the processors' second-level cache: below
// that the growth lines measure the clock and the caches, not the tree.
const int Children = 320000;
const int WalkChildren = 10000;
const int Grandchildren = 70;

struct Trees
{
    kivui::GenericDS ours;
    QDomDocument peer;
    QDomElement peerRoot;

    // Our tree or the peer's with `children` empty children, the other
    // empty: each is measured alone in memory.
    void make(int children, bool ourTree)
    {
        ours = kivui::GenericDS();
        ours.CreateASRoot(QStringLiteral("Cameras"));
        peer = QDomDocument();
        peerRoot = peer.createElement(QStringLiteral("Cameras"));
        peer.appendChild(peerRoot);
        for (int i = 0; i < children; ++i) {
            if (ourTree)
                ours.CreateChild(QStringLiteral("Camera"));
            else
                peerRoot.appendChild(peer.createElement(QStringLiteral("Camera")));
        }
        // The list of children as a client's first question makes it.
        ours.GetChildrenCount();
    }
};

// Prints the growth of `ours` from `items` to twice as many, and its time
// against `peer` at twice as many.
void measure(const char* label, int items, Trees& trees, const std::function<int(int items)>& start,
    const std::function<void()>& ours, const std::function<void()>& peer)
{
    const TestSupport::CpuPair growth = TestSupport::minimumCpuMsByTurns(
        Repetitions, [&](bool large) { trees.make(start(large ? 2 * items : items), true); }, ours, ours);
    const TestSupport::CpuPair peerGrowth = TestSupport::minimumCpuMsByTurns(
        Repetitions, [&](bool large) { trees.make(start(large ? 2 * items : items), false); }, peer, peer);
    std::printf("ratio %s growth: %.2f (%d items %.2f ms, %d items %.2f ms; plain QDom growth %.2f)\n", label,
        growth.large / growth.small, 2 * items, growth.large, items, growth.small, peerGrowth.large / peerGrowth.small);
    TestSupport::printRatio(label, growth.large, peerGrowth.large);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Trees trees;
    int items = 0;
    const auto filled = [&items](int n) { return items = n; };

    measure(
        "xml remove by position", Children, trees, filled,
        [&] {
            for (int i = 1; i < trees.ours.GetChildrenCount(); ++i)
                trees.ours.RemoveChild(i);
        },
        [&] {
            for (QDomElement child = trees.peerRoot.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                const QDomElement next = child.nextSiblingElement();
                if (!next.isNull())
                    trees.peerRoot.removeChild(next);
            }
        });

    measure(
        "xml clear by position", Children, trees, filled,
        [&] {
            while (trees.ours.GetChildrenCount() > 0)
                trees.ours.RemoveChild(0);
        },
        [&] {
            while (!trees.peerRoot.firstChild().isNull())
                trees.peerRoot.removeChild(trees.peerRoot.firstChild());
        });

    // Appends as many children as `items` says, the count read after each.
    measure(
        "xml append-then-count", Children, trees, [&items](int n) { return (items = n, 0); },
        [&] {
            while (trees.ours.GetChildrenCount() < items)
                trees.ours.CreateChild(QStringLiteral("Camera"));
        },
        [&] {
            for (int count = 0; count < items; ++count)
                trees.peerRoot.appendChild(trees.peer.createElement(QStringLiteral("Camera")));
        });

    measure(
        "xml walk writing grandchildren", WalkChildren, trees, filled,
        [&] {
            for (int i = 0; i < trees.ours.GetChildrenCount(); ++i) {
                kivui::GenericDS child = trees.ours.GetChild(i);
                for (int g = 0; g < Grandchildren; ++g)
                    child.CreateChild(QStringLiteral("Stream"));
            }
        },
        [&] {
            for (QDomElement child = trees.peerRoot.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                for (int g = 0; g < Grandchildren; ++g)
                    child.appendChild(trees.peer.createElement(QStringLiteral("Stream")));
            }
        });

    std::printf("checksum %d\n", trees.ours.GetChildrenCount());
    return 0;
}
