/*
 * Exercises the chart toolkit at three levels: the pure layout arithmetic and XML text builders,
 * the pie item view painted into real windows, and the web chart widgets with their data files,
 * page loading and file-only network access. The pie tests build a model with PieModel, draw it
 * with reDrawChart and read the result back through pixels, recorded text runs, regions, selection
 * and synthetic mouse and key events. The web tests copy the pages the build installs into a
 * temporary folder, point a widget at it with SetWebFolder before Init, and then read the page's
 * state through its chartState() function. Helpers in the anonymous namespaces locate slices by
 * angle, measure bars and points in grabs, and stage FIFOs, links, oversized files and loopback
 * listeners that show whether anything blocked or reached the network. Tests that change the
 * application font or style sheet put them back through scope guards.
 */
#include "ChartWidget/ChartXml_p.h"
#include "ChartWidget/PieChartLayout_p.h"
#include "ChartWidget/PieChartView.h"

#include "ChartWidget/ChartNetworkAccessManager_p.h"
#include "ChartWidget/ChartWebView_p.h"
#include "ChartWidget/MainChartStatistic.h"
#include "ChartWidget/VCAChartWidget.h"
#include "ChartWidget/VQDChartWidget.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/TestSupport.h"
#include "TestSupport/TextRecorder.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLocalServer>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextCodec>
#include <QToolTip>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDomDocument>
#include <QMenu>
#include <QPointer>
#include <QRubberBand>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace kivui;

namespace {

// Runs of spaces to splice into the expected chart file text, which carries fixed blank runs
// between its attribute groups; Blanks(30) gives thirty spaces.
QString Blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The base font as the files carry it: the GBK bytes of its name read one per character.
const QString Font = QString::fromLatin1("\xCB\xCE\xCC\xE5");

// A 3 x 2 model: column 0 holds the values, column 1 a spare count.
std::unique_ptr<QStandardItemModel> PieModel(const QList<QVariant>& values, const QStringList& colours)
{
    // One row per value and two columns, whatever the leading comment says; a row with no colour
    // given gets an empty colour string through QStringList::value.
    auto model = std::make_unique<QStandardItemModel>(values.size(), 2);
    for (int row = 0; row < values.size(); ++row) {
        model->setData(model->index(row, 0), values.at(row));
        // The slice colour, as a colour name, goes under role 33 of the value cell; the pie tests
        // find the slices again in exactly these colours.
        model->setData(model->index(row, 0), colours.value(row), 33);
        // Column 1 holds the row number, a cell outside the charted column that the keyboard and
        // region tests use as an uncharted item.
        model->setData(model->index(row, 1), row);
        // Row headers "Camera 1", "Camera 2", ... are the legend names whenever reDrawChart is
        // told to take names from rows.
        model->setHeaderData(row, Qt::Vertical, QStringLiteral("Camera %1").arg(row + 1));
    }
    // Only column 0 gets a horizontal header; legendNamesFromHeaders expects it as the name when
    // names come from columns.
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Events"));
    return model;
}

// With CHART_SHOTS set to a folder, tests leave pictures of what they drew there.
void SaveShot(QWidget* widget, const QString& name)
{
    // Pictures are written only when the variable is set, to that folder, with the data tag or
    // given name as file name; a failed save is ignored.
    if (qEnvironmentVariableIsSet("CHART_SHOTS"))
        widget->grab().save(qEnvironmentVariable("CHART_SHOTS") + "/" + name + ".png");
}

// A pie view filling `window` without margins, showing `model`.
PieChartView* PieViewIn(QWidget& window, QAbstractItemModel* model)
{
    // The layout is parented to the window, and adding the view reparents the view to it, so the
    // window owns and deletes both.
    auto* layout = new QVBoxLayout(&window);
    // Zero margins make the view take the whole window, so the tile and small-view tests can read
    // the window's size as the view's.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new PieChartView;
    layout->addWidget(view);
    view->setModel(model);
    return view;
}

// The pie's width in a grab of the view: its widest row of pixels off the
// ground, from the margin on (the legend stands apart on the ground).
int PieWidth(const QImage& image, const QColor& ground)
{
    // Scans each row from x = 10, the left margin, while the pixel differs from the ground, and
    // keeps the longest run; for a 180-pixel pie the middle row gives 180. The run stops at the
    // gap before the legend, so legend pixels never count as long as the gap shows the ground
    // colour.
    int pie = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        // Bounding by the width keeps pixelColor inside the image when the pie reaches the right
        // edge, as in a tile without a legend.
        while (10 + run < image.width() && image.pixelColor(10 + run, y) != ground)
            ++run;
        pie = qMax(pie, run);
    }
    return pie;
}

QList<QModelIndex> Column0(const QAbstractItemModel& model)
{
    // The column-0 index of every row, the list reDrawChart takes to chart all values.
    QList<QModelIndex> items;
    for (int row = 0; row < model.rowCount(); ++row)
        items << model.index(row, 0);
    return items;
}

// The point of the viewport at this angle and distance from the pie's centre.
QPoint PiePoint(const PieChartView& view, double degrees, double distance)
{
    // The pie is drawn as a square of side height - 20 at the 10-pixel margin, so its centre lies
    // at half the height on both axes. In a view 200 high, 45 degrees at distance 50 gives (100 +
    // 35, 100 - 35) = (135, 65).
    const int centre = view.height() / 2;
    const double rad = degrees * M_PI / 180.0;
    // The sine is subtracted because screen y grows downward while the angles run
    // counter-clockwise from three o'clock.
    return QPoint(
        centre + int(std::lround(distance * std::cos(rad))), centre - int(std::lround(distance * std::sin(rad))));
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Built by hand so each event carries its held-button state explicitly: the rubber-band test
    // sends moves with the left button held, which the view needs to follow the drag.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Right-presses the view, reads the menu it shows and picks the entry (or
// closes the menu when entry is -1).
QStringList RightClickMenu(PieChartView& view, int entry)
{
    QStringList texts;
    // Queued before the press, the timer fires inside the menu's own event loop once the menu is
    // up. A QVERIFY failing here leaves only the lambda, so the caller sees an empty list and its
    // own comparison fails.
    QTimer::singleShot(0, &view, [&texts, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            texts << action->text();
        if (entry < 0)
            menu->close();
        else
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(entry)).center());
    });
    // 45 degrees at distance 30 lies inside the first slice of every model the menu test uses,
    // well clear of slice edges.
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, PiePoint(view, 45, 30));
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, PiePoint(view, 45, 30));
    // texts was filled by the timer while the menu was open, before the press and release
    // returned.
    return texts;
}

} // namespace

// Qt Test fixture: QTEST_MAIN runs each private slot as a test function, and a slot named X_data
// supplies the rows for X through addColumn and newRow, read back in X with QFETCH or QTEST.
class TestChartWidget : public QObject
{
    Q_OBJECT

private slots:
    // Pure functions of PieChartLayout and PieChartView::getArcCenterXY, checked without building
    // any widget.
    void sweepsShareTheCircle_data();
    void sweepsShareTheCircle();
    void percentTexts_data();
    void percentTexts();
    void rimPointByQuadrant_data();
    void rimPointByQuadrant();
    void angleOfVector_data();
    void angleOfVector();
    void labelPlacement_data();
    void labelPlacement();
    void legendPlacementKeepsAPie_data();
    void legendPlacementKeepsAPie();
    void labelsThatFit_data();
    void labelsThatFit();

    // Pie view tests: each builds a model with PieModel, shows a PieChartView and reads back
    // pixels, text runs, regions, selection or the current index.
    void paintsSlicesInTheirColours();
    void legendSkipsNegativeValues();
    void legendStaysInsideTheView_data();
    void legendStaysInsideTheView();
    void smallViewsKeepPieAndLegend_data();
    void smallViewsKeepPieAndLegend();
    void minimumSizeHoldsALegend();
    void tileBelowItsLeastSizeKeepsThePie_data();
    void tileBelowItsLeastSizeKeepsThePie();
    void legendNamesFromHeaders_data();
    void legendNamesFromHeaders();
    void hitTest_data();
    void hitTest();
    void rubberBandSelectsSlices_data();
    void rubberBandSelectsSlices();
    void keyboardMovesByRows_data();
    void keyboardMovesByRows();
    void contextMenuFlipsLabels();
    void regionsFollowSlices();

    // Text of the chart XML files built by ChartXml, compared character for character or parsed
    // back.
    void axisMaximum_data();
    void axisMaximum();
    void multiColumnFileText();
    void multiLineFileText();
    void columnFileText();
    void lineFileText();
    void namesAreEscaped_data();
    void namesAreEscaped();
    void twentyFirstSeriesWrapsColours();

    // Web chart tests: ChartWebView, its network access manager and the two WebChartWidget kinds,
    // mostly against pages copied into a temporary folder.
    void loadScript_data();
    void loadScript();
    void networkRefusesAllButTheFolder_data();
    void networkRefusesAllButTheFolder();
    void networkResolvesTheFolderWhenUsed();
    void networkServesRegularFilesOnly_data();
    void networkServesRegularFilesOnly();
    void pageNeverWaitsForAFileItNames_data();
    void pageNeverWaitsForAFileItNames();
    void dataTooLargeForThePagesIsNotWritten();
    void loadBeforePageFinishedRunsAfter();
    void pageComesFromTheWebFolder();
    void showStatBarSaysWhetherThePageDrew_data();
    void showStatBarSaysWhetherThePageDrew();
    void folderMadeAfterInitThroughALink();
    void pagesStayOffTheNetwork_data();
    void pagesStayOffTheNetwork();
    void policyGoesBeforeThePage_data();
    void policyGoesBeforeThePage();
    void noPageScriptRunsBeforeThePolicy_data();
    void noPageScriptRunsBeforeThePolicy();
    void pageIsReadInTheEncodingItNames_data();
    void pageIsReadInTheEncodingItNames();
    void everyPageEncodingIsReadAsNamed_data();
    void everyPageEncodingIsReadAsNamed();
    void clientPagesOpenNoWebSockets_data();
    void clientPagesOpenNoWebSockets();
    void chartReleasedWhileItsPageLoads_data();
    void chartReleasedWhileItsPageLoads();
    void tableModeShowsCounts();
    void singleSeriesTable();
    void switchingChartsKeepsViews();
    void initAfterReleaseRebuildsWhole();
    void resizeRedrawsShownChart();
    void clearDataRemovesShownFiles();
    void unwritableFolderFails();
    void dataFileLinkIsNotFollowed();
    void namesKeepWhatXmlCarries_data();
    void namesKeepWhatXmlCarries();
    void pagesDrawTheValues_data();
    void pagesDrawTheValues();
    void webChartRendersAndExports();
    void exportChartChecksPath_data();
    void exportChartChecksPath();
    void grabKeepsWhatItCannotReplace_data();
    void grabKeepsWhatItCannotReplace();
    void frontRoutesByStatType();
};

// ---- pie arithmetic ----

void TestChartWidget::sweepsShareTheCircle_data()
{
    // Sweep is the value's share of 360 degrees, so 1 of a total of 4 gives 90. A zero or negative
    // value, or a zero total, yields no slice rather than a negative sweep or a division by zero.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("sweep");
    QTest::newRow("quarter") << 1.0 << 4.0 << 90.0;
    QTest::newRow("half") << 2.0 << 4.0 << 180.0;
    QTest::newRow("whole") << 5.0 << 5.0 << 360.0;
    QTest::newRow("zero gets no slice") << 0.0 << 4.0 << 0.0;
    QTest::newRow("negative gets no slice") << -2.0 << 4.0 << 0.0;
    QTest::newRow("empty total") << 1.0 << 0.0 << 0.0;
}

void TestChartWidget::sweepsShareTheCircle()
{
    QFETCH(double, value);
    QFETCH(double, total);
    QFETCH(double, sweep);
    // Compared exactly: every row is a share that double represents without rounding.
    QCOMPARE(PieChartLayout::Sweep(value, total), sweep);
}

void TestChartWidget::percentTexts_data()
{
    // The percent is sweep / 360 * 100 shown as text: 120 degrees is 33.3 and shows "33%", 359 is
    // 99.7 and rounds up to "100%", while 1.8 degrees, half a percent, keeps one decimal as
    // "0.5%".
    QTest::addColumn<double>("sweep");
    QTest::addColumn<QString>("text");
    QTest::newRow("25") << 90.0 << "25%";
    QTest::newRow("50") << 180.0 << "50%";
    QTest::newRow("two digits") << 120.0 << "33%";
    QTest::newRow("small") << 18.0 << "5%";
    QTest::newRow("fraction") << 1.8 << "0.5%";
    QTest::newRow("full slice") << 360.0 << "100%";
    QTest::newRow("nearly full") << 359.0 << "100%";
}

void TestChartWidget::percentTexts()
{
    QFETCH(double, sweep);
    QFETCH(QString, text);
    QCOMPARE(PieChartLayout::PercentText(sweep), text);
}

void TestChartWidget::rimPointByQuadrant_data()
{
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<QPointF>("point");
    // The pie's rectangle is (10, 10, 100, 100): centre (60, 60), radius 50. h is the offset along
    // each axis of a 45-degree point on that rim, about 35.36.
    const double h = 50 * std::sqrt(0.5);
    // getArcCenterXY returns the rim point at the middle of a1 and a2; 0 to 90 has its middle at
    // 45, so the point is (60 + h, 60 - h), y decreasing upward.
    QTest::newRow("three o'clock") << 0.0 << 0.0 << QPointF(110, 60);
    QTest::newRow("first quadrant") << 0.0 << 90.0 << QPointF(60 + h, 60 - h);
    QTest::newRow("twelve") << 90.0 << 90.0 << QPointF(60, 10);
    QTest::newRow("second quadrant") << 90.0 << 180.0 << QPointF(60 - h, 60 - h);
    QTest::newRow("third quadrant") << 180.0 << 270.0 << QPointF(60 - h, 60 + h);
    QTest::newRow("six") << 270.0 << 270.0 << QPointF(60, 110);
    QTest::newRow("fourth quadrant") << 270.0 << 360.0 << QPointF(60 + h, 60 + h);
}

void TestChartWidget::rimPointByQuadrant()
{
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(QPointF, point);
    float x = 0, y = 0;
    PieChartView::getArcCenterXY(10, 10, 100, 100, a1, a2, x, y);
    // A tolerance of 0.01 because x and y come back as float.
    QVERIFY2(std::abs(x - point.x()) < 0.01 && std::abs(y - point.y()) < 0.01,
        qPrintable(QStringLiteral("got %1, %2").arg(x).arg(y)));
}

void TestChartWidget::angleOfVector_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<double>("angle");
    // AngleOf gives the direction in degrees within [0, 360), y counting upward, so (5, -5) points
    // down and right at 315.
    QTest::newRow("right") << 5 << 0 << 0.0;
    QTest::newRow("up") << 0 << 5 << 90.0;
    QTest::newRow("left") << -5 << 0 << 180.0;
    QTest::newRow("down") << 0 << -5 << 270.0;
    QTest::newRow("down right") << 5 << -5 << 315.0;
    // A zero vector has no direction and gives -1, which callers can tell from any real angle.
    QTest::newRow("centre") << 0 << 0 << -1.0;
}

void TestChartWidget::angleOfVector()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(double, angle);
    QVERIFY(std::abs(PieChartLayout::AngleOf(dx, dy) - angle) < 1e-9);
}

void TestChartWidget::labelPlacement_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    // leader is whether the labels stand outside the pie at the end of a bent line; the rows put
    // the switch between sweeps of 18 and 19 degrees.
    QTest::addColumn<bool>("leader");
    QTest::addColumn<QPoint>("valuePos");
    QTest::addColumn<QPoint>("percentPos");
    // Pie 100 wide, value text 20 wide, percent text 12 wide, lines 15 high, both shown.
    // Middle at 9 degrees: rim (99.38, 42.18), bend (109, 32), end (114, 32).
    QTest::newRow("small slice right") << 0.0 << 18.0 << true << QPoint(114, 32) << QPoint(114, 47);
    // Middle at 180: rim (0, 50), bend (-10, 40), end (-15, 40); both lines start at end x - value width.
    QTest::newRow("small slice left") << 171.0 << 18.0 << true << QPoint(-35, 40) << QPoint(-35, 55);
    // Middle at 45: rim (85.36, 14.64), labels halfway to the centre.
    QTest::newRow("19 degrees is centred") << 35.5 << 19.0 << false << QPoint(57, 32) << QPoint(61, 47);
    // Start 90 with sweep 180 has its middle at 180: rim (0, 50), halfway to the centre (25, 50).
    // The 20-wide value text is centred there at x 15, the 12-wide percent at x 19 one 15-pixel
    // line lower. Fractions are cut, as 57.68 becomes 57 in the 19-degree row.
    QTest::newRow("large slice") << 90.0 << 180.0 << false << QPoint(15, 50) << QPoint(19, 65);
}

void TestChartWidget::labelPlacement()
{
    QFETCH(double, start);
    QFETCH(double, sweep);
    QFETCH(bool, leader);
    QFETCH(QPoint, valuePos);
    QFETCH(QPoint, percentPos);
    PieChartLayout::LabelMetrics metrics;
    metrics.pieSize = 100;
    metrics.valueWidth = 20;
    metrics.percentWidth = 12;
    metrics.lineHeight = 15;
    metrics.showValue = true;
    metrics.showPercent = true;
    // PlaceLabels works from these metrics alone, with no font or widget, so each position can be
    // traced by hand as in the data rows.
    const PieChartLayout::LabelPlacement place = PieChartLayout::PlaceLabels(start, sweep, metrics);
    QCOMPARE(place.leader, leader);
    QCOMPARE(place.valuePos, valuePos);
    QCOMPARE(place.percentPos, percentPos);
}

