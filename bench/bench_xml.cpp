// The XML data tree's loops that write, as the growth of their processor
// time from N to 2N children ("ratio <label> growth: G (2N A ms, N B ms;
// plain QDom growth H)", G = A / B, 2 when linear, H the same for plain QDom:
// what the allocator and the caches add to any tree of that size), each
// beside plain QDom doing the same with the nodes it holds ("ratio <label>:
// R (ours A ms, peer B ms)" at 2N, both in processor time). Every loop of
// ours goes through short-lived handles: a getter returns the handle on the
// element by value at each use, as a client's accessor does.
// - "xml remove by position": removing every second child by position;
// - "xml clear by position": emptying an element with RemoveChild(0);
// - "xml remove by handle": emptying it by removing the handle GetChild(0)
//   gives;
// - "xml remove by name": emptying it by removing the first child named so;
// - "xml append-then-count": appending children, counting them after each;
// - "xml walk writing grandchildren": a walk by position writing
//   grandchildren under each child;
// - "xml walk reading grandchildren": a walk by position reading every
//   grandchild of each child by position through a handle it holds;
// - "xml walk of two lists side by side": the children of two elements
//   read by position, one of each at every step;
// - "xml walk from both ends": the children of one element read by
//   position from the first and the last at once.
// Then walks by position at 4,000, 8,000 and 16,000 children a list, the
// growth printed for each doubling ("... growth: G (2N A ms, N B ms; ...)",
// then the ratio to plain QDom at 2N), each step taking the list's handle
// afresh from the root's getter (root.GetChild(k).GetChild(i)):
// - "xml walk of K lists side by side" (K 1, 3, 4 and 5): the i-th child of
//   each of K lists under the root, one after the other, at every step;
// - "xml walk three levels deep": every field of every item of every
//   section, nested, each reached from the root by position
//   (root.GetChild(s).GetChild(i).GetChild(f));
// - "xml walk of 5 lists removing": five lists side by side, every third
//   child of each removed by position as the walk reaches it, the others
//   read.
// Reading by position is in bench_models.

#include "TestSupport/TestSupport.h"
#include "Xml/GenericDS.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs of each side and size; the shortest counts. "bench_xml walks [runs]"
// measures only the walks by position, as often as asked.
int Repetitions = 7;
// Large enough that each timing is tens of milliseconds, and that the
// lists of both sizes lie beyond the processors' second-level cache: below
// that the growth lines measure the clock and the caches, not the tree.
const int Children = 320000;
const int WalkChildren = 10000;
const int Grandchildren = 70;
// A little more heap than the loops that allocate while timed take for an
// item: either tree takes some 220 bytes a node, with the lists of ours.
const size_t NodeBytes = 256;
const size_t AppendBytes = NodeBytes;
const size_t WalkBytes = NodeBytes * (Grandchildren + 1);
// Children a list for the walks side by side, doubled twice.
const int SideBySideChildren = 4000;
// The three-level tree: sections under the root, each with a share of the
// items, each item with as many fields as a walk far takes.
const int Sections = 16;
const int Fields = 20;

struct Trees
{
    kivui::GenericDS ours;
    kivui::GenericDS oursSecond;
    QDomDocument peer;
    QDomElement peerRoot;
    QDomElement peerSecond;
    // Children each child is made with, and whether a second element is
    // given as many children.
    int grandchildren = 0;
    bool second = false;

    // Our tree or the peer's with `children` empty children, the other
    // empty: each is measured alone in memory.
    void make(int children, bool ourTree)
    {
        ours = kivui::GenericDS();
        ours.CreateASRoot(QStringLiteral("Cameras"));
        peer = QDomDocument();
        peerRoot = peer.createElement(QStringLiteral("Cameras"));
        peer.appendChild(peerRoot);
        if (second) {
            oursSecond = ours.CreateChild(QStringLiteral("Monitors"));
            ours = ours.CreateChild(QStringLiteral("Cameras"));
            peerSecond = peerRoot.appendChild(peer.createElement(QStringLiteral("Monitors"))).toElement();
            peerRoot = peerRoot.appendChild(peer.createElement(QStringLiteral("Cameras"))).toElement();
        }
        for (int i = 0; i < children; ++i) {
            if (ourTree) {
                kivui::GenericDS child = ours.CreateChild(QStringLiteral("Camera"));
                for (int g = 0; g < grandchildren; ++g)
                    child.CreateChild(QStringLiteral("Stream"));
                if (second)
                    oursSecond.CreateChild(QStringLiteral("Monitor"));
            } else {
                QDomNode child = peerRoot.appendChild(peer.createElement(QStringLiteral("Camera")));
                for (int g = 0; g < grandchildren; ++g)
                    child.appendChild(peer.createElement(QStringLiteral("Stream")));
                if (second)
                    peerSecond.appendChild(peer.createElement(QStringLiteral("Monitor")));
            }
        }
        ours.GetChildrenCount();
    }

