/*
 * Exercises the kivui core helpers through QtTest: text codec and locale setup, path and pixmap
 * helpers, screen and popup placement, widget ancestry lookups, timed waits, model counting and
 * copying, and input checks for addresses, names, GBK bytes and dates. Each private slot of
 * tst_Core is one test, and a slot with a _data twin runs once per row of the table that twin
 * builds, reading its columns with QFETCH. Slots run in declaration order and share process state:
 * the GUI codec, GUI locale and default QLocale are changed and put back within one slot, so later
 * slots see the defaults. The placement tests check pure functions on fixed rectangles, then
 * compare the widget overloads with those same functions fed by the real screens. The last test
 * walks the source tree to check where private headers are included.
 */
#include "Core/AddressChecks.h"
#include "Core/GUIToolkEvent.h"
#include "Core/Helpers.h"
#include "Core/InputChecks.h"
#include "Core/PopupPlacement_p.h"
#include "Core/ScreenGeometry_p.h"
#include "Core/ToolkitGlobals.h"
#include "Core/UiSingleton.h"

#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPixmapCache>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUrl>
#include <QVBoxLayout>
#include <QtEndian>
#include <QtTest>

#include <numeric>

// Each private slot is a test case that QtTest calls in declaration order; a slot named X_data
// fills the row table that X then runs once per row.
class tst_Core : public QObject
{
    Q_OBJECT

private slots:
    // Declared first so it runs before any later slot replaces the codec or locale.
    void libraryLoadSetsSystemCodecAndLocale();
    void guiCodecAndLocaleCanBeReplaced();
    void conversionUsesGivenOrGuiCodec();
    void conversionToUtf32HoldsOnlyWrittenBytes_data();
    void conversionToUtf32HoldsOnlyWrittenBytes();
    void nullGuiCodecFallsBackToLocaleCodec();
    void targetPathFile_data();
    void targetPathFile();
    void resourcesFolderIsLiteral();
    void cachedPixmapReadsFileOnce();
    void cachedPixmapDoesNotCacheFailures();
    void dragFilesKeepsLocalFilesOnly();
    void toolkitEventCarriesValue();
    void singletonIsCreatedOnce();

    void availablePoint_data();
    void availablePoint();
    void availableGeometry_data();
    void availableGeometry();
    void borderAvailableGeometry_data();
    void borderAvailableGeometry();
    void popupGeometry_data();
    void popupGeometry();
    void screenWrappersUseQtScreens();
    void screenCenter();
    void keepInArea_data();
    void keepInArea();
    void roundedRegions();
    void sortPredicatesAreStrict();
    void timeZoneOffset_data();
    void timeZoneOffset();
    void fileSizeText_data();
    void fileSizeText();
    void eventNames();
    void independentWindow();
    void parentWindowSkipsPopups();
    void waitRunsEventLoop();
    void checkCount_data();
    void checkCount();
    void copyModelData();
    void copyModelDataLeavesSourceAlone();
    void splitTypePredicates_data();
    void splitTypePredicates();

    void ipv4Checks_data();
    void ipv4Checks();
    void ipv6Check_data();
    void ipv6Check();
    void multicastChecks_data();
    void multicastChecks();
    void fullStringToIp_data();
    void fullStringToIp();
    void netMask_data();
    void netMask();
    void macAddress_data();
    void macAddress();
    void forbiddenCharacters_data();
    void forbiddenCharacters();
    void doubleByteGbk_data();
    void doubleByteGbk();
    void monthDays_data();
    void monthDays();
    void textHelpers();

    void privateHeadersStayInTheLibrary();
};

using Areas = QVector<QRect>;
// Registers the rectangle list as a metatype so QTest::addColumn and QFETCH can carry lists of
// screen areas as a data column.
Q_DECLARE_METATYPE(Areas)

void tst_Core::libraryLoadSetsSystemCodecAndLocale()
{
    // No Init call has been made yet, so these are the values the library chose on its own: the
    // locale's codec and the system locale.
    QCOMPARE(kivui::GetGuiTextCodec(), QTextCodec::codecForLocale());
    QCOMPARE(kivui::GetGuiLocale(), QLocale::system());
}

void tst_Core::guiCodecAndLocaleCanBeReplaced()
{
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    kivui::InitGuiTextCodec(gbk);
    kivui::InitGuiLocale(QLocale(QLocale::Russian));
    QCOMPARE(kivui::GetGuiTextCodec(), gbk);
    QCOMPARE(kivui::GetGuiLocale().language(), QLocale::Russian);
    // Two Chinese characters take two bytes each in GBK, so a size of 4 shows the default
    // conversion now goes through the replaced codec.
    QCOMPARE(kivui::ConvertFromUnicode(QStringLiteral("中文")).size(), 4);

    // Puts the defaults back; the next slots compare the default conversion with UTF-8 and would
    // fail with GBK still installed.
    kivui::InitGuiTextCodec(QTextCodec::codecForLocale());
    kivui::InitGuiLocale(QLocale::system());
}

void tst_Core::conversionUsesGivenOrGuiCodec()
{
    const QString text = QStringLiteral("Camera 中");
    // With no codec given, the GUI codec is used; comparing with toUtf8 relies on the locale codec
    // being UTF-8 where the tests run.
    QCOMPARE(kivui::ConvertFromUnicode(text), text.toUtf8());
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    const QByteArray gbkBytes = kivui::ConvertFromUnicode(text, gbk);
    // Seven ASCII bytes for "Camera " plus two for the one Chinese character give 9.
    QCOMPARE(gbkBytes.size(), 9);
    // ConvertToUnicode reads a zero-terminated char pointer; QByteArray::constData ends in a zero
    // byte, so the whole GBK text round-trips.
    QCOMPARE(kivui::ConvertToUnicode(gbkBytes.constData(), gbk), text);
    QCOMPARE(kivui::ConvertToUnicode(text.toUtf8().constData()), text);
}

void tst_Core::conversionToUtf32HoldsOnlyWrittenBytes_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("bigEndian");
    // Plain UTF-32 is expected to write in the host byte order, so its row takes the flag from
    // QSysInfo.
    QTest::newRow("UTF-32") << QByteArray("UTF-32") << (QSysInfo::ByteOrder == QSysInfo::BigEndian);
    QTest::newRow("UTF-32BE") << QByteArray("UTF-32BE") << true;
    QTest::newRow("UTF-32LE") << QByteArray("UTF-32LE") << false;
}

// Qt's UTF-32 encoder leaves four uninitialised bytes at the end for each
// character beyond the BMP; they must not reach a caller.
void tst_Core::conversionToUtf32HoldsOnlyWrittenBytes()
{
    QFETCH(QByteArray, codec);
    QFETCH(bool, bigEndian);
    // Two characters outside the BMP are surrogate pairs in the QString but single four-byte units
    // in UTF-32, so the output must be exactly five units, 20 bytes, counting the byte order mark.
    const QString text = QStringLiteral("a\U0001F600\U0001F601b");
    QByteArray expected;
    // For all three codecs the expected bytes start with a byte order mark, followed by one unit
    // per code point from toUcs4, in the row's byte order.
    for (const uint c : (QChar(QChar::ByteOrderMark) + text).toUcs4()) {
        // Uninitialized is enough here because qToBigEndian or qToLittleEndian writes all four
        // bytes.
        QByteArray unit(4, Qt::Uninitialized);
        if (bigEndian)
            qToBigEndian(quint32(c), unit.data());
        else
            qToLittleEndian(quint32(c), unit.data());
        expected += unit;
    }
    // A QByteArray comparison also checks the length, so any trailing bytes beyond the 20 expected
    // fail the row.
    QCOMPARE(kivui::ConvertFromUnicode(text, QTextCodec::codecForName(codec)), expected);
}

void tst_Core::nullGuiCodecFallsBackToLocaleCodec()
{
    // With a null codec both directions fall back to the locale codec; the é check expects its two
    // UTF-8 bytes.
    kivui::InitGuiTextCodec(nullptr);
    QCOMPARE(kivui::ConvertFromUnicode(QStringLiteral("é")), QStringLiteral("é").toUtf8());
    QCOMPARE(kivui::ConvertToUnicode("abc"), QStringLiteral("abc"));
    // Restores the default for the slots that follow.
    kivui::InitGuiTextCodec(QTextCodec::codecForLocale());
}