void TestChartWidget::legendPlacementKeepsAPie_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("nameWidth");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pieSize");
    QTest::addColumn<int>("nameRoom");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("summarised");
    // Values 20 wide, names elided to no less than 40. The legend needs
    // 10 + pie + gap + 30 + (name + 10) + 20 + 10 with a gap of 100 (20 at
    // least) and the name column at least 190 wide.
    QTest::newRow("roomy") << QSize(1000, 240) << 100 << 4 << 220 << 180 << 4 << false;
    // 520 is 60 short of the 580 the roomy layout needs (10 + 220 + 100 + 30 + 190 + 20 + 10), so
    // the gap gives up 60 and shrinks to 40 while pie and name column stay.
    QTest::newRow("gap first") << QSize(520, 240) << 100 << 4 << 220 << 180 << 4 << false;
    // 420 x 240 with a long name: the pie keeps a third of the height (80)
    // and the name gives up the rest.
    QTest::newRow("long name") << QSize(420, 240) << 300 << 4 << 80 << 240 << 4 << false;
    // At 560 the pie shrinks to 160 so the 300-wide name fits whole: 10 + 160 + 20 + 30 + 310 + 20
    // + 10 = 560.
    QTest::newRow("long name, wider") << QSize(560, 240) << 300 << 4 << 160 << 300 << 4 << false;
    // Names down to their least beside a third of the height; narrower, the
    // legend goes and the pie takes the view.
    QTest::newRow("narrowest with a legend") << QSize(220, 240) << 300 << 4 << 80 << 40 << 4 << false;
    // 200 is below the 220 a legend needs with a third of the height and the least name width (10
    // + 80 + 20 + 30 + 50 + 20 + 10), so the legend goes and the pie takes min(200, 240) - 20 =
    // 180.
    QTest::newRow("narrow") << QSize(200, 240) << 300 << 4 << 180 << 0 << 0 << false;
    QTest::newRow("very narrow") << QSize(120, 240) << 300 << 4 << 100 << 0 << 0 << false;
    // 200 high: five rows stand (30, 60 ... 150, each 20 high, above 190).
    QTest::newRow("five rows fit") << QSize(640, 200) << 100 << 5 << 180 << 180 << 5 << false;
    // Fourteen entries in a 200-high view list four and put the summary line in the fifth row's
    // place.
    QTest::newRow("fourteen entries") << QSize(640, 200) << 100 << 14 << 180 << 180 << 4 << true;
    // At 40 high the pie is 20 and the first row would end at 50, below the 30 left above the
    // bottom margin, so no row is listed.
    QTest::newRow("too low for a row") << QSize(640, 40) << 100 << 3 << 20 << 180 << 0 << false;
}

void TestChartWidget::legendPlacementKeepsAPie()
{
    QFETCH(QSize, size);
    QFETCH(int, nameWidth);
    QFETCH(int, entries);
    PieChartLayout::LegendMetrics metrics;
    metrics.width = size.width();
    metrics.height = size.height();
    metrics.margin = 10;
    metrics.nameWidth = nameWidth;
    metrics.leastNameWidth = 40;
    metrics.valueWidth = 20;
    metrics.entries = entries;
    // The placement is pure arithmetic over these metrics; margin, least name width and value
    // width match the numbers traced in the data rows.
    const PieChartLayout::LegendPlacement place = PieChartLayout::PlaceLegend(metrics);
    QTEST(place.pieSize, "pieSize");
    QTEST(place.nameRoom, "nameRoom");
    QTEST(place.rows, "rows");
    QTEST(place.summarised, "summarised");
    // A dropped legend is reported through place.legend; the column checks below apply only when
    // there is one.
    if (!place.legend) {
        // Without a legend the pie keeps inside the view.
        QVERIFY(10 + place.pieSize + 10 <= qMin(metrics.width, metrics.height));
        return;
    }
    // The columns follow one another inside the view whenever it has room.
    QCOMPARE(place.swatchX - 10 - place.pieSize >= 20, true);
    // The name column starts 30 right of the swatch column, and the value column 10 past the room
    // given to names.
    QCOMPARE(place.nameX, place.swatchX + 30);
    QCOMPARE(place.valueX, place.nameX + place.nameRoom + 10);
    // Only a legend with room for names must keep its value column inside the view.
    if (place.nameRoom > 0)
        QVERIFY(place.valueX + metrics.valueWidth + 10 <= metrics.width || place.pieSize == 0);
    // Every listed row and the summary stand above the bottom margin.
    const int shownRows = place.rows + (place.summarised ? 1 : 0);
    // Rows start at y 30 and are 30 apart and 20 high, so n lines end at 10 + 20 + (n - 1) * 30 +
    // 20; five lines end at 170, within the 190 of a 200-high view.
    QVERIFY(shownRows == 0 || 10 + 20 + (shownRows - 1) * 30 + 20 <= metrics.height - 10);
}

void TestChartWidget::labelsThatFit_data()
{
    QTest::addColumn<QVector<QRect>>("boxes");
    QTest::addColumn<QVector<bool>>("leaders");
    QTest::addColumn<int>("pieSize");
    QTest::addColumn<QVector<bool>>("fit");
    // A pie 100 across: its circle holds (30, 30)-(70, 70) but not (0, 0)-(20, 20).
    QTest::newRow("centred inside") << QVector<QRect> { QRect(30, 30, 40, 15) } << QVector<bool> { false } << 100
                                    << QVector<bool> { true };
    // The box's corner (0, 0) lies about 70.7 from the circle's centre (50, 50), beyond the radius
    // of 50.
    QTest::newRow("centred past the rim")
        << QVector<QRect> { QRect(0, 0, 40, 15) } << QVector<bool> { false } << 100 << QVector<bool> { false };
    // A 40-wide pie has radius 20 about (20, 20), and the box's corner (2, 8) lies about 21.6
    // away, so the box does not fit.
    QTest::newRow("pie too small") << QVector<QRect> { QRect(2, 8, 36, 15) } << QVector<bool> { false } << 40
                                   << QVector<bool> { false };
    // The second box overlaps the first (y 30 to 44 against 40 to 54) and is dropped; the third, y
    // 60 to 74, meets neither kept box and stays.
    QTest::newRow("second covers the first")
        << QVector<QRect> { QRect(30, 30, 40, 15), QRect(40, 40, 20, 15), QRect(30, 60, 40, 15) }
        << QVector<bool> { false, false, false } << 100 << QVector<bool> { true, false, true };
    // Leader labels are checked against the bounds rectangle (-10, -10, 200, 200), not the circle;
    // x 110 to 139 lies inside it.
    QTest::newRow("leader inside bounds")
        << QVector<QRect> { QRect(110, 20, 30, 15) } << QVector<bool> { true } << 100 << QVector<bool> { true };
    // x 170 to 199 passes the bounds' right edge at 189.
    QTest::newRow("leader past the legend")
        << QVector<QRect> { QRect(170, 20, 30, 15) } << QVector<bool> { true } << 100 << QVector<bool> { false };
    // An empty rectangle, a label with nothing to show, never counts as fitting.
    QTest::newRow("nothing shown") << QVector<QRect> { QRect() } << QVector<bool> { false } << 100
                                   << QVector<bool> { false };
}

void TestChartWidget::labelsThatFit()
{
    QFETCH(QVector<QRect>, boxes);
    QFETCH(QVector<bool>, leaders);
    QFETCH(int, pieSize);
    // The last argument is the area leader labels may use, wider than the pie on every side.
    QTEST(PieChartLayout::LabelsThatFit(boxes, leaders, pieSize, QRect(-10, -10, 200, 200)), "fit");
}

// ---- pie view ----

void TestChartWidget::paintsSlicesInTheirColours()
{
    // Values 1, 1, 2 make slices of 90, 90 and 180 degrees counter-clockwise from three o'clock:
    // red 0 to 90, green 90 to 180, blue 180 to 360.
    auto model = PieModel({ 1, 1, 2 }, { "#ff0000", "#00ff00", "#0000ff" });
    PieChartView view;
    view.setModel(model.get());
    view.resize(600, 200);
    view.show();
    // The view must be exposed before grabbing, since the grab paints through the view at its real
    // size.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Drawn after showing, so the layout is computed for the final 600 x 200 size.
    view.reDrawChart(Column0(*model), true);
    const QImage image = view.viewport()->grab().toImage();
    // Distance 50 lies well inside the radius of 90 (200 high less both 10-pixel margins, halved)
    // and away from slice edges.
    QCOMPARE(image.pixelColor(PiePoint(view, 45, 50)), QColor(Qt::red));
    QCOMPARE(image.pixelColor(PiePoint(view, 135, 50)), QColor(Qt::green));
    QCOMPARE(image.pixelColor(PiePoint(view, 200, 50)), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(PiePoint(view, 340, 50)), QColor(Qt::blue));
}

void TestChartWidget::legendSkipsNegativeValues()
{
    auto model = PieModel({ 1, 0, -1, 2 }, { "#ff0000", "#00ff00", "#0000ff", "#ffff00" });
    PieChartView view;
    view.setModel(model.get());
    view.resize(700, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.reDrawChart(Column0(*model), true);
    const QImage image = view.viewport()->grab().toImage();
    // The pie's side is the height less both margins, 180 here; swatches start 100 past the pie,
    // and 10 further lands inside one: 10 + 180 + 110 = 300.
    const int pie = view.height() - 20;
    const int swatchX = 10 + pie + 110;
    // Swatches at y 30, 60, 90: the zero value is listed, the negative one is not.
    QCOMPARE(image.pixelColor(swatchX, 40), QColor(Qt::red));
    QCOMPARE(image.pixelColor(swatchX, 70), QColor(Qt::green));
    QCOMPARE(image.pixelColor(swatchX, 100), QColor(Qt::yellow));
    // A fourth row, at y 120, would hold the negative value's blue swatch.
    QVERIFY(image.pixelColor(swatchX, 130) != QColor(Qt::blue));
    // The pie has two slices only: red over 120 degrees, yellow over 240.
    QCOMPARE(image.pixelColor(PiePoint(view, 100, 50)), QColor(Qt::red));
    QCOMPARE(image.pixelColor(PiePoint(view, 130, 50)), QColor(Qt::yellow));
}

void TestChartWidget::legendStaysInsideTheView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("name"); // the first camera's
    QTest::addColumn<bool>("whole"); // whether the names keep all their text
    QTest::addColumn<bool>("room"); // whether the pie keeps the view's height
    for (bool sheets : { false, true }) {
        const QByteArray dress = sheets ? "sheets, " : "bare, ";
        // Each size runs under the toolkit style sheet and bare, the data tag saying which.
        QTest::newRow(dress + "roomy") << QSize(1000, 320) << sheets << "Camera 1" << true << true;
        QTest::newRow(dress + "640 x 320") << QSize(640, 320) << sheets << "Camera 1" << true << false;
        QTest::newRow(dress + "300 x 200") << QSize(300, 200) << sheets << "Camera 1" << true << false;
        QTest::newRow(dress + "long name")
            << QSize(640, 320) << sheets << "Parking lot camera at the north gate" << true << false;
        // At 260 wide the names must give up characters, so this row only asks that any cut name
        // end in an ellipsis.
        QTest::newRow(dress + "narrow") << QSize(260, 200) << sheets << "Camera 1" << false << false;
    }
}

// At the program's font, under the sheets and bare, every legend entry shows
// its name and its value inside the view: the pie gives up room first, and
// only then the names end in an ellipsis.
void TestChartWidget::legendStaysInsideTheView()
{
    QFETCH(QSize, size);
    QFETCH(bool, sheets);
    QFETCH(QString, name);
    QFETCH(bool, whole);
    QFETCH(bool, room);
    // The previous application font is captured first so the guard can restore it even when a
    // QVERIFY returns early.
    const QFont font = QApplication::font();
    QFont twelve = font;
    twelve.setPointSize(12);
    QApplication::setFont(twelve);
    qApp->setStyleSheet(sheets ? TestSupport::toolkitStyleSheet() : QString());
    const auto restore = qScopeGuard([font] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
    auto model = PieModel({ 45, 30, 15, 10 }, { "#ff0000", "#00ff00", "#0000ff", "#ffff00" });
    model->setHeaderData(0, Qt::Vertical, name);
    PieChartView view;
    view.setModel(model.get());
    view.resize(size);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.reDrawChart(Column0(*model), true);
    SaveShot(&view, QTest::currentDataTag());

    // TextRecorder is a paint device that records each drawn text run with its box, so text
    // positions are checked without reading pixels.
    TestSupport::TextRecorder device(view.viewport()->size());
    view.viewport()->render(&device);
    QStringList names;
    QStringList values;
    // Each run is checked against both viewport edges, then sorted by its trailing " : " into
    // names or values.
    for (const auto& run : device.runs()) {
        QVERIFY2(run.box.left() >= 0 && run.box.right() <= view.viewport()->width(),
            qPrintable(QStringLiteral("\"%1\" from %2 to %3").arg(run.text).arg(run.box.left()).arg(run.box.right())));
        (run.text.endsWith(QLatin1String(" : ")) ? names : values) << run.text;
    }
    // Values appear once each in row order. With room to spare the last of them starts at 10 + pie
    // + 320, the 320 being the 100 gap, 30 for the swatch column and the 190-wide name column.
    QCOMPARE(values, (QStringList { "45", "30", "15", "10" }));
    QCOMPARE(names.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QString full = (i == 0 ? name : QStringLiteral("Camera %1").arg(i + 1)) + QStringLiteral(" : ");
        if (whole) {
            QCOMPARE(names.at(i), full);
        } else if (names.at(i) != full) {
            QVERIFY2(names.at(i).endsWith(QString(QChar(0x2026)) + " : "), qPrintable(names.at(i)));
            // chopped(4) drops the ellipsis and " : ", leaving the prefix that was kept, which
            // must be where the full name begins.
            QVERIFY(full.startsWith(names.at(i).chopped(4)));
        }
    }
    // With room to spare the values stand 320 pixels right of a pie as high
    // as the view.
    if (room)
        QCOMPARE(device.runs().last().box.left(), qreal(10 + (size.height() - 20) + 320));
}

void TestChartWidget::smallViewsKeepPieAndLegend_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("name"); // the first camera's
    for (bool sheets : { false, true }) {
        const QByteArray dress = sheets ? "sheets, " : "bare, ";
        QTest::newRow(dress + "420 x 240, long name")
            << QSize(420, 240) << sheets << 4 << "Parking lot camera at the north gate of the depot";
        QTest::newRow(dress + "300 x 200") << QSize(300, 200) << sheets << 4 << "Camera 1";
        QTest::newRow(dress + "fourteen entries") << QSize(640, 240) << sheets << 14 << "Camera 1";
        QTest::newRow(dress + "fourteen in 300 x 200") << QSize(300, 200) << sheets << 14 << "Camera 1";
    }
}

