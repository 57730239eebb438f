// The paged tree view over 100,000 rows, resized 20 times (each resize pages
// the rows again). Peer: a QSortFilterProxyModel that keeps a range of rows,
// with invalidateFilter() per resize, under a tree view resized alike.
// Prints the line "ratio paging: R (ours A ms, peer B ms)", R our time over the peer's.

#include "ItemView/MultiPageTreeView.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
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

class RowRangeProxy : public QSortFilterProxyModel
{
public:
    void SetRange(int first, int count)
    {
        m_first = first;
        m_count = count;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        return sourceParent.isValid() || (sourceRow >= m_first && sourceRow < m_first + m_count);
    }

private:
    int m_first = 0;
    int m_count = 0;
};

int heightAt(int step)
{
    return 300 + 20 * step;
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
    ours.resize(700, 280);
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
    peerView.resize(700, 280);
    peerView.show();
    app.processEvents();
    const int rowHeight = std::max(1, peerView.sizeHintForRow(0) > 0 ? peerView.sizeHintForRow(0) : 20);

    const double ourMs = TestSupport::minimumMs(
        Repetitions, [&] { ours.resize(700, 280); },
        [&] {
            for (int step = 0; step < Resizes; ++step)
                ours.resize(700, heightAt(step));
        });
    const double peerMs = TestSupport::minimumMs(
        Repetitions, [&] { peerView.resize(700, 280); },
        [&] {
            for (int step = 0; step < Resizes; ++step) {
                peerView.resize(700, heightAt(step));
                const int perPage = std::max(1, (peerView.height() - peerView.header()->height()) / rowHeight);
                proxy.SetRange(0, perPage);
            }
        });

    std::printf("rows: %d, resizes: %d, pages at the end: %u\n", Rows, Resizes, ours.GetPageCount());
    TestSupport::printRatio("paging", ourMs, peerMs);
    return 0;
}