void tst_Core::targetPathFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // applicationDirPath has no trailing slash, so the separator is added here; each relative row
    // expects its path appended after it.
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QTest::newRow("relative") << "WidgetLayout/CustomWidgetLayout.xml" << dir + "WidgetLayout/CustomWidgetLayout.xml";
    // An empty path gives just the directory with its slash.
    QTest::newRow("empty") << QString() << dir;
    // The .. segment is kept as written, not resolved away.
    QTest::newRow("climbing stays as written") << "../x.xml" << dir + "../x.xml";
    // An absolute path comes back unchanged rather than joined to the directory.
    QTest::newRow("absolute") << "/etc/hosts"
                              << "/etc/hosts";
}

void tst_Core::targetPathFile()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(kivui::GetTargetPathFile(path), expected);
}

void tst_Core::resourcesFolderIsLiteral()
{
    QCOMPARE(kivui::GetTargetPath(), QCoreApplication::applicationDirPath() + "/");
    // The parent step stays literally in the returned text rather than being resolved, and both
    // results end with a slash.
    QCOMPARE(kivui::GetResources(), QCoreApplication::applicationDirPath() + "/../Resources/");
}

void tst_Core::cachedPixmapReadsFileOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("red.png");
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));

    // The first read fills the cache and gives the 4x3 picture.
    const QPixmap first = kivui::QStringCovertPixmap(path);
    QCOMPARE(first.size(), QSize(4, 3));

    // Replace the file: a cached path still answers the old picture, a
    // differently written path reads the new one.
    QImage blue(2, 2, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(path));
    // The cache is keyed by the path text: the same string answers with the old 4x3 size although
    // the file now holds a 2x2 image.
    QCOMPARE(kivui::QStringCovertPixmap(path).size(), QSize(4, 3));
    // A doubled slash names the same file but is a different key, so it misses the cache and reads
    // the new 2x2 file.
    const QString doubled = dir.path() + "//red.png";
    QCOMPARE(kivui::QStringCovertPixmap(doubled).size(), QSize(2, 2));
}

void tst_Core::cachedPixmapDoesNotCacheFailures()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("later.png");
    // A missing file gives a null pixmap; since that result is not kept, the same path reads the
    // picture once it has been saved.
    QVERIFY(kivui::QStringCovertPixmap(path).isNull());
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::green);
    QVERIFY(img.save(path));
    QCOMPARE(kivui::QStringCovertPixmap(path).size(), QSize(5, 5));
}

void tst_Core::dragFilesKeepsLocalFilesOnly()
{
    QMimeData data;
    // Mime data with no URLs gives an empty list.
    QCOMPARE(kivui::GetDragFiles(&data), QStringList());
    data.setUrls(
        { QUrl("https://example.com/a.png"), QUrl::fromLocalFile("/tmp/a.png"), QUrl::fromLocalFile("/tmp/a.png") });
    // The https URL is dropped as not local, while the repeated local file is kept twice, in the
    // order given.
    QCOMPARE(kivui::GetDragFiles(&data), QStringList({ "/tmp/a.png", "/tmp/a.png" }));
    // A null pointer is accepted and gives an empty list.
    QCOMPARE(kivui::GetDragFiles(nullptr), QStringList());
}

void tst_Core::toolkitEventCarriesValue()
{
    kivui::GUIToolkEvent checked(kivui::GUIToolkEvent::NoticeCheckChecked);
    // 1000 is QEvent::User, so the toolkit event uses the first user event type; the notice comes
    // back from userEventType as 1 for checked.
    QCOMPARE(int(checked.type()), 1000);
    QCOMPARE(int(checked.userEventType()), 1);
    kivui::GUIToolkEvent unchecked(kivui::GUIToolkEvent::NoticeCheckUnchecked);
    // The unchecked notice carries 0.
    QCOMPARE(int(unchecked.userEventType()), 0);
}

namespace {
// Counted derives from UiSingleton with itself as the template argument; its static counter
// records how many times the constructor ran.
class Counted : public kivui::UiSingleton<Counted>
{
public:
    Counted() { ++constructed; }
    static int constructed;
};
int Counted::constructed = 0;
} // namespace

void tst_Core::singletonIsCreatedOnce()
{
    // Instance is called twice; the same pointer and a counter of 1 show the object was built on
    // the first call only.
    Counted* a = Counted::Instance();
    Counted* b = Counted::Instance();
    QCOMPARE(a, b);
    QCOMPARE(Counted::constructed, 1);
}

namespace {
// A 1920x1080 screen with a 40-pixel dock at the bottom and a second screen
// to its right whose top is lower.
const QRect kMain(0, 0, 1920, 1040);
// kMain's available rows end at 1039 because the dock takes rows 1040 to 1079; kSide covers x 1920
// to 3199 and y 200 to 1223, so rows 0 to 199 at those x values belong to no screen.
const QRect kSide(1920, 200, 1280, 1024);
} // namespace

void tst_Core::availablePoint_data()
{
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("expected");
    const Areas two { kMain, kSide };
    QTest::newRow("inside") << two << QPoint(500, 500) << QPoint(500, 500);
    QTest::newRow("on the far edge") << two << QPoint(1919, 1039) << QPoint(1919, 1039);
    QTest::newRow("on the second screen") << two << QPoint(3000, 1000) << QPoint(3000, 1000);
    // Left of and below both screens, the point is pulled to kMain's bottom-left corner (0, 1039)
    // rather than to kSide's (1920, 1223).
    QTest::newRow("left of every screen") << two << QPoint(-50, 2000) << QPoint(0, 1039);
    // x 2500 lies only in kSide's columns; the point moves straight down to that screen's top row,
    // 200.
    QTest::newRow("above the second screen") << two << QPoint(2500, 50) << QPoint(2500, 200);
    // The dock rows are outside the available area, so y 1060 is clamped to kMain's last row,
    // 1039.
    QTest::newRow("in the dock") << two << QPoint(100, 1060) << QPoint(100, 1039);
    // With no areas the point is returned unchanged, even at negative coordinates.
    QTest::newRow("no screens") << Areas() << QPoint(-5, -5) << QPoint(-5, -5);
}

void tst_Core::availablePoint()
{
    QFETCH(Areas, areas);
    QFETCH(QPoint, point);
    QFETCH(QPoint, expected);
    QCOMPARE(kivui::GetAvailablePoint(point, areas), expected);
}

void tst_Core::availableGeometry_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("widgetArea");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fits") << QRect(100, 100, 200, 100) << kMain << QPoint(100, 100);
    // A 200-wide rect at x 1800 ends at 1999, past kMain's right edge 1919; it moves to 1719, so
    // its right edge lands on 1918, one pixel short of the screen edge.
    QTest::newRow("past the right") << QRect(1800, 100, 200, 100) << kMain << QPoint(1719, 100);
    // A rect whose right edge is exactly 1919 still counts as past the edge and moves to 1719.
    QTest::newRow("ending on the right edge moves one in") << QRect(1720, 100, 200, 100) << kMain << QPoint(1719, 100);
    // The same rule downward: last row 1039, height 100, so y 939 and bottom 1038.
    QTest::newRow("past the bottom") << QRect(100, 1000, 200, 100) << kMain << QPoint(100, 939);
    // At the top no extra pixel is kept: the rect moves to y 0 exactly.
    QTest::newRow("above every screen") << QRect(100, -300, 200, 100) << kMain << QPoint(100, 0);
    // Against kSide: 3199 - 200 gives 2999 and 1223 - 100 gives 1123, again one pixel short of the
    // far edges.
    QTest::newRow("on the second screen") << QRect(3100, 1200, 200, 100) << kSide << QPoint(2999, 1123);
}

void tst_Core::availableGeometry()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, widgetArea);
    QFETCH(QPoint, expected);
    // Each row picks widgetArea; the two screens are passed as the area list every time.
    const QRect result = kivui::GetAvailableGeometry(rect, widgetArea, { kMain, kSide });
    QCOMPARE(result.topLeft(), expected);
    // Only the position may change; the size must stay that of the input.
    QCOMPARE(result.size(), rect.size());
}