// A client's small view at the program's font, labels on: the pie keeps a
// third of the height, the labels it shows stand clear of one another inside
// the pie or beside it, and a legend longer than the view sums up the rest.
void TestChartWidget::smallViewsKeepPieAndLegend()
{
    QFETCH(QSize, size);
    QFETCH(bool, sheets);
    QFETCH(int, entries);
    QFETCH(QString, name);
    const QFont font = QApplication::font();
    QFont twelve = font;
    twelve.setPointSize(12);
    QApplication::setFont(twelve);
    qApp->setStyleSheet(sheets ? TestSupport::toolkitStyleSheet() : QString());
    const auto restore = qScopeGuard([font] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
    QList<QVariant> values;
    QStringList colours;
    const QStringList palette { "#ff0000", "#00c000", "#0000ff", "#ffff00", "#ff00ff", "#00ffff", "#808000" };
    for (int i = 0; i < entries; ++i) {
        // The first four counts are fixed; further entries get 104, 105, ... so the extra slices
        // are thin.
        values << (i < 4 ? QList<int> { 4500, 3000, 1500, 1000 }.at(i) : 100 + i);
        // The seven palette colours repeat for entries past the seventh.
        colours << palette.at(i % palette.size());
    }
    auto model = PieModel(values, colours);
    model->setHeaderData(0, Qt::Vertical, name);
    QWidget window;
    PieChartView* view = PieViewIn(window, model.get());
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->reDrawChart(Column0(*model), true);
    // Labels are switched on after drawing; processEvents lets the view repaint with them before
    // the grab.
    view->setShowValueAndPercent(true, true);
    QCoreApplication::processEvents();
    SaveShot(view, QStringLiteral("small ") + QTest::currentDataTag());

    const QImage image = view->viewport()->grab().toImage();
    // The ground is sampled near the bottom-left corner, inside the margin, where nothing is
    // drawn.
    const int pie = PieWidth(image, image.pixelColor(1, image.height() - 2));
    // Two pixels of slack for antialiased edges.
    QVERIFY2(pie >= view->viewport()->height() / 3 - 2, qPrintable(QString::number(pie)));

    TestSupport::TextRecorder device(view->viewport()->size());
    view->viewport()->render(&device);
    QStringList names;
    QString summary;
    QList<QRectF> boxes;
    for (const auto& run : device.runs()) {
        const QString where = QStringLiteral("\"%1\" at %2, %3 %4 x %5")
                                  .arg(run.text)
                                  .arg(run.box.left())
                                  .arg(run.box.top())
                                  .arg(run.box.width())
                                  .arg(run.box.height());
        // Half a pixel of slack on each side for boxes that start or end on a fractional position.
        QVERIFY2(QRectF(view->viewport()->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(run.box), qPrintable(where));
        // Each earlier box is shrunk by half a pixel so runs that merely touch are not counted as
        // overlapping.
        for (const QRectF& other : qAsConst(boxes))
            QVERIFY2(!other.adjusted(0.5, 0.5, -0.5, -0.5).intersects(run.box), qPrintable(where));
        // Runs are kept in drawing order, so the last one is the summary when there is one.
        boxes << run.box;
        if (run.text.endsWith(QLatin1String(" : ")))
            names << run.text;
        else if (run.text.endsWith(QLatin1String(" more")))
            summary = run.text;
    }
    // Names keep at least three letters; every entry is listed or summed up.
    for (const QString& shown : qAsConst(names))
        QVERIFY2(shown.size() >= 3 + 3, qPrintable(shown));
    // Every shown name keeps at least three characters before " : ". The summary reads "N more":
    // its first word is the number of entries it stands for, and 0 stands in when there is no
    // summary.
    const int summed = summary.isEmpty() ? 0 : summary.section(QLatin1Char(' '), 0, 0).toInt();
    QCOMPARE(names.size() + summed, entries);
    QVERIFY(names.size() >= 1);
    if (!summary.isEmpty()) {
        // The summary names the entries it stands for in its tool tip.
        const QRectF box = device.runs().constLast().box;
        QHelpEvent help(QEvent::ToolTip, box.center().toPoint(), view->viewport()->mapToGlobal(box.center().toPoint()));
        QApplication::sendEvent(view->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // When a summary is shown the last entry is among those summed up, so its name must be in
        // the tool tip.
        QVERIFY2(QToolTip::text().contains(QStringLiteral("Camera %1 : ").arg(entries)), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }
}

// Laid out by its hints in a client's window, the view leaves room for a pie
// and a legend whose names keep their first letters.
void TestChartWidget::minimumSizeHoldsALegend()
{
    auto model = PieModel({ 45, 30, 15, 10 }, { "#ff0000", "#00ff00", "#0000ff", "#ffff00" });
    model->setHeaderData(0, Qt::Vertical, QStringLiteral("Parking lot camera at the north gate"));
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* view = new PieChartView;
    layout->addWidget(view);
    // The stretch takes the spare width so the view gets no more than its hint.
    layout->addStretch(100);
    view->setModel(model.get());
    view->reDrawChart(Column0(*model), true);
    // With Maximum policies the view can shrink to, but not grow past, its size hint.
    view->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Resizing the window to its least size lays the view out at its minimum size hint.
    window.resize(window.minimumSizeHint());
    QCoreApplication::processEvents();
    QCOMPARE(view->size(), view->minimumSizeHint());
    QVERIFY(view->height() >= 60 + 20);

    TestSupport::TextRecorder device(view->viewport()->size());
    view->viewport()->render(&device);
    QStringList texts;
    for (const auto& run : device.runs()) {
        QVERIFY2(run.box.right() <= view->viewport()->width() + 0.5, qPrintable(run.text));
        texts << run.text;
    }
    // One entry or more with its name begun and its value, the rest summed up.
    QVERIFY2(texts.size() >= 3, qPrintable(texts.join('|')));
    QVERIFY2(texts.at(0).startsWith(QLatin1String("Par")), qPrintable(texts.at(0)));
    QCOMPARE(texts.at(1), QStringLiteral("45"));
}

void TestChartWidget::tileBelowItsLeastSizeKeepsThePie_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("drawnAfterShowing");
    for (bool sheets : { false, true }) {
        const QByteArray dress = sheets ? "sheets, " : "bare, ";
        // The same tile is drawn before and after showing, so the choice to drop the legend is
        // checked both when a resize follows reDrawChart and when reDrawChart runs at the final
        // size.
        QTest::newRow(dress + "160 x 120 tile") << QSize(160, 120) << sheets << false;
        QTest::newRow(dress + "160 x 120 tile, drawn after showing") << QSize(160, 120) << sheets << true;
        QTest::newRow(dress + "200 x 150 tile") << QSize(200, 150) << sheets << true;
        QTest::newRow(dress + "tall 120 x 240") << QSize(120, 240) << sheets << true;
    }
}

// A dashboard tile smaller than the view's least size, at the program's
// font: the pie fills the tile instead of a legend of one-letter names, and
// each slice names itself in its tool tip.
void TestChartWidget::tileBelowItsLeastSizeKeepsThePie()
{
    QFETCH(QSize, size);
    QFETCH(bool, sheets);
    QFETCH(bool, drawnAfterShowing);
    const TestSupport::ClientLook look(sheets);
    auto model = PieModel({ 4500, 3000, 1500, 1000 }, { "#ff0000", "#00c000", "#0000ff", "#ffff00" });
    QWidget window;
    PieChartView* view = PieViewIn(window, model.get());
    if (!drawnAfterShowing)
        view->reDrawChart(Column0(*model), true);
    // A fixed size keeps the window from growing to the view's minimum size hint.
    window.setFixedSize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (drawnAfterShowing)
        view->reDrawChart(Column0(*model), true);
    QCoreApplication::processEvents();
    // Guards the premise: the tile really is below the view's least size in at least one
    // direction.
    QVERIFY(view->width() < view->minimumSizeHint().width() || view->height() < view->minimumSizeHint().height());
    SaveShot(view, QStringLiteral("tile ") + QTest::currentDataTag());

    const QImage image = view->viewport()->grab().toImage();
    // Ground sampled at the bottom-right corner, clear of the pie and of where a legend would
    // stand.
    const int pie = PieWidth(image, image.pixelColor(image.width() - 2, image.height() - 2));
    // The pie's full room: the smaller viewport side less both 10-pixel margins.
    const int room = qMin(view->viewport()->width(), view->viewport()->height()) - 20;
    QVERIFY2(pie >= room - 2, qPrintable(QStringLiteral("%1 of %2").arg(pie).arg(room)));

    // No legend: no name cut to its first letters.
    TestSupport::TextRecorder device(view->viewport()->size());
    view->viewport()->render(&device);
    QStringList texts;
    for (const auto& run : device.runs())
        texts << run.text;
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));

    // Right of the pie's centre lies the first slice.
    const QPoint inFirst(10 + room / 2 + room / 4, 10 + room / 2 - room / 8);
    QHelpEvent help(QEvent::ToolTip, inFirst, view->viewport()->mapToGlobal(inFirst));
    QApplication::sendEvent(view->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Camera 1 : 4500"));
    QToolTip::hideText();
}

void TestChartWidget::legendNamesFromHeaders_data()
{
    QTest::addColumn<bool>("namesFromRows");
    QTest::addColumn<QString>("name");
    QTest::newRow("rows") << true << "Camera 2";
    QTest::newRow("columns") << false << "Events";
}

void TestChartWidget::legendNamesFromHeaders()
{
    QFETCH(bool, namesFromRows);
    QFETCH(QString, name);
    // The legend line of one item, drawn from a model whose row and column
    // headers differ, and from one where every header holds the expected name.
    auto legendLine = [](QStandardItemModel& model, bool fromRows) {
        PieChartView view;
        view.setModel(&model);
        view.resize(700, 200);
        view.show();
        // An unexposed window yields a null image, which the caller's check turns into a failure.
        if (!QTest::qWaitForWindowExposed(&view))
            return QImage();
        // Only row 1 is charted, so the legend has one line, named from row 1's vertical header or
        // column 0's horizontal header as fromRows says.
        view.reDrawChart({ model.index(1, 0) }, fromRows);
        // The crop starts at the swatch column (10 + pie + 100) on the first legend row at y 30,
        // wide enough for swatch, name and value.
        return view.viewport()->grab().toImage().copy(QRect(10 + view.height() - 20 + 100, 30, 300, 20));
    };
    auto model = PieModel({ 3, 1 }, { "#ff0000", "#00ff00" });
    auto reference = PieModel({ 3, 1 }, { "#ff0000", "#00ff00" });
    reference->setHeaderData(1, Qt::Vertical, name);
    reference->setHeaderData(0, Qt::Horizontal, name);
    const QImage shown = legendLine(*model, namesFromRows);
    QVERIFY(!shown.isNull());
    // The reference differs only in its headers, so equal pixels mean the name shown is the
    // expected one.
    QCOMPARE(shown, legendLine(*reference, namesFromRows));
    reference->setHeaderData(1, Qt::Vertical, "Other");
    reference->setHeaderData(0, Qt::Horizontal, "Other");
    // Renaming the reference must change the picture, which proves the crop holds the drawn name.
    QVERIFY(shown != legendLine(*reference, namesFromRows));
}

void TestChartWidget::hitTest_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("row");
    // Values 1, 1, 2 again: slices 0 to 90, 90 to 180 and 180 to 360 degrees, radius 90 in a
    // 200-high view.
    QTest::newRow("first slice") << 45.0 << 40.0 << 0;
    QTest::newRow("second slice") << 135.0 << 40.0 << 1;
    QTest::newRow("third slice") << 300.0 << 80.0 << 2;
    // The exact centre has no angle, so it belongs to no slice.
    QTest::newRow("centre") << 0.0 << 0.0 << -1;
    QTest::newRow("outside the pie") << 45.0 << 95.0 << -1;
}

void TestChartWidget::hitTest()
{
    QFETCH(double, angle);
    QFETCH(double, distance);
    QFETCH(int, row);
    auto model = PieModel({ 1, 1, 2 }, { "red", "green", "blue" });
    PieChartView view;
    view.setModel(model.get());
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Before reDrawChart nothing is charted, so even a point inside the future first slice finds
    // no index.
    QVERIFY(!view.indexAt(PiePoint(view, 45, 40)).isValid());
    view.reDrawChart(Column0(*model), true);
    const QModelIndex index = view.indexAt(PiePoint(view, angle, distance));
    QCOMPARE(index.isValid() ? index.row() : -1, row);
    // x = height + 5 = 205 lies past the pie's right edge at 190, in the gap before the legend.
    QVERIFY(!view.indexAt(QPoint(view.height() + 5, 100)).isValid());
}

void TestChartWidget::rubberBandSelectsSlices_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<int>>("rows");
    // Centre (100, 100), radius 90: slice 0 top right, 1 top left, 2 bottom.
    QTest::newRow("one slice") << QPoint(130, 70) << QPoint(150, 60) << QList<int> { 0 };
    QTest::newRow("bottom slice") << QPoint(70, 130) << QPoint(130, 140) << QList<int> { 2 };
    // The block from the smallest to the largest row takes the slice between too.
    QTest::newRow("first and last") << QPoint(130, 70) << QPoint(130, 130) << QList<int> { 0, 1, 2 };
    // A band above the centre crossing both upper slices selects just those two.
    QTest::newRow("two neighbours") << QPoint(130, 60) << QPoint(70, 60) << QList<int> { 0, 1 };
}

void TestChartWidget::rubberBandSelectsSlices()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<int>, rows);
    auto model = PieModel({ 1, 1, 2 }, { "red", "green", "blue" });
    PieChartView view;
    view.setModel(model.get());
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.reDrawChart(Column0(*model), true);

    QWidget* viewport = view.viewport();
    // Press, two moves and release go straight to the viewport, where the view tracks the drag.
    SendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const QPoint middle = (from + to) / 2;
    SendMouse(viewport, QEvent::MouseMove, middle, Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    auto* band = viewport->findChild<QRubberBand*>();
    QVERIFY(band);
    QVERIFY(band->isVisible());
    // The band covers the rectangle from press to current point, normalised so a drag up or left
    // still has a positive size.
    QCOMPARE(band->geometry(), QRect(from, to).normalized());
    SendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // The band hides on release, once the selection is made.
    QVERIFY(!band->isVisible());

    QList<int> selected;
    // Selection is read from the selection model row by row on column 0, the charted column.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (view.selectionModel()->isSelected(model->index(row, 0)))
            selected << row;
    }
    QCOMPARE(selected, rows);
}

void TestChartWidget::keyboardMovesByRows_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << 1;
    // Left and right act as up and down, one row per press.
    QTest::newRow("right is down") << 1 << int(Qt::Key_Right) << 2;
    // Movement stops at either end rather than wrapping.
    QTest::newRow("down stops at the last row") << 2 << int(Qt::Key_Down) << 2;
    QTest::newRow("up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("left is up") << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("up stops at row 0") << 0 << int(Qt::Key_Up) << 0;
}

void TestChartWidget::keyboardMovesByRows()
{
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, row);
    auto model = PieModel({ 1, 1, 2 }, { "red", "green", "blue" });
    // QAbstractItemModelTester checks the model's consistency for as long as it lives, here the
    // whole test.
    QAbstractItemModelTester tester(model.get());
    PieChartView view;
    view.setModel(model.get());
    view.reDrawChart(Column0(*model), true);
    // The current index is set in column 1; moving keeps that column and changes only the row.
    view.setCurrentIndex(model->index(startRow, 1));
    // No window is shown; keyClick delivers the key straight to the widget.
    QTest::keyClick(&view, Qt::Key(key));
    QCOMPARE(view.currentIndex(), model->index(row, 1));
}

void TestChartWidget::contextMenuFlipsLabels()
{
    // 0.2 of a total of 4.2 sweeps about 17 degrees, small enough that its labels use a leader.
    auto model = PieModel({ 1, 3, 0.2 }, { "red", "#4080ff", "green" });
    PieChartView view;
    view.setModel(model.get());
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.reDrawChart(Column0(*model), true);
    const QImage plain = view.viewport()->grab().toImage();

    // Each call returns the entries as shown before its pick. Both labels start hidden; entry 0
    // turns values on.
    QCOMPARE(RightClickMenu(view, 0), (QStringList { "Show Value", "Show Percent" }));
    // Closing without a pick changes nothing: values stay on, percent off.
    QCOMPARE(RightClickMenu(view, -1), (QStringList { "Hide Value", "Show Percent" }));
    // Entry 1 turns the percent on, so both are shown.
    QCOMPARE(RightClickMenu(view, 1), (QStringList { "Hide Value", "Show Percent" }));
    // Entry 0 now hides values, and the next call's entry 1 hides the percent, leaving both off.
    QCOMPARE(RightClickMenu(view, 0), (QStringList { "Hide Value", "Hide Percent" }));
    QCOMPARE(RightClickMenu(view, 1), (QStringList { "Show Value", "Hide Percent" }));
    // Both labels off again: the picture is the unlabelled one.
    QCOMPARE(view.viewport()->grab().toImage(), plain);
    view.setShowValueAndPercent(true, false);
    // Values alone give a picture different from the unlabelled one.
    QVERIFY(view.viewport()->grab().toImage() != plain);
    view.setShowValueAndPercent(true, true);
    // Both labels on, only for the saved picture.
    SaveShot(&view, "pie");
}

void TestChartWidget::regionsFollowSlices()
{
    auto model = PieModel({ 1, 1, 2 }, { "red", "green", "blue" });
    PieChartView view;
    view.setModel(model.get());
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.reDrawChart(Column0(*model), true);
    // itemRegion is the slice's own area: the first slice, 0 to 90 degrees, holds a point at 45
    // and not one at 135.
    const QRegion first = view.itemRegion(model->index(0, 0));
    QVERIFY(first.contains(PiePoint(view, 45, 60)));
    QVERIFY(!first.contains(PiePoint(view, 135, 60)));
    QVERIFY(view.itemRegion(model->index(2, 0)).contains(PiePoint(view, 270, 60)));
    // Items that are not shown, or have no slice, have no region and no rectangle.
    QVERIFY(view.itemRegion(model->index(0, 1)).isEmpty());
    QVERIFY(!view.itemRect(model->index(0, 1)).isValid());
    // A charted item's itemRect is the whole viewport, not its slice's bounds.
    QCOMPARE(view.itemRect(model->index(1, 0)), QRect(QPoint(0, 0), view.viewport()->size()));
    // rows of a charted item gives 3 here, as many as the model has rows.
    QCOMPARE(view.rows(model->index(1, 0)), 3);
}

// ---- chart files ----

void TestChartWidget::axisMaximum_data()
{
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("maximum");
    // 95 rounds up to the next multiple of ten; 100, already one, still goes a step further to
    // 110.
    QTest::newRow("95") << 95 << 100;
    QTest::newRow("100") << 100 << 110;
    QTest::newRow("17") << 17 << 10;
    QTest::newRow("5") << 5 << 0;
    // No positive value, zero or negative, gives an axis of 10.
    QTest::newRow("none") << 0 << 10;
    QTest::newRow("negative") << -4 << 10;
    // Near the int limit the result stops at 2147483647 rather than overflowing; 2147483640 is the
    // largest multiple of ten below it.
    QTest::newRow("largest below the int limit") << 1932735284 << 2147483640;
    QTest::newRow("first beyond the int limit") << 1932735285 << 2147483647;
    QTest::newRow("int limit") << 2147483647 << 2147483647;
}

void TestChartWidget::axisMaximum()
{
    QFETCH(int, largest);
    QFETCH(int, maximum);
    QCOMPARE(ChartXml::AxisMaximum(largest), maximum);
}

namespace {

// Two series over three columns: position-to-key maps for columns and rows, series names by row
// position, and counts looked up by row key and then column key.
struct MultiFixture
{
    // Column keys 7, 8 and 9 become the category names, since this fixture gives no column names.
    ChartXml::IndexMap columnHeader { { 0, 7 }, { 1, 8 }, { 2, 9 } };
    ChartXml::IndexMap rowHeader { { 0, 40 }, { 1, 41 } };
    ChartXml::NameMap rowNames { { 0, "Gate" }, { 1, "Yard" } };
    // Series 40 holds 1, 95 and 3, so the largest count is 95 and the axis top 100.
    ChartXml::ValueTable values { { 40, { { 7, 1 }, { 8, 95 }, { 9, 3 } } }, { 41, { { 7, 4 }, { 8, 5 }, { 9, 6 } } } };
};

// One series over two columns: names by column position, counts by column key.
struct SingleFixture
{
    ChartXml::IndexMap columnHeader { { 0, 7 }, { 1, 8 } };
    ChartXml::NameMap columnNames { { 0, "Mon" }, { 1, "Tue" } };
    ChartXml::ValueMap values { { 7, 12 }, { 8, 30 } };
};

// The four chart files with `name` for a series or column, each with the
// attribute that carries the name.
QList<QPair<QString, QString>> FilesNaming(const QString& name)
{
    // The name goes on the second series and the first column so it lands in a dataset, a set and
    // the line file's hover text.
    MultiFixture multi;
    multi.rowNames[1] = name;
    SingleFixture single;
    single.columnNames[0] = name;
    // DefaultColours is the colour list the widgets use; the line file takes none.
    const QStringList colours = ChartXml::DefaultColours();
    return {
        { ChartXml::MultiColumnFile(colours, multi.columnHeader, multi.rowHeader, multi.rowNames, multi.values),
            "seriesname" },
        { ChartXml::MultiLineFile(colours, multi.columnHeader, multi.rowHeader, multi.rowNames, multi.values),
            "seriesname" },
        { ChartXml::ColumnFile(colours, single.columnHeader, single.columnNames, single.values), "name" },
        { ChartXml::LineFile(single.columnHeader, single.columnNames, single.values), "hoverText" },
    };
}

} // namespace

