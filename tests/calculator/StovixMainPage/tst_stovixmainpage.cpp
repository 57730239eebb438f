/*
 * Checks MainWindowPlacement::forAvailableArea. It turns a screen's available rectangle and the
 * pages' width into a window size and, when the area is too small, a position. Each data row gives
 * the area, the content width and the expected size, along with whether the window is moved and
 * where to. The position is compared only in rows that expect a move.
 */
#include "StovixMainPage/MainWindowPlacement.h"

#include <QtTest>

using NM_Stovix::MainWindowPlacement;

class tst_StovixMainPage : public QObject
{
    Q_OBJECT

private slots:
    void placementFollowsAvailableArea_data();
    void placementFollowsAvailableArea();
};

void tst_StovixMainPage::placementFollowsAvailableArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("contentWidth");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QPoint>("position");

    // In the rows that stay put, the expected height is 768 and the width keeps the area's
    // proportion: 1440 × 768 / 877 ≈ 1261, and for the panel row 1920 × 768 / 1053 ≈ 1400.
    QTest::newRow("wide screen") << QRect(0, 0, 1440, 877) << 0 << QSize(1261, 768) << false << QPoint();
    QTest::newRow("exactly 1024 x 768") << QRect(0, 0, 1024, 768) << 0 << QSize(1024, 768) << false << QPoint();
    QTest::newRow("full hd under a panel") << QRect(0, 27, 1920, 1053) << 0 << QSize(1400, 768) << false << QPoint();
    // An area under 768 high is expected to become the whole size, with the window moved to the
    // area's top-left corner, including a panel offset or a second screen's origin.
    QTest::newRow("laptop") << QRect(0, 0, 1366, 746) << 0 << QSize(1366, 746) << true << QPoint(0, 0);
    QTest::newRow("laptop under a panel") << QRect(0, 22, 1366, 746) << 0 << QSize(1366, 746) << true << QPoint(0, 22);
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 720) << 0 << QSize(1280, 720) << true << QPoint(1920, 0);
    QTest::newRow("offscreen") << QRect(0, 0, 800, 600) << 0 << QSize(800, 600) << true << QPoint(0, 0);
    // Not narrower than the pages where the screen has room for them.
    QTest::newRow("4:3 screen") << QRect(0, 0, 1280, 1024) << 1212 << QSize(1212, 768) << false << QPoint();
    QTest::newRow("pages narrower than the proportion")
        << QRect(0, 0, 1440, 877) << 1212 << QSize(1261, 768) << false << QPoint();
    // Content wider than the area is capped at the area's width, so 1212 comes down to 1024.
    QTest::newRow("pages wider than the screen")
        << QRect(0, 0, 1024, 768) << 1212 << QSize(1024, 768) << false << QPoint();
    QTest::newRow("small screen ignores the pages")
        << QRect(0, 0, 1366, 746) << 1500 << QSize(1366, 746) << true << QPoint(0, 0);
    // An empty rectangle is expected to give a 0 × 0 size placed at the origin, not a failure.
    QTest::newRow("no screen") << QRect() << 0 << QSize(0, 0) << true << QPoint(0, 0);
}

void tst_StovixMainPage::placementFollowsAvailableArea()
{
    QFETCH(QRect, available);
    QFETCH(int, contentWidth);
    QFETCH(QSize, size);
    QFETCH(bool, moved);
    QFETCH(QPoint, position);

    const MainWindowPlacement placement = MainWindowPlacement::forAvailableArea(available, contentWidth);
    QCOMPARE(placement.size, size);
    QCOMPARE(placement.moved, moved);
    if (moved)
        QCOMPARE(placement.position, position);
}

QTEST_MAIN(tst_StovixMainPage)
#include "tst_stovixmainpage.moc"