void tst_Core::borderAvailableGeometry_data()
{
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<QPoint>("expected");
    const Areas full { QRect(0, 0, 1920, 1080) };
    // The anchor's last row is 219 and the popup's top is also 219, so below the anchor the popup
    // overlaps that row; x follows the anchor's left edge.
    QTest::newRow("below, overlapping the last row")
        << full << QRect(100, 200, 80, 20) << QSize(200, 100) << QPoint(100, 219);
    // Below would need rows 1069 to 1168, past 1079, so the popup goes above: top 950, bottom
    // 1049, one row over the anchor's top 1050.
    QTest::newRow("no room below opens above")
        << full << QRect(100, 1050, 80, 20) << QSize(200, 100) << QPoint(100, 950);
    // A 1070-tall popup fits neither below (rows 19 to 1088) nor above an anchor at y 0, and stays
    // below at y 19 without being pulled into the screen.
    QTest::newRow("room nowhere stays below") << full << QRect(100, 0, 80, 20) << QSize(200, 1070) << QPoint(100, 19);
    // x is clamped to the area's left edge, 0.
    QTest::newRow("anchor left of the area") << full << QRect(-10, 300, 80, 20) << QSize(200, 100) << QPoint(0, 319);
    // 1919 - 200 + 1 gives 1720; here the popup may touch the right edge, unlike
    // GetAvailableGeometry's one-pixel gap.
    QTest::newRow("shifted left at the right edge")
        << full << QRect(1850, 300, 60, 20) << QSize(200, 100) << QPoint(1720, 319);
    // The anchor's centre lies in kSide, so that screen bounds it: below would end at 1298, past
    // 1223, so it opens above at 1180 - 100 = 1080, and x is pulled from 3100 to 3199 - 200 + 1 =
    // 3000.
    QTest::newRow("screen of the anchor's centre")
        << Areas { kMain, kSide } << QRect(3100, 1180, 80, 20) << QSize(200, 100) << QPoint(3000, 1080);
    // With no areas the popup sits on the anchor's last row, 5 + 10 - 1 = 14, with no clamping.
    QTest::newRow("no screens") << Areas() << QRect(5, 5, 10, 10) << QSize(20, 20) << QPoint(5, 14);
}

void tst_Core::borderAvailableGeometry()
{
    QFETCH(Areas, areas);
    QFETCH(QRect, anchor);
    QFETCH(QSize, popup);
    QFETCH(QPoint, expected);
    const QRect result = kivui::GetBorderAvailableGeometry(anchor, popup, areas);
    QCOMPARE(result.topLeft(), expected);
    // Only the position is chosen; the popup size is kept.
    QCOMPARE(result.size(), popup);
}

void tst_Core::popupGeometry_data()
{
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QPoint>("expected");
    const Areas small { QRect(0, 0, 1024, 600) };
    const QSize calendar(320, 203);
    // Below mode: the anchor covers rows 200 to 221, so the popup starts on row 221.
    QTest::newRow("below, on its last row")
        << small << QRect(100, 200, 173, 22) << calendar << false << QPoint(100, 221);
    // From row 581 a 203-tall popup would end at 783, past 599; above, it ends on row 559, one row
    // over the anchor, so its top is 560 - 203 = 357.
    QTest::newRow("no room below: above") << small << QRect(100, 560, 173, 22) << calendar << false << QPoint(100, 357);
    // 900 + 320 - 1 = 1219 passes 1023, so x becomes 1023 - 320 + 1 = 704.
    QTest::newRow("right edge: shifted left")
        << small << QRect(900, 10, 120, 22) << calendar << false << QPoint(704, 31);
    // Taller than the room on either side: on the screen, over the field.
    QTest::newRow("no room either side") << small << QRect(100, 250, 173, 22) << QSize(500, 400) << false
                                         << QPoint(100, 200);
    // In the row before, a 400-tall popup fits neither below (rows 271 to 670) nor above, and is
    // pushed up to 600 - 400 = 200, over the field; at 700 tall no position fits, and the top edge
    // wins at y 0.
    QTest::newRow("taller than the screen")
        << small << QRect(100, 250, 173, 22) << QSize(500, 700) << false << QPoint(100, 0);
    // Too wide to fit: x goes to the screen's left edge, 0, while y stays below the anchor at 31.
    QTest::newRow("wider than the screen")
        << small << QRect(100, 10, 173, 22) << QSize(1100, 100) << false << QPoint(0, 31);
    // Below mode on kSide gives the same (3000, 1080) as GetBorderAvailableGeometry.
    QTest::newRow("second screen") << Areas { kMain, kSide } << QRect(3100, 1180, 80, 20) << QSize(200, 100) << false
                                   << QPoint(3000, 1080);

    // Above first: the bottom edge on the anchor's first row.
    QTest::newRow("above, on its first row")
        << small << QRect(400, 300, 2, 2) << QSize(228, 141) << true << QPoint(400, 160);
    // In the row before, the popup's bottom is on the anchor's first row: 300 - 141 + 1 = 160.
    // Here above would start at 5 - 141 + 1 = -135, so it falls back below at 7, just past the
    // anchor's last row 6; only the preferred side shares a row with the anchor.
    QTest::newRow("no room above: below") << small << QRect(400, 5, 2, 2) << QSize(228, 141) << true << QPoint(400, 7);
    // Above mode near the bottom: 595 - 141 + 1 = 455.
    QTest::newRow("above, near the bottom")
        << small << QRect(400, 595, 2, 2) << QSize(228, 141) << true << QPoint(400, 455);
    // Neither above (300 - 400 + 1 is negative) nor below (rows 302 to 701) fits; in Above mode
    // the popup is pushed to the top edge, y 0, where the Below-mode case ends at the bottom edge.
    QTest::newRow("above, no room either side")
        << small << QRect(400, 300, 2, 2) << QSize(228, 400) << true << QPoint(400, 0);
    // With no areas the result matches GetBorderAvailableGeometry: the anchor's last row, no
    // clamping.
    QTest::newRow("no screens") << Areas() << QRect(5, 5, 10, 10) << QSize(20, 20) << false << QPoint(5, 14);
}

void tst_Core::popupGeometry()
{
    QFETCH(Areas, areas);
    QFETCH(QRect, anchor);
    QFETCH(QSize, popup);
    QFETCH(bool, above);
    QFETCH(QPoint, expected);
    const QRect result
        = kivui::PopupGeometry(anchor, popup, areas, above ? kivui::PopupSide::Above : kivui::PopupSide::Below);
    QCOMPARE(result.topLeft(), expected);
    QCOMPARE(result.size(), popup);
}

void tst_Core::screenWrappersUseQtScreens()
{
    // Offscreen there is one 800x600 screen.
    const Areas areas = kivui::AvailableScreenAreas();
    // One area per Qt screen, the first equal to the primary screen's available geometry.
    QCOMPARE(areas.size(), QGuiApplication::screens().size());
    QCOMPARE(areas.first(), QGuiApplication::primaryScreen()->availableGeometry());
    // The overload without areas gives the same point as passing AvailableScreenAreas explicitly.
    QCOMPARE(kivui::GetAvailablePoint(QPoint(-10, 10)), kivui::GetAvailablePoint(QPoint(-10, 10), areas));

    // The window is never shown; the widget overload is compared with the explicit one using the
    // first area as widget area, which holds with the single offscreen screen.
    QWidget window;
    // The rect starts ten pixels before the right edge, so it overflows and has to be moved.
    const QRect rect(areas.first().right() - 10, 10, 100, 50);
    QCOMPARE(kivui::GetAvailableGeometry(rect, &window), kivui::GetAvailableGeometry(rect, areas.first(), areas));

    QWidget popup;
    // A layout holding a fixed 150x70 child; the popup widget is never shown.
    auto* layout = new QVBoxLayout(&popup);
    auto* content = new QWidget;
    content->setFixedSize(150, 70);
    layout->addWidget(content);
    // The anchor ends one row above the screen's bottom, so a popup below it has no room.
    const QRect anchor(areas.first().left() + 5, areas.first().bottom() - 20, 40, 20);
    const QRect placed = kivui::GetBorderAvailableGeometry(anchor, &popup);
    // The widget overload equals the size overload given popup.size(), read after the call.
    QCOMPARE(placed, kivui::GetBorderAvailableGeometry(anchor, popup.size(), areas));
    // With no room below, the popup opened above and ends one row over the anchor.
    QCOMPARE(placed.bottom(), anchor.top() - 1);

    QScreen* primary = QGuiApplication::primaryScreen();
    QCOMPARE(kivui::ScreenAvailableArea(&window), window.screen()->availableGeometry());
    QCOMPARE(kivui::ScreenArea(&window), window.screen()->geometry());
    // A null widget falls back to the primary screen in both calls.
    QCOMPARE(kivui::ScreenAvailableArea(nullptr), primary->availableGeometry());
    QCOMPARE(kivui::ScreenArea(nullptr), primary->geometry());
}