    // The handle on the root, by value, as a client's accessor returns it.
    kivui::GenericDS get() const { return ours; }
    kivui::GenericDS getSecond() const { return oursSecond; }
};

// Processor times at `items` (small) and twice as many (large).
struct Growth
{
    TestSupport::CpuPair ours;
    TestSupport::CpuPair peer;
};

// Maps and touches `bytes` of heap and leaves them free at the heap's top,
// kept: every block is taken from the heap, not mapped apart, and freed last
// first, so that each joins the free top. In huge pages where the system
// offers them: a page fault for every four kilobytes would cost more than
// the loops timed.
void mapHeap(size_t bytes)
{
    const size_t block = size_t(1) << 20;
    mallopt(M_MMAP_THRESHOLD, int(4 * block));
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    std::vector<void*> blocks((bytes + block - 1) / block, nullptr);
    const uintptr_t start = uintptr_t(sbrk(0));
    for (void*& taken : blocks)
        taken = std::malloc(block);
    const uintptr_t huge = uintptr_t(2) << 20;
    const uintptr_t from = (start + huge - 1) & ~(huge - 1);
    const uintptr_t to = uintptr_t(sbrk(0)) & ~(huge - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    for (void* taken : blocks)
        std::memset(taken, 1, block);
    for (auto taken = blocks.rbegin(); taken != blocks.rend(); ++taken)
        std::free(*taken);
}

// The processor time of `work` on what `prepare` made, both run in a child
// process whose heap has `heapBytes` of memory mapped and free in one
// piece, so that what the work allocates is not paid in page faults. A tree
// made there lies in memory no tree held before, in the order it was made,
// as a tree read from a file does; made in this process, a tree would lie in
// memory the trees timed before it freed, scattered as they freed it, and
// walking it would cost what that scatter costs: timed in one process by
// turns, whichever side and size came first grew 2.7 to 3.5 and the others
// 1.3 to 2.0, each line measuring the heap, not the tree.
double cpuMsInChild(size_t heapBytes, const std::function<void()>& prepare, const std::function<void()>& work)
{
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        close(channel[0]);
        mapHeap(heapBytes);
        prepare();
        const double ms = TestSupport::cpuMs(work);
        const bool sent = write(channel[1], &ms, sizeof ms) == ssize_t(sizeof ms);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    double ms = 0;
    const bool received = read(channel[0], &ms, sizeof ms) == ssize_t(sizeof ms);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a timed run failed\n");
        std::exit(1);
    }
    return ms;
}

// The shortest times of `ours` and `peer`, taken by turns (ours small, peer
// small, ours large, peer large) so that both sides meet the same load.
Growth timeByTurns(int items, size_t heapBytesPerItem, const std::function<void(int items, bool ourTree)>& make,
    const std::function<void()>& ours, const std::function<void()>& peer)
{
    Growth best { { std::numeric_limits<double>::max(), std::numeric_limits<double>::max() },
        { std::numeric_limits<double>::max(), std::numeric_limits<double>::max() } };
    for (int round = 0; round < Repetitions; ++round) {
        for (const bool large : { false, true }) {
            for (const bool ourTree : { true, false }) {
                const double ms = cpuMsInChild(
                    heapBytesPerItem * size_t(large ? 2 * items : items),
                    [&] { make(large ? 2 * items : items, ourTree); }, ourTree ? ours : peer);
                TestSupport::CpuPair& side = ourTree ? best.ours : best.peer;
                double& slot = large ? side.large : side.small;
                slot = std::min(slot, ms);
            }
        }
    }
    return best;
}

// Prints the growth of `ours` from `items` to twice as many, and its time
// against `peer` at twice as many.
void measure(const char* label, int items, size_t heapBytesPerItem,
    const std::function<void(int items, bool ourTree)>& make, const std::function<void()>& ours,
    const std::function<void()>& peer)
{
    const Growth growth = timeByTurns(items, heapBytesPerItem, make, ours, peer);
    std::printf("ratio %s growth: %.2f (%d items %.2f ms, %d items %.2f ms; plain QDom growth %.2f)\n", label,
        growth.ours.large / growth.ours.small, 2 * items, growth.ours.large, items, growth.ours.small,
        growth.peer.large / growth.peer.small);
    TestSupport::printRatio(label, growth.ours.large, growth.peer.large);
}

void measure(const char* label, int items, size_t heapBytesPerItem, Trees& trees,
    const std::function<int(int items)>& start, const std::function<void()>& ours, const std::function<void()>& peer)
{
    measure(
        label, items, heapBytesPerItem, [&](int n, bool ourTree) { trees.make(start(n), ourTree); }, ours, peer);
}

