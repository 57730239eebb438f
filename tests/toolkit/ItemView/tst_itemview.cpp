/*
 * Checks kivui::MultiPageTreeView, which splits a model's top-level rows into pages of as many
 * whole rows as its inner tree can show, writes each row's page into the source model as a
 * "PageNNN" tag, and shows one page at a time. PagedFixture builds rows of a fixed height, finds
 * the inner tree, pager and labels by object name, and fixes the tree's height so the page size is
 * known. Tests read tags from the source model, read the labels, and read the rows the inner
 * tree's model holds. Page turns go through the pager, and repaging after model edits is awaited
 * with QTRY.
 */
#include "ItemView/MultiPageTreeView.h"
#include "Pager/PagerCtrl.h"
#include "TestSupport/TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTreeView>
#include <QtTest>

namespace {

// The role the tests read a source row's page tag from; a row that was never tagged gives an
// invalid value, so tag() returns an empty string.
const int kTagRole = 33;

// A paged view whose tree is `treeHeight` pixels high, without a frame, with
// a 25-pixel header, over rows 25 pixels high.
struct PagedFixture
{
    // With the defaults a page holds (300 − 25) / 25 = 11 rows, so 30 rows make pages of 11, 11
    // and 8.
    explicit PagedFixture(int rows, int treeHeight = 300, int rowHeight = 25)
        : m_rowHeight(rowHeight)
    {
        for (int row = 0; row < rows; ++row)
            model.appendRow(makeRow(QStringLiteral("row %1").arg(row, 4, 10, QLatin1Char('0'))));
        // Both children are found by object name and then used unchecked, so if either name
        // changes every test crashes instead of failing.
        tree = view.findChild<QTreeView*>(QStringLiteral("m_pTreeView"));
        pager = view.findChild<kivui::PagerCtrl*>(QStringLiteral("m_pPageCtrl"));
        tree->setFrameShape(QFrame::NoFrame);
        tree->header()->setFixedHeight(25);
        tree->setFixedHeight(treeHeight);
        view.resize(700, treeHeight + 60);
        view.SetModel(&model);
        view.show();
    }

    QStandardItem* makeRow(const QString& text) const
    {
        auto* item = new QStandardItem(text);
        // The size hint fixes each row's height; a rowHeight of 0 gives rows the view cannot page,
        // which noRowHeightSkipsPaging relies on.
        item->setData(QSize(100, m_rowHeight), Qt::SizeHintRole);
        return item;
    }

    // Reads from the source model, where the tags are written, not from the inner tree's model.
    QString tag(int row) const { return model.index(row, 0).data(kTagRole).toString(); }
    QString label(const char* name) const { return view.findChild<QLabel*>(QLatin1String(name))->text(); }
    // The inner tree's model holds only the current page's rows, so these count and read within
    // the page, and row 0 is the page's first row.
    int shownRows() const { return tree->model()->rowCount(); }
    QString shownText(int row) const { return tree->model()->index(row, 0).data().toString(); }

    // Pages again at a new height of the tree.
    void setTreeHeight(int height)
    {
        tree->setFixedHeight(height);
        view.resize(view.width(), height + 61);
        // Paging is run directly after the resize, so the checks that follow see the new page size
        // without waiting on the event loop.
        view.DoPaging();
    }

    int m_rowHeight;
    QStandardItemModel model;
    kivui::MultiPageTreeView view;
    QTreeView* tree = nullptr;
    kivui::PagerCtrl* pager = nullptr;
};

} // namespace