void tst_Core::keepInArea_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("topLeft");
    // Inside a 1024 x 768 area at (100, 50).
    QTest::newRow("inside stays") << QRect(300, 200, 400, 300) << QPoint(300, 200);
    // The area's far edges are x 1123 and y 817, so a 400x300 rect is pulled back to 1124 - 400 =
    // 724 and 818 - 300 = 518, flush with the edges.
    QTest::newRow("past the right and bottom") << QRect(900, 700, 400, 300) << QPoint(724, 518);
    QTest::newRow("before the left and top") << QRect(0, 0, 400, 300) << QPoint(100, 50);
    // Already flush: no pixel gap is added, unlike GetAvailableGeometry.
    QTest::newRow("flush with the far edges") << QRect(724, 518, 400, 300) << QPoint(724, 518);
    // 1323 rows do not fit in 768, so y goes to the area's top, 50, while x stays.
    QTest::newRow("taller than the area: its top") << QRect(300, 400, 400, 1323) << QPoint(300, 50);
    // Too large both ways: pinned to (100, 50).
    QTest::newRow("larger both ways: the area's top-left") << QRect(-50, 900, 2000, 1000) << QPoint(100, 50);
}

void tst_Core::keepInArea()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, topLeft);
    QCOMPARE(kivui::KeepInsideArea(rect, QRect(100, 50, 1024, 768)).topLeft(), topLeft);
}

void tst_Core::screenCenter()
{
    // (800 - 200) / 2 = 300 and (600 - 101) / 2 = 249.5, kept as 249 by integer division.
    QCOMPARE(kivui::ScreenCenterPosition(QRect(0, 0, 800, 600), QSize(200, 101)), QPoint(300, 249));
    // Larger than the screen: the division rounds toward zero.
    QCOMPARE(kivui::ScreenCenterPosition(QRect(1920, 0, 1280, 1024), QSize(1281, 1025)), QPoint(1920, 0));

    // With one screen, the expected position is the centre of the primary screen's full geometry,
    // not its available area.
    QWidget widget;
    widget.resize(200, 100);
    kivui::MoveToScreenCenter(&widget);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(widget.pos(), kivui::ScreenCenterPosition(screen, QSize(200, 100)));
    // A null widget is accepted; the test only checks that the call returns.
    kivui::MoveToScreenCenter(nullptr);
}

void tst_Core::roundedRegions()
{
    const QRect rect(10, 20, 100, 50);
    // Corner pixels, then pixels just inside the corners along the diagonal.
    const QPoint tl = rect.topLeft(), tr = rect.topRight(), bl = rect.bottomLeft(), br = rect.bottomRight();

    // Radius 8 cuts all four corner pixels while the centre and the middles of the edges stay
    // inside.
    const QRegion all = kivui::RoundedRect(rect, 8);
    QVERIFY(!all.contains(tl) && !all.contains(tr) && !all.contains(bl) && !all.contains(br));
    QVERIFY(all.contains(rect.center()));
    QVERIFY(all.contains(QPoint(rect.center().x(), rect.top())));
    QVERIFY(all.contains(QPoint(rect.left(), rect.center().y())));
    // Four pixels in along the diagonal is well inside an 8-pixel rounding, so the cut stays
    // small.
    QVERIFY(all.contains(tl + QPoint(4, 4)));
    // Rounding removes corner pixels only; the bounding rectangle still spans the whole rect.
    QCOMPARE(all.boundingRect(), rect);

    // Only the left corners are cut; the right ones remain, and the same pattern follows for right
    // and top.
    const QRegion left = kivui::RoundedLeftRect(rect, 8);
    QVERIFY(!left.contains(tl) && !left.contains(bl));
    QVERIFY(left.contains(tr) && left.contains(br));
    QCOMPARE(left.boundingRect(), rect);

    const QRegion right = kivui::RoundedRightRect(rect, 8);
    QVERIFY(right.contains(tl) && right.contains(bl));
    QVERIFY(!right.contains(tr) && !right.contains(br));
    QCOMPARE(right.boundingRect(), rect);

    const QRegion top = kivui::RoundedTopRect(rect, 8);
    QVERIFY(!top.contains(tl) && !top.contains(tr));
    QVERIFY(top.contains(bl) && top.contains(br));
    QCOMPARE(top.boundingRect(), rect);

    // A radius of 0 gives the plain rectangle region.
    QCOMPARE(kivui::RoundedTopRect(rect, 0), QRegion(rect));
    QCOMPARE(kivui::RoundedRect(rect, 0), QRegion(rect));
}

void tst_Core::sortPredicatesAreStrict()
{
    // x order is b 1, c 3, a 5 and y order is b 10, c 20, a 30, so both sorts give b, c, a.
    QRect a(5, 30, 1, 1), b(1, 10, 1, 1), c(3, 20, 1, 1);
    QList<const QRect*> rects { &a, &b, &c };
    std::sort(rects.begin(), rects.end(), kivui::SortRectByX);
    QCOMPARE(rects, (QList<const QRect*> { &b, &c, &a }));
    std::sort(rects.begin(), rects.end(), kivui::SortRectByY);
    QCOMPARE(rects, (QList<const QRect*> { &b, &c, &a }));
    QRect same(5, 0, 2, 2);
    // a and same share x 5; the predicate returns false both ways, the strict ordering std::sort
    // needs.
    QVERIFY(!kivui::SortRectByX(&a, &same) && !kivui::SortRectByX(&same, &a));

    QStandardItemModel model(3, 1);
    // Row 0 before row 2 is true; an index compared with itself is false.
    QVERIFY(kivui::SortIndexByRow(model.index(0, 0), model.index(2, 0)));
    QVERIFY(!kivui::SortIndexByRow(model.index(1, 0), model.index(1, 0)));
}

void tst_Core::timeZoneOffset_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<int>("offset");
    // POSIX TZ strings count west of Greenwich as positive.
    QTest::newRow("UTC+8") << QByteArray("CST-8") << 8 * 3600;
    QTest::newRow("UTC-5") << QByteArray("EST5") << -5 * 3600;
    QTest::newRow("UTC") << QByteArray("UTC0") << 0;
}

void tst_Core::timeZoneOffset()
{
    QFETCH(QByteArray, tz);
    QFETCH(int, offset);
    int result = 0;
    {
        // The guard sets TZ for its scope; the block ends right after the call, so the zone is
        // restored before the comparison.
        const TestSupport::TimeZoneGuard inZone(tz);
        result = kivui::SystemTimeZoneToSecond();
    }
    QCOMPARE(result, offset);
}