// Lists under one root, side by side, or sections of items of fields: our
// tree or the peer's, the other empty.
struct Lists
{
    kivui::GenericDS ours;
    QDomDocument peer;
    QVector<QDomElement> peerLists;

    void make(int lists, int children, int fields, bool ourTree)
    {
        ours = kivui::GenericDS();
        peer = QDomDocument();
        peerLists.clear();
        if (ourTree)
            ours.CreateASRoot(QStringLiteral("Lists"));
        else
            peer.appendChild(peer.createElement(QStringLiteral("Lists")));
        for (int k = 0; k < lists; ++k) {
            if (ourTree) {
                kivui::GenericDS list = ours.CreateChild(QStringLiteral("List"));
                for (int i = 0; i < children; ++i) {
                    kivui::GenericDS child = list.CreateChild(QStringLiteral("Item"));
                    for (int f = 0; f < fields; ++f)
                        child.CreateChild(QStringLiteral("Field"));
                }
            } else {
                QDomElement list
                    = peer.documentElement().appendChild(peer.createElement(QStringLiteral("List"))).toElement();
                peerLists.append(list);
                for (int i = 0; i < children; ++i) {
                    QDomNode child = list.appendChild(peer.createElement(QStringLiteral("Item")));
                    for (int f = 0; f < fields; ++f)
                        child.appendChild(peer.createElement(QStringLiteral("Field")));
                }
            }
        }
    }

    kivui::GenericDS get() const { return ours; }
};