void TestChartWidget::multiColumnFileText()
{
    const MultiFixture f;
    // Column keys become category names, and the two series take the first two default colours in
    // row order.
    const QString expected = "<graph baseFont='" + Font
        + "' baseFontSize='12' formatNumber='0' animation='1' formatNumberScale='0'" + Blanks(30)
        + "xaxisname='' yaxisname='' hovercapbg='DEDEBE' hovercapborder='889E6D'" + Blanks(30)
        + "rotateNames='0' yAxisMaxValue='100' numdivlines='9' divLineColor='CCCCCC' divLineAlpha='80' "
          "decimalPrecision='0'"
        + Blanks(28)
        + "showAlternateHGridColor='1' AlternateHGridAlpha='30' AlternateHGridColor='CCCCCC' caption='' "
          "subcaption=''>"
          "<categories font='Arial' fontSize='11' fontColor='000000'>"
          "<category name='7' /><category name='8' /><category name='9' /></categories>"
          "<dataset seriesname='Gate' color='FDC12E'><set value='1' /><set value='95' /><set value='3' /></dataset>"
          "<dataset seriesname='Yard' color='56B9F9'><set value='4' /><set value='5' /><set value='6' /></dataset>"
          "</graph>";
    QCOMPARE(ChartXml::MultiColumnFile(ChartXml::DefaultColours(), f.columnHeader, f.rowHeader, f.rowNames, f.values),
        expected);
}

void TestChartWidget::multiLineFileText()
{
    MultiFixture f;
    // A zero count is written as value '0', not skipped.
    f.values[40][8] = 0;
    const QString expected = "<graph baseFont='" + Font
        + "' baseFontSize='12' animation='1' caption='' subcaption='' hovercapbg='FFECAA' hovercapborder='F47E00' "
          "formatNumberScale='0' decimalPrecision='0'"
        + Blanks(30) + "showvalues='1' numdivlines='5' numVdivlines='0' yaxisminvalue='0' yaxismaxvalue='0'" + Blanks(2)
        + "rotateNames='0'><categories><category name='7' /><category name='8' /><category name='9' /></categories>"
          "<dataset seriesname='Gate' color='FDC12E' anchorBorderColor='FDC12E' anchorBgColor='FDC12E'>"
          "<set value='1' /><set value='0' /><set value='3' /></dataset>"
          "<dataset seriesname='Yard' color='56B9F9' anchorBorderColor='56B9F9' anchorBgColor='56B9F9'>"
          "<set value='4' /><set value='5' /><set value='6' /></dataset></graph>";
    QCOMPARE(ChartXml::MultiLineFile(ChartXml::DefaultColours(), f.columnHeader, f.rowHeader, f.rowNames, f.values),
        expected);
}

void TestChartWidget::columnFileText()
{
    const SingleFixture f;
    // Here yAxisMaxValue is the largest count itself, 30, and each set carries its own colour in
    // column order.
    const QString expected = "<graph baseFont='" + Font
        + "' baseFontSize='12' animation='1' formatNumberScale='0' decimalPrecision='0' xaxisname='' "
          "yaxisname=''caption='' subcaption='' yAxisMaxValue='30'>"
          "<set color='FDC12E' value='12' name='Mon'/><set color='56B9F9' value='30' name='Tue'/></graph>";
    QCOMPARE(ChartXml::ColumnFile(ChartXml::DefaultColours(), f.columnHeader, f.columnNames, f.values), expected);
}

void TestChartWidget::lineFileText()
{
    SingleFixture f;
    // All counts zero; the expected axis top is 10.
    f.values = { { 7, 0 }, { 8, 0 } };
    const QString expected = "<graph baseFont='" + Font
        + "' baseFontSize='12' animation='1' caption='' subcaption='' xAxisName='' yAxisName='' yAxisMinValue='0' "
          "yAxisMaxValue='10' decimalPrecision='0' formatNumberScale='0' showNames='1' showValues='0' "
          "showAlternateHGridColor='1' AlternateHGridColor='ff5904' divLineColor='ff5904' divLineAlpha='20' "
          "alternateHGridAlpha='5' >"
          "<set name='Mon' value='0' hoverText='Mon'/><set name='Tue' value='0' hoverText='Tue'/></graph>";
    QCOMPARE(ChartXml::LineFile(f.columnHeader, f.columnNames, f.values), expected);
}

void TestChartWidget::namesAreEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << "Bob's gate";
    // Names with markup, quotes and ampersands must come back from parsing unchanged.
    QTest::newRow("markup") << "<b>Hall</b> & \"Yard\"";
    QTest::newRow("all five") << "& < > ' \"";
}

void TestChartWidget::namesAreEscaped()
{
    QFETCH(QString, name);
    const QList<QPair<QString, QString>> files = FilesNaming(name);
    for (const auto& file : files) {
        // setContent fails on any unescaped markup character, so parsing alone checks the
        // escaping.
        QDomDocument doc;
        QString error;
        QVERIFY2(doc.setContent(file.first, &error), qPrintable(error));
        QStringList found;
        // Only direct children of the root are read: the datasets of the multi-series files and
        // the sets of the one-series files, where the names sit.
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            found << e.attribute(file.second);
        QVERIFY2(found.contains(name), qPrintable(file.first));
    }
    // Category names are escaped too, with &apos; for the apostrophe inside the single-quoted
    // attribute.
    QCOMPARE(ChartXml::CategoryElement("a'b"), QStringLiteral("<category name='a&apos;b' />"));
}

void TestChartWidget::twentyFirstSeriesWrapsColours()
{
    ChartXml::IndexMap rowHeader;
    ChartXml::NameMap rowNames;
    // 22 series, two more than the default colour list holds, so series 20 and 21 show the wrap.
    for (int i = 0; i < 22; ++i) {
        rowHeader[i] = 100 + i;
        rowNames[i] = QString::number(i);
    }
    QDomDocument doc;
    // One column and no values: every set is empty and the largest count is 0.
    QVERIFY(
        doc.setContent(ChartXml::MultiColumnFile(ChartXml::DefaultColours(), { { 0, 1 } }, rowHeader, rowNames, {})));
    const QDomNodeList datasets = doc.elementsByTagName("dataset");
    // Series 19 takes the last default colour; 20 and 21 start the list over.
    QCOMPARE(datasets.at(19).toElement().attribute("color"), QStringLiteral("235689"));
    QCOMPARE(datasets.at(20).toElement().attribute("color"), QStringLiteral("FDC12E"));
    QCOMPARE(datasets.at(21).toElement().attribute("color"), QStringLiteral("56B9F9"));
    // With no counts the axis top is 10, as AxisMaximum gives for 0.
    QCOMPARE(doc.documentElement().attribute("yAxisMaxValue"), QStringLiteral("10"));
}

// ---- web charts ----

namespace {

// A temporary chart folder "Web" that holds the pages the build puts beside
// the program.
class ChartFolder
{
public:
    // m_ok stays false when the temporary folder could not be made or the pages not copied; tests
    // check IsValid before relying on it.
    ChartFolder() { m_ok = m_dir.isValid() && Install(Web()); }

    bool IsValid() const { return m_ok; }
    QString Web() const { return m_dir.filePath("Web"); }
    // A path beside Web in the same temporary folder, outside the chart folder.
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

    // Copies the installed pages into folder.
    static bool Install(const QString& folder)
    {
        // CHART_PAGES_DIR is set by the build to the folder of installed pages.
        const QDir pages(QStringLiteral(CHART_PAGES_DIR));
        const QStringList names = pages.entryList({ "*.html", "*.js" }, QDir::Files);
        // Exactly five page files (.html and .js) are expected; any other count fails before
        // anything is copied. mkpath also makes missing parents.
        if (names.size() != 5 || !QDir().mkpath(folder))
            return false;
        for (const QString& name : names) {
            // QFile::copy does not overwrite, so installing twice into one folder fails.
            if (!QFile::copy(pages.filePath(name), folder + "/" + name))
                return false;
        }
        return true;
    }

private:
    // The temporary folder and everything in it are removed when the ChartFolder goes out of
    // scope.
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// The chart views of a widget, as the views they are.
ChartWebView* ColumnViewOf(const WebChartWidget& widget)
{
    // qobject_cast yields null once the widget has released its views, which
    // chartReleasedWhileItsPageLoads relies on.
    return qobject_cast<ChartWebView*>(widget.ColumnView());
}

ChartWebView* LineViewOf(const WebChartWidget& widget)
{
    return qobject_cast<ChartWebView*>(widget.LineView());
}

bool WaitForPage(ChartWebView* view)
{
    // The ready signal may already have fired, and waiting for it then would time out, so a loaded
    // page returns at once.
    if (view->IsPageLoaded())
        return true;
    QSignalSpy ready(view, &ChartWebView::SignalPageReady);
    // Up to 20 seconds for slow machines; false when the page never signals.
    return ready.wait(20000);
}

QVariant Evaluate(ChartWebView* view, const QString& script)
{
    // Runs synchronously in the main frame and returns the last expression's value.
    return view->page()->mainFrame()->evaluateJavaScript(script);
}

QJsonObject PageState(ChartWebView* view)
{
    // The installed pages expose chartState(), which returns their state as JSON text; a missing
    // function or bad JSON gives an empty object, in which "drawn" reads false.
    const QString json = Evaluate(view, "chartState()").toString();
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString ReadFile(const QString& path)
{
    return QString::fromUtf8(TestSupport::readFile(path));
}

// Three series over three columns; the largest count, 90, is in the last series.
struct VcaInput
{
    VCAChartWidget::IndexMap columnHeader { { 0, 7 }, { 1, 8 }, { 2, 9 } };
    VCAChartWidget::NameMap columnNames { { 0, "Mon" }, { 1, "Tue" }, { 2, "Wed" } };
    VCAChartWidget::IndexMap rowHeader { { 0, 40 }, { 1, 41 }, { 2, 42 } };
    VCAChartWidget::NameMap rowNames { { 0, "Gate" }, { 1, "Yard" }, { 2, "Hall" } };
    VCAChartWidget::ValueTable values { { 40, { { 7, 1 }, { 8, 2 }, { 9, 3 } } },
        { 41, { { 7, 40 }, { 8, 50 }, { 9, 60 } } }, { 42, { { 7, 7 }, { 8, 8 }, { 9, 90 } } } };

    // ShowStatResult chooses the chart, or the table, by type.
    void Show(VCAChartWidget& widget, _CHART_TYPE_ type) const
    {
        widget.ShowStatResult(type, columnHeader, columnNames, rowHeader, rowNames, values);
    }
};

// One series of counts for the one-series widget, its keys 1, 2, ...
struct VqdInput
{
    VQDChartWidget::IndexMap columnHeader;
    VQDChartWidget::NameMap columnNames;
    VQDChartWidget::ValueMap values;

    // Column keys are position + 1; counts.value gives 0 for any name past the end of counts.
    VqdInput(const QStringList& names, const QList<int>& counts)
    {
        for (int i = 0; i < names.size(); ++i) {
            columnHeader[i] = i + 1;
            columnNames[i] = names.at(i);
            values[i + 1] = counts.value(i);
        }
    }
};

// The bars of one colour left of and above the plot's axes, left to right:
// the first and last column of each, and its height in pixels.
struct Bar
{
    int left;
    int right;
    int height;
};

// The row of the horizontal axis: the one with most axis-coloured pixels.
int AxisRow(const QImage& image)
{
    // Pixels are matched on their colour with alpha masked off; -1 when the axis colour is absent,
    // which leaves scans above the axis empty.
    int best = -1, bestCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == 0x666666;
        if (count > bestCount) {
            best = y;
            bestCount = count;
        }
    }
    return best;
}

QVector<Bar> BarsOf(const QImage& image, QRgb colour)
{
    // For each column of pixels, the first pixel of the colour from the top down to the axis is
    // the bar's top there.
    const int axis = AxisRow(image);
    QVector<Bar> bars;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int top = -1;
        for (int y = 0; y < axis && top < 0; ++y) {
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                top = y;
        }
        // A column without the colour ends the current bar, so adjacent coloured columns form one
        // bar.
        if (top < 0) {
            inBar = false;
            continue;
        }
        // A bar opens at x: a top at y 300 over an axis at 500 gives height 200, and later columns
        // of the same bar can only raise it.
        if (!inBar)
            bars.append({ x, x, axis - top });
        bars.last().right = x;
        bars.last().height = qMax(bars.last().height, axis - top);
        inBar = true;
    }
    return bars;
}

// The centres of the point marks of one colour above the axis, left to
// right: the places where a 3 x 3 square is wholly that colour, which a line
// two pixels wide never fills.
QVector<QPointF> PointsOf(const QImage& image, QRgb colour)
{
    const int axis = AxisRow(image);
    // solid reads the 3 x 3 square around a point; the loops stay two pixels from each edge so
    // every read is inside the image.
    auto solid = [&](int cx, int cy) {
        for (int y = cy - 1; y <= cy + 1; ++y) {
            for (int x = cx - 1; x <= cx + 1; ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != colour)
                    return false;
            }
        }
        return true;
    };
    QVector<QPointF> points;
    QVector<int> counts;
    for (int x = 2; x < image.width() - 2; ++x) {
        for (int y = 2; y < axis - 2; ++y) {
            if (!solid(x, y))
                continue;
            // points.last().x() holds the sum of x so far, so dividing by the count gives the
            // group's mean x; a solid square more than 6 pixels right of that mean starts a new
            // mark.
            if (points.isEmpty() || x - points.last().x() / counts.last() > 6) {
                points.append(QPointF());
                counts.append(0);
            }
            // Sums are kept and divided once at the end, giving each mark's centre.
            points.last() += QPointF(x, y);
            ++counts.last();
        }
    }
    for (int i = 0; i < points.size(); ++i)
        points[i] /= counts.at(i);
    return points;
}

// Whether heights follow the counts: each height is its count's share of the
// tallest one, give or take two pixels.
bool Proportional(const QList<double>& heights, const QList<int>& counts, QString* why)
{
    // A count of marks different from the counts means a mark was missed or a stray one found.
    if (heights.size() != counts.size()) {
        *why = QStringLiteral("%1 marks for %2 counts").arg(heights.size()).arg(counts.size());
        return false;
    }
    const int largest = *std::max_element(counts.begin(), counts.end());
    const double tallest = *std::max_element(heights.begin(), heights.end());
    for (int i = 0; i < counts.size(); ++i) {
        // Each height is compared with its count's share of the tallest: counts 12, 30, 21 with a
        // tallest of 300 expect 120, 300 and 210, each within 2 pixels.
        if (std::abs(heights.at(i) - tallest * counts.at(i) / largest) > 2.0) {
            *why = QStringLiteral("mark %1 of count %2 is %3 high, the tallest %4")
                       .arg(i)
                       .arg(counts.at(i))
                       .arg(heights.at(i))
                       .arg(tallest);
            return false;
        }
    }
    return true;
}

// Answers every connection, counting them, so a test can see whether
// something reached it.
class Listener : public QTcpServer
{
public:
    Listener()
    {
        // The port is chosen by the system; isListening tells whether listening worked.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Each pending connection is counted at once, whether or not it sends anything;
            // parenting the socket to the listener deletes it with the listener.
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // Only the first complete line of each connection is kept; the heard property
                    // marks a socket once its line is recorded.
                    if (socket->property("heard").toBool() || !socket->canReadLine())
                        return;
                    socket->setProperty("heard", true);
                    // For HTTP and WebSocket handshakes this is the request line, such as "GET
                    // /control HTTP/1.1".
                    requests.append(QString::fromLatin1(socket->readLine()).trimmed());
                });
            }
        });
    }
    QString Url(const QString& scheme) const
    {
        // Scheme, loopback address and the listening port, with a trailing slash a path can
        // follow.
        return QStringLiteral("%1://127.0.0.1:%2/").arg(scheme).arg(serverPort());
    }
    int connections = 0;
    QStringList requests; // the first line each connection sent
};

// `text` in the encoding `codec`, without byte-order mark.
QByteArray InEncoding(const char* codec, const QByteArray& text)
{
    // IgnoreHeader stops the codec from writing a byte-order mark, so the bytes are the text
    // alone.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // fromLatin1 maps each byte to the same code point; the callers pass ASCII.
    const QString unicode = QString::fromLatin1(text);
    return QTextCodec::codecForName(codec)->fromUnicode(unicode.constData(), unicode.size(), &state);
}

// Opens each FIFO for writing once `afterMs` have passed, and closes it at
// once: a reader that waits in opening or reading one goes on (at its end),
// and the test sees that it waited. Nothing is done to a FIFO nobody opened.
class FifoRelease
{
public:
    // The thread starts in the initialiser list; m_stop and m_released are declared before
    // m_thread, so both are set up before the thread reads them.
    FifoRelease(const QStringList& fifos, int afterMs)
        : m_thread([this, fifos, afterMs] { Run(fifos, afterMs); })
    {
    }
    ~FifoRelease()
    {
        m_stop = true;
        // Joining before the members go means the thread never outlives the flags it writes.
        m_thread.join();
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

    // True once any FIFO was found open by a reader.
    bool Released() const { return m_released; }

private:
    void Run(const QStringList& fifos, int afterMs)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!m_stop) {
            // Polls every 20 ms, tries nothing before afterMs, and keeps trying until destruction,
            // so a reader that opens a FIFO late is released too.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(afterMs))
                continue;
            for (const QString& fifo : fifos) {
                // Without a reader the opening fails (ENXIO) and is tried again.
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    // Set whenever a reader was there, which the tests read as a sign that
                    // something waited on the FIFO.
                    m_released = true;
                }
            }
        }
    }

    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_released { false };
    std::thread m_thread;
};

} // namespace

void TestChartWidget::loadScript_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("script");
    // Sizes are passed to the page as strings.
    QTest::newRow("column chart") << 650 << 425 << "MSColumn3D.xml"
                                  << R"(load("650","425","MSColumn3D.xml"))";
    // An empty file name with zero size is the clearing call.
    QTest::newRow("clear") << 0 << 0 << ""
                           << R"(load("0","0",""))";
    // Negative sizes pass through unchanged.
    QTest::newRow("negative size") << -150 << -75 << "Line2D.xml"
                                   << R"(load("-150","-75","Line2D.xml"))";
    // Names that climb out of the folder, hold a quote, are not .xml files or are URLs give an
    // empty script, so nothing reaches the page.
    QTest::newRow("climbing path") << 1 << 1 << "../MSLine.xml"
                                   << "";
    QTest::newRow("quote") << 1 << 1 << "a\");alert(1);(\".xml"
                           << "";
    QTest::newRow("not a data file") << 1 << 1 << "MSLine.html"
                                     << "";
    QTest::newRow("remote") << 1 << 1 << "http://example.com/a.xml"
                            << "";
}