class tst_ItemView : public QObject
{
    Q_OBJECT

private slots:
    void pageTag_data();
    void pageTag();
    void rowsPerPage_data();
    void rowsPerPage();
    void pagesByHeight();
    void pagerChangesPage();
    void tallerViewClampsPage();
    void pageTagsMatchExactly();
    void noRowHeightSkipsPaging();
    void untaggableRowsStayHidden();
    void insertsAndRemovalsRepageOnce();
    void changesBelowTopLevelRepageNothing_data();
    void changesBelowTopLevelRepageNothing();
    void sortsByHeaderClick();
    void columnChangesRepage_data();
    void columnChangesRepage();
    void pagingWaitsForRoomForARow();
    void repagesOnceOnlyForANewPageSize();
    void pagesFitTheirViewport_data();
    void pagesFitTheirViewport();
};

// Page numbers are padded to three digits and grow past them: 12 gives "Page012" and 1000 gives
// "Page1000".
void tst_ItemView::pageTag_data()
{
    QTest::addColumn<uint>("page");
    QTest::addColumn<QString>("tag");

    QTest::newRow("one") << 1u << "Page001";
    QTest::newRow("twelve") << 12u << "Page012";
    QTest::newRow("a hundred") << 100u << "Page100";
    QTest::newRow("a thousand") << 1000u << "Page1000";
}

void tst_ItemView::pageTag()
{
    QFETCH(uint, page);
    QFETCH(QString, tag);

    QCOMPARE(kivui::MultiPageTreeView::PageTag(page), tag);
}

// Rows per page are the whole rows that fit below the header: (300 − 25) / 25 = 11, and (74 − 25)
// / 25 = 1.96 gives 1. A height under the header gives 0, and so does a row height of 0 or −1.
void tst_ItemView::rowsPerPage_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("rows");

    QTest::newRow("eleven rows") << 300 << 25 << 25 << 11;
    QTest::newRow("not quite two") << 74 << 25 << 25 << 1;
    QTest::newRow("no room") << 20 << 25 << 25 << 0;
    QTest::newRow("zero row height") << 300 << 25 << 0 << 0;
    QTest::newRow("unknown row height") << 300 << 25 << -1 << 0;
}

void tst_ItemView::rowsPerPage()
{
    QFETCH(int, height);
    QFETCH(int, header);
    QFETCH(int, rowHeight);
    QFETCH(int, rows);

    QCOMPARE(kivui::MultiPageTreeView::RowsPerPage(height, header, rowHeight), rows);
}

// 30 rows at 11 a page: rows 0–10 are page 1, rows 11–21 page 2 and rows 22–29 page 3, and the
// first page shows 11 rows starting at "row 0000".
void tst_ItemView::pagesByHeight()
{
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));

    QCOMPARE(f.tag(0), QStringLiteral("Page001"));
    QCOMPARE(f.tag(10), QStringLiteral("Page001"));
    QCOMPARE(f.tag(11), QStringLiteral("Page002"));
    QCOMPARE(f.tag(21), QStringLiteral("Page002"));
    QCOMPARE(f.tag(22), QStringLiteral("Page003"));
    QCOMPARE(f.tag(29), QStringLiteral("Page003"));
    QCOMPARE(f.view.GetPageCount(), 3u);
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("1/3"));
    QCOMPARE(f.label("m_pLabelTotalItem"), QStringLiteral("30"));
    QCOMPARE(f.shownRows(), 11);
    QCOMPARE(f.shownText(0), QStringLiteral("row 0000"));
    QCOMPARE(f.pager->GetPageCount(), 3u);
}

void tst_ItemView::pagerChangesPage()
{
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));

    // Page 2 holds rows 11 to 21, and page 3 holds the last 8, rows 22 to 29.
    f.pager->ShowSelectedPage(2);
    QCOMPARE(f.view.GetCurrentPage(), 2u);
    QCOMPARE(f.shownRows(), 11);
    QCOMPARE(f.shownText(0), QStringLiteral("row 0011"));
    QCOMPARE(f.shownText(10), QStringLiteral("row 0021"));
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("2/3"));

    f.pager->ShowSelectedPage(3);
    QCOMPARE(f.shownRows(), 8);
    QCOMPARE(f.shownText(7), QStringLiteral("row 0029"));
}