void tst_Core::fileSizeText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<quint64>("size");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    // Units step by powers of 1024.
    const quint64 KB = 1024, MB = KB * 1024, GB = MB * 1024, TB = GB * 1024;
    // 1536 / 1024 = 1.5, written with precision 2 as 1.50.
    QTest::newRow("automatic KB") << en << 1536ull << QString() << 2 << "1.50 KB";
    // The German default locale gives a decimal comma.
    QTest::newRow("German digits") << de << 1536ull << QString() << 2 << "1,50 KB";
    // 1 byte is about 0.00000095 MB, yet it is shown as 0.01 MB rather than 0.00.
    QTest::newRow("tiny size never zero") << en << 1ull << "MB" << 2 << "0.01 MB";
    // Zero in the automatic unit is written in bytes with no decimals.
    QTest::newRow("zero bytes") << en << 0ull << QString() << 2 << "0 bytes";
    // A forced unit keeps the precision even for zero.
    QTest::newRow("zero in MB") << en << 0ull << "MB" << 2 << "0.00 MB";
    // Sizes under 1024 stay in bytes, with group separators and no decimals.
    QTest::newRow("grouped bytes") << en << 1000ull << QString() << 2 << "1,000 bytes";
    QTest::newRow("forced bytes") << en << 3 * KB << "bytes" << 2 << "3,072 bytes";
    // Unit names are matched case-sensitively: "mb" is not recognized, the automatic unit gives
    // bytes, and there is no singular form.
    QTest::newRow("lower case is automatic") << en << 1ull << "mb" << 2 << "1 bytes";
    QTest::newRow("automatic MB") << en << 5 * MB / 2 << QString() << 1 << "2.5 MB";
    QTest::newRow("automatic GB") << en << 3 * GB << QString() << 0 << "3 GB";
    QTest::newRow("automatic TB") << en << 3 * TB / 2 << QString() << 2 << "1.50 TB";
    // 1 TB is 1024 * 1024 * 1024 = 1,073,741,824 KB; precision 0 drops the decimals.
    QTest::newRow("forced KB of a TB") << en << TB << "KB" << 0 << "1,073,741,824 KB";
    // An empty string acts like a null one: automatic unit.
    QTest::newRow("just under a KB") << en << 1023ull << "" << 2 << "1,023 bytes";
}

void tst_Core::fileSizeText()
{
    QFETCH(QLocale, locale);
    QFETCH(quint64, size);
    QFETCH(QString, unit);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    // A default-constructed QLocale is a copy of the current default, kept to restore it.
    const QLocale saved;
    QLocale::setDefault(locale);
    const QString text = kivui::GetFileSize(size, unit, precision);
    // Restored before QCOMPARE, which returns on failure and would otherwise leave this row's
    // locale as the default for later slots.
    QLocale::setDefault(saved);
    QCOMPARE(text, expected);
}

void tst_Core::eventNames()
{
    QCOMPARE(kivui::GetEventName(QEvent::None), QString("None"));
    QCOMPARE(kivui::GetEventName(QEvent::MouseButtonDblClick), QString("MouseButtonDblClick"));
    QCOMPARE(kivui::GetEventName(QEvent::HideToParent), QString("HideToParent"));
    QCOMPARE(kivui::GetEventName(QEvent::HoverMove), QString("HoverMove"));
    // Type 1000 has no name and comes back as its number.
    QCOMPARE(kivui::GetEventName(QEvent::Type(1000)), QString("1000"));
    // Polish is also answered with its number, so not every QEvent type has a name here.
    QCOMPARE(kivui::GetEventName(QEvent::Polish), QString::number(int(QEvent::Polish)));
}

void tst_Core::independentWindow()
{
    QWidget mainWindow;
    // mainWindow > central > dialog > panel > button; only mainWindow and the QDialog are windows.
    auto* central = new QWidget(&mainWindow);
    auto* dialog = new QDialog(central);
    auto* panel = new QWidget(dialog);
    auto* button = new QPushButton(panel);

    // The nearest window above the button is the dialog.
    QCOMPARE(kivui::GetIndependentWindow(button), static_cast<QWidget*>(dialog));
    // For a window the search starts at its parent, so the dialog gives mainWindow, and
    // mainWindow, with no parent, gives null.
    QCOMPARE(kivui::GetIndependentWindow(dialog), &mainWindow);
    QCOMPARE(kivui::GetIndependentWindow(&mainWindow), static_cast<QWidget*>(nullptr));
    QCOMPARE(kivui::GetIndependentWindow(central), &mainWindow);
    QCOMPARE(kivui::GetIndependentWindow(nullptr), static_cast<QWidget*>(nullptr));

    // A class name skips the windows of that class, the widget itself included.
    QCOMPARE(kivui::GetIndependentWindow(button, "QDialog"), &mainWindow);
    // With a class name the dialog itself is a candidate; as a QDialog it is skipped, leaving
    // mainWindow.
    QCOMPARE(kivui::GetIndependentWindow(dialog, "QDialog"), &mainWindow);
    // The dialog does not inherit QPushButton, so it is returned itself.
    QCOMPARE(kivui::GetIndependentWindow(dialog, "QPushButton"), static_cast<QWidget*>(dialog));
    // Every window here inherits QWidget, so all are skipped and the result is null; the dialog
    // being skipped shows inheritance is checked, not the exact class name.
    QCOMPARE(kivui::GetIndependentWindow(button, "QWidget"), static_cast<QWidget*>(nullptr));
}

void tst_Core::parentWindowSkipsPopups()
{
    QWidget window;
    auto* child = new QWidget(&window);
    // A QMenu is a popup window under child; a plain QObject hangs under it.
    auto* menu = new QMenu(child);
    auto* inMenu = new QObject(menu);
    auto* tool = new QWidget(&window, Qt::Tool);
    auto* dialog = new QWidget(&window, Qt::Dialog);
    auto* splash = new QWidget(&window, Qt::SplashScreen);

    // A widget that is not a window is its own answer.
    QCOMPARE(kivui::GetParentWindow(child), child);
    // The menu is passed over for the widget it hangs from.
    QCOMPARE(kivui::GetParentWindow(menu), child);
    // A QObject that is not a widget is walked up through the menu to child.
    QCOMPARE(kivui::GetParentWindow(inMenu), child);
    // Tool and SplashScreen windows are passed over to window, while a Dialog window is returned
    // itself.
    QCOMPARE(kivui::GetParentWindow(tool), &window);
    QCOMPARE(kivui::GetParentWindow(splash), &window);
    QCOMPARE(kivui::GetParentWindow(dialog), dialog);
    QObject lonely;
    // A QObject with no widget in its chain gives null.
    QCOMPARE(kivui::GetParentWindow(&lonely), static_cast<QWidget*>(nullptr));
    QCOMPARE(kivui::GetParentWindow(nullptr), static_cast<QWidget*>(nullptr));
}

void tst_Core::waitRunsEventLoop()
{
    // A wait of no time makes one pass over what is due, and one sleep.
    {
        bool fired = false;
        // A zero-delay timer is due at the first event pass.
        QTimer::singleShot(0, this, [&] { fired = true; });
        // The log records each sleep in milliseconds while it exists.
        const SystemCallFaults::SleepLog sleeps;
        kivui::qWait(0);
        QVERIFY(fired);
        QCOMPARE(sleeps.sleepsMs(), QList<double> { 10 });
    }

    // A longer wait sleeps in steps of 10 ms, and after every step but the
    // last the event loop runs again: the ticker, due after each step
    // however long the step took, ticks then.
    int ticks = 0;
    QTimer ticker;
    // Precise timing keeps the 5 ms interval from being coarsened, so the ticker is due after
    // every 10 ms step.
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    QElapsedTimer timer;
    QList<double> steps;
    {
        const SystemCallFaults::SleepLog sleeps;
        timer.start();
        ticker.start(5);
        kivui::qWait(60);
        steps = sleeps.sleepsMs();
    }
    // The wait lasts at least the 60 ms asked for.
    QVERIFY(timer.elapsed() >= 60);
    QVERIFY(!steps.isEmpty());
    // QVector(n, 10).toList() builds n tens: every step was exactly 10 ms.
    QCOMPARE(steps, QVector<double>(steps.size(), 10).toList());
    // Each step but the last is followed by an event pass, so at least steps - 1 ticks; the
    // message shows both counts on failure.
    QVERIFY2(ticks >= steps.size() - 1, qPrintable(QStringLiteral("%1 ticks, %2 steps").arg(ticks).arg(steps.size())));

    // A sleep of no time, or of a negative one, does not sleep at all.
    const SystemCallFaults::SleepLog sleeps;
    // Sums the logged sleep times since the log was created.
    const auto slept = [&sleeps] {
        const QList<double> all = sleeps.sleepsMs();
        return std::accumulate(all.cbegin(), all.cend(), 0.0);
    };
    kivui::qSleep(-60000);
    kivui::qSleep(0);
    // Neither -60000 nor 0 logged any sleep.
    QCOMPARE(slept(), 0.0);
    timer.restart();
    kivui::qSleep(30);
    QVERIFY(timer.elapsed() >= 30);
    // One 30 ms request adds 30 ms to the log, and the elapsed check shows it really waited.
    QCOMPARE(slept(), 30.0);
    // Called from the test thread, which is the GUI thread; the test only checks that it returns.
    kivui::CheckGUIThread(this);
}