void TestChartWidget::loadScript()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, file);
    QFETCH(QString, script);
    QCOMPARE(ChartWebView::LoadScript(width, height, file), script);
}

void TestChartWidget::networkRefusesAllButTheFolder_data()
{
    QTest::addColumn<QString>("url"); // "%1" stands for the chart folder
    QTest::addColumn<bool>("served");
    QTest::newRow("data file") << "file://%1/Column3D.xml" << true;
    QTest::newRow("remote host") << "http://example.com/Column3D.xml" << false;
    QTest::newRow("secure remote host") << "https://127.0.0.1/" << false;
    // A path climbing out of the folder is refused although the file exists.
    QTest::newRow("file beside the folder") << "file://%1/../secret.txt" << false;
    // A file URL with a host names another machine and is refused.
    QTest::newRow("file on another host") << "file://server%1/Column3D.xml" << false;
    QTest::newRow("ftp") << "ftp://example.com/x" << false;
    // link.xml lies in the folder but points outside it, and its target decides.
    QTest::newRow("link out of the folder") << "file://%1/link.xml" << false;
}

void TestChartWidget::networkRefusesAllButTheFolder()
{
    QFETCH(QString, url);
    QFETCH(bool, served);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString web = dir.filePath("Web");
    QVERIFY(TestSupport::writeFile(web + "/Column3D.xml", "<graph/>"));
    QVERIFY(TestSupport::writeFile(dir.filePath("secret.txt"), "<graph/>"));
    // link.xml inside the folder points to secret.txt beside the folder.
    QVERIFY(QFile::link(dir.filePath("secret.txt"), web + "/link.xml"));
    ChartNetworkAccessManager network(web);
    // %1 is replaced by the folder path before the URL is parsed.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(QString(url).replace("%1", web)))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Refusals also end with finished, so both outcomes wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, TestSupport::ProcessTimeout);
    if (served) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("<graph/>"));
    } else {
        // A refusal reports ContentAccessDenied and carries no body.
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        QVERIFY(reply->readAll().isEmpty());
    }
}

void TestChartWidget::networkResolvesTheFolderWhenUsed()
{
    // The folder is named through a link and made only after the network.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath("real")));
    QVERIFY(QFile::link(dir.filePath("real"), dir.filePath("link")));
    // The manager is given the path through the link before Web exists.
    ChartNetworkAccessManager network(dir.filePath("link/Web"));
    // Refused while the folder does not exist.
    QVERIFY(!network.IsAllowed(QUrl::fromLocalFile(dir.filePath("link/Web/Column3D.xml"))));
    QVERIFY(TestSupport::writeFile(dir.filePath("real/Web/Column3D.xml"), "<graph/>"));
    // Allowed once the folder exists, so the folder is resolved at each check, not once on
    // construction.
    QVERIFY(network.IsAllowed(QUrl::fromLocalFile(dir.filePath("link/Web/Column3D.xml"))));
    QVERIFY(network.IsAllowed(QUrl::fromLocalFile(dir.filePath("real/Web/Column3D.xml"))));
    // ".." out of the real folder is refused.
    QVERIFY(!network.IsAllowed(QUrl::fromLocalFile(dir.filePath("real/Web/../Column3D.xml"))));
}

void TestChartWidget::networkServesRegularFilesOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("served");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("link to a file in the folder") << "link to file" << true;
    // A file of exactly MaxFileSize bytes is served; one byte more is refused.
    QTest::newRow("file of the largest size served") << "largest" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a FIFO in the folder") << "link to fifo" << false;
    QTest::newRow("page that is a FIFO") << "fifo page" << false;
    QTest::newRow("socket") << "socket" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("link to /dev/zero") << "link to zero" << false;
    QTest::newRow("file one byte over the largest size") << "huge" << false;
    QTest::newRow("unreadable file") << "unreadable" << false;
}

void TestChartWidget::networkServesRegularFilesOnly()
{
    QFETCH(QString, kind);
    QFETCH(bool, served);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Searchable by anyone, so that only the file itself can be unreadable.
    QVERIFY(FileFaults::setMode(dir.path(), 0755));
    const QString web = dir.filePath("Web");
    QVERIFY(QDir().mkpath(web));
    QVERIFY(FileFaults::setMode(web, 0755));
    const QByteArray content("<graph/>");
    QVERIFY(TestSupport::writeFile(web + "/real.xml", content));
    QString name = "Column3D.xml";
    QStringList fifos;
    std::unique_ptr<QLocalServer> socket;
    QByteArray expected = content;
    // Each kind puts a different thing at Column3D.xml, or at Column3D.html for the FIFO page.
    if (kind == "file" || kind == "unreadable") {
        QVERIFY(TestSupport::writeFile(web + "/" + name, content));
        if (kind == "unreadable")
            QVERIFY(FileFaults::setMode(web + "/" + name, 0200));
    } else if (kind == "empty") {
        QVERIFY(TestSupport::writeFile(web + "/" + name, QByteArray()));
        expected.clear();
    } else if (kind == "link to file") {
        QVERIFY(QFile::link(web + "/real.xml", web + "/" + name));
    } else if (kind == "largest" || kind == "huge") {
        // Sparse: no disk for its zeros.
        QFile file(web + "/" + name);
        const qint64 size = ChartNetworkAccessManager::MaxFileSize + (kind == "huge" ? 1 : 0);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        // resize fills with zero bytes, so the largest file is served as that many zeros.
        expected = QByteArray(int(size), '\0');
    } else if (kind == "fifo" || kind == "fifo page") {
        // A page name, so pages go through the same check as data files.
        if (kind == "fifo page")
            name = "Column3D.html";
        QVERIFY(FileFaults::makeFifo(web + "/" + name));
        fifos << web + "/" + name;
    } else if (kind == "link to fifo") {
        QVERIFY(FileFaults::makeFifo(web + "/pipe"));
        QVERIFY(QFile::link(web + "/pipe", web + "/" + name));
        fifos << web + "/pipe";
    } else if (kind == "socket") {
        // A listening local socket leaves a socket file at the path.
        socket = std::make_unique<QLocalServer>();
        // UserAccessOption limits the socket file to its owner.
        socket->setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(socket->listen(web + "/" + name));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(web + "/" + name));
    } else if (kind == "link to zero") {
        QVERIFY(QFile::link("/dev/zero", web + "/" + name));
    }

    ChartNetworkAccessManager network(web);
    // What waits for a FIFO is released after a while, and the test fails.
    const FifoRelease release(fifos, 2000);
    // Permissions apply as to an ordinary user, even to a test run as root.
    std::unique_ptr<FileFaults::OrdinaryUser> user;
    // The ordinary user is set up only for the unreadable row, after the manager is built.
    if (kind == "unreadable")
        user = std::make_unique<FileFaults::OrdinaryUser>();
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl::fromLocalFile(web + "/" + name))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The 5-second wait exceeds the release's 2, so a request that blocked on a FIFO still
    // finishes and is caught by the check below rather than by a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 5000);
    QVERIFY2(!release.Released(), "the request waited for a FIFO");
    if (served) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(reply->readAll() == expected);
    } else {
        // Any error counts here, since the kinds fail in different ways.
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(reply->readAll().isEmpty());
    }
}

void TestChartWidget::pageNeverWaitsForAFileItNames_data()
{
    QTest::addColumn<QString>("named"); // the file of the folder that is no regular file
    QTest::addColumn<QString>("how"); // fifo, link (to a FIFO), zero (a link to /dev/zero), huge
    QTest::newRow("script a FIFO") << "extra.js"
                                   << "fifo";
    QTest::newRow("style sheet a FIFO") << "look.css"
                                        << "fifo";
    QTest::newRow("data file a FIFO") << "data.xml"
                                      << "fifo";
    QTest::newRow("picture a FIFO") << "mark.png"
                                    << "fifo";
    QTest::newRow("script a link to a FIFO") << "extra.js"
                                             << "link";
    QTest::newRow("style sheet a link to a FIFO") << "look.css"
                                                  << "link";
    QTest::newRow("picture a link to a FIFO") << "mark.png"
                                              << "link";
    QTest::newRow("data file a link to a FIFO") << "data.xml"
                                                << "link";
    QTest::newRow("data file a link to /dev/zero") << "data.xml"
                                                   << "zero";
    QTest::newRow("data file over the largest size") << "data.xml"
                                                     << "huge";
    QTest::newRow("imported style sheet a FIFO") << "imported.css"
                                                 << "fifo";
    QTest::newRow("font a FIFO") << "face.ttf"
                                 << "fifo";
    QTest::newRow("frame a FIFO") << "frame.html"
                                  << "fifo";
    QTest::newRow("frame a link to /dev/zero") << "frame.html"
                                               << "zero";
    QTest::newRow("script a dangling link") << "extra.js"
                                            << "dangling";
    QTest::newRow("imported style sheet a link to /dev/zero") << "imported.css"
                                                              << "zero";
    QTest::newRow("font over the largest size") << "face.ttf"
                                                << "huge";
    QTest::newRow("data file a FIFO read asynchronously") << "data.xml"
                                                          << "fifo async";
}

void TestChartWidget::pageNeverWaitsForAFileItNames()
{
    QFETCH(QString, named);
    QFETCH(QString, how);
    // A fresh chart folder with the installed pages; the page written below replaces its
    // Column3D.html.
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    // A client's page: the renderer, a script, a style sheet and a picture of
    // its own, and a data file its script reads.
    QVERIFY(TestSupport::writeFile(folder.Web() + "/Column3D.html",
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"look.css\">"
        "<style>@import url(\"imported.css\"); @font-face { font-family: Face; src: url(\"face.ttf\"); }"
        " body { font-family: Face; }</style>"
        "</head><body>x<img src=\"mark.png\"><iframe src=\"frame.html\"></iframe>"
        "<canvas id=\"chart\" width=\"0\" height=\"0\"></canvas>"
        "<script src=\"chart.js\"></script><script src=\"extra.js\"></script></body></html>"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/extra.js", "var extra = 1;"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/look.css", "body { margin: 0; }"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/data.xml", "<graph/>"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/mark.png", "not drawn"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/imported.css", "p { margin: 0; }"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/face.ttf", "not a font"));
    QVERIFY(TestSupport::writeFile(folder.Web() + "/frame.html", "<!DOCTYPE html><p>frame</p>"));
    // The named file is removed and replaced according to how.
    const QString path = folder.Web() + "/" + named;
    QVERIFY(QFile::remove(path));
    QStringList fifos;
    if (how == "fifo" || how == "fifo async") {
        QVERIFY(FileFaults::makeFifo(path));
        fifos << path;
    } else if (how == "dangling") {
        QVERIFY(QFile::link(folder.Web() + "/gone.js", path));
    } else if (how == "link") {
        QVERIFY(FileFaults::makeFifo(folder.Web() + "/pipe"));
        QVERIFY(QFile::link(folder.Web() + "/pipe", path));
        fifos << folder.Web() + "/pipe";
    } else if (how == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        // The remaining way, huge: a sparse file one byte over MaxFileSize.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(ChartNetworkAccessManager::MaxFileSize + 1));
    }

    // Released after 3 seconds; a load blocked on a FIFO would otherwise never end.
    const FifoRelease release(fifos, 3000);
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    // Two counts give the installed renderer something to draw despite the replaced resource.
    const VqdInput input({ "Mon", "Tue" }, { 4, 9 });
    // The page loads and draws its own data.
    QVERIFY(widget.ShowStatBar(input.columnHeader, input.columnNames, input.values));
    QVERIFY2(PageState(ColumnViewOf(widget)).value("drawn").toBool(),
        qPrintable(PageState(ColumnViewOf(widget)).value("error").toString()));
    // What its script asks for answers at once, empty.
    const QVariant read = Evaluate(ColumnViewOf(widget),
        "var r = new XMLHttpRequest(); r.open('GET', 'data.xml', false);"
        "try { r.send(null); } catch (e) { } r.responseText.length");
    // The asynchronous read starts at -1, so a reply of length 0 can be told from no reply yet.
    if (how == "fifo async") {
        Evaluate(ColumnViewOf(widget),
            "window.asyncRead = -1; var a = new XMLHttpRequest(); a.onreadystatechange = function() {"
            " if (a.readyState === 4) window.asyncRead = a.responseText.length; };"
            " a.open('GET', 'data.xml'); a.send(null); 0");
        QTRY_COMPARE_WITH_TIMEOUT(Evaluate(ColumnViewOf(widget), "window.asyncRead").toInt(), 0, 2500);
    }
    // A reader that waited on a FIFO is let go by the release and counted;
    // the time taken says nothing on a loaded machine.
    QVERIFY2(!release.Released(), "the page waited for a FIFO");
    // The synchronous read gives 0 when data.xml is the replaced file, and 8, the length of
    // "<graph/>", when another file was.
    QCOMPARE(read.toInt(), named == "data.xml" ? 0 : 8);
}

void TestChartWidget::dataTooLargeForThePagesIsNotWritten()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    // One name as long as the pages read at most: the file would be longer.
    const VqdInput small({ "Mon" }, { 4 });
    // Written first, so there is a readable file that the refused write must leave alone.
    QVERIFY(widget.ShowStatBar(small.columnHeader, small.columnNames, small.values));
    // One name of MaxFileSize characters fills the limit alone, so the whole file exceeds it.
    const VqdInput large({ QString(int(ChartNetworkAccessManager::MaxFileSize), QLatin1Char('x')) }, { 4 });
    QVERIFY(!widget.ShowStatBar(large.columnHeader, large.columnNames, large.values));
    // The file the pages read is the last one they could.
    QVERIFY(ReadFile(folder.Web() + "/Column3D.xml").contains("Mon"));
}

void TestChartWidget::loadBeforePageFinishedRunsAfter()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    // A data file is placed before the view exists, with names holding markup and an ampersand.
    QVERIFY(TestSupport::writeFile(folder.Web() + "/Column3D.xml",
        ChartXml::ColumnFile(ChartXml::DefaultColours(), { { 0, 1 }, { 1, 2 } },
            { { 0, "<b>Gate</b>" }, { 1, "Yard & Hall" } }, { { 1, 5 }, { 2, 17 } })
            .toUtf8()));
    ChartWebView view(folder.Web(), "Column3D");
    QVERIFY(WaitForPage(&view));
    // Calls made while the page (re)loads, the last of them made once it has loaded.
    bool calledWhileLoading = false;
    // The slot runs when the reload starts, before the page has loaded, and makes both calls then.
    connect(&view, &QWebView::loadStarted, &view, [&] {
        calledWhileLoading = !view.IsPageLoaded();
        // The first call is superseded by the second; only the last call made is run once the page
        // is ready.
        QVERIFY(view.CallLoad(300, 200, "MSLine.xml"));
        QVERIFY(view.CallLoad(650, 425, "Column3D.xml"));
    });
    QSignalSpy ready(&view, &ChartWebView::SignalPageReady);
    view.LoadPage();
    // The ready signal may have fired inside LoadPage already, and the wait is skipped then.
    if (ready.isEmpty())
        QVERIFY(ready.wait(20000));
    // The signal's argument tells whether the page loaded.
    QVERIFY(ready.at(0).at(0).toBool());
    QVERIFY(calledWhileLoading);

    const QJsonObject state = PageState(&view);
    QCOMPARE(state.value("width").toInt(), 650);
    QCOMPARE(state.value("height").toInt(), 425);
    // The second call's size and file are the ones in effect.
    QCOMPARE(state.value("file").toString(), QStringLiteral("Column3D.xml"));
    QVERIFY2(state.value("drawn").toBool(), qPrintable(state.value("error").toString()));
    // Names stay text; the maximum is never below the largest count.
    QCOMPARE(state.value("categories").toArray(), (QJsonArray { "<b>Gate</b>", "Yard & Hall" }));
    // The axis top, a whole grid step, is never below the largest count.
    QCOMPARE(state.value("axisMax").toInt(), 20);

    // A zero size and empty file clear the chart, after which it reports nothing drawn.
    view.CallLoad(0, 0, QString());
    QCOMPARE(PageState(&view).value("drawn").toBool(), false);
}

void TestChartWidget::pageComesFromTheWebFolder()
{
    // By default the folder "Web" beside the program.
    {
        VQDChartWidget widget;
        // The default folder comes from the application's folder.
        QCOMPARE(widget.WebFolder(), QCoreApplication::applicationDirPath() + "/Web");
    }
    // A page put in the folder is the page shown, read from its file.
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    QVERIFY(TestSupport::writeFile(folder.Web() + "/Line2D.html",
        "<!DOCTYPE html><html><head><title>Our line page</title></head>"
        "<body><script src=\"chart.js\"></script></body></html>"));
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    QVERIFY(WaitForPage(LineViewOf(widget)));
    // The page comes from its file in the chosen folder; its own title proves that file was read.
    QCOMPARE(LineViewOf(widget)->url(), QUrl::fromLocalFile(folder.Web() + "/Line2D.html"));
    QCOMPARE(LineViewOf(widget)->title(), QStringLiteral("Our line page"));
}

void TestChartWidget::showStatBarSaysWhetherThePageDrew_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<bool>("shown");
    // An empty page name leaves the installed pages whole.
    QTest::newRow("installed page") << "" << QByteArray() << true;
    QTest::newRow("page missing") << "Column3D.html" << QByteArray() << false;
    QTest::newRow("renderer missing") << "chart.js" << QByteArray() << false;
    QTest::newRow("page that cannot read its data")
        << "chart.js" << QByteArray("function load(w, h, file) { return false; }") << false;
    // A load that returns nothing counts as drawn; only an explicit false counts as failure.
    QTest::newRow("page that answers nothing") << "chart.js" << QByteArray("function load(w, h, file) { }") << true;
}