void tst_ItemView::tallerViewClampsPage()
{
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.pager->ShowSelectedPage(3);

    // 19 rows a page: two pages, and page 3 is gone.
    f.setTreeHeight(500);
    // The current page is clamped to the new last page, which holds rows 19 to 29, 11 rows, and
    // the pager follows to page 2 as well.
    QCOMPARE(f.view.GetPageCount(), 2u);
    QCOMPARE(f.view.GetCurrentPage(), 2u);
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("2/2"));
    QCOMPARE(f.shownRows(), 11);
    QCOMPARE(f.shownText(0), QStringLiteral("row 0019"));
    QCOMPARE(f.pager->GetCurrentPage(), 2u);
}

void tst_ItemView::pageTagsMatchExactly()
{
    // One row a page, so page 100 is row 99 and pages 1000 to 1009 exist.
    PagedFixture f(1010, 50);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QCOMPARE(f.view.GetPageCount(), 1010u);

    // Page 100 must show row 99 alone. "Page100" is also the start of the tags "Page1000" to
    // "Page1009", so a prefix match would show eleven rows.
    f.pager->ShowSelectedPage(100);
    QCOMPARE(f.shownRows(), 1);
    QCOMPARE(f.shownText(0), QStringLiteral("row 0099"));
}

void tst_ItemView::noRowHeightSkipsPaging()
{
    PagedFixture f(12, 300, 0);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Even an explicit DoPaging with zero-height rows tags nothing and leaves the page count at 0.
    f.view.DoPaging();
    QCOMPARE(f.tag(0), QString());
    QCOMPARE(f.view.GetPageCount(), 0u);
}

void tst_ItemView::untaggableRowsStayHidden()
{
    // QStringListModel stores only display and edit data, so writing the tag role fails, and the
    // view must then show no rows rather than untagged ones.
    QStringListModel list({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    kivui::MultiPageTreeView view;
    view.resize(500, 300);
    view.SetModel(&list);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.DoPaging();

    QVERIFY(!list.index(0).data(kTagRole).isValid());
    QCOMPARE(view.findChild<QTreeView*>(QStringLiteral("m_pTreeView"))->model()->rowCount(), 0);
}

void tst_ItemView::insertsAndRemovalsRepageOnce()
{
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.pager->ShowSelectedPage(3);
    // Counts the pages the pager reports from here on; the ten inserts below must lead to a single
    // report.
    QSignalSpy passes(f.pager, &kivui::PagerCtrl::SignalShowPage);

    for (int i = 0; i < 10; ++i)
        f.model.appendRow(f.makeRow(QStringLiteral("extra %1").arg(i)));
    // Right after the inserts the new rows are still untagged: repaging waits for the event loop,
    // which QTRY hands control to.
    QCOMPARE(f.tag(35), QString());
    QTRY_COMPARE(f.label("m_pLabelTotalItem"), QStringLiteral("40"));
    QCOMPARE(f.tag(35), QStringLiteral("Page004"));
    QCOMPARE(f.view.GetPageCount(), 4u);
    // 40 rows at 11 a page make 4 pages, and the current page 3 survives the change.
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("3/4"));
    // Ten inserts, one pass: in it the pager reports page 3 once, since its
    // row keeps the current page through the new page count.
    QCOMPARE(TestSupport::firstUIntArguments(passes), QList<uint>({ 3 }));

    // Removing 30 rows from row 5 leaves rows 0–4 and the last five extras, 10 rows on one page,
    // so the current page falls from 3 to 1.
    f.model.removeRows(5, 30);
    QTRY_COMPARE(f.label("m_pLabelTotalItem"), QStringLiteral("10"));
    QCOMPARE(f.view.GetPageCount(), 1u);
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("1/1"));
    QCOMPARE(f.shownRows(), 10);

    // An empty model shows "1/0": the current page stays 1 while the count is 0.
    f.model.clear();
    QTRY_COMPARE(f.label("m_pLabelTotalItem"), QStringLiteral("0"));
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("1/0"));
}