namespace {

// Builds a checkable item; a valid tag goes under Qt::UserRole + 1, the role the count rows filter
// on.
QStandardItem* checkItem(const QString& text, Qt::CheckState state, const QVariant& tag = QVariant())
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setCheckState(state);
    if (tag.isValid())
        item->setData(tag, Qt::UserRole + 1);
    return item;
}

// A (checked, tag x) > A1 (checked, x), A2 (unchecked, x); B (checked, y);
// C (unchecked, x) > C1 (checked, x); D (partly checked, x).
void fillCheckTree(QStandardItemModel& model)
{
    QStandardItem* a = checkItem("A", Qt::Checked, "x");
    a->appendRow(checkItem("A1", Qt::Checked, "x"));
    a->appendRow(checkItem("A2", Qt::Unchecked, "x"));
    QStandardItem* c = checkItem("C", Qt::Unchecked, "x");
    c->appendRow(checkItem("C1", Qt::Checked, "x"));
    model.appendRow(a);
    model.appendRow(checkItem("B", Qt::Checked, "y"));
    model.appendRow(c);
    // D is partly checked and is left out of every count below.
    model.appendRow(checkItem("D", Qt::PartiallyChecked, "x"));
}

} // namespace

void tst_Core::checkCount_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    // Role -1 means no filter: A, A1, B and C1 are checked, counted through the whole tree, C1
    // included under its unchecked parent.
    QTest::newRow("any checked row") << -1 << QVariant() << 4;
    // A value together with role -1 matches nothing.
    QTest::newRow("role -1 with a value counts nothing") << -1 << QVariant("x") << 0;
    // A, A1 and C1; B is tagged y.
    QTest::newRow("checked rows tagged x") << Qt::UserRole + 1 << QVariant("x") << 3;
    QTest::newRow("checked rows tagged y") << Qt::UserRole + 1 << QVariant("y") << 1;
    // No item has data under UserRole + 2, and nothing is counted.
    QTest::newRow("role without data") << Qt::UserRole + 2 << QVariant() << 0;
}

void tst_Core::checkCount()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QStandardItemModel model;
    fillCheckTree(model);
    QCOMPARE(kivui::GetCheckCount(&model, QModelIndex(), role, value), expected);
    // A null model gives 0.
    QCOMPARE(kivui::GetCheckCount(nullptr, QModelIndex(), role, value), 0);
}

namespace {

// Texts of the top-level rows in column 0, in row order.
QStringList topTexts(const QStandardItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// Three two-column rows s0 to s2, each second column the name plus b, and one two-column child row
// under s1.
void fillSource(QStandardItemModel& source)
{
    for (const char* name : { "s0", "s1", "s2" })
        source.appendRow({ new QStandardItem(name), new QStandardItem(QString(name) + "b") });
    source.item(1)->appendRow({ new QStandardItem("s1.child"), new QStandardItem("s1.childb") });
}

} // namespace

void tst_Core::copyModelData()
{
    QStandardItemModel source;
    fillSource(source);

    QStandardItemModel appended;
    appended.appendRow(new QStandardItem("d0"));
    // Row 2 is past the end of a 1-row destination, so the rows are appended after d0; the return
    // is 3, the top-level rows copied, not counting s1's child.
    QCOMPARE(kivui::CopyModelData(&source, QModelIndex(), &appended, QModelIndex(), 2), 3);
    QCOMPARE(topTexts(appended), QStringList({ "d0", "s0", "s1", "s2" }));
    // Second columns are copied too.
    QCOMPARE(appended.index(2, 1).data().toString(), QString("s1b"));
    const QModelIndex copiedParent = appended.index(2, 0);
    // s1 landed at row 2 and its child row was copied under it.
    QCOMPARE(appended.rowCount(copiedParent), 1);
    QCOMPARE(appended.index(0, 1, copiedParent).data().toString(), QString("s1.childb"));

    QStandardItemModel atTop;
    atTop.appendRow(new QStandardItem("d0"));
    // Row 0 inserts before the existing row.
    QCOMPARE(kivui::CopyModelData(&source, QModelIndex(), &atTop, QModelIndex(), 0), 3);
    QCOMPARE(topTexts(atTop), QStringList({ "s0", "s1", "s2", "d0" }));

    // Under an existing destination row, appended with -1.
    QStandardItemModel nested;
    nested.appendRow(new QStandardItem("parent"));
    nested.item(0)->appendRow(new QStandardItem("old"));
    // Copies the children of s1 under "parent"; unsigned(-1) appends after the existing "old" row,
    // and one row is copied.
    QCOMPARE(kivui::CopyModelData(&source, source.index(1, 0), &nested, nested.index(0, 0), unsigned(-1)), 1);
    QCOMPARE(nested.rowCount(nested.index(0, 0)), 2);
    QCOMPARE(nested.index(1, 0, nested.index(0, 0)).data().toString(), QString("s1.child"));

    QStandardItemModel empty;
    // An empty source copies nothing and leaves the destination unchanged.
    QCOMPARE(kivui::CopyModelData(&empty, QModelIndex(), &nested, QModelIndex(), 0), 0);
    QCOMPARE(nested.rowCount(), 1);
}

void tst_Core::copyModelDataLeavesSourceAlone()
{
    // A 2x2 model with items only at (0,0) and (1,1); the other two cells have no item.
    QStandardItemModel source(2, 2);
    source.setItem(0, 0, new QStandardItem("a"));
    source.setItem(1, 1, new QStandardItem("lonely b"));
    QStandardItemModel destination;
    // unsigned(-1) appends; both rows are copied.
    QCOMPARE(kivui::CopyModelData(&source, QModelIndex(), &destination, QModelIndex(), unsigned(-1)), 2);
    QCOMPARE(destination.rowCount(), 2);
    QCOMPARE(destination.index(0, 0).data().toString(), QString("a"));
    // Missing items are copied as empty ones, so no cell moves to another column.
    QVERIFY(destination.item(1, 0));
    QVERIFY(!destination.index(1, 0).data().isValid());
    QCOMPARE(destination.index(1, 1).data().toString(), QString("lonely b"));
    // The source still has no items at the two empty cells after the copy.
    QVERIFY(!source.item(0, 1));
    QVERIFY(!source.item(1, 0));
}

void tst_Core::splitTypePredicates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("configurable");
    // Type values around the custom ranges, none of them custom.
    for (int type : { 0, 1, 4, 18, 100, 108, 200, 206, 299, 304, 399, 401 })
        QTest::addRow("%d", type) << type << false << false;
    // 201, 203 and 205 are custom and configurable, while 200 and 206 next to them are neither.
    for (int type : { 201, 203, 205 })
        QTest::addRow("%d", type) << type << true << true;
    // 300, 303 and 400 are custom but not configurable; 299, 304, 399 and 401 around them are
    // neither.
    for (int type : { 300, 303, 400 })
        QTest::addRow("%d", type) << type << true << false;
}

void tst_Core::splitTypePredicates()
{
    QFETCH(int, type);
    QFETCH(bool, custom);
    QFETCH(bool, configurable);
    const auto splitType = kivui::struSplitTypeData::SplitType(type);
    QCOMPARE(kivui::IsCustomSplitType(splitType), custom);
    QCOMPARE(kivui::IsConfigurableCustomSplitType(splitType), configurable);
}