void TestChartWidget::showStatBarSaysWhetherThePageDrew()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, content);
    QFETCH(bool, shown);
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    if (!page.isEmpty()) {
        // The file is removed, then written anew when content is given.
        QVERIFY(QFile::remove(folder.Web() + "/" + page));
        if (!content.isEmpty())
            QVERIFY(TestSupport::writeFile(folder.Web() + "/" + page, content));
    }
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    const VqdInput input({ "Mon", "Tue" }, { 4, 9 });
    // The result says what the page made of the data.
    QCOMPARE(widget.ShowStatBar(input.columnHeader, input.columnNames, input.values), shown);
    // The data file is written whatever the page makes of it.
    QVERIFY(ReadFile(folder.Web() + "/Column3D.xml").contains("value='9'"));
}

void TestChartWidget::folderMadeAfterInitThroughALink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath("real")));
    QVERIFY(QFile::link(dir.filePath("real"), dir.filePath("link")));
    VCAChartWidget widget;
    // The folder is named through a link whose target has no Web yet.
    widget.SetWebFolder(dir.filePath("link/Web"));
    // Init succeeds without the folder.
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    const VcaInput input;
    // Without pages the show fails; an empty map of column names is allowed.
    QVERIFY(!widget.ShowStatBar(input.columnHeader, {}, input.rowHeader, input.rowNames, input.values));

    // Pages installed after Init are found through the link on the next show.
    QVERIFY(ChartFolder::Install(dir.filePath("real/Web")));
    QVERIFY(widget.ShowStatBar(input.columnHeader, {}, input.rowHeader, input.rowNames, input.values));
    const QJsonObject state = PageState(ColumnViewOf(widget));
    QVERIFY2(state.value("drawn").toBool(), qPrintable(state.value("error").toString()));
    // Three series, one per row of the input.
    QCOMPARE(state.value("series").toArray().size(), 3);
    QVERIFY(widget.ShowStatLine(input.columnHeader, {}, input.rowHeader, input.rowNames, input.values));
    QVERIFY(PageState(LineViewOf(widget)).value("drawn").toBool());
}

void TestChartWidget::pagesStayOffTheNetwork_data()
{
    QTest::addColumn<QString>("script"); // %1: http URL of the listener, %2: ws URL
    // Each row tries one way for the page to reach the listener: a socket, a request, leaving the
    // page, or loading a frame, picture or window.
    QTest::newRow("websocket") << "new WebSocket('%2')";
    QTest::newRow("request") << "if (typeof fetch === 'function') fetch('%1');"
                                "var r = new XMLHttpRequest(); r.open('GET', '%1'); r.send(null);";
    QTest::newRow("navigation") << "window.location = '%1';";
    QTest::newRow("link") << "var a = document.createElement('a'); a.href = '%1'; document.body.appendChild(a); "
                             "a.click();";
    QTest::newRow("form") << "var f = document.createElement('form'); f.action = '%1'; f.method = 'post'; "
                             "document.body.appendChild(f); f.submit();";
    QTest::newRow("frame") << "var i = document.createElement('iframe'); i.src = '%1'; document.body.appendChild(i);";
    QTest::newRow("image") << "new Image().src = '%1';";
    QTest::newRow("window") << "window.open('%1');";
}

void TestChartWidget::pagesStayOffTheNetwork()
{
    QFETCH(QString, script);
    Listener listener;
    QVERIFY(listener.isListening());
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    const VqdInput input({ "Mon", "Tue" }, { 4, 9 });
    QVERIFY(widget.ShowStatBar(input.columnHeader, input.columnNames, input.values));
    ChartWebView* view = ColumnViewOf(widget);
    const QUrl page = view->url();

    // The listener is heard within the time the test waits.
    QTcpSocket probe;
    // Reaching the listener directly proves it answers, and accounts for the one connection
    // expected.
    probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QTRY_COMPARE_WITH_TIMEOUT(listener.connections, 1, TestSupport::ProcessTimeout);

    // Exceptions are caught so a refused call does not stop the rest of the script.
    Evaluate(view,
        "try { " + QString(script).replace("%1", listener.Url("http")).replace("%2", listener.Url("ws"))
            + " } catch (e) { }");
    // Half a second for any connection to arrive; a second one would show in the count.
    QTest::qWait(500);
    QCOMPARE(listener.connections, 1);
    // The page was not replaced by navigation, and its load function and drawing remain.
    QCOMPARE(view->url(), page);
    QCOMPARE(Evaluate(view, "typeof load").toString(), QStringLiteral("function"));
    QVERIFY(PageState(view).value("drawn").toBool());
}

void TestChartWidget::policyGoesBeforeThePage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("at"); // where the policy goes, in bytes
    // "<!DOCTYPE html>" is 15 bytes, so the policy goes right after it.
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html><html><head>") << 15;
    QTest::newRow("no doctype") << QByteArray("<html><script>") << 0;
    // 3 bytes of mark, a newline, the 13-byte comment, a newline, the 15-byte doctype and its
    // newline make 34.
    QTest::newRow("mark, blanks, comment, doctype")
        << QByteArray("\xEF\xBB\xBF\n<!-- page -->\n<!doctype html>\n<html>") << 34;
    // The 21-byte declaration and the 15-byte doctype give 36.
    QTest::newRow("declaration and doctype") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE html><html>") << 36;
    // A comment never closed hides where the page begins, so the policy goes first.
    QTest::newRow("comment left open") << QByteArray("<!-- <script>") << 0;
    // "<!-->" is a whole comment in HTML; the policy goes after its 5 bytes.
    QTest::newRow("empty comment") << QByteArray("<!--><script>") << 5;
    QTest::newRow("comment of one dash") << QByteArray("<!---><script>") << 6;
    QTest::newRow("comment of two dashes") << QByteArray("<!----><script>") << 7;
    // "--!>" also closes a comment, at 11 bytes.
    QTest::newRow("comment ended by --!>") << QByteArray("<!-- a --!><script> -->") << 11;
    // Dashes inside do not close the comment; only "--->" does, ending at byte 21.
    QTest::newRow("comment with dashes inside") << QByteArray("<!-- a -- b -> c ---><script>") << 21;
    // A leading vertical tab is not skipped as a blank, so nothing is passed over.
    QTest::newRow("vertical tab") << QByteArray("\v<!-- a --><script>") << 0;
    // These rows put the policy first; in a shift encoding a ">" after the shift is half of a
    // character, so the comment could end elsewhere.
    QTest::newRow("escape in a comment") << QByteArray("<!-- \x1B$B-->\x1B(B --><script>") << 0;
    QTest::newRow("shift out in a comment") << QByteArray("<!-- \x0E-->\x0F --><script>") << 0;
    QTest::newRow("NUL in a doctype") << QByteArray("<!DOCTYPE html\0><script>", 23) << 0;
    QTest::newRow("byte above ASCII in a comment") << QByteArray("<!-- \x81--> --><script>") << 0;
    QTest::newRow("HZ shift in a comment, HZ named")
        << QByteArray("<!-- ~{-->>~} --><meta charset=\"HZ-GB-2312\"><script>") << 0;
    QTest::newRow("HZ shift in a doctype, HZ named")
        << QByteArray("<!DOCTYPE html ~{>>~}><meta charset=\"HZ-GB-2312\"><script>") << 0;
    // Without an HZ page, a tilde is plain ASCII and the comment ends at 11 bytes.
    QTest::newRow("tilde in a comment, no HZ") << QByteArray("<!-- ~{ --><script>") << 11;
}

void TestChartWidget::policyGoesBeforeThePage()
{
    QFETCH(QByteArray, page);
    QFETCH(int, at);
    // SealedPage gives the served bytes and the encoding; only the bytes are checked here.
    const QByteArray sealed = ChartNetworkAccessManager::SealedPage(page).content;
    // Bytes before and after the insertion point are unchanged, so the page differs only by what
    // was inserted at at.
    QCOMPARE(sealed.left(at), page.left(at));
    QCOMPARE(sealed.right(page.size() - at), page.mid(at));
    // The inserted part is the size difference, starting at at.
    const QByteArray policy = sealed.mid(at, sealed.size() - page.size());
    QVERIFY2(policy.startsWith("<meta http-equiv=\"Content-Security-Policy\""), policy.constData());
    QVERIFY2(policy.contains("connect-src 'self'"), policy.constData());
}

void TestChartWidget::noPageScriptRunsBeforeThePolicy_data()
{
    QTest::addColumn<QByteArray>("beginning"); // what comes before the page's script, as bytes
    QTest::addColumn<QByteArray>("encoding"); // of the script and the rest; empty: ASCII
    QTest::addColumn<bool>("runs"); // the chart's script runs
    QTest::addColumn<bool>("asNamed"); // the chart reads the page in the encoding a browser reads it in
    QTest::newRow("nothing") << QByteArray() << QByteArray() << true << true;
    QTest::newRow("empty comment") << QByteArray("<!-->") << QByteArray() << true << true;
    QTest::newRow("comment of one dash") << QByteArray("<!--->") << QByteArray() << true << true;
    QTest::newRow("comment of two dashes") << QByteArray("<!---->") << QByteArray() << true << true;
    QTest::newRow("comment ended by --!>") << QByteArray("<!-- note --!>") << QByteArray() << true << true;
    QTest::newRow("comment with dashes inside") << QByteArray("<!-- a -- b -> c --->") << QByteArray() << true << true;
    QTest::newRow("comment") << QByteArray("<!-- page -->") << QByteArray() << true << true;
    QTest::newRow("mark and empty comment") << QByteArray("\xEF\xBB\xBF<!-->") << QByteArray() << true << true;
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>") << QByteArray() << true << true;
    QTest::newRow("doctype with a quoted >")
        << QByteArray("<!DOCTYPE html SYSTEM \"a>b\">") << QByteArray() << true << true;
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?>") << QByteArray() << true << true;
    QTest::newRow("declaration, doctype, empty comment")
        << QByteArray("<?xml version=\"1.0\"?>\n<!doctype html>\n<!-->") << QByteArray() << true << true;
    QTest::newRow("bogus comment") << QByteArray("<!x>") << QByteArray() << true << true;
    QTest::newRow("vertical tab") << QByteArray("\v<!-- page -->") << QByteArray() << true << true;
    QTest::newRow("no-break space") << QByteArray("\xA0<!-- page -->") << QByteArray() << true << true;
    QTest::newRow("NUL in a comment") << QByteArray("<!-- \0 -->", 10) << QByteArray() << true << true;
    QTest::newRow("NUL first") << QByteArray("\0<!-- page -->", 14) << QByteArray() << true << true;
    // Shift encodings: a ">" after the shift is half of a character.
    QTest::newRow("ISO-2022-JP comment") << QByteArray("<!-- \x1B$B-->\x1B(B --><meta charset=\"iso-2022-jp\">")
                                         << QByteArray() << true << true;
    QTest::newRow("ISO-2022-KR shift out in a comment")
        << QByteArray("<!-- \x0E-->\x0F --><meta charset=\"ISO-2022-KR\">") << QByteArray() << true << true;
    QTest::newRow("ISO-2022-KR with its designation")
        << QByteArray("\x1B$)C<!-- \x0E-->\x0F --><meta charset=\"ISO-2022-KR\">") << QByteArray() << true << true;
    QTest::newRow("ISO-2022-CN shift out in a doctype")
        << QByteArray("\x1B$)A<!DOCTYPE html \x0E>>\x0F><meta charset=\"ISO-2022-CN\">") << QByteArray() << true
        << true;
    QTest::newRow("HZ comment") << QByteArray("<!-- ~{-->>~} --><meta charset=\"HZ-GB-2312\">") << QByteArray() << true
                                << true;
    QTest::newRow("HZ doctype") << QByteArray("<!DOCTYPE html ~{>>~}><meta charset=\"HZ-GB-2312\">") << QByteArray()
                                << true << true;
    QTest::newRow("HZ named in a content type")
        << QByteArray("<!-- ~{-->>~} --><meta http-equiv=\"Content-Type\" content=\"text/html; charset=HZ-GB-2312\">")
        << QByteArray() << true << true;
    QTest::newRow("UTF-7 shift in a comment")
        << QByteArray("<!-- +AC0ALQA+- --><meta charset=\"UTF-7\">") << QByteArray() << true << true;
    QTest::newRow("Shift_JIS lead byte in a comment")
        << QByteArray("<!-- \x81-->\x81 --><meta charset=\"shift_jis\">") << QByteArray() << true << true;
    // Wide forms, with and without byte-order mark.
    QTest::newRow("UTF-16LE with mark") << QByteArray("\xFF\xFE") << QByteArray("UTF-16LE") << true << true;
    QTest::newRow("UTF-16BE with mark") << QByteArray("\xFE\xFF") << QByteArray("UTF-16BE") << true << true;
    QTest::newRow("UTF-16LE with mark, comment and doctype")
        << QByteArray("\xFF\xFE") + InEncoding("UTF-16LE", "<!-- page --><!DOCTYPE html>") << QByteArray("UTF-16LE")
        << true << true;
    QTest::newRow("UTF-16LE declared, no mark")
        << InEncoding("UTF-16LE", "<?xml version=\"1.0\"?>") << QByteArray("UTF-16LE") << true << true;
    QTest::newRow("UTF-16BE declared, no mark")
        << InEncoding("UTF-16BE", "<?xml version=\"1.0\"?>") << QByteArray("UTF-16BE") << true << true;
    QTest::newRow("UTF-32LE with mark") << QByteArray("\xFF\xFE\0\0", 4) << QByteArray("UTF-32LE") << true << true;
    QTest::newRow("UTF-32BE with mark") << QByteArray("\0\0\xFE\xFF", 4) << QByteArray("UTF-32BE") << true << true;
    QTest::newRow("UTF-32LE declared, no mark")
        << InEncoding("UTF-32LE", "<?xml version=\"1.0\"?>") << QByteArray("UTF-32LE") << true << true;
    QTest::newRow("UTF-32BE declared, no mark")
        << InEncoding("UTF-32BE", "<?xml version=\"1.0\"?>") << QByteArray("UTF-32BE") << true << true;
    // Encodings other than the page encodings: the chart reads such a page as
    // one that names none (where an EBCDIC script is no script).
    QTest::newRow("EBCDIC named by a meta")
        << QByteArray("<meta charset=\"IBM037\">") << QByteArray("IBM037") << false << false;
    QTest::newRow("EBCDIC named after a comment")
        << QByteArray("<!-- page --><meta charset=\"ibm037\">") << QByteArray("IBM037") << false << false;
    QTest::newRow("EBCDIC named in a content type")
        << QByteArray("<meta http-equiv=\"content-type\" content=\"text/html;charset=IBM1047\">")
        << QByteArray("IBM1047") << false << false;
    QTest::newRow("EBCDIC named in a character reference")
        << QByteArray("<meta charset=\"&#73;BM037\">") << QByteArray("IBM037") << false << false;
    // The script still runs, but the chart does not read the page under the encoding it names.
    QTest::newRow("SCSU") << QByteArray("<meta charset=\"SCSU\">") << QByteArray("SCSU") << true << false;
}

// Whatever a page begins with and whatever encoding it is in, its first
// script already meets the policy: it runs, and its WebSocket is refused.
// The same page in a plain web view (no chart network, no policy) reaches the
// listener, so that a refusal means the policy, not a socket that could not
// have connected anyway.
void TestChartWidget::noPageScriptRunsBeforeThePolicy()
{
    QFETCH(QByteArray, beginning);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, runs);
    QFETCH(bool, asNamed);
    Listener listener;
    QVERIFY(listener.isListening());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto page = [&](const char* path) {
        // Each page opens a WebSocket whose path names it, chart or control, so the listener's
        // request line tells them apart.
        const QByteArray rest = "<script>window.ran = 1; try { new WebSocket('" + listener.Url("ws").toLatin1() + path
            + "'); } catch (e) { }</script><p>chart</p><!-- a later comment -->";
        // Only what follows the beginning is converted, so the beginning's bytes stay as given.
        return beginning + (encoding.isEmpty() ? rest : InEncoding(encoding.constData(), rest));
    };
    QVERIFY(TestSupport::writeFile(dir.filePath("Web/Column3D.html"), page("chart")));
    QVERIFY(TestSupport::writeFile(dir.filePath("control.html"), page("control")));

    ChartWebView view(dir.filePath("Web"), "Column3D");
    QVERIFY(WaitForPage(&view));
    // runs false means the script's bytes were not read as a script.
    QCOMPARE(Evaluate(&view, "window.ran").toInt(), runs ? 1 : 0);

    // A plain QWebView, without the chart's manager or policy.
    QWebView control;
    QSignalSpy loaded(&control, &QWebView::loadFinished);
    control.load(QUrl::fromLocalFile(dir.filePath("control.html")));
    QVERIFY(loaded.wait(20000));
    QWebFrame* controlFrame = control.page()->mainFrame();
    // The control must run its script, or its connection could not prove the listener reachable.
    QCOMPARE(controlFrame->evaluateJavaScript("window.ran").toInt(), 1);
    if (asNamed) {
        // Both views must read the page in the same encoding.
        QCOMPARE(Evaluate(&view, "document.characterSet"), controlFrame->evaluateJavaScript("document.characterSet"));
    }
    // Waits for the control's request to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!listener.requests.isEmpty(), TestSupport::ProcessTimeout);
    // The chart page tried first: had its socket gone out, it would be heard by now.
    QTest::qWait(300);
    // Only the control's request arrived, on the one connection counted.
    QCOMPARE(listener.requests, QStringList { QStringLiteral("GET /control HTTP/1.1") });
    QCOMPARE(listener.connections, 1);
}