void tst_ItemView::changesBelowTopLevelRepageNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("child rows inserted and removed") << QStringLiteral("rows");
    QTest::newRow("children sorted") << QStringLiteral("sort");
    QTest::newRow("child columns inserted") << QStringLiteral("columns");
}

// The pages hold top-level rows: changes below them, each in a turn of its
// own, tag no row again; a top-level change still repages.
void tst_ItemView::changesBelowTopLevelRepageNothing()
{
    QFETCH(QString, change);
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.pager->ShowSelectedPage(2);
    // Row 12 is the second row of page 2 (rows 11–21), which is why the inner tree's row 1 is "row
    // 0012" below.
    QStandardItem* parent = f.model.item(12);
    for (int i = 0; i < 3; ++i)
        parent->appendRow(f.makeRow(QStringLiteral("child %1").arg(i)));
    // Waits until pending work has settled with the last row on page 3, so the spy below counts
    // only the changes made in the loop.
    QTRY_COMPARE(f.tag(29), QStringLiteral("Page003"));
    // Writing a tag into a QStandardItemModel emits dataChanged, so a count of 0 after the loop
    // means no row was tagged again.
    QSignalSpy tagged(&f.model, &QAbstractItemModel::dataChanged);

    for (int i = 0; i < 5; ++i) {
        if (change == QLatin1String("rows")) {
            parent->insertRow(0, f.makeRow(QStringLiteral("new child")));
            // The insert is handled before the removal, so the view sees two separate changes
            // instead of one that cancels out.
            QCoreApplication::processEvents();
            parent->removeRow(0);
        } else if (change == QLatin1String("sort")) {
            // Alternating the direction makes every pass a real reorder of the three children.
            parent->sortChildren(0, i % 2 == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
        } else {
            parent->insertColumns(parent->columnCount(), 1);
        }
        QCoreApplication::processEvents();
    }
    QCOMPARE(tagged.count(), 0);
    QCOMPARE(f.view.GetCurrentPage(), 2u);
    QCOMPARE(f.shownText(1), QStringLiteral("row 0012"));
    // The current page still shows row 12 with its three children, so none of the changes below
    // the top level disturbed the page.
    QCOMPARE(f.tree->model()->rowCount(f.tree->model()->index(1, 0)), 3);

    // A top-level insert at 0 shifts every row down by one: the old row 21, the last on page 2,
    // becomes row 22 and must now be tagged "Page003".
    f.model.insertRow(0, f.makeRow(QStringLiteral("first")));
    QTRY_COMPARE(f.tag(22), QStringLiteral("Page003"));
    QVERIFY(tagged.count() > 0);
}

void tst_ItemView::sortsByHeaderClick()
{
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Sorting is switched on twice, and one header click must still give exactly one
    // SignalTableHeaderClicked.
    f.view.SetSortingEnabled(true, Qt::DisplayRole);
    f.view.SetSortingEnabled(true, Qt::DisplayRole);
    QSignalSpy clicked(&f.view, &kivui::MultiPageTreeView::SignalTableHeaderClicked);

    QHeaderView* header = f.tree->header();
    // The click sets the order starting from this indicator; the test then reads the order the
    // header ends with instead of assuming it.
    header->setSortIndicator(0, Qt::DescendingOrder);
    const QPoint section(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section);

    QCOMPARE(clicked.count(), 1);
    const Qt::SortOrder order = header->sortIndicatorOrder();
    // With zero-padded texts the first row is "row 0000" when ascending or "row 0029" when
    // descending. The sorted source row 0 must be tagged as page 1 and must head the shown page.
    const QString first = order == Qt::AscendingOrder ? QStringLiteral("row 0000") : QStringLiteral("row 0029");
    QCOMPARE(f.model.index(0, 0).data().toString(), first);
    QCOMPARE(f.tag(0), QStringLiteral("Page001"));
    QCOMPARE(f.shownText(0), first);
}

void tst_ItemView::columnChangesRepage_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("column inserted at 0") << true;
    QTest::newRow("column removed at 0") << false;
}