void tst_Core::ipv4Checks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ip4");
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("full");
    // In these rows ParseIp4 checks dotted syntax, ParseIp4Detach0 also fails when the last part
    // is 0 or 255, IsAvailableIpv4 fails a first part of 0 and multicast, and IPToFullString pads
    // each part to three digits or gives an empty string for invalid text.
    QTest::newRow("private") << "192.168.1.1" << true << true << true << "192.168.001.001";
    // The last part is 255, so ParseIp4Detach0 fails it although the address is otherwise
    // available.
    QTest::newRow("padded on every part") << "10.1.20.255" << true << false << true << "010.001.020.255";
    QTest::newRow("part over 255") << "256.1.1.1" << false << false << false << QString();
    QTest::newRow("three parts") << "1.2.3" << false << false << false << QString();
    QTest::newRow("empty part") << "1..2.3" << false << false << false << QString();
    QTest::newRow("trailing dot") << "1.2.3.4." << false << false << false << QString();
    QTest::newRow("letters") << "a.b.c.d" << false << false << false << QString();
    // A sign is not accepted.
    QTest::newRow("negative") << "-1.2.3.4" << false << false << false << QString();
    QTest::newRow("empty") << QString() << false << false << false << QString();
    QTest::newRow("network host") << "192.168.1.0" << true << false << true << "192.168.001.000";
    QTest::newRow("broadcast host") << "192.168.1.255" << true << false << true << "192.168.001.255";
    QTest::newRow("last host") << "192.168.1.254" << true << true << true << "192.168.001.254";
    // A first part of 0 passes both parse checks but is not available.
    QTest::newRow("first part 0") << "0.1.2.3" << true << true << false << "000.001.002.003";
    QTest::newRow("loopback") << "127.0.0.1" << true << true << true << "127.000.000.001";
    QTest::newRow("top of class C") << "223.255.255.255" << true << false << true << "223.255.255.255";
    // A multicast address is well formed but not available.
    QTest::newRow("multicast") << "224.0.0.1" << true << true << false << "224.000.000.001";
}

void tst_Core::ipv4Checks()
{
    QFETCH(QString, text);
    QFETCH(bool, ip4);
    QFETCH(bool, host);
    QFETCH(bool, available);
    QFETCH(QString, full);
    QCOMPARE(kivui::ParseIp4(text), ip4);
    QCOMPARE(kivui::ParseIp4Detach0(text), host);
    QCOMPARE(kivui::IsAvailableIpv4(text), available);
    QCOMPARE(kivui::IPToFullString(text), full);
}

void tst_Core::ipv6Check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Both parsers give the same answer on every row, so ParseIpv6Multicast accepts any valid IPv6
    // address, not only multicast ones.
    QTest::newRow("loopback") << "::1" << true;
    QTest::newRow("double colon alone") << "::" << true;
    // A % zone suffix is accepted after the address.
    QTest::newRow("zone suffix") << "fe80::1%eth0" << true;
    QTest::newRow("eight groups") << "2001:db8:0:0:0:0:0:1" << true;
    // Seven written groups with :: standing for one zero group make eight.
    QTest::newRow("eight groups with ::") << "1:2:3:4:5:6::8" << true;
    QTest::newRow("IPv4-mapped") << "::ffff:192.168.1.1" << true;
    // Six groups plus a dotted IPv4 tail, which counts as two groups, make eight.
    QTest::newRow("six groups and IPv4") << "1:2:3:4:5:6:1.2.3.4" << true;
    // Seven groups without :: are too few.
    QTest::newRow("seven groups") << "1:2:3:4:5:6:7" << false;
    QTest::newRow("nine groups") << "1:2:3:4:5:6:7:8:9" << false;
    QTest::newRow("two double colons") << "1::2::3" << false;
    QTest::newRow("triple colon") << "1:::2" << false;
    QTest::newRow("single leading colon") << ":1:2:3:4:5:6:7" << false;
    QTest::newRow("single trailing colon") << "1:2:3:4:5:6:7:" << false;
    QTest::newRow("group over ffff") << "10000::1" << false;
    QTest::newRow("IPv4 not last") << "1.2.3.4::1" << false;
    QTest::newRow("broken IPv4 tail") << "::ffff:1.2.3" << false;
    QTest::newRow("two parts") << "1:2" << false;
    // Only one % is allowed; a second one in the zone fails.
    QTest::newRow("text in the zone cut-off") << "fe80::1%a%b" << false;
    QTest::newRow("not hex") << "fe80::g" << false;
}

void tst_Core::ipv6Check()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(kivui::ParseIpv6(text), valid);
    QCOMPARE(kivui::ParseIpv6Multicast(text), valid);
}

void tst_Core::multicastChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("multicast");
    QTest::addColumn<bool>("ipv4Multicast");
    // IsMulticast accepts IPv4 addresses whose first part is 224 to 239 and any valid IPv6
    // address; ParseIpv4Multicast accepts only the IPv4 ones.
    QTest::newRow("SSDP") << "239.255.255.250" << true << true;
    QTest::newRow("first") << "224.0.0.1" << true << true;
    QTest::newRow("reserved") << "240.0.0.1" << false << false;
    QTest::newRow("unicast") << "223.0.0.1" << false << false;
    // A :port suffix is accepted by both.
    QTest::newRow("with port") << "224.0.0.1:5000" << true << true;
    // No trimming: a leading space fails.
    QTest::newRow("leading space") << " 224.0.0.1" << false << false;
    QTest::newRow("part over 255") << "224.0.0.256" << false << false;
    QTest::newRow("three numbers") << "224.0.0" << false << false;
    QTest::newRow("any IPv6 address") << "2001:db8::1" << true << false;
    QTest::newRow("IPv6 multicast") << "ff02::1" << true << false;
}

void tst_Core::multicastChecks()
{
    QFETCH(QString, text);
    QFETCH(bool, multicast);
    QFETCH(bool, ipv4Multicast);
    QCOMPARE(kivui::IsMulticast(text), multicast);
    QCOMPARE(kivui::ParseIpv4Multicast(text), ipv4Multicast);
}

void tst_Core::fullStringToIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Leading zeros are dropped from each part, keeping one digit for an all-zero part.
    QTest::newRow("padded") << "192.168.000.001"
                            << "192.168.0.1";
    QTest::newRow("every part") << "010.001.000.255"
                                << "10.1.0.255";
    QTest::newRow("zeros keep one") << "000.0.00.100"
                                    << "0.0.0.100";
    // Text that is not four dot-separated parts comes back unchanged.
    QTest::newRow("two parts unchanged") << "001.002"
                                         << "001.002";
    // Parts are not checked to be numbers; zeros are stripped before letters too.
    QTest::newRow("not validated") << "0a.00b.c.d"
                                   << "a.b.c.d";
}

void tst_Core::fullStringToIp()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(kivui::FullStringToIP(text), expected);
}

void tst_Core::netMask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mask");
    // Contiguous ones from the left are masks, from /0 through /30.
    QTest::newRow("/24") << "255.255.255.0" << true;
    QTest::newRow("/30") << "255.255.255.252" << true;
    QTest::newRow("/8") << "255.0.0.0" << true;
    QTest::newRow("/7") << "254.0.0.0" << true;
    QTest::newRow("/1") << "128.0.0.0" << true;
    QTest::newRow("/0") << "0.0.0.0" << true;
    // /31 and /32 are rejected.
    QTest::newRow("/31") << "255.255.255.254" << false;
    QTest::newRow("/32") << "255.255.255.255" << false;
    // Ones after a zero are rejected.
    QTest::newRow("gap") << "255.255.0.255" << false;
    QTest::newRow("not a mask byte") << "255.255.253.0" << false;
    // No trimming: a trailing space fails.
    QTest::newRow("trailing space") << "255.255.255.0 " << false;
}

void tst_Core::netMask()
{
    QFETCH(QString, text);
    QFETCH(bool, mask);
    QCOMPARE(kivui::IsNetMask(text), mask);
}

void tst_Core::macAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Six colon-separated pairs of hex digits in either case pass; dashes, five pairs, a trailing
    // colon, a non-hex digit or a one-digit pair fail.
    QTest::newRow("mixed case") << "00:1A:2b:3C:4d:5E" << true;
    QTest::newRow("dashes") << "00-1A-2B-3C-4D-5E" << false;
    QTest::newRow("five pairs") << "00:1A:2B:3C:4D" << false;
    QTest::newRow("trailing colon") << "00:1A:2B:3C:4D:5E:" << false;
    QTest::newRow("not hex") << "00:1A:2B:3C:4D:5G" << false;
    QTest::newRow("single digit") << "0:1A:2B:3C:4D:5E" << false;
}

void tst_Core::macAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(kivui::ParseMacAddress(text), valid);
}