void TestChartWidget::pageIsReadInTheEncodingItNames_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("encoding"); // the codec's name
    // A script of 2000 blanks puts a meta after it past the first 1024 bytes.
    const QByteArray longScript = "<script>" + QByteArray(2000, ' ') + "</script>";
    // With nothing named the page is read as ISO-8859-1.
    QTest::newRow("nothing named") << QByteArray("<p>\xC3\xA9</p>") << QByteArray("ISO-8859-1");
    QTest::newRow("meta") << QByteArray("<!DOCTYPE html><meta charset=\"utf-8\">") << QByteArray("UTF-8");
    // gb2312 is served as GBK.
    QTest::newRow("meta without quotes") << QByteArray("<meta charset=gb2312>") << QByteArray("GBK");
    QTest::newRow("meta with spaces and slash") << QByteArray("<META\nCharset = 'gbk' />") << QByteArray("GBK");
    QTest::newRow("content type") << QByteArray(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\">")
                                  << QByteArray("Big5");
    // The expected name is the one Qt's codec reports for EUC-KR.
    QTest::newRow("content type, content first")
        << QByteArray("<meta content=\"text/html;charset=euc-kr\" http-equiv=\"content-type\">")
        << QByteArray(QTextCodec::codecForName("EUC-KR")->name());
    // A content attribute without http-equiv declares no encoding.
    QTest::newRow("content without http-equiv")
        << QByteArray("<meta content=\"text/html; charset=gbk\">") << QByteArray("ISO-8859-1");
    QTest::newRow("XML declaration") << QByteArray("<?xml version=\"1.0\" encoding='Shift_JIS'?><p>")
                                     << QByteArray("Shift_JIS");
    // A UTF-16 name in an ASCII-readable page is taken as UTF-8.
    QTest::newRow("UTF-16 named in ASCII") << QByteArray("<meta charset=\"utf-16le\">") << QByteArray("UTF-8");
    // An unknown name is passed over and the next meta decides.
    QTest::newRow("unknown name, then a known one")
        << QByteArray("<meta charset=\"no-such\"><meta charset=\"koi8-r\">") << QByteArray("KOI8-R");
    QTest::newRow("in a comment") << QByteArray("<!-- <meta charset=\"gbk\"> -->") << QByteArray("ISO-8859-1");
    QTest::newRow("in a script") << QByteArray("<script>'<meta charset=\"gbk\">'</script>") << QByteArray("ISO-8859-1");
    // A meta after a long script in the head is still found, while one past 1024 bytes in the body
    // is not.
    QTest::newRow("after a long script in the head")
        << QByteArray("<head>" + longScript + "<meta charset=\"gbk\">") << QByteArray("GBK");
    QTest::newRow("in the body past 1024 bytes")
        << QByteArray("<body>" + QByteArray(1100, 'x') + "<meta charset=\"gbk\">") << QByteArray("ISO-8859-1");
    // EBCDIC and UTF-7 names give way to the default.
    QTest::newRow("EBCDIC") << QByteArray("<meta charset=\"IBM037\">") << QByteArray("ISO-8859-1");
    QTest::newRow("UTF-7") << QByteArray("<meta charset=\"utf-7\">") << QByteArray("ISO-8859-1");
    // A byte-order mark wins over any meta.
    QTest::newRow("UTF-8 mark over a meta") << QByteArray("\xEF\xBB\xBF<meta charset=\"gbk\">") << QByteArray("UTF-8");
    QTest::newRow("UTF-16LE mark") << QByteArray("\xFF\xFE<\0p\0>\0", 8) << QByteArray("UTF-16LE");
    QTest::newRow("UTF-32LE mark") << QByteArray("\xFF\xFE\0\0<\0\0\0", 8) << QByteArray("UTF-32LE");
    // Without a mark, big-endian UTF-16 and UTF-32 are recognised from the zero bytes around "<?".
    QTest::newRow("UTF-16BE, declared") << QByteArray("\0<\0?\0x\0m\0l", 10) << QByteArray("UTF-16BE");
    QTest::newRow("UTF-32BE, declared") << QByteArray("\0\0\0<\0\0\0?", 8) << QByteArray("UTF-32BE");
}

// The reply names the encoding the page is read in, found as a browser finds
// it; a name the browser would read otherwise (or not at all) gives way to
// the default.
void TestChartWidget::pageIsReadInTheEncodingItNames()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, encoding);
    const ChartNetworkAccessManager::ServedPage served = ChartNetworkAccessManager::SealedPage(page);
    // Compared with the codec name the served reply carries.
    QCOMPARE(served.encoding, encoding);
    // The policy is added, so the served page is longer.
    QVERIFY(served.content.size() > page.size());
}

void TestChartWidget::everyPageEncodingIsReadAsNamed_data()
{
    QTest::addColumn<QByteArray>("name");
    // One row per name in PageEncodings, tagged by the name.
    for (const QByteArray& name : ChartNetworkAccessManager::PageEncodings())
        QTest::newRow(name.constData()) << name;
}

// A page naming any page encoding is served under a name the browser reads
// as that encoding, never falling back to another (which would let it look
// for a name in the page again).
void TestChartWidget::everyPageEncodingIsReadAsNamed()
{
    QFETCH(QByteArray, name);
    // The title's bytes lie above ASCII, so it reads differently under different encodings and the
    // titles compare the decoding.
    const QByteArray page = "<meta charset=\"" + name + "\"><title>\xB0\xA1\xC4\xE3</title>";
    const QByteArray served = ChartNetworkAccessManager::SealedPage(page).encoding;
    QVERIFY(!served.isEmpty());
    // What the page names, read by the browser itself; and the served name,
    // given to it as a reply's would be, for a page that names nothing.
    QWebView named;
    QWebView reply;
    for (QWebView* view : { &named, &reply }) {
        QSignalSpy loaded(view, &QWebView::loadFinished);
        // named reads its meta itself; reply gets the page from the title on, without the meta,
        // under the served name in the content type.
        if (view == &named)
            view->setContent(page, QStringLiteral("text/html"));
        else
            view->setContent(page.mid(page.indexOf("<title>")), QStringLiteral("text/html; charset=") + served);
        // loadFinished may already have fired inside setContent, so the count is checked before
        // waiting.
        QVERIFY(loaded.count() > 0 || loaded.wait(20000));
    }
    // Same character set and same title mean the served name reads the page exactly as its own
    // meta does.
    QCOMPARE(reply.page()->mainFrame()->evaluateJavaScript("document.characterSet"),
        named.page()->mainFrame()->evaluateJavaScript("document.characterSet"));
    QCOMPARE(reply.title(), named.title());
}

void TestChartWidget::clientPagesOpenNoWebSockets_data()
{
    QTest::addColumn<QString>("script"); // %1: the listener's ws URL
    QTest::addColumn<bool>("reloaded"); // the page reloads itself first
    // The rows open a socket directly, after a reload, from a frame, from a rewritten document and
    // from workers.
    QTest::newRow("page") << "new WebSocket('%1');" << false;
    QTest::newRow("page after reloading itself") << "new WebSocket('%1');" << true;
    QTest::newRow("frame of its own") << "var i = document.createElement('iframe'); document.body.appendChild(i); "
                                         "new i.contentWindow.WebSocket('%1');"
                                      << false;
    QTest::newRow("document written anew")
        << "document.open(); document.write('<script>new WebSocket(\"%1\")<\\/script>'); "
           "document.close();"
        << false;
    QTest::newRow("worker from the folder") << "new Worker('socket.js').postMessage('%1');" << false;
    QTest::newRow("worker of its own making")
        << "new Worker(URL.createObjectURL(new Blob([\"new WebSocket('%1');\"]))).postMessage('');" << false;
}

// A client's own page with no policy of its own: the view refuses its
// WebSockets wherever they are opened from.
void TestChartWidget::clientPagesOpenNoWebSockets()
{
    QFETCH(QString, script);
    QFETCH(bool, reloaded);
    Listener listener;
    QVERIFY(listener.isListening());
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    const QString page = folder.Web() + "/Column3D.html";
    QString text = ReadFile(page);
    QVERIFY(text.contains("Content-Security-Policy"));
    // Removes the installed page's own policy meta so that only what the view adds remains.
    text.remove(QRegularExpression("<meta http-equiv=\"Content-Security-Policy\"[^>]*>"));
    QVERIFY(!text.contains("Content-Security-Policy"));
    // Removed first, then written as a new file.
    QVERIFY(QFile::remove(page));
    QVERIFY(TestSupport::writeFile(page, text.toUtf8()));
    // The worker opens a socket to whatever URL it is sent.
    QVERIFY(
        TestSupport::writeFile(folder.Web() + "/socket.js", "onmessage = function (e) { new WebSocket(e.data); };"));

    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    const VqdInput input({ "Mon", "Tue" }, { 4, 9 });
    QVERIFY(widget.ShowStatBar(input.columnHeader, input.columnNames, input.values));
    ChartWebView* view = ColumnViewOf(widget);
    if (reloaded) {
        QSignalSpy loaded(view, &QWebView::loadFinished);
        // A reload must come back under the same policy.
        Evaluate(view, "location.reload();");
        QVERIFY(loaded.wait(20000));
        QVERIFY(WaitForPage(view));
    }
    // The page keeps its standards mode and still reads its data.
    QCOMPARE(Evaluate(view, "document.compatMode").toString(), QStringLiteral("CSS1Compat"));
    // The page still reads its data after the policy was added.
    QVERIFY(view->CallLoad(650, 425, "Column3D.xml"));
    QVERIFY(PageState(view).value("drawn").toBool());

    // The listener is heard within the time the test waits.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QTRY_COMPARE_WITH_TIMEOUT(listener.connections, 1, TestSupport::ProcessTimeout);

    // Exceptions are caught; the connection count alone decides.
    Evaluate(view, "try { " + QString(script).replace("%1", listener.Url("ws")) + " } catch (e) { }");
    QTest::qWait(500);
    QCOMPARE(listener.connections, 1);
}

void TestChartWidget::chartReleasedWhileItsPageLoads_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("deleted"); // the whole widget, or only its children through Release
    QTest::addColumn<bool>("throughResult"); // ShowStatResult, or ShowStatBar and ShowStatLine
    QTest::addColumn<int>("type");
    QTest::newRow("released, column chart") << true << false << false << int(CHART_TYPE_COLUMN);
    QTest::newRow("released, line chart") << false << false << false << int(CHART_TYPE_LINE);
    QTest::newRow("deleted, column chart") << true << true << false << int(CHART_TYPE_COLUMN);
    QTest::newRow("released, shown line chart") << true << false << true << int(CHART_TYPE_LINE);
    QTest::newRow("deleted, shown line chart") << true << true << true << int(CHART_TYPE_LINE);
    QTest::newRow("deleted, shown one-series chart") << false << true << true << int(CHART_TYPE_COLUMN);
}

// A client's timer releases the chart's children, or deletes the chart
// window, while the chart waits for its page: the show fails at once and
// touches nothing that went (the sanitizer build sees any read).
void TestChartWidget::chartReleasedWhileItsPageLoads()
{
    QFETCH(bool, multi);
    QFETCH(bool, deleted);
    QFETCH(bool, throughResult);
    QFETCH(int, type);
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    // The QPointer becomes null when the widget is deleted inside the timer.
    QPointer<WebChartWidget> widget;
    if (multi)
        widget = new VCAChartWidget;
    else
        widget = new VQDChartWidget;
    widget->SetWebFolder(folder.Web());
    QVERIFY(widget->Init());
    widget->resize(900, 600);
    widget->show();
    // The view is taken before any show; its page has not loaded yet.
    ChartWebView* view = type == CHART_TYPE_COLUMN ? ColumnViewOf(*widget) : LineViewOf(*widget);
    QVERIFY(!view->IsPageLoaded());
    bool waiting = false;
    // A zero timer runs at the first pass of an event loop, which is the show's own wait for the
    // page.
    QTimer::singleShot(0, widget, [&] {
        // Records that the release came while the page was still loading.
        waiting = !view->IsPageLoaded();
        if (deleted)
            delete widget;
        else
            widget->Release();
    });

    // Due before the wait's own limit of 10 s: had the wait run to its
    // limit, this would have fired first, however loaded the machine.
    bool limitNear = false;
    QObject limitWatch;
    // PreciseTimer keeps the 9 seconds close; parented to a local object, the timer cannot fire
    // after the test returns.
    QTimer::singleShot(9000, Qt::PreciseTimer, &limitWatch, [&] { limitNear = true; });
    bool shown = true;
    const VcaInput many;
    const VqdInput one({ "Mon", "Tue" }, { 4, 9 });
    // Taken before the show; once the widget is deleted they are not used again.
    auto* vca = qobject_cast<VCAChartWidget*>(widget);
    auto* vqd = qobject_cast<VQDChartWidget*>(widget);
    if (throughResult && multi)
        many.Show(*vca, _CHART_TYPE_(type));
    else if (throughResult)
        vqd->ShowStatResult(_CHART_TYPE_(type), one.columnHeader, one.columnNames, one.values);
    else if (multi && type == CHART_TYPE_COLUMN)
        shown = vca->ShowStatBar(many.columnHeader, {}, many.rowHeader, many.rowNames, many.values);
    else
        shown = vqd->ShowStatLine(one.columnHeader, one.columnNames, one.values);
    QVERIFY(waiting);
    // ShowStatBar and ShowStatLine must report failure; ShowStatResult returns nothing.
    QVERIFY(!shown || throughResult);
    // The wait ends with the view, not at its time limit.
    QVERIFY(!limitNear);
    QCOMPARE(widget.isNull(), deleted);
    if (!deleted) {
        // Release leaves no column view, line view or table.
        QVERIFY(!ColumnViewOf(*widget) && !LineViewOf(*widget) && !widget->Table());
        // Made again, the chart shows.
        QVERIFY(widget->Init());
        // Init after Release rebuilds the children, and a line chart then shows.
        const bool again = multi ? vca->ShowStatLine(many.columnHeader, {}, many.rowHeader, many.rowNames, many.values)
                                 : vqd->ShowStatLine(one.columnHeader, one.columnNames, one.values);
        QVERIFY(again);
        // Deleted by hand, since a QPointer does not own.
        delete widget;
    }
}

void TestChartWidget::tableModeShowsCounts()
{
    ChartFolder folder;
    VCAChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    const VcaInput input;
    // The list type shows counts in a table instead of a page.
    input.Show(widget, CHART_TYPE_LIST);

    // The table is found by its object name.
    QTableWidget* table = widget.findChild<QTableWidget*>("ChartWidgetList");
    QVERIFY(table);
    QVERIFY(table->isVisible());
    // The scroll area holding the web views is hidden.
    QVERIFY(!widget.findChild<QScrollArea*>()->isVisible());
    // One row per series, one column per named column.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(table->verticalHeaderItem(row)->text(), input.rowNames.at(row));
        QCOMPARE(table->rowHeight(row), 20);
        QCOMPARE(table->horizontalHeaderItem(row)->text(), input.columnNames.at(row));
        QCOMPARE(table->horizontalHeaderItem(row)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        for (int column = 0; column < 3; ++column) {
            const QString count = QString::number(input.values.at(40 + row).at(7 + column));
            QCOMPARE(table->item(row, column)->text(), count);
            QCOMPARE(table->item(row, column)->toolTip(), count);
        }
    }
    // No data file is written for a table.
    QVERIFY(!QFileInfo::exists(folder.Web() + "/MSColumn3D.xml"));
    widget.ClearData();
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
    // ClearData drops headers along with cells.
    QVERIFY(!table->horizontalHeaderItem(0));
}

void TestChartWidget::singleSeriesTable()
{
    ChartFolder folder;
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.ShowStatResult(
        CHART_TYPE_LIST, { { 0, 7 }, { 1, 8 } }, { { 0, "Mon" }, { 1, "Tue" } }, { { 7, 3 }, { 8, 9 } });
    // One series gives a single table row with an empty header.
    QTableWidget* table = widget.Table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->verticalHeaderItem(0)->text(), QString());
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Tue"));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("3"));
    QCOMPARE(table->item(0, 1)->toolTip(), QStringLiteral("9"));
}

void TestChartWidget::switchingChartsKeepsViews()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VCAChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    // QPointers show whether switching charts deleted a view.
    QPointer<ChartWebView> column = ColumnViewOf(widget);
    QPointer<ChartWebView> line = LineViewOf(widget);
    auto* area = widget.findChild<QScrollArea*>();
    VcaInput input;

    input.Show(widget, CHART_TYPE_COLUMN);
    // The scroll area holds the column view.
    QCOMPARE(area->widget(), column.data());
    // ChartType reports 1 for the column chart.
    QCOMPARE(widget.ChartType(), 1);
    QVERIFY(ReadFile(folder.Web() + "/MSColumn3D.xml").contains("<set value='90' />"));
    // A 900 x 600 widget loads 750 x 525. Here and in resizeRedrawsShownChart the load size is the
    // width less 150 and the height less 75, never below 650 x 425.
    QCOMPARE(column->LastScript(), R"(load("750","525","MSColumn3D.xml"))");

    input.Show(widget, CHART_TYPE_LINE);
    QCOMPARE(area->widget(), line.data());
    QVERIFY(column);
    // The line view takes the area; the column view lives on, hidden.
    QVERIFY(!column->isVisible());
    QVERIFY(ReadFile(folder.Web() + "/MSLine.xml").contains("anchorBgColor='C9198D'"));

    // A changed count must be written again on the next show.
    input.values[42][9] = 61;
    input.Show(widget, CHART_TYPE_COLUMN);
    QVERIFY(column && line);
    QCOMPARE(area->widget(), column.data());
    QCOMPARE(column->size(), QSize(880, 580));
    QVERIFY(ReadFile(folder.Web() + "/MSColumn3D.xml").contains("<set value='61' />"));

    // Release deletes both views and the table.
    widget.Release();
    QVERIFY(!column && !line);
    QVERIFY(!widget.Table());
}

void TestChartWidget::initAfterReleaseRebuildsWhole()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VCAChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    const VcaInput input;
    input.Show(widget, CHART_TYPE_COLUMN);
    widget.Release();

    // Init after Release rebuilds every child.
    QVERIFY(widget.Init());
    input.Show(widget, CHART_TYPE_LIST);
    QTableWidget* table = widget.Table();
    auto* area = widget.findChild<QScrollArea*>();
    QVERIFY(table && area);
    // The rebuilt children sit inside the widget, not in windows of their own.
    QCOMPARE(table->window(), &widget);
    QCOMPARE(area->window(), &widget);
    QVERIFY(table->isVisible());
    // Table first, then the scroll area, in the layout.
    QCOMPARE(widget.layout()->indexOf(table), 0);
    QCOMPARE(widget.layout()->indexOf(area), 1);
    QCOMPARE(table->geometry().left(), 5);

    input.Show(widget, CHART_TYPE_COLUMN);
    QVERIFY(!table->isVisible());
    QCOMPARE(ColumnViewOf(widget)->window(), &widget);
    QVERIFY(ColumnViewOf(widget)->isVisible());
    QVERIFY(PageState(ColumnViewOf(widget)).value("drawn").toBool());
}