// The tags live in column 0: after a column comes or goes there, the next
// page turn still shows a full page.
void tst_ItemView::columnChangesRepage()
{
    QFETCH(bool, insert);
    PagedFixture f(30);
    // Column 1 is filled so that removing column 0 still leaves a column 0 holding every row.
    for (int row = 0; row < f.model.rowCount(); ++row)
        f.model.setItem(row, 1, f.makeRow(QStringLiteral("online")));
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    if (insert)
        QVERIFY(f.model.insertColumns(0, 1));
    else
        QVERIFY(f.model.removeColumns(0, 1));
    // Row 11 is the first row of page 2, so its tag shows the rows were paged again after the
    // column change.
    QTRY_COMPARE(f.tag(11), QStringLiteral("Page002"));

    f.pager->ShowSelectedPage(2);
    QCOMPARE(f.view.GetCurrentPage(), 2u);
    QCOMPARE(f.shownRows(), 11);
    QCOMPARE(f.label("m_pLabelCurPage"), QStringLiteral("2/3"));
}

// Rows reordered while the viewport is too short for one row are paged
// again once it has room: their old tags would put them on other pages.
void tst_ItemView::pagingWaitsForRoomForARow()
{
    PagedFixture f(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // 12 pixels below the header cannot hold a 25-pixel row, and the page count keeps its earlier
    // value of 3.
    f.tree->setFixedHeight(f.tree->header()->height() + 12);
    QApplication::processEvents();
    QCOMPARE(f.view.GetPageCount(), 3u);

    // The sort happens while there is no room, and qWait lets any deferred paging run in that
    // state.
    f.model.sort(0, Qt::DescendingOrder);
    QTest::qWait(10);
    // Back at 300 pixels the reversed rows must be paged again, so "row 0029" opens page 1 and
    // "row 0000" closes page 3.
    f.tree->setFixedHeight(300);
    QApplication::processEvents();

    QCOMPARE(f.view.GetPageCount(), 3u);
    QCOMPARE(f.tag(0), QStringLiteral("Page001"));
    QCOMPARE(f.shownRows(), 11);
    QCOMPARE(f.shownText(0), QStringLiteral("row 0029"));
    f.pager->ShowSelectedPage(3);
    QCOMPARE(f.shownRows(), 8);
    QCOMPARE(f.shownText(7), QStringLiteral("row 0000"));
}

// A new page size is one announcement of the tags, not one per row; a
// width change announces nothing.
void tst_ItemView::repagesOnceOnlyForANewPageSize()
{
    // These items carry no size hint, so the rows have the style's default height.
    QStandardItemModel model;
    for (int row = 0; row < 300; ++row)
        model.appendRow(new QStandardItem(QStringLiteral("Camera %1").arg(row)));
    kivui::MultiPageTreeView view;
    view.SetModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const uint pages = view.GetPageCount();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // A width change keeps the rows per page the same, and the spy must see no tag written.
    view.resize(640, 300);
    QCOMPARE(changes.count(), 0);

    view.resize(640, 420);
    QCOMPARE(changes.count(), 1);
    // The single announcement spans the whole tag column, from index (0, 0) to (299, 0), instead
    // of one signal per row.
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(changes.at(0).at(1).value<QModelIndex>(), model.index(299, 0));
    // A taller view holds more rows per page, so there are fewer pages.
    QVERIFY(view.GetPageCount() < pages);
}

namespace {

// The pages of `view` fill its tree's viewport with whole rows and need no
// scroll bar; `perPage` is the rows of the first page.
void checkPages(kivui::MultiPageTreeView& view, const QString& when, int& perPage)
{
    // A failed check here returns from this helper only, so callers check
    // QTest::currentTestFailed.
    auto* tree = view.findChild<QTreeView*>(QStringLiteral("m_pTreeView"));
    auto* pager = view.findChild<kivui::PagerCtrl*>(QStringLiteral("m_pPageCtrl"));
    const QString where = QStringLiteral("%1 at %2 px").arg(when).arg(view.height());
    QAbstractItemModel* shown = tree->model();
    const int rows = shown->rowCount();
    QVERIFY2(rows > 0, qPrintable(where));
    // The row height is taken from the first shown row as laid out, so the check holds whatever
    // style sets that height.
    const int rowHeight = tree->visualRect(shown->index(0, 0)).height();
    const int room = tree->viewport()->height();
    // Whole rows must fill the viewport. With 25-pixel rows and 275 pixels, 11 rows fit (275 ≤
    // 275) and 12 would not (300 > 275).
    QVERIFY2(rows * rowHeight <= room, qPrintable(where));
    QVERIFY2((rows + 1) * rowHeight > room, qPrintable(where));
    const int total = view.findChild<QLabel*>(QStringLiteral("m_pLabelTotalItem"))->text().toInt();
    // The page count is the ceiling of total / rows: 201 rows at 11 a page give (201 + 10) / 11 =
    // 19.
    QCOMPARE(view.GetPageCount(), uint((total + rows - 1) / rows));
    // The pages hold the same rows but the last; each is looked at once.
    for (uint page : { 2u, view.GetPageCount() / 2, view.GetPageCount() }) {
        pager->ShowSelectedPage(page);
        // On each page the last row ends inside the viewport and the scroll bar has no range, so
        // nothing is clipped.
        QVERIFY2(tree->visualRect(shown->index(shown->rowCount() - 1, 0)).bottom() < room, qPrintable(where));
        QVERIFY2(tree->verticalScrollBar()->maximum() == 0, qPrintable(where));
    }
    // Goes back to page 1 so that the next call measures its page size on a full first page.
    pager->ShowSelectedPage(1);
    perPage = rows;
}

} // namespace

void tst_ItemView::pagesFitTheirViewport_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::newRow("plain style") << false;
    QTest::newRow("toolkit sheet") << true;
}