// The walks by position through handles taken afresh from the root, at
// SideBySideChildren children a list and twice and four times as many.
void measureWalks()
{
    Lists trees;
    int names = 0;
    int items = 0;
    for (const int lists : { 1, 3, 4, 5 }) {
        const QByteArray label = QByteArray("xml walk of ") + QByteArray::number(lists) + " lists side by side";
        for (const int n : { SideBySideChildren, 2 * SideBySideChildren }) {
            measure(
                label.constData(), n, NodeBytes * size_t(lists),
                [&](int children, bool ourTree) { trees.make(lists, items = children, 0, ourTree); },
                [&] {
                    for (int i = 0; i < items; ++i) {
                        for (int k = 0; k < lists; ++k)
                            names += trees.get().GetChild(k).GetChild(i).GetName().size();
                    }
                },
                [&] {
                    QVector<QDomElement> at;
                    for (const QDomElement& list : trees.peerLists)
                        at.append(list.firstChildElement());
                    for (int i = 0; i < items; ++i) {
                        for (QDomElement& child : at) {
                            names += child.tagName().size();
                            child = child.nextSiblingElement();
                        }
                    }
                });
        }
    }
    for (const int n : { SideBySideChildren, 2 * SideBySideChildren }) {
        measure(
            "xml walk three levels deep", n, NodeBytes * (Fields + 1),
            [&](int children, bool ourTree) { trees.make(Sections, items = children / Sections, Fields, ourTree); },
            [&] {
                for (int s = 0; s < Sections; ++s) {
                    for (int i = 0; i < items; ++i) {
                        for (int f = 0; f < Fields; ++f)
                            names += trees.get().GetChild(s).GetChild(i).GetChild(f).GetName().size();
                    }
                }
            },
            [&] {
                for (const QDomElement& section : trees.peerLists) {
                    for (QDomElement item = section.firstChildElement(); !item.isNull();
                         item = item.nextSiblingElement()) {
                        for (QDomElement field = item.firstChildElement(); !field.isNull();
                             field = field.nextSiblingElement())
                            names += field.tagName().size();
                    }
                }
            });
    }
    const int lists = 5;
    for (const int n : { SideBySideChildren, 2 * SideBySideChildren }) {
        measure(
            "xml walk of 5 lists removing", n, NodeBytes * size_t(lists),
            [&](int children, bool ourTree) { trees.make(lists, items = children, 0, ourTree); },
            [&] {
                for (int at = 0, i = 0; at < items; ++at) {
                    for (int k = 0; k < lists; ++k) {
                        if (at % 3 == 0)
                            trees.get().GetChild(k).RemoveChild(i);
                        else
                            names += trees.get().GetChild(k).GetChild(i).GetName().size();
                    }
                    i += at % 3 == 0 ? 0 : 1;
                }
            },
            [&] {
                QVector<QDomElement> at;
                for (const QDomElement& list : trees.peerLists)
                    at.append(list.firstChildElement());
                for (int step = 0; step < items; ++step) {
                    for (int k = 0; k < lists; ++k) {
                        const QDomElement next = at[k].nextSiblingElement();
                        if (step % 3 == 0)
                            trees.peerLists[k].removeChild(at[k]);
                        else
                            names += at[k].tagName().size();
                        at[k] = next;
                    }
                }
            });
    }
    std::printf("checksum walks %d\n", names);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("walks")) {
        if (arguments.size() > 2)
            Repetitions = std::max(1, arguments.at(2).toInt());
        measureWalks();
        return 0;
    }
    Trees trees;
    int items = 0;
    const auto filled = [&items](int n) { return items = n; };

    measure(
        "xml remove by position", Children, NodeBytes, trees, filled,
        [&] {
            for (int i = 1; i < trees.get().GetChildrenCount(); ++i)
                trees.get().RemoveChild(i);
        },
        [&] {
            for (QDomElement child = trees.peerRoot.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                const QDomElement next = child.nextSiblingElement();
                if (!next.isNull())
                    trees.peerRoot.removeChild(next);
            }
        });

    const auto peerClear = [&] {
        for (QDomElement child = trees.peerRoot.firstChildElement(); !child.isNull();
             child = trees.peerRoot.firstChildElement())
            trees.peerRoot.removeChild(child);
    };
    measure(
        "xml clear by position", Children, NodeBytes, trees, filled,
        [&] {
            while (trees.get().GetChildrenCount() > 0)
                trees.get().RemoveChild(0);
        },
        peerClear);

    measure(
        "xml remove by handle", Children, NodeBytes, trees, filled,
        [&] {
            while (trees.get().GetChildrenCount() > 0)
                trees.get().RemoveChild(trees.get().GetChild(0));
        },
        peerClear);

    const QString camera = QStringLiteral("Camera");
    measure(
        "xml remove by name", Children, NodeBytes, trees, filled,
        [&] {
            while (trees.get().GetChildrenCount() > 0)
                trees.get().RemoveChild(camera);
        },
        [&] {
            for (QDomElement child = trees.peerRoot.firstChildElement(camera); !child.isNull();
                 child = trees.peerRoot.firstChildElement(camera))
                trees.peerRoot.removeChild(child);
        });

    // Appends as many children as `items` says, the count read after each.
    measure(
        "xml append-then-count", Children, AppendBytes, trees, [&items](int n) { return (items = n, 0); },
        [&] {
            while (trees.get().GetChildrenCount() < items)
                trees.get().CreateChild(camera);
        },
        [&] {
            for (int count = 0; count < items; ++count)
                trees.peerRoot.appendChild(trees.peer.createElement(camera));
        });

    measure(
        "xml walk writing grandchildren", WalkChildren, WalkBytes, trees, filled,
        [&] {
            for (int i = 0; i < trees.get().GetChildrenCount(); ++i) {
                kivui::GenericDS child = trees.get().GetChild(i);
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

    int names = 0;
    measure(
        "xml walk reading grandchildren", WalkChildren, WalkBytes, trees,
        [&](int n) { return (trees.grandchildren = Grandchildren, n); },
        [&] {
            for (int i = 0; i < trees.get().GetChildrenCount(); ++i) {
                const kivui::GenericDS child = trees.get().GetChild(i);
                for (int g = 0; g < child.GetChildrenCount(); ++g)
                    names += child.GetChild(g).GetName().size();
            }
        },
        [&] {
            for (QDomElement child = trees.peerRoot.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                for (QDomElement grandchild = child.firstChildElement(); !grandchild.isNull();
                     grandchild = grandchild.nextSiblingElement())
                    names += grandchild.tagName().size();
            }
        });
    trees.grandchildren = 0;

    measure(
        "xml walk of two lists side by side", Children, 2 * NodeBytes, trees,
        [&](int n) { return (trees.second = true, n); },
        [&] {
            for (int i = 0; i < trees.get().GetChildrenCount(); ++i)
                names += trees.get().GetChild(i).GetName().size() + trees.getSecond().GetChild(i).GetName().size();
        },
        [&] {
            QDomElement monitor = trees.peerSecond.firstChildElement();
            for (QDomElement camera = trees.peerRoot.firstChildElement(); !camera.isNull();
                 camera = camera.nextSiblingElement(), monitor = monitor.nextSiblingElement())
                names += camera.tagName().size() + monitor.tagName().size();
        });
    trees.second = false;

    measure(
        "xml walk from both ends", Children, NodeBytes, trees, filled,
        [&] {
            const int count = trees.get().GetChildrenCount();
            for (int i = 0; i < count / 2; ++i)
                names
                    += trees.get().GetChild(i).GetName().size() + trees.get().GetChild(count - 1 - i).GetName().size();
        },
        [&] {
            QDomElement last = trees.peerRoot.lastChildElement();
            for (QDomElement first = trees.peerRoot.firstChildElement(); first != last && !first.isNull();
                 first = first.nextSiblingElement()) {
                names += first.tagName().size() + last.tagName().size();
                last = last.previousSiblingElement();
                if (first == last)
                    break;
            }
        });

    std::printf("checksum %d %d\n", trees.ours.GetChildrenCount(), names);
    measureWalks();
    return 0;
}