void TestChartWidget::resizeRedrawsShownChart()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VCAChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    VcaInput().Show(widget, CHART_TYPE_COLUMN);
    // The data file is removed so the test can tell whether ResizeWin writes it again.
    QFile::remove(folder.Web() + "/MSColumn3D.xml");

    // 600 x 400 less 150 and 75 would be 450 x 325, below the least load size, so 650 x 425 is
    // sent.
    widget.ResizeWin(600, 400);
    QCOMPARE(ColumnViewOf(widget)->LastScript(), R"(load("650","425","MSColumn3D.xml"))");
    QCOMPARE(ColumnViewOf(widget)->size(), QSize(780, 480));
    // Only the shown chart is redrawn.
    QVERIFY(LineViewOf(widget)->LastScript().isEmpty());
    // The data file is not written again.
    QVERIFY(!QFileInfo::exists(folder.Web() + "/MSColumn3D.xml"));

    widget.ResizeWin(1000, 700);
    // 1000 x 700 less 150 and 75 gives 850 x 625.
    QCOMPARE(ColumnViewOf(widget)->LastScript(), R"(load("850","625","MSColumn3D.xml"))");
}

void TestChartWidget::clearDataRemovesShownFiles()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VCAChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    VcaInput().Show(widget, CHART_TYPE_LINE);
    QVERIFY(QFileInfo::exists(folder.Web() + "/MSLine.xml"));

    // ClearData removes the shown chart's data file and sends its view the clearing call.
    widget.ClearData();
    QVERIFY(!QFileInfo::exists(folder.Web() + "/MSLine.xml"));
    QCOMPARE(LineViewOf(widget)->LastScript(), R"(load("0","0",""))");
    QVERIFY(ColumnViewOf(widget)->LastScript().isEmpty());
    // The chart type goes back to 0.
    QCOMPARE(widget.ChartType(), 0);
    QCOMPARE(widget.Table()->rowCount(), 0);
}

void TestChartWidget::unwritableFolderFails()
{
    QTemporaryDir dir;
    // A regular file stands where the folder's parent should be, so the folder can never be made.
    QFile blocker(dir.filePath("NotAFolder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    VQDChartWidget widget;
    widget.SetWebFolder(dir.filePath("NotAFolder/Web"));
    // Init does not need the folder.
    QVERIFY(widget.Init());
    QVERIFY(!widget.ShowStatBar({ { 0, 1 } }, { { 0, "Mon" } }, { { 1, 4 } }));
    // No script reaches the page when the data file could not be written.
    QVERIFY(ColumnViewOf(widget)->LastScript().isEmpty());
}

void TestChartWidget::dataFileLinkIsNotFollowed()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    const QString outside = folder.FilePath("notes.txt");
    QVERIFY(TestSupport::writeFile(outside, "the user's notes"));
    // The data file's path is a link to a file outside the folder.
    QVERIFY(QFile::link(outside, folder.Web() + "/Column3D.xml"));
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    const VqdInput input({ "Mon", "Tue" }, { 4, 9 });
    QVERIFY(widget.ShowStatBar(input.columnHeader, input.columnNames, input.values));
    // The outside file keeps its text; the write replaced the link with a regular file.
    QCOMPARE(ReadFile(outside), QStringLiteral("the user's notes"));
    const QFileInfo data(folder.Web() + "/Column3D.xml");
    QVERIFY(!data.isSymLink());
    QVERIFY(ReadFile(data.filePath()).contains("value='9'"));
    QVERIFY(PageState(ColumnViewOf(widget)).value("drawn").toBool());
}

void TestChartWidget::namesKeepWhatXmlCarries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Characters outside XML 1.0's allowed set, namely controls other than tab, line feed and
    // carriage return, U+FFFE, U+FFFF and lone surrogates, are dropped from names.
    QTest::newRow("U+0001") << QString("Gate\x01"
                                       "A")
                            << "GateA";
    QTest::newRow("U+000B") << QString("Yard\x0B"
                                       "B")
                            << "YardB";
    QTest::newRow("U+FFFE") << QString("Hall") + QChar(0xFFFE) << "Hall";
    QTest::newRow("U+FFFF") << QString("Ha") + QChar(0xFFFF) + "ll"
                            << "Hall";
    QTest::newRow("lone high surrogate") << QString("a") + QChar(0xD83D) + "b"
                                         << "ab";
    QTest::newRow("lone low surrogate") << QString("a") + QChar(0xDE00) << "a";
    // A valid surrogate pair is kept whole.
    QTest::newRow("surrogate pair") << QString("cam ") + QChar(0xD83D) + QChar(0xDE00)
                                    << QString("cam ") + QChar(0xD83D) + QChar(0xDE00);
    // Tab, line feed and carriage return stay, written so that the file keeps to one line.
    QTest::newRow("line break and tab") << "two\nlines\tand\r"
                                        << "two\nlines\tand\r";
}

void TestChartWidget::namesKeepWhatXmlCarries()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The files: one line, well-formed, the name read back as shown.
    const QList<QPair<QString, QString>> files = FilesNaming(name);
    for (const auto& file : files) {
        // No literal line breaks: each file text is a single line.
        QVERIFY(!file.first.contains('\n') && !file.first.contains('\r'));
        // The one-series column file runs two attributes together, as the pages expect.
        QXmlStreamReader reader(QString(file.first).replace("yaxisname=''caption=''", "yaxisname='' caption=''"));
        QStringList found;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.attributes().hasAttribute(file.second))
                found << reader.attributes().value(file.second).toString();
        }
        // A stream reader error would mean the file is not well-formed.
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QVERIFY2(found.contains(shown), qPrintable(file.first));
    }

    // The page draws it.
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VQDChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    const VqdInput input({ name, "Tue" }, { 4, 9 });
    QVERIFY(widget.ShowStatBar(input.columnHeader, input.columnNames, input.values));
    const QJsonObject state = PageState(ColumnViewOf(widget));
    QVERIFY2(state.value("drawn").toBool(), qPrintable(state.value("error").toString()));
    // The page shows the name as the file carries it.
    QCOMPARE(state.value("categories").toArray(), (QJsonArray { shown, "Tue" }));
}

void TestChartWidget::pagesDrawTheValues_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QList<int>>>("counts"); // per series
    QTest::addColumn<QSize>("size");
    // Counts per series, far enough apart that no two points of a column meet.
    const QList<QList<int>> many { { 12, 30, 21 }, { 45, 38, 52 }, { 70, 88, 64 } };
    const QList<QList<int>> one { { 12, 30, 7, 21 } };
    QTest::newRow("MSColumn3D") << true << int(CHART_TYPE_COLUMN) << many << QSize(900, 600);
    QTest::newRow("MSLine") << true << int(CHART_TYPE_LINE) << many << QSize(900, 600);
    QTest::newRow("Column3D") << false << int(CHART_TYPE_COLUMN) << one << QSize(900, 600);
    QTest::newRow("Line2D") << false << int(CHART_TYPE_LINE) << one << QSize(900, 600);
    // Maxima whose lines a fixed number of divisions would put between whole counts.
    QTest::newRow("Column3D, largest 12")
        << false << int(CHART_TYPE_COLUMN) << QList<QList<int>> { { 3, 9, 5, 12 } } << QSize(820, 520);
    QTest::newRow("Line2D, largest 12") << false << int(CHART_TYPE_LINE) << QList<QList<int>> { { 3, 9, 5, 12 } }
                                        << QSize(820, 520);
    QTest::newRow("MSLine, largest 8") << true << int(CHART_TYPE_LINE)
                                       << QList<QList<int>> { { 3, 8, 5 }, { 1, 6, 4 }, { 7, 2, 1 } }
                                       << QSize(820, 520);
    // Largest count 95 puts the axis top at 100.
    QTest::newRow("MSColumn3D, largest 95")
        << true << int(CHART_TYPE_COLUMN) << QList<QList<int>> { { 95, 40, 13 }, { 27, 61, 80 } } << QSize(820, 520);
}

void TestChartWidget::pagesDrawTheValues()
{
    QFETCH(bool, multi);
    QFETCH(int, type);
    QFETCH(QList<QList<int>>, counts);
    QFETCH(QSize, size);
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    const QStringList names { "Gate <A>", "Yard & Hall", "Bob's", "Lobby" };
    const QStringList seriesNames { "Gate", "Yard & Hall", "Bob's" };
    VCAChartWidget vca;
    VQDChartWidget vqd;
    // Both widgets are built; only the chosen one is set up and shown.
    WebChartWidget* widget = multi ? static_cast<WebChartWidget*>(&vca) : &vqd;
    widget->SetWebFolder(folder.Web());
    QVERIFY(widget->Init());
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    if (multi) {
        VcaInput input;
        // The fixture's series are replaced by one per row of counts.
        input.rowHeader.clear();
        input.rowNames.clear();
        input.values.clear();
        for (int row = 0; row < counts.size(); ++row) {
            input.rowHeader[row] = 40 + row;
            input.rowNames[row] = seriesNames.at(row);
            for (int column = 0; column < 3; ++column)
                input.values[40 + row][7 + column] = counts.at(row).at(column);
        }
        input.Show(vca, _CHART_TYPE_(type));
    } else {
        const VqdInput input(names, counts.at(0));
        vqd.ShowStatResult(_CHART_TYPE_(type), input.columnHeader, input.columnNames, input.values);
    }
    ChartWebView* view = type == CHART_TYPE_COLUMN ? ColumnViewOf(*widget) : LineViewOf(*widget);
    const QJsonObject state = PageState(view);
    QVERIFY2(state.value("drawn").toBool(), qPrintable(state.value("error").toString()));
    // A grab of the view alone, so pixel rows match the page's grid positions.
    const QImage picture = view->grab().toImage();
    SaveShot(widget, QTest::currentDataTag());

    const QStringList colours = ChartXml::DefaultColours();
    const int axis = AxisRow(picture);
    double pixelsPerCount = 0;
    for (int series = 0; series < counts.size(); ++series) {
        QList<double> heights;
        if (type == CHART_TYPE_COLUMN) {
            // One colour per series, or per column of the one series.
            const int colourCount = multi ? 1 : counts.at(0).size();
            for (int i = 0; i < colourCount; ++i) {
                // For the multi-series chart colourCount is 1 and series n takes colour n; for the
                // one series, series is 0 and column i takes colour i.
                const QRgb colour = colours.at(series + i).toUInt(nullptr, 16);
                for (const Bar& bar : BarsOf(picture, colour))
                    heights << bar.height;
            }
        } else {
            // The one-series line is drawn in 1586CD, not a default colour.
            const QRgb colour = (multi ? colours.at(series) : QStringLiteral("1586CD")).toUInt(nullptr, 16);
            const QVector<QPointF> points = PointsOf(picture, colour);
            for (const QPointF& point : points)
                heights << axis - point.y();
        }
        QString why;
        QVERIFY2(Proportional(heights, counts.at(series), &why), qPrintable(why));
        // The scale is the largest ratio of height to count over all series, used for the grid
        // check below.
        const int largest = *std::max_element(counts.at(series).begin(), counts.at(series).end());
        if (largest > 0)
            pixelsPerCount = qMax(pixelsPerCount, *std::max_element(heights.begin(), heights.end()) / largest);
    }

    // Each value line is labelled with the count it stands at, as the marks measure it.
    const QJsonArray lines = state.value("grid").toArray();
    // grid holds the page's value lines, each with a label and a y.
    QVERIFY(lines.size() >= 3);
    for (const QJsonValue& line : lines) {
        const QString label = line.toObject().value("label").toString();
        bool whole = false;
        const int count = label.toInt(&whole);
        QVERIFY2(whole, qPrintable(label));
        // A line labelled 20 at 10 pixels per count must stand 200 pixels above the axis, within
        // 2.
        const double height = axis - line.toObject().value("y").toDouble();
        QVERIFY2(std::abs(height - count * pixelsPerCount) <= 2.0,
            qPrintable(QStringLiteral("line \"%1\" stands %2 pixels high, the count %3")
                           .arg(label)
                           .arg(height)
                           .arg(count * pixelsPerCount)));
    }
    // The top line is labelled with axisMax.
    QCOMPARE(lines.last().toObject().value("label").toString(), QString::number(state.value("axisMax").toInt()));
}

void TestChartWidget::webChartRendersAndExports()
{
    ChartFolder folder;
    QVERIFY(folder.IsValid());
    VCAChartWidget widget;
    widget.SetWebFolder(folder.Web());
    QVERIFY(widget.Init());
    widget.resize(900, 600);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    VcaInput().Show(widget, CHART_TYPE_COLUMN);
    QVERIFY(WaitForPage(ColumnViewOf(widget)));
    QTRY_VERIFY_WITH_TIMEOUT(PageState(ColumnViewOf(widget)).value("drawn").toBool(), TestSupport::ProcessTimeout);
    const QJsonObject state = PageState(ColumnViewOf(widget));
    QCOMPARE(state.value("series").toArray().size(), 3);
    // Largest count 90 puts the axis top at 100.
    QCOMPARE(state.value("axisMax").toInt(), 100);

    const QString path = folder.FilePath("chart.png");
    // GrabWidget writes a picture of the whole widget to the path.
    QVERIFY(widget.GrabWidget(path));
    QImage picture(path);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), widget.size());
    // Columns of the first two series are on the picture.
    bool first = false, second = false;
    // Every second pixel in both directions suffices, since columns are many pixels wide.
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
            // The first two default colours, FDC12E and 56B9F9.
            first = first || pixel == 0xFDC12E;
            second = second || pixel == 0x56B9F9;
        }
    }
    QVERIFY(first && second);
}

void TestChartWidget::exportChartChecksPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::newRow("png") << "out.png" << true;
    QTest::newRow("jpeg") << "out.jpg" << true;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("no suffix") << "out" << false;
    QTest::newRow("unknown format") << "out.zzz" << false;
    QTest::newRow("missing folder") << "no/such/out.png" << false;
}

void TestChartWidget::exportChartChecksPath()
{
    QFETCH(QString, name);
    QFETCH(bool, written);
    QTemporaryDir dir;
    MainChartStatistic front;
    // Before Init there is nothing to export.
    QVERIFY(!front.ExportChart(dir.filePath("early.png")));
    QVERIFY(front.Init());
    // The single-series chart is the one exported.
    front.SetStatType(CHART_DATA_SINGLE);
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    // For a path that must fail in an existing folder, an old file is put there first.
    if (!path.isEmpty() && !written && QFileInfo(path).dir().exists()) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // A failed export must leave any existing file untouched.
    QCOMPARE(front.ExportChart(path), written);
    if (written)
        QVERIFY(!QImage(path).isNull());
    else if (!path.isEmpty() && QFileInfo(path).dir().exists())
        QCOMPARE(ReadFile(path), QStringLiteral("old picture"));
}

void TestChartWidget::grabKeepsWhatItCannotReplace_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO at the path") << true;
    QTest::newRow("disk full") << false;
}

void TestChartWidget::grabKeepsWhatItCannotReplace()
{
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("chart.png");
    VQDChartWidget widget;
    // Init without a web folder; the grab takes the widget as it stands.
    QVERIFY(widget.Init());
    // A picture of a few kilobytes, more than the disk takes below.
    widget.resize(200, 150);
    if (fifo) {
        QVERIFY(FileFaults::makeFifo(path));
        // The FIFO stays and the grab fails, without waiting on a reader.
        QVERIFY(!widget.GrabWidget(path));
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        return;
    }
    const QByteArray old(3000, 'o');
    QVERIFY(TestSupport::writeFile(path, old));
    {
        // A 256-byte file size limit while the grab runs, below the picture's size.
        FileFaults::FileSizeLimit limit(256);
        QVERIFY(limit.isActive());
        QVERIFY(!widget.GrabWidget(path));
    }
    // The old 3000 bytes remain: a failed write leaves no cut picture.
    QCOMPARE(TestSupport::readFile(path), old);
}

void TestChartWidget::frontRoutesByStatType()
{
    QTemporaryDir dir;
    MainChartStatistic front;
    QVERIFY(front.Init());
    // The front holds two widgets, each a window of its own.
    VCAChartWidget* multi = front.MultiSeriesWidget();
    VQDChartWidget* single = front.SingleSeriesWidget();
    QVERIFY(multi && single);
    QVERIFY(multi->isWindow() && single->isWindow());
    multi->resize(900, 600);
    single->resize(900, 600);

    // The data goes to its widget whatever the type; the type chooses the window.
    front.SetStatType(CHART_DATA_MULTI);
    const VcaInput input;
    // The single-series overload goes to the single widget although the type is multi.
    front.ShowStatistis(CHART_TYPE_LIST, VQDChartWidget::IndexMap { { 0, 7 } },
        VQDChartWidget::NameMap { { 0, "Mon" } }, VQDChartWidget::ValueMap { { 7, 5 } });
    QCOMPARE(single->Table()->rowCount(), 1);
    front.ShowStatistis(
        CHART_TYPE_LIST, input.columnHeader, input.columnNames, input.rowHeader, input.rowNames, input.values);
    QCOMPARE(multi->Table()->rowCount(), 3);

    // ShowWin shows only the window the stat type chooses.
    front.ShowWin();
    QVERIFY(multi->isVisible());
    QVERIFY(!single->isVisible());
    // ClearData clears only the widget the type chooses.
    front.ClearData();
    QCOMPARE(multi->Table()->rowCount(), 0);
    QCOMPARE(single->Table()->rowCount(), 1);

    // With a stat type that selects neither widget, ExportChart reports success and writes
    // nothing.
    front.SetStatType(_CHART_DATA_TYPE_(5));
    QVERIFY(front.ExportChart(dir.filePath("nothing.png")));
    QVERIFY(!QFileInfo::exists(dir.filePath("nothing.png")));

    // Release deletes both widgets and clears the front's pointers.
    front.Release();
    QVERIFY(!front.MultiSeriesWidget() && !front.SingleSeriesWidget());
}

// QTEST_MAIN builds the QApplication the widget tests need and runs every slot; the .moc include
// is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestChartWidget)
#include "tst_chartwidget.moc"
