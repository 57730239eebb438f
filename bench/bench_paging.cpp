// The paged tree view over 100,000 rows against its nearest peer, a
// QSortFilterProxyModel that keeps a range of rows under a tree view:
// - 20 resizes that change the height (each pages the rows again; the peer
//   sets its new range and refilters);
// - 20 resizes that change only the width (the page size stays; the peer
//   refilters only when its range would change, which it does not).
// Prints the lines "ratio paging" and "ratio paging width":
// "ratio <label>: R (ours A ms, peer B ms)", R our time over the peer's.

#include "ItemView/MultiPageTreeView.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Rows = 100000;
const int Resizes = 20;
const int Repetitions = 5;
const int Width = 700;
const int Height = 280;

class RowRangeProxy : public QSortFilterProxyModel
{
public:
    void SetRange(int first, int count)
    {
        m_first = first;
        m_count = count;
        invalidateFilter();
    }
    int count() const { return m_count; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        return sourceParent.isValid() || (sourceRow >= m_first && sourceRow < m_first + m_count);
    }

private:
    int m_first = 0;
    int m_count = 0;
};

// The peer's paging: the rows that fit its viewport, refiltered when that changed.
void pagePeer(QTreeView& view, RowRangeProxy& proxy, int rowHeight)
{
    const int perPage = std::max(1, view.viewport()->height() / rowHeight);
    if (perPage != proxy.count())
        proxy.SetRange(0, perPage);
}

// The size of a resize step: taller, or only wider (the page size stays).
QSize tallerAt(int step)
{
    return QSize(Width, Height + 20 * (step + 1));
}

QSize widerAt(int step)
{
    return QSize(Width + 10 * (step + 1), Height);
}

// The shortest time of `Resizes` resizes through `sizeAt`, each run from the start size.
double resizesMs(const std::function<void(QSize)>& resize, QSize (*sizeAt)(int))
{
    return TestSupport::minimumMs(
        Repetitions, [&] { resize(QSize(Width, Height)); },
        [&] {
            for (int step = 0; step < Resizes; ++step)
                resize(sizeAt(step));
        });
}

void fill(QStandardItemModel* model)
{
    for (int row = 0; row < Rows; ++row)
        model->appendRow(new QStandardItem(QStringLiteral("Recording %1").arg(row)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QStandardItemModel ourModel;
    fill(&ourModel);
    kivui::MultiPageTreeView ours;
    ours.resize(Width, Height);
    ours.SetModel(&ourModel);
    ours.show();
    app.processEvents();

    QStandardItemModel peerModel;
    fill(&peerModel);
    RowRangeProxy proxy;
    proxy.setSourceModel(&peerModel);
    QTreeView peerView;
    peerView.setRootIsDecorated(false);
    peerView.setModel(&proxy);
    peerView.resize(Width, Height);
    peerView.show();
    app.processEvents();
    const int rowHeight = std::max(1, peerView.sizeHintForRow(0) > 0 ? peerView.sizeHintForRow(0) : 20);
    pagePeer(peerView, proxy, rowHeight);

    const auto resizeOurs = [&](QSize size) { ours.resize(size); };
    const auto resizePeer = [&](QSize size) {
        peerView.resize(size);
        pagePeer(peerView, proxy, rowHeight);
    };
    const double ourMs = resizesMs(resizeOurs, tallerAt);
    const double peerMs = resizesMs(resizePeer, tallerAt);
    const double ourWidthMs = resizesMs(resizeOurs, widerAt);
    const double peerWidthMs = resizesMs(resizePeer, widerAt);

    std::printf("rows: %d, resizes: %d, pages at the end: %u\n", Rows, Resizes, ours.GetPageCount());
    TestSupport::printRatio("paging", ourMs, peerMs);
    TestSupport::printRatio("paging width", ourWidthMs, peerWidthMs);
    return 0;
}