// Shown and laid out by its own layout: at every size each page fills the
// tree's viewport with whole rows, needs no scroll bar, and the page size
// depends on nothing but that size.
void tst_ItemView::pagesFitTheirViewport()
{
    QFETCH(bool, sheet);

    QStandardItemModel model;
    for (int row = 0; row < 200; ++row)
        model.appendRow({ new QStandardItem(QStringLiteral("Camera %1").arg(row)), new QStandardItem("online") });
    kivui::MultiPageTreeView view;
    if (sheet)
        view.setStyleSheet(TestSupport::toolkitStyleSheet());
    view.SetModel(&model);
    view.resize(720, 420);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The heights grow and shrink in turn, so each size must be paged afresh from either
    // direction.
    for (int height : { 420, 300, 517, 233 }) {
        view.resize(720, height);
        QApplication::processEvents();
        int perPage = 0;
        checkPages(view, QStringLiteral("resized"), perPage);
        // A failure inside checkPages returns from checkPages only, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        // A change of the rows pages them again, to the same page size.
        model.appendRow(new QStandardItem(QStringLiteral("late camera")));
        // QTRY waits for the deferred repaging, which shows when the total label reaches the new
        // row count.
        QTRY_COMPARE(
            view.findChild<QLabel*>(QStringLiteral("m_pLabelTotalItem"))->text(), QString::number(model.rowCount()));
        int perPageAfter = 0;
        checkPages(view, QStringLiteral("after a new row"), perPageAfter);
        QCOMPARE(perPageAfter, perPage);
    }
}

QTEST_MAIN(tst_ItemView)
#include "tst_itemview.moc"