void tst_Core::forbiddenCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("validV2");
    // In these rows IsInputValid and IsInputValidV2 differ only on the apostrophe, which V2
    // allows.
    QTest::newRow("plain") << "Camera 1" << true << true;
    // Empty text passes both.
    QTest::newRow("empty") << QString() << true << true;
    QTest::newRow("Chinese") << QString::fromUtf8("通道") << true << true;
    QTest::newRow("apostrophe") << "it's" << false << true;
    // Each of the nine characters, placed between a and b, fails both checks; addRow names the row
    // by the character.
    for (const char* c : { "\\", "/", ":", "*", "?", "\"", "<", ">", "|" })
        QTest::addRow("%s", c) << QString("a%1b").arg(c) << false << false;
}

void tst_Core::forbiddenCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, validV2);
    QCOMPARE(kivui::IsInputValid(text), valid);
    QCOMPARE(kivui::IsInputValidV2(text), validV2);
}

void tst_Core::doubleByteGbk_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("gbk");
    // ParseGBK looks for a double-byte GBK pair; ASCII alone or an empty string has none.
    QTest::newRow("ascii") << QByteArray("abc") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // GBK bytes from Qt's own codec for one Chinese character after an a.
    QTest::newRow("GBK text") << QTextCodec::codecForName("GBK")->fromUnicode(QString::fromUtf8("a中")) << true;
    // The rows bracket the accepted range: lead bytes 0x81 to 0xFE and trail bytes from 0x40 up,
    // while 0x80 and 0xFF leads and a 0x3F trail fail.
    QTest::newRow("lowest pair") << QByteArray("\x81\x40") << true;
    QTest::newRow("highest pair") << QByteArray("a\xfe\xfe") << true;
    // A lead byte with no byte after it is not a pair.
    QTest::newRow("single high byte at the end") << QByteArray("ab\x81") << false;
    QTest::newRow("trail too low") << QByteArray("\x81\x3f") << false;
    QTest::newRow("lead too high") << QByteArray("\xff\x40") << false;
    QTest::newRow("lead too low") << QByteArray("\x80\x80") << false;
}

void tst_Core::doubleByteGbk()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, gbk);
    QCOMPARE(kivui::ParseGBK(bytes.constData()), gbk);
    // A null pointer gives false.
    QVERIFY(!kivui::ParseGBK(nullptr));
}

void tst_Core::monthDays_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("valid");
    // No year is taken, so 29 February is accepted.
    QTest::newRow("29 February, any year") << 2 << 29 << true;
    QTest::newRow("30 February") << 2 << 30 << false;
    QTest::newRow("31 February") << 2 << 31 << false;
    // April, June, September and November stop at 30.
    for (int month : { 4, 6, 9, 11 }) {
        QTest::addRow("31 of month %d", month) << month << 31 << false;
        QTest::addRow("30 of month %d", month) << month << 30 << true;
    }
    QTest::newRow("31 January") << 1 << 31 << true;
    QTest::newRow("31 December") << 12 << 31 << true;
    // No range checks: these pass as client programs expect.
    QTest::newRow("day 0") << 2 << 0 << true;
    QTest::newRow("day 40") << 5 << 40 << true;
    // Month 13 is not range-checked either and accepts day 31.
    QTest::newRow("month 13") << 13 << 31 << true;
}

void tst_Core::monthDays()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, valid);
    QCOMPARE(kivui::ParseMonthValid(month, day), valid);
}

void tst_Core::textHelpers()
{
    // ParseUrl replaces &quot; with a double quote and wraps the result in double quotes, so
    // x&quot;y becomes "x"y".
    QCOMPARE(kivui::ParseUrl("x&quot;y"), QString("\"x\"y\""));
    // Empty text gives just the two quotes.
    QCOMPARE(kivui::ParseUrl(QString()), QString("\"\""));
    // %1 is left as is, so no argument substitution is applied to the text.
    QCOMPARE(kivui::ParseUrl("a%1b"), QString("\"a%1b\""));
    // Replaces 2 characters from index 1, bc, with XY.
    QCOMPARE(kivui::ReplaceString("abcdef", 1, 2, "XY"), QString("aXYdef"));
    // A length past the end replaces up to the end: from index 2 only c is replaced.
    QCOMPARE(kivui::ReplaceString("abc", 2, 10, "Z"), QString("abZ"));
    // One left-to-right pass turns each non-overlapping // into /: // becomes /, /// becomes //,
    // and //// becomes //.
    QCOMPARE(kivui::ParsePathName("a//b///c////d"), QString("a/b//c//d"));
}

// The library's private headers (<Name>_p.h, their helpers exported only
// from a library built for the tests) reach no client: no public header
// includes one or carries the autotest export macro, and neither the program
// nor the older toolkit's stand-in nor the plug-ins include one, but those of
// the static library of whole-file reading and writing, which they link
// themselves.
void tst_Core::privateHeadersStayInTheLibrary()
{
    // CORE_SOURCE_ROOT is a macro giving the source tree root; private headers are looked up under
    // toolkit/src.
    const QDir root(QStringLiteral(CORE_SOURCE_ROOT));
    const QDir toolkit(root.filePath(QStringLiteral("toolkit/src")));
    // Matches only quoted includes at the start of a line and captures the path as written;
    // angle-bracket includes are not collected.
    static const QRegularExpression include(
        QStringLiteral("^#include \"([^\"]+)\""), QRegularExpression::MultilineOption);
    // Returns the include paths of one file, or the single entry (unreadable) when it cannot be
    // opened.
    const auto includes = [](const QString& path) {
        QFile file(path);
        QStringList found;
        if (!file.open(QIODevice::ReadOnly))
            return QStringList { QStringLiteral("(unreadable)") };
        // The file is decoded as UTF-8 and every match is collected in order.
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            found << matches.next().captured(1);
        return found;
    };

    QSet<QString> privateHeaders;
    QStringList faults;
    QDirIterator headers(toolkit.path(), { QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        const QString path = headers.next();
        // Names are relative to toolkit/src, such as Core/PopupPlacement_p.h, the form this file's
        // own includes use, so they compare directly with captured include paths.
        const QString name = toolkit.relativeFilePath(path);
        // A private header may include other private headers; only public ones are checked.
        if (name.endsWith(QLatin1String("_p.h"))) {
            privateHeaders << name;
            continue;
        }
        // Any public header including a _p.h file is a fault.
        for (const QString& included : includes(path)) {
            if (included.endsWith(QLatin1String("_p.h")))
                faults << name + QStringLiteral(" includes ") + included;
        }
        QFile header(path);
        QVERIFY(header.open(QIODevice::ReadOnly));
        // Core/LumoraGlobal.h is the one public header allowed to mention the autotest export
        // macro.
        if (name != QLatin1String("Core/LumoraGlobal.h") && header.readAll().contains("LUMORA_AUTOTEST_EXPORT"))
            faults << name + QStringLiteral(" exports for the tests");
    }
    // More than ten private headers must be found, so a wrong root or an empty walk cannot pass
    // with no checks done.
    QVERIFY(privateHeaders.size() > 10);

    // LUMORA_FILES_SOURCES is a comma-separated list of file names; a private header whose file
    // name appears in it may be included outside the library.
    const QStringList linkedThemselves = QStringLiteral(LUMORA_FILES_SOURCES).split(QLatin1Char(','));
    // The calculator, tessel and plugins folders are scanned for .h and .cpp files that include a
    // private header.
    for (const QString& part : { QStringLiteral("calculator"), QStringLiteral("tessel"), QStringLiteral("plugins") }) {
        QDirIterator sources(root.filePath(part), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            const QString path = sources.next();
            for (const QString& included : includes(path)) {
                // An include counts only when its text equals a collected relative name, while the
                // allowance is checked by bare file name.
                if (privateHeaders.contains(included)
                    && !linkedThemselves.contains(QFileInfo(toolkit.filePath(included)).fileName()))
                    faults << root.relativeFilePath(path) + QStringLiteral(" includes ") + included;
            }
        }
    }
    // All faults are collected first and reported together in one failure message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));
}

// QTEST_MAIN creates the application object, a QApplication since widgets are used, and runs every
// slot of tst_Core.
QTEST_MAIN(tst_Core)
#include "tst_core.moc"
