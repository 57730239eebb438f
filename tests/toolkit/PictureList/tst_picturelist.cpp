/*
 * Drives the picture-list widgets through Qt Test: single picture cells and how they decode files,
 * framed cells with text rows, the paged list with its look-ups by path and by position, grouped
 * lists with title bars and a pager, and the snapshot preview dialog with its shared notice. Most
 * tests build a widget, feed it synthetic mouse, drag, resize or check-box input, and compare what
 * it shows, selects or signals against expected numbers. Helpers in the anonymous namespaces make
 * the inputs: coloured pixmaps, PNG files in temporary folders, and ReaderTraps, files built to
 * block a reader, to never end, or to need far more memory to decode than the budget allows. Cost
 * tests count look-up builds from debug log lines or compare processor time between a small and a
 * large list. Memory tests compare the growth that TestSupport::peakMemoryGrowthKb reports around
 * a read against a fixed budget.
 */
#include "ComboBox/PathComboBox.h"
#include "Pager/PageInfo.h"
#include "PictureList/DataItem.h"
#include "PictureList/EditablePicLabel.h"
#include "PictureList/PicDataModel.h"
#include "PictureList/PicFrameList.h"
#include "PictureList/PicLabel.h"
#include "PictureList/PicLabelList.h"
#include "PictureList/PictureFile_p.h"
#include "PictureList/PictureFrame.h"
#include "PictureList/PictureGroup.h"
#include "PictureList/PicturePaging_p.h"
#include "PictureList/PicturePositions_p.h"
#include "PictureList/SnapShotDialog.h"
#include "PictureList/SnapshotInfoWnd.h"
#include "PictureList/TitleBar.h"
#include "TestSupport/PictureFiles.h"
#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

using kivui::PicBaseLabel;
using kivui::PicLabelList;
using kivui::PicturePaging;
using kivui::PicturePositions;

namespace {

// A solid pixmap of one colour, 40 x 30 unless given; used where only the colour or the presence
// of a picture matters, not a file.
QPixmap filled(const QColor& color, const QSize& size = QSize(40, 30))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

QList<QPixmap> pixmaps(int count)
{
    QList<QPixmap> list;
    for (int i = 0; i < count; ++i)
        list << filled(QColor::fromHsv((i * 37) % 360, 200, 200));
    return list;
}

// Maps cells to their lshs, in the order the cells are given, so a test can compare a page's
// contents as a plain list of numbers.
QList<unsigned int> lshsOf(const QList<PicBaseLabel*>& cells)
{
    QList<unsigned int> lshs;
    for (PicBaseLabel* cell : cells)
        lshs << cell->GetPicLsh();
    return lshs;
}

// Returns the cells the list fills through GetPicLabels; the tests use it for the page that was
// last shown, and its size equals that page's picture count in listPages.
QList<PicBaseLabel*> shownCells(const PicLabelList& list)
{
    QList<PicBaseLabel*> cells;
    list.GetPicLabels(&cells);
    return cells;
}

// Reduces each page record to its picture count, so a paging result compares as a short list such
// as { 12, 8 }.
QList<unsigned int> pageSizes(const QList<kivui::tagPicGroupInfo>& pages)
{
    QList<unsigned int> sizes;
    for (const kivui::tagPicGroupInfo& page : pages)
        sizes << unsigned(page.iPicNum);
    return sizes;
}

// A shown list of `count` pixmap pictures in a 500 x 300 list of 100 x 80 cells.
std::unique_ptr<PicLabelList> shownList(int count, const QSize& size = QSize(500, 300))
{
    // At 500 x 300 with 100 x 80 cells a page holds 12 pictures, four columns of three rows as
    // listPages expects, so twenty pictures make pages of lshs 1 to 12 and 13 to 20. ShowPage(1)
    // runs after show() so that page 1's cells exist when the function returns.
    auto list = std::make_unique<PicLabelList>(100, 80);
    list->resize(size);
    list->AddPics(pixmaps(count));
    list->show();
    list->ShowPage(1);
    return list;
}

QPoint centreOf(QWidget* widget)
{
    // The centre in the widget's own coordinates, the point the tests click a cell at.
    return widget->rect().center();
}

QString writePicture(const QTemporaryDir& dir, const QString& name, const QColor& color, const QSize& size)
{
    // QImage::save picks the format from the suffix, so "big.jpg" is written as JPEG and "p.png"
    // as PNG. On a failed save the path comes back empty, which each caller checks with QVERIFY
    // before using it.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

bool isReddish(const QColor& color)
{
    // Loose thresholds, so a red pixel still counts after scaling blends it a little, while
    // yellow, white and the other test colours do not.
    return color.red() > 200 && color.green() < 60 && color.blue() < 60;
}

// Reading a picture file may cost this much memory at most: a few cells'
// worth, never the picture's whole size in 32 bits.
const qint64 PictureMemoryBudgetKb = 64 * 1024;

// A FIFO is freed for a waiting reader after this long.
const int FifoReleaseMs = 3000;
// A picture refused at once is read no further than its header: far less
// than the smallest trap file a reader could read through (2.5 MB).
const qint64 HeaderReadBytes = 256 * 1024;

// The picture files a reader must refuse or keep small: made on demand in a
// temporary folder.
class ReaderTraps
{
public:
    // The temporary folder is made when the object is built; every trap file lives there and goes
    // away with it.
    ReaderTraps() = default;

    // A FIFO (freed after FifoReleaseMs), a link to /dev/zero, a grey PNG
    // of 20000 x 20000 (400 megapixels in a file of 2.5 MB), colour PNGs of
    // 999999 x 100 and of 200000 x 100, a grey one of 999999 x 100, and a
    // file of 257 MiB that begins with a small PNG.
    QString path(const QString& trap)
    {
        // Every trap carries a .png suffix whatever its content, so only the bytes tell a reader
        // what the file really is.
        const QString path = m_dir.filePath(trap + QStringLiteral(".png"));
        // QFileInfo::exists follows a symbolic link, so the link is tested on its own as well. A
        // trap asked for twice is not made again, which for the FIFO also keeps the first releaser
        // alive.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return path;
        if (trap == QLatin1String("fifo")) {
            // A new releaser replaces any earlier one in m_fifo. When the FIFO could not be made
            // the path is empty, and the callers' QVERIFY stops the test.
            m_fifo = std::make_unique<TestSupport::FifoReleaser>(path, FifoReleaseMs);
            return m_fifo->isMade() ? path : QString();
        }
        if (trap == QLatin1String("zero"))
            return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
        if (trap == QLatin1String("huge"))
            return TestSupport::writeBlackPng(path, QSize(20000, 20000)) ? path : QString();
        if (trap == QLatin1String("wide"))
            return TestSupport::writeBlackPng(path, QSize(999999, 100), Rgb) ? path : QString();
        if (trap == QLatin1String("wideish"))
            return TestSupport::writeBlackPng(path, QSize(200000, 100), Rgb) ? path : QString();
        if (trap == QLatin1String("widegrey"))
            return TestSupport::writeBlackPng(path, QSize(999999, 100)) ? path : QString();
        if (trap == QLatin1String("interlaced"))
            return TestSupport::writeBlackPng(path, QSize(9000, 9000), Rgb, true) ? path : QString();
        if (trap == QLatin1String("gifscreen"))
            return writeBytes(path, gif(QSize(7544, 18177)));
        if (trap == QLatin1String("gif"))
            return writeBytes(path, gif(QSize(3000, 2000)));
        if (trap == QLatin1String("icon"))
            return writeBytes(path, icon(TestSupport::blackPng(QSize(9000, 9000), Rgb)));
        if (trap == QLatin1String("long")) {
            // An 8 x 8 green PNG is saved first and then grown past 256 MiB. The || chain runs
            // left to right, so the save has finished before the file is opened again, and
            // QFile::resize fills the added length with zero bytes after the PNG's end.
            QImage small(8, 8, QImage::Format_RGB32);
            small.fill(Qt::green);
            QFile file(path);
            if (!small.save(path) || !file.open(QIODevice::ReadWrite) || !file.resize(257LL * 1024 * 1024))
                return QString();
            return path;
        }
        // An unknown trap name also gives an empty path, which the callers' QVERIFY catches.
        return QString();
    }

    // A column "trap" and a row for each trap that every reader refuses.
    static void addRefusedRows()
    {
        // Must run inside a _data slot, since addColumn and newRow fill the data table of the test
        // function being prepared. Each row then names a trap for path().
        QTest::addColumn<QString>("trap");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("400 megapixels in a small file") << QStringLiteral("huge");
        QTest::newRow("file above 256 MiB") << QStringLiteral("long");
    }

    // Whether a reader waited on the FIFO until it was freed.
    bool fifoKeptReader() const { return m_fifo && m_fifo->releasedReader(); }

private:
    // Returns the path only when the whole buffer was written, so a short write counts as a
    // failure.
    static QString writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }

    // A GIF of one pixel on a logical screen of `screen`.
    static QByteArray gif(const QSize& screen)
    {
        QByteArray bytes("GIF89a");
        // Each dimension goes out as two bytes, low byte first. Because of the char casts, a value
        // above 65535 would lose its high bits, so the screen sizes used here (7544, 18177, 3000,
        // 2000) all stay below that.
        for (int value : { screen.width(), screen.height() })
            bytes.append(char(value & 0xFF)).append(char(value >> 8));
        bytes.append("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9); // two colours
        bytes.append(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 16); // the pixel
        return bytes;
    }

    // An icon file of one icon stored as `png`, its directory saying 16 x 16.
    static QByteArray icon(const QByteArray& png)
    {
        QByteArray bytes("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00", 14);
        // Two 32-bit values follow the fixed bytes, each low byte first: the PNG's byte count,
        // then 22. The PNG itself comes right after them.
        for (quint32 value : { quint32(png.size()), 22u })
            for (int shift = 0; shift < 32; shift += 8)
                bytes.append(char((value >> shift) & 0xFF));
        return bytes + png;
    }

    // A short name for the colour option, used by the colour traps.
    static constexpr TestSupport::PngColour Rgb = TestSupport::PngColour::Rgb;

    // m_fifo is declared after m_dir, so it is destroyed first, before the folder holding the FIFO
    // is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::FifoReleaser> m_fifo;
};

// `count` snapshot paths of sixteen cameras, each once.
QStringList snapshotPaths(int count)
{
    QStringList paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/snaps/cam%1/%2.jpg").arg(i % 16).arg(i);
    return paths;
}

// While alive, notes how often the picture lists make a look-up (by path or
// by position) over all their pictures, and over how many pictures in all:
// the work that grows with the list when a change does not keep them.
class LookUpBuilds
{
public:
    // Turns on debug output for the pictures category so that the list's "indexed" messages are
    // emitted. The destructor passes an empty string, which drops every filter rule, not only this
    // one.
    LookUpBuilds() { QLoggingCategory::setFilterRules(QStringLiteral("lumora.pictures.debug=true")); }
    ~LookUpBuilds() { QLoggingCategory::setFilterRules(QString()); }
    LookUpBuilds(const LookUpBuilds&) = delete;
    LookUpBuilds& operator=(const LookUpBuilds&) = delete;

    // One build per matching debug message recorded since this object was made.
    int builds() const { return matches().size(); }
    int pictures() const
    {
        int total = 0;
        // Adds up the picture counts in the messages. For example, "… of 0 pictures indexed" and
        // "… of 150 pictures indexed" give builds() 2 and pictures() 150.
        for (const QRegularExpressionMatch& match : matches())
            total += match.captured(1).toInt();
        return total;
    }

private:
    QList<QRegularExpressionMatch> matches() const
    {
        // Compiled once. Only whole messages naming a count of pictures indexed match; any other
        // debug line is ignored.
        static const QRegularExpression built(QStringLiteral("^lumora\\.pictures: \\w+ of (\\d+) pictures indexed$"));
        QList<QRegularExpressionMatch> found;
        // Only messages recorded at debug level are searched.
        for (const QString& message : m_log.messages(QtDebugMsg)) {
            const QRegularExpressionMatch match = built.match(message);
            if (match.hasMatch())
                found << match;
        }
        return found;
    }

    TestSupport::MessageLog m_log;
};

} // namespace

// Registers the two types with the meta-type system so that the data tables can carry them as
// columns and QFETCH can read them back.
Q_DECLARE_METATYPE(QList<unsigned int>)
Q_DECLARE_METATYPE(QMargins)

class tst_PictureList : public QObject
{
    Q_OBJECT

private slots:
    // Cells
    void cellGeometry_data();
    // QtTest runs each private slot as a test function in declaration order. Where a slot named
    // X_data exists, it fills the rows that X is run once for.
    void cellGeometry();
    void animationFrame_data();
    void animationFrame();
    void cellPaintsPictureAndSelection();
    void cellDecodesAtShownSize_data();
    void cellDecodesAtShownSize();
    void cellDecodesAgainWhenGrown();
    void cellRefusesTraps_data();
    void cellRefusesTraps();
    void cellKeepsPictureForMissingFile();
    void captionBecomesTip();
    void strokePoint_data();
    void strokePoint();
    void strokesDrawnInRed();
    void rightPressStartsNoStroke();
    void frameRows_data();
    void frameRows();
    void frameRowsUseTextColumn_data();
    void frameRowsUseTextColumn();
    void frameLongRowsGoUnderThePicture_data();
    void frameLongRowsGoUnderThePicture();
    void frameTextsNeverCoverThePicture_data();
    void frameTextsNeverCoverThePicture();
    void frameTextsElideTheSameFilledBeforeOrAfter_data();
    void frameTextsElideTheSameFilledBeforeOrAfter();
    void frameCheckSelects();
    void modelKeepsItemsAlive();

    // List
    void columnAndRowRule_data();
    void columnAndRowRule();
    void listPages_data();
    void listPages();
    void currentPageFollowsDeletes();
    void deletingAllRestartsNumbering();
    void addAndInsert_data();
    void addAndInsert();
    void lookUpsMatchPlainList_data();
    void lookUpsMatchPlainList();
    void oneChangeKeepsLookUps_data();
    void oneChangeKeepsLookUps();
    void manyPicturesAddedAndDeletedKeepLookUps();
    void insertedAndDeletedOneAtATimeKeepLookUps();
    void middleChangeCostsALogarithm_data();
    void middleChangeCostsALogarithm();
    void positionsFollowEveryChange();
    void positionsKeepLshsFarApart_data();
    void positionsKeepLshsFarApart();
    void bulkAddCostsWhatItAdds_data();
    void bulkAddCostsWhatItAdds();
    void clickSelection_data();
    void clickSelection();
    void rubberBandSelects_data();
    void rubberBandSelects();
    void rubberBandFromCellThroughWindow_data();
    void rubberBandFromCellThroughWindow();
    void everyContainerKeepsPicturesSmall_data();
    void everyContainerKeepsPicturesSmall();
    void checksActOnShownPage();
    void pixmapsSurvivePageChange();
    void windowWithModelMemberCloses();
    void recordsOutliveTheirPictures_data();
    void recordsOutliveTheirPictures();
    void picturesBeforeModelHaveNoRecord();
    void cellMayRepageFromItsSignal();
    void windowMayCloseFromItsSignals_data();
    void windowMayCloseFromItsSignals();
    void shownPageFollowsItsSize_data();
    void shownPageFollowsItsSize();
    void frameListKeepsTitlesOfLivePictures();
    void frameListSelectsByCheckBox();

    // Groups
    void groupPaging_data();
    void groupPaging();
    void groupPagingEndsWhenNothingFits();
    void groupWidgetPlacesBarAndList();
    void groupTakesRoomBesideAnExpandingWidget_data();
    void groupTakesRoomBesideAnExpandingWidget();
    void groupFoldsFromItsOwnButton();
    void groupFilter();
    void groupSelectionAcrossLists();
    void groupSelectedPositionsCountEarlierPages();
    void groupTitleButtons();
    void groupBarDoubleClickSelectsAll();
    void groupRelaysCellDoubleClickLater();
    void groupReportsTitleExtraInfo();
    void deletedGroupLeavesNoState();
    void groupResizeBuildsPageOnce();
    void groupShowPageRebuildsShownPage_data();
    void groupShowPageRebuildsShownPage();

    // Snapshot preview and notice
    void previewSize_data();
    void previewSize();
    void previewShowsPictureScaled();
    void previewTakesLastDroppedFile();
    void previewRefusesNonPicture();
    void previewAndNoticeRefuseTraps_data();
    void previewAndNoticeRefuseTraps();
    void readerDecodesAtShownSize_data();
    void readerDecodesAtShownSize();
    void readerBoundsWholeDecoding_data();
    void readerBoundsWholeDecoding();
    void previewFollowsChosenFile();
    void previewPathUsesItsRow_data();
    void previewPathUsesItsRow();
    void noticeIsSharedAndEscaped();
    void noticeStaysOnScreen_data();
    void noticeStaysOnScreen();
    void noticeLinkOpensFolder();
    void noticeDoubleClickOpensSharedPreview();
};

// ---------------------------------------------------------------- cells

void tst_PictureList::cellGeometry_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("caption");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QPoint>("checkBox");

    // With a caption the picture shrinks to a 65 x 65 square set across the middle: (120 − 65) / 2
    // = 27.5, kept as 27.
    QTest::newRow("caption") << QSize(120, 90) << QMargins(2, 2, 2, 2) << true << QRect(27, 5, 65, 65) << QPoint(2, 71);
    // Without a caption the picture takes everything inside the margins: 120 − 2 − 2 = 116 wide
    // and 90 − 2 − 2 = 86 high, from (2, 2).
    QTest::newRow("no caption") << QSize(120, 90) << QMargins(2, 2, 2, 2) << false << QRect(2, 2, 116, 86)
                                << QPoint(2, 71);
    // Uneven margins: 100 − 4 − 8 = 88 wide and 80 − 6 − 10 = 64 high, starting at the left and
    // top margins (4, 6).
    QTest::newRow("own margins") << QSize(100, 80) << QMargins(4, 6, 8, 10) << false << QRect(4, 6, 88, 64)
                                 << QPoint(4, 49);
}

void tst_PictureList::cellGeometry()
{
    QFETCH(QSize, cell);
    QFETCH(QMargins, margins);
    QFETCH(bool, caption);
    QFETCH(QRect, picture);
    QFETCH(QPoint, checkBox);

    // These are static functions of the cell's size and margins, so the geometry is checked
    // without building a widget.
    QCOMPARE(kivui::PicLabel::PictureArea(cell, margins, caption), picture);
    QCOMPARE(kivui::PicLabel::CheckBoxPosition(cell, margins), checkBox);
    // The caption band is the bottom 20 pixels of a 120 x 90 cell, across its whole width.
    QCOMPARE(kivui::PicLabel::CaptionRect(QSize(120, 90)), QRect(0, 69, 120, 20));
}

void tst_PictureList::animationFrame_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("frame");
    // The rows pair state 9 with state 1 (frame 7) and state 16 with state 8 (frame 8), so each
    // eight states give the same frames.
    QTest::newRow("1") << 1 << 7;
    QTest::newRow("7") << 7 << 1;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("9") << 9 << 7;
    QTest::newRow("16") << 16 << 8;
    // State -1 gives frame 9, which the row name says has no image.
    QTest::newRow("-1 names a frame that does not exist") << -1 << 9;
}

void tst_PictureList::animationFrame()
{
    QFETCH(int, state);
    QFETCH(int, frame);
    // Only the frame number in the resource path varies; the rest of the path is compared as
    // written.
    QCOMPARE(kivui::PicBaseLabel::AnimationFramePath(state),
        QStringLiteral(":/Tavrin/Pictrue/Images/Public/Control/Pictrue/Animation%1.png").arg(frame));
}

void tst_PictureList::cellPaintsPictureAndSelection()
{
    kivui::PicLabel cell;
    // Lsh 3 with an in-memory pixmap, no file involved.
    cell.PutPicture(3, filled(Qt::red));
    cell.setFixedSize(120, 90);
    cell.show();

    QImage shot = cell.grab().toImage();
    // Red at the centre, not at the corner, and the left edge is not yet yellow before selection.
    QVERIFY(isReddish(shot.pixelColor(60, 45)));
    QVERIFY(!isReddish(shot.pixelColor(0, 0)));
    QVERIFY(shot.pixelColor(0, 45) != QColor(255, 255, 0));

    cell.SetSelected(true);
    shot = cell.grab().toImage();
    // Selection paints the left edge at (0, 45) pure yellow.
    QCOMPARE(shot.pixelColor(0, 45), QColor(255, 255, 0));

    // A caption shrinks the picture to a square above it.
    cell.SetText(QStringLiteral("cam 1"));
    shot = cell.grab().toImage();
    // With the caption, the picture area is the 65 x 65 square from (27, 5) found in cellGeometry:
    // (60, 30) lies inside it, (10, 30) lies left of it, and (60, 80) lies in the caption band
    // from y 69.
    QVERIFY(isReddish(shot.pixelColor(60, 30)));
    QVERIFY(!isReddish(shot.pixelColor(10, 30)));
    QVERIFY(!isReddish(shot.pixelColor(60, 80)));
}

void tst_PictureList::cellDecodesAtShownSize_data()
{
    QTest::addColumn<QString>("trap");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<qint64>("budgetKb");

    // The picture area is the cell inside its margins of 2.
    QTest::newRow("fixed cell") << QString() << QSize(1600, 1200) << true << QSize(156, 116) << PictureMemoryBudgetKb;
    // Without a fixed size, the 200 x 150 cell gives a picture area of 196 x 146 inside margins of
    // 2.
    QTest::newRow("cell without fixed size")
        << QString() << QSize(1600, 1200) << false << QSize(196, 146) << PictureMemoryBudgetKb;
    // A picture smaller than the area is never enlarged.
    QTest::newRow("small picture keeps its size")
        << QString() << QSize(40, 30) << true << QSize(40, 30) << PictureMemoryBudgetKb;
    // Each direction is bounded on its own: 999999 wide becomes 156 (the 160-wide cell minus its
    // margins), while the 100 height already fits below 116 and stays.
    QTest::newRow("999999 x 100 in a 160 x 120 cell")
        << QStringLiteral("wide") << QSize() << true << QSize(156, 100) << PictureMemoryBudgetKb;
    // Qt decodes a grey picture whole: one of 100 megapixels is refused.
    QTest::newRow("grey 999999 x 100 in a 160 x 120 cell")
        << QStringLiteral("widegrey") << QSize() << true << QSize(0, 0) << PictureMemoryBudgetKb;
}

void tst_PictureList::cellDecodesAtShownSize()
{
    QFETCH(QString, trap);
    QFETCH(QSize, picture);
    QFETCH(bool, fixed);
    QFETCH(QSize, decoded);
    QFETCH(qint64, budgetKb);

    QTemporaryDir dir;
    ReaderTraps traps;
    const QString path
        = trap.isEmpty() ? writePicture(dir, QStringLiteral("p.png"), Qt::red, picture) : traps.path(trap);
    QVERIFY(!path.isEmpty());

    kivui::PicLabel cell;
    // A fixed-size cell decodes for 160 x 120, a resized one for 200 x 150; the expected sizes
    // differ by those numbers minus 4.
    if (fixed)
        cell.setFixedSize(160, 120);
    else
        cell.resize(200, 150);
    cell.show();
    // The growth is taken around PutPicture alone and checked below against the row's budget.
    const qint64 growth = TestSupport::peakMemoryGrowthKb([&] { cell.PutPicture(1, path); });
    // The path is stored even for the refused grey trap, whose picture comes out 0 x 0; for a
    // missing file, cellKeepsPictureForMissingFile expects the old path kept instead.
    QCOMPARE(cell.GetPicPath(), path);
    QCOMPARE(cell.GetPicture().size(), decoded);
    QVERIFY2(growth >= 0 && growth < budgetKb, qPrintable(QString::number(growth)));
}

void tst_PictureList::cellDecodesAgainWhenGrown()
{
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("p.png"), Qt::red, QSize(1600, 1200));
    kivui::PicLabel cell;
    cell.resize(100, 80);
    cell.show();
    cell.PutPicture(1, path);
    // 100 x 80 minus margins of 2 on each side gives 96 x 76.
    QCOMPARE(cell.GetPicture().size(), QSize(96, 76));

    cell.resize(300, 200);
    // Growing decodes the file again for the larger area: 300 − 4 by 200 − 4.
    QCOMPARE(cell.GetPicture().size(), QSize(296, 196));
    // Smaller again, the cell keeps what it has.
    cell.resize(120, 90);
    QCOMPARE(cell.GetPicture().size(), QSize(296, 196));
    // The kept 296 x 196 picture is scaled down when painted, so the centre of the 120 x 90 cell
    // is still red.
    QVERIFY(isReddish(cell.grab().toImage().pixelColor(60, 45)));
}

void tst_PictureList::cellRefusesTraps_data()
{
    ReaderTraps::addRefusedRows();
}

void tst_PictureList::cellRefusesTraps()
{
    QFETCH(QString, trap);
    QTemporaryDir dir;
    // A small blue picture first, so that the test can see whether a refused trap left it in
    // place.
    const QString first = writePicture(dir, QStringLiteral("first.png"), Qt::blue, QSize(20, 10));
    ReaderTraps traps;
    const QString path = traps.path(trap);
    QVERIFY(!path.isEmpty());

    // A cell without fixed size, where a picture could be decoded whole.
    kivui::PicLabel cell;
    cell.resize(200, 150);
    cell.show();
    cell.PutPicture(1, first);
    // The bytes read from the trap's path while this object lives are limited below to
    // HeaderReadBytes, so a refusal must not have read through the file.
    const SystemCallFaults::ReadCount read(path);
    const qint64 growth = TestSupport::peakMemoryGrowthKb([&] { cell.PutPicture(2, path); });
    QVERIFY2(read.bytes() <= HeaderReadBytes, qPrintable(QString::number(read.bytes())));
    QVERIFY(!traps.fifoKeptReader());
    QVERIFY2(growth >= 0 && growth < PictureMemoryBudgetKb, qPrintable(QString::number(growth)));
    // The cell takes the new lsh 2 even though it refused the file; the picture stays the 20 x 10
    // one of lsh 1.
    QCOMPARE(cell.GetPicLsh(), 2u);
    QCOMPARE(cell.GetPicture().size(), QSize(20, 10));
}

void tst_PictureList::cellKeepsPictureForMissingFile()
{
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("a.png"), Qt::blue, QSize(20, 10));
    kivui::PicLabel cell;
    cell.PutPicture(1, path);
    QCOMPARE(cell.GetPicture().size(), QSize(20, 10));

    // A drive-letter path that cannot exist here. The lsh moves to 5, but the path and picture
    // stay those of lsh 1.
    cell.PutPicture(5, QStringLiteral("D:\\pictures\\missing.png"));
    QCOMPARE(cell.GetPicLsh(), 5u);
    QCOMPARE(cell.GetPicPath(), path);
    QCOMPARE(cell.GetPicture().size(), QSize(20, 10));

    // A file that exists but is no picture keeps the picture as well.
    QFile text(dir.filePath(QStringLiteral("note.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    cell.PutPicture(6, text.fileName());
    QCOMPARE(cell.GetPicture().size(), QSize(20, 10));
}

void tst_PictureList::captionBecomesTip()
{
    kivui::PicLabel cell;
    cell.SetText(QStringLiteral("gate"));
    // With no tip of its own, the caption becomes the tool tip.
    QCOMPARE(cell.toolTip(), QStringLiteral("gate"));

    cell.SetTips(QStringLiteral("other tip"));
    // Once a tip was set, a later caption no longer replaces it.
    cell.SetText(QStringLiteral("gate"));
    QCOMPARE(cell.toolTip(), QStringLiteral("other tip"));
}

void tst_PictureList::strokePoint_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("cursor");
    QTest::addColumn<QPoint>("point");
    // With no cursor picture the point is taken as pressed.
    QTest::newRow("no cursor picture") << QPoint(10, 20) << QSize() << QPoint(10, 20);
    QTest::newRow("32 x 32 pen") << QPoint(10, 20) << QSize(32, 32) << QPoint(2, 32);
    // 30 x 21 gives (3, 27) where 32 x 32 gives (2, 32); integer division truncates the offsets.
    QTest::newRow("odd sizes truncate") << QPoint(10, 20) << QSize(30, 21) << QPoint(3, 27);
}

void tst_PictureList::strokePoint()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, cursor);
    QFETCH(QPoint, point);
    QCOMPARE(kivui::EditablePicLabel::AdjustedStrokePoint(pos, cursor), point);
}

void tst_PictureList::strokesDrawnInRed()
{
    kivui::EditablePicLabel cell;
    cell.PutPicture(filled(Qt::white, QSize(100, 60)));
    cell.show();
    QSignalSpy clicked(&cell, &kivui::PicLabel::SignalPicLabelClicked);

    QTest::mousePress(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(10, 30));
    // The move event is built by hand so that it reports the left button as held during the drag,
    // which a stroke needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &move);
    QTest::mouseRelease(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(80, 30));

    QCOMPARE(clicked.count(), 1);
    const QImage shot = cell.grab().toImage();
    // The stroke ran along y = 30 from x 10 to 80, so its middle (45, 30) is pure red while (45,
    // 10), off the line, stays white.
    QCOMPARE(shot.pixelColor(45, 30), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(45, 10), QColor(Qt::white));
}

void tst_PictureList::rightPressStartsNoStroke()
{
    kivui::EditablePicLabel cell;
    cell.PutPicture(filled(Qt::white, QSize(100, 60)));
    cell.show();
    QSignalSpy clicked(&cell, &kivui::PicLabel::SignalPicLabelClicked);

    // The right button still produces one click, but nothing is drawn.
    QTest::mousePress(&cell, Qt::RightButton, Qt::NoModifier, QPoint(10, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 30), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &move);
    QTest::mouseRelease(&cell, Qt::RightButton, Qt::NoModifier, QPoint(80, 30));

    QCOMPARE(clicked.count(), 1);
    // Still white where a left-button stroke would have drawn red.
    QCOMPARE(cell.grab().toImage().pixelColor(45, 30), QColor(Qt::white));
}

void tst_PictureList::frameRows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QStringList>("moreRows");

    QTest::newRow("two rows") << QStringList { "Name", "Time" } << QStringList { "cam1", "10:00" }
                              << QStringLiteral("Name cam1") << QStringList { "Time 10:00" };
    // A key with no value gives "Time " with an empty value after the space.
    QTest::newRow("missing value is empty") << QStringList { "Name", "Time" } << QStringList { "cam1" }
                                            << QStringLiteral("Name cam1") << QStringList { "Time " };
    // Values past the last key are dropped, and no second row is made.
    QTest::newRow("one row") << QStringList { "Name" } << QStringList { "cam1", "extra" } << QStringLiteral("Name cam1")
                             << QStringList();
}

void tst_PictureList::frameRows()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QString, firstRow);
    QFETCH(QStringList, moreRows);

    kivui::PictureFrame frame;
    frame.show();
    auto* first = frame.findChild<QLabel*>(QStringLiteral("m_pLabelFirstRow"));
    QVERIFY(first);
    // Before any texts are added the first row is hidden.
    QVERIFY(first->isHidden());

    frame.AddRowTexts(keys, values);
    QCOMPARE(first->text(), firstRow);
    QCOMPARE(first->toolTip(), firstRow);
    QVERIFY(!first->isHidden());

    QStringList others;
    // Every other label except the title is gathered in the order findChildren returns them; the
    // expected list holds only the rows after the first.
    for (QLabel* label : frame.findChildren<QLabel*>()) {
        if (label != first && label->objectName() != QLatin1String("m_pTitleLabel"))
            others << label->text();
    }
    QCOMPARE(others, moreRows);
}

void tst_PictureList::frameRowsUseTextColumn_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("cut");
    QTest::newRow("plate fits") << QStringLiteral("ABC-123") << false;
    QTest::newRow("long value cut with an ellipsis")
        << QStringLiteral("ABC-123 towing a trailer from the north gate") << true;
}

// Under the toolkit's sheets at 12 pt, in a frame of its form's size with a
// picture: every row takes the text column beside the picture, and a text
// wider than the column ends in "…", whole in its tool tip.
void tst_PictureList::frameRowsUseTextColumn()
{
    QFETCH(QString, value);
    QFETCH(bool, cut);
    // ClientLook applies the toolkit's style sheets for the scope of this function.
    const TestSupport::ClientLook look;
    QTemporaryDir dir;
    const QString picture = writePicture(dir, QStringLiteral("car.png"), Qt::darkCyan, QSize(640, 480));
    kivui::PictureFrame frame;
    // The frame's form size, 242 x 104, leaves only a narrow column beside the picture.
    frame.setFixedSize(242, 104);
    frame.PutPicture(1, picture);
    frame.SetPicTitle(QStringLiteral("Gate 2"));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.AddRowTexts({ QStringLiteral("Time"), QStringLiteral("Plate") }, { QStringLiteral("10:00"), value });
    // Waiting lets pending layout and resize events run before the geometry is read.
    QTest::qWait(20);

    auto* first = frame.findChild<QLabel*>(QStringLiteral("m_pLabelFirstRow"));
    QLabel* plate = nullptr;
    for (QLabel* label : frame.findChildren<QLabel*>()) {
        // The rows carry no object names, so the plate row is found by its tool tip, which always
        // holds the whole "Key value" text.
        if (label->toolTip().startsWith(QLatin1String("Plate")))
            plate = label;
    }
    QVERIFY(first && plate && plate->isVisible());
    const QString whole = QStringLiteral("Plate ") + value;
    QCOMPARE(plate->toolTip(), whole);
    // The second row is as wide as the first, which spans the text column.
    QCOMPARE(plate->geometry().left(), first->geometry().left());
    QCOMPARE(plate->width(), first->width());
    // More than 120 pixels wide, so the row really spans the text column and is not left at a
    // narrow default width.
    QVERIFY(plate->width() > 120);
    const QString shown = plate->text();
    // Whatever is shown fits inside the label's contents.
    QVERIFY2(plate->fontMetrics().horizontalAdvance(shown) <= plate->contentsRect().width(), qPrintable(shown));
    if (cut) {
        // A cut text ends in U+2026, and what comes before it must be the start of the whole text.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(whole.startsWith(shown.left(shown.size() - 1)));
    } else {
        QCOMPARE(shown, whole);
    }
}

void tst_PictureList::frameLongRowsGoUnderThePicture_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("textsAfterShowing");
    // Four rows: with and without sheets, texts given before and after showing.
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            QTest::addRow(
                "%s, texts %s", sheets ? "sheets 12pt" : "bare 12pt", after ? "after showing" : "before showing")
                << sheets << after;
        }
    }
}

// A frame with free room under its picture: a row too long for the column
// beside the picture goes there, with the rows after it, at the frame's
// whole width and whole; the rows that fit stay beside, packed under the title.
void tst_PictureList::frameLongRowsGoUnderThePicture()
{
    QFETCH(bool, sheets);
    QFETCH(bool, textsAfterShowing);
    const TestSupport::ClientLook look(sheets);
    QTemporaryDir dir;
    const QString picture = writePicture(dir, QStringLiteral("car.png"), Qt::darkCyan, QSize(640, 480));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* frame = new kivui::PictureFrame;
    // At 300 x 220 there is room under the picture for the rows that do not fit beside it.
    frame->setFixedSize(300, 220);
    layout->addWidget(frame);
    const QString value = QStringLiteral("ABC-123 towing a trailer");
    // The same filling is done before or after the window shows, so the layout must come out the
    // same either way.
    const auto fill = [&] {
        frame->PutPicture(1, picture);
        frame->SetPicTitle(QStringLiteral("Gate 2"));
        frame->AddRowTexts({ QStringLiteral("Time"), QStringLiteral("Plate"), QStringLiteral("Lane") },
            { QStringLiteral("10:00"), value, QStringLiteral("2") });
    };
    if (!textsAfterShowing)
        fill();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (textsAfterShowing)
        fill();
    QTest::qWait(20);

    auto* pictureLabel = frame->findChild<kivui::PicLabel*>(QStringLiteral("m_pPicLabel"));
    QLabel* time = nullptr;
    QLabel* plate = nullptr;
    QLabel* lane = nullptr;
    for (QLabel* label : frame->findChildren<QLabel*>()) {
        if (label->toolTip().startsWith(QLatin1String("Time")))
            time = label;
        else if (label->toolTip().startsWith(QLatin1String("Plate")))
            plate = label;
        else if (label->toolTip().startsWith(QLatin1String("Lane")))
            lane = label;
    }
    QVERIFY(pictureLabel && time && plate && lane);
    QVERIFY(time->isVisible() && plate->isVisible() && lane->isVisible());
    // The short time row stays beside the picture, to its right.
    QVERIFY(time->x() > pictureLabel->geometry().right());
    // The long plate row is shown whole, not cut.
    QCOMPARE(plate->text(), QStringLiteral("Plate ") + value);
    // The plate row starts below the picture's bottom edge.
    QVERIFY2(plate->y() > pictureLabel->geometry().bottom(), qPrintable(QString::number(plate->y())));
    // The rows after it follow below it, as the lane row shows.
    QVERIFY(lane->y() > plate->geometry().bottom());
    for (const QLabel* row : { plate, lane }) {
        // Rows under the picture stay inside the frame and are not drawn wider than their labels.
        QVERIFY(frame->rect().contains(row->geometry()));
        QVERIFY(row->fontMetrics().horizontalAdvance(row->text()) <= row->contentsRect().width());
    }
}

void tst_PictureList::frameTextsNeverCoverThePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("textsAfterShowing");
    QTest::addColumn<bool>("allShown"); // the frame has room for every text
    QTest::addColumn<int>("points"); // the window's font
    // Each size is paired with whether all texts are expected to fit: for example 200 x 150 shows
    // them all, while 242 x 104 does not.
    const QList<QPair<QSize, bool>> sizes = { { QSize(90, 60), false }, { QSize(120, 90), false },
        { QSize(160, 120), false }, { QSize(200, 150), true }, { QSize(240, 180), true }, { QSize(242, 104), false },
        { QSize(320, 140), true }, { QSize(400, 300), true } };
    for (const bool client : { false, true }) {
        for (const auto& size : sizes) {
            const QByteArray name = QByteArray(client ? "client 12pt, " : "bare, ")
                + QByteArray::number(size.first.width()) + " x " + QByteArray::number(size.first.height());
            // Each size at 12 points runs twice, texts filled before and after showing.
            QTest::newRow(name) << size.first << client << false << size.second << 12;
            QTest::newRow(name + ", texts after showing") << size.first << client << true << size.second << 12;
        }
        // A larger font: rows as high as its lines.
        const QByteArray dress = client ? "client 20pt, " : "bare 20pt, ";
        // At 20 points, 400 x 300 still shows every text, while 242 x 104 filled after showing is
        // expected to hide some.
        QTest::newRow(dress + "400 x 300") << QSize(400, 300) << client << false << true << 20;
        QTest::newRow(dress + "242 x 104") << QSize(242, 104) << client << true << false << 20;
    }
}

// A frame with a picture, a title and three rows, from below its least size
// to large, bare and dressed at 12 pt: no text stands over the picture or
// outside the frame, and where texts have no room left, the picture's tool
// tip holds them all.
void tst_PictureList::frameTextsNeverCoverThePicture()
{
    QFETCH(QSize, size);
    QFETCH(bool, client);
    QFETCH(bool, textsAfterShowing);
    QFETCH(bool, allShown);
    QFETCH(int, points);
    const TestSupport::ClientLook look(client);
    QTemporaryDir dir;
    const QString picture = writePicture(dir, QStringLiteral("car.png"), Qt::darkCyan, QSize(640, 480));
    QWidget window;
    QFont font = window.font();
    font.setPointSize(points);
    // The font is set on the window, so the frame inside it inherits the point size.
    window.setFont(font);
    auto* layout = new QVBoxLayout(&window);
    auto* frame = new kivui::PictureFrame;
    frame->setFixedSize(size);
    // Aligned to the top left, the layout keeps the frame at its fixed size instead of stretching
    // it.
    layout->addWidget(frame, 0, Qt::AlignLeft | Qt::AlignTop);
    const QString title = QStringLiteral("Gate 2 north");
    const QStringList keys { QStringLiteral("Time"), QStringLiteral("Plate"), QStringLiteral("Lane") };
    const QStringList values { QStringLiteral("10:15:00"), QStringLiteral("ABC-123"), QStringLiteral("2") };
    const auto fill = [&] {
        frame->PutPicture(1, picture);
        frame->SetPicTitle(title);
        frame->AddRowTexts(keys, values);
    };
    if (!textsAfterShowing)
        fill();
    window.resize(480, 360);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (textsAfterShowing)
        fill();
    QTest::qWait(20);
    // Activating the layout applies any pending geometry before the rectangles are read.
    window.layout()->activate();

    auto* pictureLabel = frame->findChild<kivui::PicLabel*>(QStringLiteral("m_pPicLabel"));
    QVERIFY(pictureLabel && pictureLabel->isVisible());
    const QRect pictureRect = pictureLabel->geometry();
    QVERIFY2(frame->rect().contains(pictureRect),
        qPrintable(QStringLiteral("picture %1,%2 %3x%4")
                       .arg(pictureRect.x())
                       .arg(pictureRect.y())
                       .arg(pictureRect.width())
                       .arg(pictureRect.height())));
    // At least 40 x 30 even in the smallest frames: the texts give way, the picture does not
    // vanish.
    QVERIFY(pictureRect.width() >= 40 && pictureRect.height() >= 30);
    QList<QRect> shown;
    QStringList hidden;
    for (QLabel* label : frame->findChildren<QLabel*>()) {
        // Labels with neither text nor tip are not rows and are skipped.
        if (label->toolTip().isEmpty() && label->text().isEmpty())
            continue;
        if (!label->isVisible()) {
            // A hidden row is remembered by its tool tip, which holds its whole text.
            hidden << label->toolTip();
            continue;
        }
        const QRect text = label->geometry();
        const QString where = QStringLiteral("\"%1\" at %2,%3 %4x%5, picture %6,%7 %8x%9")
                                  .arg(label->text())
                                  .arg(text.x())
                                  .arg(text.y())
                                  .arg(text.width())
                                  .arg(text.height())
                                  .arg(pictureRect.x())
                                  .arg(pictureRect.y())
                                  .arg(pictureRect.width())
                                  .arg(pictureRect.height());
        QVERIFY2(!text.intersects(pictureRect), qPrintable(where));
        QVERIFY2(frame->rect().contains(text), qPrintable(where));
        // Each shown row is at least one line of its font high, so text is not cropped vertically.
        QVERIFY2(text.height() >= label->fontMetrics().height(), qPrintable(where));
        // Each shown row is compared with every row shown before it, so no two overlap.
        for (const QRect& other : qAsConst(shown))
            QVERIFY2(!text.intersects(other), qPrintable(where));
        shown << text;
    }
    // A frame too low for anything beside the picture's least size shows
    // the picture alone.
    if (size.height() >= 90)
        QVERIFY(!shown.isEmpty());
    // Where the row says every text fits, none may be hidden.
    if (allShown)
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1String(", "))));
    // When something is hidden, the picture's tool tip must carry the title and the rows, so
    // nothing becomes unreadable.
    if (!hidden.isEmpty()) {
        for (const QString& text : QStringList { title, QStringLiteral("Time 10:15:00"), QStringLiteral("Lane 2") })
            QVERIFY2(pictureLabel->toolTip().contains(text), qPrintable(pictureLabel->toolTip()));
    }
}

void tst_PictureList::frameTextsElideTheSameFilledBeforeOrAfter_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("ownWindow"); // the frame shown as a window, else in a window's layout
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare 12pt, ";
        // A tall narrow, a small, a medium and a larger frame, each inside a window's layout and
        // as a window of its own.
        for (const QSize& size : { QSize(60, 200), QSize(100, 80), QSize(90, 160), QSize(160, 120) }) {
            const QByteArray name
                = dress + QByteArray::number(size.width()) + " x " + QByteArray::number(size.height());
            QTest::newRow(name) << size << client << false;
            QTest::newRow(name + ", a window of its own") << size << client << true;
        }
    }
}

// What a frame shows in a client's window, filled before it shows and after:
// every text shown lies inside the frame, whole or cut with "…" to its
// width, and both orders show the same texts.
void tst_PictureList::frameTextsElideTheSameFilledBeforeOrAfter()
{
    QFETCH(QSize, size);
    QFETCH(bool, client);
    QFETCH(bool, ownWindow);
    const TestSupport::ClientLook look(client);
    QTemporaryDir dir;
    const QString picture = writePicture(dir, QStringLiteral("gate.png"), Qt::darkCyan, QSize(640, 480));
    const QString title = QStringLiteral("Entrance camera 12, north gate");
    const QStringList rows { QStringLiteral("IP: 192.168.100.201"), QStringLiteral("Port: 8000"),
        QStringLiteral("Channel: Main stream 1") };

    // Indexed by the bool after: [0] for texts filled before showing, [1] for after.
    QStringList shownIn[2];
    for (const bool after : { false, true }) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* frame = new kivui::PictureFrame;
        // A frame shown as its own window has no parent, so this pointer deletes it at the end of
        // each pass; otherwise the window owns it through the layout.
        std::unique_ptr<kivui::PictureFrame> alone(ownWindow ? frame : nullptr);
        if (!ownWindow)
            layout->addWidget(frame, 0, Qt::AlignLeft | Qt::AlignTop);
        const auto fill = [&] {
            frame->PutPicture(1, picture);
            frame->SetPicTitle(title);
            frame->AddRowTexts({ QStringLiteral("IP:"), QStringLiteral("Port:"), QStringLiteral("Channel:") },
                { QStringLiteral("192.168.100.201"), QStringLiteral("8000"), QStringLiteral("Main stream 1") });
        };
        // Filled first, a frame of its own is sized after it was filled.
        if (!after)
            fill();
        // The fixed size is set after the first fill, so a frame of its own is sized after its
        // texts were set, as the comment above says.
        frame->setFixedSize(size);
        QWidget* shown = ownWindow ? static_cast<QWidget*>(frame) : &window;
        // The window is resized in both cases, but only the layout case shows it.
        window.resize(300, 300);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (after)
            fill();
        QTest::qWait(20);
        window.layout()->activate();

        for (QLabel* label : frame->findChildren<QLabel*>()) {
            const QString whole = label->toolTip();
            // Only the title and the three rows are checked; other labels are skipped by their
            // tool tips.
            if (!label->isVisible() || (whole != title && !rows.contains(whole)))
                continue;
            const QString shown = label->text();
            const QString where = QStringLiteral("\"%1\" at %2,%3 %4x%5")
                                      .arg(shown)
                                      .arg(label->x())
                                      .arg(label->y())
                                      .arg(label->width())
                                      .arg(label->height());
            QVERIFY2(frame->rect().contains(label->geometry()), qPrintable(where));
            QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(), qPrintable(where));
            if (shown != whole)
                QVERIFY2(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1)), qPrintable(where));
            // The shown texts are collected in findChildren order, so both passes list them
            // comparably.
            shownIn[after] << shown;
        }
        // Setting LUMORA_SHOTS to a folder saves a picture of each frame there, named by look,
        // size, window kind and order.
        if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
            frame->grab().save(qEnvironmentVariable("LUMORA_SHOTS")
                + QStringLiteral("/frame-%1-%2x%3-%4-%5.png")
                      .arg(client)
                      .arg(size.width())
                      .arg(size.height())
                      .arg(ownWindow)
                      .arg(after));
    }
    QVERIFY(!shownIn[0].isEmpty());
    // The order of filling and showing must not change what is shown.
    QCOMPARE(shownIn[0], shownIn[1]);
}

void tst_PictureList::frameCheckSelects()
{
    kivui::PictureFrame frame;
    QSignalSpy selected(&frame, &kivui::PictureFrame::SignalFrameSelected);
    auto* box = frame.findChild<QCheckBox*>(QStringLiteral("m_pCheckBox"));
    QVERIFY(box);

    // Checking the box emits SignalFrameSelected with true once.
    box->setChecked(true);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toBool(), true);
    QVERIFY(frame.IsSelected());
    // The box counts as selection: IsSelected turns true while GetChckBoxState stays false.
    QVERIFY(!frame.GetChckBoxState());

    box->setChecked(false);
    QCOMPARE(selected.at(1).at(0).toBool(), false);
    QVERIFY(!frame.IsSelected());
}

void tst_PictureList::modelKeepsItemsAlive()
{
    kivui::PicDataModel model;
    auto item = std::make_unique<kivui::DataItem>();
    item->InsertPairData(QStringLiteral("camera"), 7);
    // The model stores the pointer it is given; the unique_ptr here keeps ownership.
    model.AddItem(4, item.get());
    QCOMPARE(model.GetItem(4), item.get());

    auto other = std::make_unique<kivui::DataItem>();
    // ModifyItem replaces the stored pointer under the same lsh.
    model.ModifyItem(4, other.get());
    QCOMPARE(model.GetItem(4), other.get());

    model.DelItem(4);
    QCOMPARE(model.GetItem(4), nullptr);
    // After DelItem the first item can still be read, so the model did not delete it.
    QCOMPARE(item->GetPairData(QStringLiteral("camera")).toInt(), 7);
    // Deleting an unknown lsh leaves the model empty and unharmed.
    model.DelItem(99);
    QCOMPARE(model.GetItemNum(), 0);
}

// ---------------------------------------------------------------- list

void tst_PictureList::columnAndRowRule_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("columns");
    // 109 is below one cell and two gaps, 100 + 2 × 5 = 110, so no column fits.
    QTest::newRow("below one cell and two gaps") << 109 << 100 << 5 << 0;
    QTest::newRow("exactly one") << 110 << 100 << 5 << 1;
    QTest::newRow("two") << 210 << 100 << 5 << 2;
    QTest::newRow("four of 500") << 500 << 100 << 5 << 4;
    // A zero cell and a negative gap both give no columns, instead of a division by zero or a
    // negative count.
    QTest::newRow("zero cell and gap") << 500 << 0 << 0 << 0;
    QTest::newRow("negative gap") << 500 << 100 << -5 << 0;
}

void tst_PictureList::columnAndRowRule()
{
    QFETCH(int, width);
    QFETCH(int, cell);
    QFETCH(int, gap);
    QFETCH(int, columns);
    QCOMPARE(PicturePaging::ColumnCount(width, cell, gap), columns);
    // Rows follow the same rule, with one gap above each row.
    QCOMPARE(PicturePaging::RowCount(width, cell, gap),
        cell < 1 || gap < 0 || width < cell + gap ? 0 : width / (cell + gap));
}

void tst_PictureList::listPages_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<unsigned int>>("pages");
    QTest::addColumn<int>("columns");

    // 500 wide fits four 100-wide columns; 300 high fits three rows, consistent with the row rule
    // for a gap of 5 (300 / 85 = 3), so 20 pictures make pages of 12 and 8.
    QTest::newRow("500 x 300") << QSize(500, 300) << 20 << QList<unsigned int> { 12, 8 } << 4;
    // 200 high gives 200 / 85 = 2 rows, so 8 a page: 8, 8 and 4.
    QTest::newRow("500 x 200") << QSize(500, 200) << 20 << QList<unsigned int> { 8, 8, 4 } << 4;
    QTest::newRow("one column") << QSize(110, 300) << 5 << QList<unsigned int> { 3, 2 } << 1;
    QTest::newRow("too narrow") << QSize(109, 300) << 5 << QList<unsigned int>() << 0;
    // 84 is below one 80-high row plus its gap of 5, so no pages are made.
    QTest::newRow("too low") << QSize(500, 84) << 5 << QList<unsigned int>() << 0;
}

void tst_PictureList::listPages()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(QList<unsigned int>, pages);
    QFETCH(int, columns);

    PicLabelList list(100, 80);
    list.resize(size);
    QSignalSpy pageInfo(&list, &PicLabelList::SignalSetPageInfo);
    list.AddPics(pixmaps(count));

    // Paging happens on AddPics itself; the list does not need to be shown first.
    QCOMPARE(pageSizes(list.GetPageInfos()), pages);
    if (pages.isEmpty()) {
        // With no page at all, SignalSetPageInfo is never emitted.
        QVERIFY(pageInfo.isEmpty());
        return;
    }
    // The signal's two arguments are the page count and the current page, which stays 1 after
    // adding.
    QCOMPARE(pageInfo.constLast().at(0).toUInt(), unsigned(pages.size()));
    QCOMPARE(pageInfo.constLast().at(1).toUInt(), 1u);
    QCOMPARE(list.GetPageInfos().constFirst().iColumnNum, columns);

    list.show();
    list.ShowPage(unsigned(pages.size()));
    QCOMPARE(unsigned(shownCells(list).size()), pages.constLast());
    // The last page starts just after all full pages: 20 − 8 + 1 = 13 in the first row.
    QCOMPARE(shownCells(list).constFirst()->GetPicLsh(), unsigned(count) - pages.constLast() + 1);
}

void tst_PictureList::currentPageFollowsDeletes()
{
    auto list = shownList(30); // 12, 12, 6
    QCOMPARE(list->GetTotalPage(), 3u);
    list->ShowPage(3);
    QSignalSpy pageInfo(list.get(), &PicLabelList::SignalSetPageInfo);

    // Lshs 6 to 30 go, leaving lshs 1 to 5, which fit on one page.
    QList<unsigned int> doomed;
    for (unsigned int lsh = 6; lsh <= 30; ++lsh)
        doomed << lsh;
    QVERIFY(list->DelPics(doomed));
    // Page 3 no longer exists, so the list reports one page and moves to page 1.
    QCOMPARE(pageInfo.constLast(), (QList<QVariant> { 1u, 1u }));
    QCOMPARE(list->GetCurPage(), 1u);
    // Deleting leaves no cells shown until a page is shown again.
    QVERIFY(shownCells(*list).isEmpty());

    // An lsh the list never held makes DelPics return false.
    QVERIFY(!list->DelPics(99));
    list->ShowPage(1);
    QCOMPARE(lshsOf(shownCells(*list)), (QList<unsigned int> { 1, 2, 3, 4, 5 }));
}

void tst_PictureList::deletingAllRestartsNumbering()
{
    auto list = shownList(20);
    QSignalSpy pageInfo(list.get(), &PicLabelList::SignalSetPageInfo);
    QVERIFY(list->DelAllPics());
    // Emptying the list reports zero pages and page zero.
    QCOMPARE(pageInfo.constLast(), (QList<QVariant> { 0u, 0u }));
    QCOMPARE(list->GetTotalPage(), 2u); // kept from the last paging
    // With no pictures left, the first lsh is InvalidLsh.
    QCOMPARE(list->GetFirstPicLsh(), PicLabelList::InvalidLsh);
    // Numbering starts again: the next picture gets lsh 1, not 21.
    QCOMPARE(list->AddPics(pixmaps(1)), QList<unsigned int> { 1 });
}

void tst_PictureList::addAndInsert_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<unsigned int>>("results");
    QTest::addColumn<QString>("order");

    // Steps: "a:x" AddPic(x), "i<n>:x" InsertPic(n, x), "d:<lsh>" DelPics(lsh)
    // (1 when deleted), "D:<lsh>,<lsh>..." DelPics of the list (1), "u<lsh>:x"
    // UpdatePic(lsh, x) (1 when updated); order lists the paths.
    QTest::newRow("add twice") << "a:p a:q a:p" << QList<unsigned int> { 1, 2, 1 } << "p q";
    // i0:p finds p already at index 0 and returns its lsh 1 instead of inserting.
    QTest::newRow("insert present at index") << "a:p a:q i0:p" << QList<unsigned int> { 1, 2, 1 } << "p q";
    // Index 0 holds p, not q, so a new picture 3 goes in front although q is held elsewhere: q p
    // q.
    QTest::newRow("insert present elsewhere") << "a:p a:q i0:q" << QList<unsigned int> { 1, 2, 3 } << "q p q";
    // i2:p is past the end and appends lsh 3 (p q p); the second i2:p then finds p at index 2 and
    // returns 3.
    QTest::newRow("insert present at index and earlier")
        << "a:p a:q i2:p i2:p" << QList<unsigned int> { 1, 2, 3, 3 } << "p q p";
    QTest::newRow("insert updated onto the path at index")
        << "a:p a:q a:r u3:p i2:p i0:p" << QList<unsigned int> { 1, 2, 3, 1, 3, 1 } << "p q p";
    QTest::newRow("insert past the end appends") << "a:p i9:q" << QList<unsigned int> { 1, 2 } << "p q";
    // A negative index inserts nothing and returns InvalidLsh.
    QTest::newRow("negative index") << "a:p i-1:q" << QList<unsigned int> { 1, PicLabelList::InvalidLsh } << "p";
    // The look-ups follow each insertion and deletion, at either end and
    // inside, in the first half of the list and in the second.
    QTest::newRow("front, back and inside")
        << "a:p a:q i0:r i3:s i1:p i0:q" << QList<unsigned int> { 1, 2, 3, 4, 1, 5 } << "q r p q s";
    QTest::newRow("first of a path deleted")
        << "a:p a:q i2:p i0:r d:1 i1:p" << QList<unsigned int> { 1, 2, 3, 4, 1, 5 } << "r p q p";
    QTest::newRow("deleted from both halves") << "a:p a:q a:r a:s i0:t d:3 d:2 a:u d:5 i1:v d:4"
                                              << QList<unsigned int> { 1, 2, 3, 4, 5, 1, 1, 6, 1, 7, 1 } << "p v u";
    QTest::newRow("last of a path deleted")
        << "a:p i0:q i2:p d:3 a:p d:1 i0:p" << QList<unsigned int> { 1, 2, 3, 1, 1, 1, 4 } << "p q";
    // An updated picture leaves its old path to the next picture of it and
    // takes the new one from a later picture, never from an earlier one.
    QTest::newRow("first of a path updated away")
        << "a:p a:q i2:p u1:r a:p" << QList<unsigned int> { 1, 2, 3, 1, 3 } << "r q p";
    QTest::newRow("updated onto a later picture's path")
        << "a:p a:q a:r u1:r a:r" << QList<unsigned int> { 1, 2, 3, 1, 1 } << "r q r";
    QTest::newRow("inserted first, updated onto its path")
        << "a:p a:q i0:r u2:r a:r" << QList<unsigned int> { 1, 2, 3, 1, 3 } << "r p r";
    // Updating an unknown lsh returns false (0) and changes nothing.
    QTest::newRow("unknown picture updated") << "a:p u7:q a:q" << QList<unsigned int> { 1, 0, 2 } << "p q";
    QTest::newRow("list with unknown and repeated pictures")
        << "a:p a:q i1:p a:r D:3,1,9,3 a:p" << QList<unsigned int> { 1, 2, 3, 4, 1, 5 } << "q r p";
    QTest::newRow("list deleting a later picture of a path")
        << "a:p a:q i0:q D:2 a:q" << QList<unsigned int> { 1, 2, 3, 1, 3 } << "q p";
    QTest::newRow("list deleting the first picture of a path")
        << "a:p a:q i0:q D:3 a:q" << QList<unsigned int> { 1, 2, 3, 1, 2 } << "p q";
}

void tst_PictureList::addAndInsert()
{
    QFETCH(QString, steps);
    QFETCH(QList<unsigned int>, results);
    QFETCH(QString, order);

    PicLabelList list(100, 80);
    QList<unsigned int> got;
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        // The text before the first colon is the operation, everything after it the path or lsh
        // list.
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString path = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("a")) {
            got << list.AddPic(path);
        } else if (what == QLatin1String("d")) {
            got << (list.DelPics(path.toUInt()) ? 1u : 0u);
        } else if (what == QLatin1String("D")) {
            QList<unsigned int> lshs;
            for (const QString& lsh : path.split(QLatin1Char(',')))
                lshs << lsh.toUInt();
            got << (list.DelPics(lshs) ? 1u : 0u);
        } else if (what.startsWith(QLatin1Char('u'))) {
            got << (list.UpdatePic(what.mid(1).toUInt(), path) ? 1u : 0u);
        } else {
            // What is left is "i<n>"; toInt also reads "-1".
            got << list.InsertPic(what.mid(1).toInt(), path);
        }
    }
    QCOMPARE(got, results);

    const QStringList expected = order.split(QLatin1Char(' '));
    QCOMPARE(list.GetPicCount(), expected.size());
    // IsContain of a path gives its first position, which is what indexOf gives for the expected
    // order.
    for (const QString& path : expected)
        QCOMPARE(list.IsContain(path), expected.indexOf(path));
    // Every picture is found where the list holds it.
    int position = 0;
    // Walking GetNextPicLsh from the first lsh until InvalidLsh visits every picture in list
    // order.
    for (unsigned int lsh = list.GetFirstPicLsh(); lsh != PicLabelList::InvalidLsh; lsh = list.GetNextPicLsh(lsh))
        QCOMPARE(list.IsContain(lsh), position++);
    QCOMPARE(position, expected.size());
}

namespace {

// The pictures of a list as a plain list of (lsh, path) pairs, changed the
// way the picture list documents its operations.
class PlainPictures
{
public:
    // An empty path never matches a held one, so it always appends, as the list does.
    unsigned int add(const QString& path)
    {
        const int known = path.isEmpty() ? -1 : position(path);
        return known >= 0 ? m_pictures.at(known).first : append(path);
    }
    // Lshs only grow, like the list's, and restart only in clear().
    unsigned int append(const QString& path)
    {
        m_pictures.append({ ++m_lastLsh, path });
        return m_lastLsh;
    }
    unsigned int insert(int index, const QString& path)
    {
        // A negative index inserts nothing, matching the list's InvalidLsh.
        if (index < 0)
            return PicLabelList::InvalidLsh;
        // The same path already at that index is returned instead of inserted.
        if (!path.isEmpty() && index < m_pictures.size() && m_pictures.at(index).second == path)
            return m_pictures.at(index).first;
        // An index past the end appends.
        m_pictures.insert(qMin(index, m_pictures.size()), { ++m_lastLsh, path });
        return m_lastLsh;
    }
    bool update(unsigned int lsh, const QString& path)
    {
        const int at = position(lsh);
        if (at >= 0)
            m_pictures[at].second = path;
        return at >= 0;
    }
    bool remove(unsigned int lsh)
    {
        const int at = position(lsh);
        if (at >= 0)
            m_pictures.removeAt(at);
        return at >= 0;
    }
    void clear()
    {
        // Numbering restarts at 1, as DelAllPics does for the list.
        m_pictures.clear();
        m_lastLsh = 0;
    }
    int position(const QString& path) const
    {
        // The first match wins, so a path held twice reports its earlier position.
        for (int i = 0; i < m_pictures.size(); ++i) {
            if (m_pictures.at(i).second == path)
                return i;
        }
        return -1;
    }
    int position(unsigned int lsh) const
    {
        for (int i = 0; i < m_pictures.size(); ++i) {
            if (m_pictures.at(i).first == lsh)
                return i;
        }
        return -1;
    }
    int size() const { return m_pictures.size(); }
    unsigned int lshAt(int i) const { return m_pictures.at(i).first; }
    unsigned int lastLsh() const { return m_lastLsh; }

private:
    QList<QPair<unsigned int, QString>> m_pictures;
    unsigned int m_lastLsh = 0;
};

} // namespace

void tst_PictureList::lookUpsMatchPlainList_data()
{
    QTest::addColumn<quint32>("seed");
    // Twelve fixed seeds, so every run repeats the same sequences.
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Random changes of every kind over a few paths, so that many pictures share
// one: after each, the list finds every path and every lsh where a plain
// list of the same pictures holds them.
void tst_PictureList::lookUpsMatchPlainList()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // Six paths including the empty one, so that many pictures share a path and the empty-path
    // rule is exercised.
    const QStringList paths { QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
        QStringLiteral("d"), QStringLiteral("e") };
    const auto anyPath = [&] { return paths.at(int(random.bounded(quint32(paths.size())))); };
    PicLabelList list(100, 80);
    PlainPictures plain;
    // lastLsh + 2 as the bound gives 0 to lastLsh + 1, so lshs never handed out and lshs already
    // deleted are asked about as well.
    const auto anyLsh = [&] { return random.bounded(plain.lastLsh() + 2); };

    for (int step = 0; step < 400; ++step) {
        QString did;
        // Out of nine: two AddPic, one AddPics twice, one insert, two updates, one single delete,
        // one list delete; the last value clears the list one time in eight, about once in 72
        // steps.
        switch (random.bounded(9)) {
        case 0:
        case 1: {
            const QString path = anyPath();
            did = QStringLiteral("AddPic %1").arg(path);
            QCOMPARE(list.AddPic(path), plain.add(path));
            break;
        }
        case 2: {
            const QString path = anyPath();
            did = QStringLiteral("AddPics %1 twice").arg(path);
            const QList<unsigned int> lshs = list.AddPics(QList<QString> { path, path });
            // A braced list evaluates its elements left to right, so the two appends receive lshs
            // n + 1 and n + 2 in that order.
            QCOMPARE(lshs, (QList<unsigned int> { plain.append(path), plain.append(path) }));
            break;
        }
        case 3: {
            // From -1 to size, so negative and past-the-end indexes both come up.
            const int index = int(random.bounded(quint32(plain.size() + 2))) - 1;
            const QString path = anyPath();
            did = QStringLiteral("InsertPic %1 %2").arg(index).arg(path);
            QCOMPARE(list.InsertPic(index, path), plain.insert(index, path));
            break;
        }
        case 4:
        case 5: {
            const unsigned int lsh = anyLsh();
            const QString path = anyPath();
            did = QStringLiteral("UpdatePic %1 %2").arg(lsh).arg(path);
            QCOMPARE(list.UpdatePic(lsh, path), plain.update(lsh, path));
            break;
        }
        case 6: {
            const unsigned int lsh = anyLsh();
            did = QStringLiteral("DelPics %1").arg(lsh);
            QCOMPARE(list.DelPics(lsh), plain.remove(lsh));
            break;
        }
        case 7: {
            QList<unsigned int> lshs;
            for (int i = int(random.bounded(4)); i >= 0; --i)
                lshs << anyLsh();
            did = QStringLiteral("DelPics of a list");
            // A list delete is expected to return true even when some or all of its lshs are
            // unknown.
            QVERIFY(list.DelPics(lshs));
            for (unsigned int lsh : qAsConst(lshs))
                plain.remove(lsh);
            break;
        }
        default:
            if (random.bounded(8) == 0) {
                did = QStringLiteral("DelAllPics");
                list.DelAllPics();
                plain.clear();
            }
            break;
        }
        QVERIFY2(list.GetPicCount() == plain.size(), qPrintable(did));
        for (const QString& path : paths)
            QVERIFY2(list.IsContain(path) == plain.position(path), qPrintable(did + QStringLiteral(": ") + path));
        // Every lsh up to one past the last issued is checked, including deleted and never-issued
        // ones that must give -1.
        for (unsigned int lsh = 0; lsh <= plain.lastLsh() + 1; ++lsh)
            QVERIFY2(list.IsContain(lsh) == plain.position(lsh),
                qPrintable(did + QStringLiteral(": lsh ") + QString::number(lsh)));
        // The next-lsh chain must follow the plain list's order.
        for (int i = 0; i + 1 < plain.size(); ++i)
            QCOMPARE(list.GetNextPicLsh(plain.lshAt(i)), plain.lshAt(i + 1));
    }
}

void tst_PictureList::oneChangeKeepsLookUps_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("earlier picture pointed at its final file") << QStringLiteral("update");
    QTest::newRow("picture given as a pixmap pointed at a file") << QStringLiteral("pixmap");
    QTest::newRow("earlier picture deleted") << QStringLiteral("delete");
    QTest::newRow("earlier picture deleted as a list") << QStringLiteral("delete list");
    QTest::newRow("picture put before all others") << QStringLiteral("insert");
}

namespace {

// `steps` snapshots added one at a time, each checked against the list by
// its path, with one change of kind `change` to an earlier picture at each
// step; `indexed` gets the pictures the look-ups were made over.
void changeOneAtEachStep(const QString& change, int steps, int* indexed)
{
    // With 160 x 120 cells a 1200 x 800 list holds seven columns of six rows a page, as later
    // expectations state.
    PicLabelList list(160, 120);
    list.resize(1200, 800);
    // Counting starts here, after the list was made, so only builds caused by the steps below are
    // summed.
    LookUpBuilds builds;
    unsigned int previous = 0;
    for (int i = 0; i < steps; ++i) {
        const QString capture = QStringLiteral("/snaps/capture%1.jpg").arg(i);
        unsigned int lsh = 0;
        if (change == QLatin1String("insert")) {
            lsh = list.InsertPic(0, capture);
        } else if (change == QLatin1String("pixmap")) {
            // A pixmap picture first, with no path; pointing it at a file must put it in the
            // look-up by path.
            lsh = list.AddPics(pixmaps(1)).constFirst();
            QVERIFY(list.UpdatePic(lsh, capture));
            // AddPic of that path finds the same lsh instead of adding a picture.
            QCOMPARE(list.AddPic(capture), lsh);
        } else {
            lsh = list.AddPic(capture);
        }
        // previous is 0 only on the first step, so each later step changes exactly one earlier
        // picture.
        if (previous != 0 && change == QLatin1String("update"))
            QVERIFY(list.UpdatePic(previous, QStringLiteral("/snaps/final%1.jpg").arg(i - 1)));
        else if (previous != 0 && change == QLatin1String("delete"))
            QVERIFY(list.DelPics(previous));
        else if (previous != 0 && change == QLatin1String("delete list"))
            QVERIFY(list.DelPics(QList<unsigned int> { previous }));
        // The new picture is first after an insert at the front; otherwise it is last, because the
        // earlier change never removes it.
        QCOMPARE(list.IsContain(capture), change == QLatin1String("insert") ? 0 : list.GetPicCount() - 1);
        previous = lsh;
    }
    if (change == QLatin1String("update")) {
        // With 150 steps, the picture added at step 75 was later pointed at final75.jpg and stands
        // at position 75, while capture75.jpg is gone.
        QCOMPARE(list.IsContain(QStringLiteral("/snaps/final%1.jpg").arg(steps / 2)), steps / 2);
        QCOMPARE(list.IsContain(QStringLiteral("/snaps/capture%1.jpg").arg(steps / 2)), -1);
    }
    *indexed = builds.pictures();
}

} // namespace

// A client adds snapshots one at a time and changes one earlier picture at
// each step: the look-ups follow the one picture that changed, so the work of
// making them does not grow with the steps.
void tst_PictureList::oneChangeKeepsLookUps()
{
    QFETCH(QString, change);
    int few = -1;
    int many = -1;
    // QVERIFY and QCOMPARE inside the helper return only from the helper, so the test checks
    // currentTestFailed before using the counts.
    changeOneAtEachStep(change, 150, &few);
    changeOneAtEachStep(change, 300, &many);
    if (QTest::currentTestFailed())
        return;
    // Twice the steps must cost exactly as many indexed pictures, so the work does not grow with
    // the steps.
    QCOMPARE(many, few);
    QVERIFY2(few <= 150, qPrintable(QString::number(few)));
}

void tst_PictureList::manyPicturesAddedAndDeletedKeepLookUps()
{
    // 20,000 paths added one at a time, each checked against the list, every
    // second deleted at once, then a hundred one at a time: the look-up by
    // path is made once and then follows each change, and each change pages
    // once.
    const int count = 20000;
    // 20,000 distinct paths over sixteen camera folders.
    const QStringList paths = snapshotPaths(count);
    PicLabelList list(160, 120);
    list.resize(1200, 800);
    QSignalSpy pages(&list, &PicLabelList::SignalSetPageInfo);

    // The look-up is expected to be built once, over zero pictures: on the first AddPic, while the
    // list is still empty.
    LookUpBuilds builds;
    QList<unsigned int> lshs;
    for (const QString& path : qAsConst(paths))
        lshs << list.AddPic(path);
    // A path already held returns its lsh: paths.at(123) was added as the 124th picture, lsh 124.
    const unsigned int again = list.AddPic(paths.at(123));
    QList<unsigned int> doomed;
    for (int i = 0; i < count; i += 2)
        doomed << lshs.at(i);
    QVERIFY(list.DelPics(doomed));
    int deletedOneByOne = 0;
    for (int i = 1; i < 200; i += 2) {
        // Each pass deletes one surviving odd-index picture, re-adds its path as a new picture at
        // the end, then deletes that new picture again.
        deletedOneByOne += list.DelPics(lshs.at(i)) ? 1 : 0;
        // The re-added path gets the next new lsh: 20,000 plus the passes so far, since deleted
        // lshs are not reused.
        QCOMPARE(list.AddPic(paths.at(i)), lshs.constLast() + unsigned(deletedOneByOne));
        // The picture after lsh 20,000, the last original one, is the one just added.
        QVERIFY(list.DelPics(list.GetNextPicLsh(lshs.constLast())));
    }
    QCOMPARE(again, lshs.at(123));
    QCOMPARE(deletedOneByOne, 100);
    QCOMPARE(builds.builds(), 1);
    QCOMPARE(builds.pictures(), 0);
    // One signal per AddPic (the repeated path adds nothing and is not counted), one for the list
    // delete, and three per pass: 20,000 + 1 + 300.
    QCOMPARE(pages.size(), count + 1 + 3 * 100);

    // 10,000 odd-index pictures survive the list delete, and 100 of them go one by one: 9,900.
    QCOMPARE(list.GetPicCount(), count / 2 - 100);
    // Odd indexes 1 to 199 are gone, so paths.at(201) is first and lshs.at(203) second.
    QCOMPARE(list.IsContain(paths.at(201)), 0);
    QCOMPARE(list.IsContain(lshs.at(203)), 1);
    QCOMPARE(list.IsContain(paths.at(200)), -1);
    QCOMPARE(list.IsContain(lshs.at(199)), -1);
    QCOMPARE(list.GetNextPicLsh(lshs.at(201)), lshs.at(203));
    // Seven columns of six rows a page.
    QCOMPARE(pages.constLast(), (QList<QVariant> { unsigned((count / 2 - 100 + 41) / 42), 1u }));
    // Every added-then-deleted picture is gone, so the last picture is again lsh 20,000.
    QCOMPARE(list.GetPageInfos().constLast().listPicLsh.constLast(), lshs.constLast());
}

void tst_PictureList::insertedAndDeletedOneAtATimeKeepLookUps()
{
    // 20,000 paths put in one at a time, by turns before all others and
    // after them, then half of them deleted one at a time from both ends:
    // the look-up by path, made once on the empty list, follows every
    // change after, as the positions, kept from the first picture, do.
    const int count = 20000;
    const QStringList paths = snapshotPaths(count);
    PicLabelList list(160, 120);
    list.resize(1200, 800);

    LookUpBuilds builds;
    // Asking before anything is added builds the look-up once, over the empty list.
    QCOMPARE(list.IsContain(paths.at(0)), -1);
    QList<unsigned int> lshs;
    int deleted = 0;
    for (int i = 0; i < count; ++i)
        lshs << list.InsertPic(i % 2 == 0 ? 0 : list.GetPicCount(), paths.at(i));
    for (int i = 0; i < count / 4; ++i) {
        // Each pass takes the front picture (the highest even path left) and the highest odd path
        // left: count − 1 − 2 × i.
        deleted += list.DelPics(list.GetFirstPicLsh()) ? 1 : 0;
        deleted += list.DelPics(lshs.at(count - 1 - 2 * i)) ? 1 : 0;
    }
    QCOMPARE(deleted, count / 2);
    QCOMPARE(builds.builds(), 1);
    // Building over at most count pictures allows the later work to follow the changes, not to
    // rebuild per change.
    QVERIFY2(builds.pictures() <= count, qPrintable(QString::number(builds.pictures())));

    // Left: the even paths inserted before (newest first) down to 2, then
    // 0, then the odd ones appended, 1 up to count / 2 - 1.
    QCOMPARE(list.GetPicCount(), count / 2);
    // After 5,000 passes, evens 19998 down to 10000 and odds 19999 down to 10001 are gone, so
    // paths.at(9998) leads.
    QCOMPARE(list.IsContain(paths.at(count / 2 - 2)), 0);
    // Evens 9998 down to 0 fill positions 0 to 4,999, so path 0 is at count / 4 − 1 and path 1
    // right after.
    QCOMPARE(list.IsContain(paths.at(0)), count / 4 - 1);
    QCOMPARE(list.IsContain(paths.at(1)), count / 4);
    // Path 9999 is the last odd one left, at position 9,999.
    QCOMPARE(list.IsContain(lshs.at(count / 2 - 1)), count / 2 - 1);
    QCOMPARE(list.IsContain(paths.at(count / 2)), -1);
    QCOMPARE(list.IsContain(lshs.at(count - 1)), -1);
    QCOMPARE(list.GetNextPicLsh(lshs.at(0)), lshs.at(1));
}

void tst_PictureList::middleChangeCostsALogarithm_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("picture put in the middle") << QStringLiteral("insert");
    QTest::newRow("middle picture deleted") << QStringLiteral("delete");
    QTest::newRow("middle picture deleted as a list") << QStringLiteral("delete list");
    QTest::newRow("middle picture deleted as a list, last pointed elsewhere") << QStringLiteral("delete list, update");
}

namespace {

// A list of `count` pictures out of the order of their lshs, its look-ups
// made.
std::unique_ptr<PicLabelList> listOutOfLshOrder(int count)
{
    auto list = std::make_unique<PicLabelList>(160, 120);
    list->resize(1200, 800);
    // Lshs 1 to count follow the paths' order.
    list->AddPics(snapshotPaths(count));
    // The front insert takes lsh count + 1, so positions no longer follow lsh order.
    list->InsertPic(0, QStringLiteral("/snaps/first.jpg"));
    // Both look-ups are made here, so the timed changes below only update them.
    list->IsContain(1u);
    list->IsContain(QStringLiteral("/snaps/first.jpg"));
    return list;
}

// `count` / 2 changes of kind `change` in the middle of `list`, made by
// listOutOfLshOrder(count), each followed by a look-up; false when a look-up
// went wrong.
bool changeTheMiddle(PicLabelList& list, const QString& change, int count)
{
    // The picture put in front, lsh count + 1, must stay at position 0 through every change.
    const unsigned int first = list.GetFirstPicLsh();
    for (int k = 0; k < count / 2; ++k) {
        // For count 1000 the deleted lshs run 251 to 750, each near the middle of what is left.
        const unsigned int middle = unsigned(count / 4 + k + 1);
        if (change == QLatin1String("insert"))
            list.InsertPic(list.GetPicCount() / 2, QStringLiteral("/snaps/more%1.jpg").arg(k));
        else if (change == QLatin1String("delete"))
            list.DelPics(middle);
        else
            list.DelPics(QList<unsigned int> { middle });
        // Lsh count is the last added picture, pointed at a new path each time.
        if (change == QLatin1String("delete list, update"))
            list.UpdatePic(unsigned(count), QStringLiteral("/snaps/last%1.jpg").arg(k));
        // A wrong position for the front picture by lsh or by path stops the run with false.
        if (list.IsContain(first) != 0 || list.IsContain(QStringLiteral("/snaps/first.jpg")) != 0)
            return false;
    }
    return true;
}

} // namespace

// One change in the middle of a list out of lsh order costs a logarithm of
// the count: on a list eight times as long each change takes a few steps
// more (processor time, the least of runs taken by turns), not eight times
// the time that moving every later picture, or making a look-up again,
// would take.
void tst_PictureList::middleChangeCostsALogarithm()
{
    QFETCH(QString, change);
    const int few = 1000;
    const int many = 8000;
    std::unique_ptr<PicLabelList> list;
    bool found = true;
    const TestSupport::CpuPair cpu = TestSupport::minimumCpuMsByTurns(
        5, [&](bool large) { list = listOutOfLshOrder(large ? many : few); },
        [&] { found = changeTheMiddle(*list, change, few) && found; },
        [&] { found = changeTheMiddle(*list, change, many) && found; });
    QVERIFY(found);
    // Processor time divided by the number of changes, count / 2, gives the cost of one change.
    const double perChangeFew = cpu.small / (few / 2);
    const double perChangeMany = cpu.large / (many / 2);
    QVERIFY(perChangeFew > 0);
    // A logarithmic cost grows about log 8000 / log 1000 ≈ 1.3 times; three times leaves room for
    // noise, while a linear cost would grow about eight times.
    QVERIFY2(perChangeMany <= 3 * perChangeFew,
        qPrintable(QStringLiteral("%1 then %2 ms a change").arg(perChangeFew).arg(perChangeMany)));
}

// The position table against a plain list, through random puts and takes.
void tst_PictureList::positionsFollowEveryChange()
{
    // A fixed seed, so the 3,000 steps are the same on every run.
    QRandomGenerator random(58);
    PicturePositions positions;
    QVector<unsigned int> plain;
    unsigned int next = 1;
    for (int step = 0; step < 3000; ++step) {
        const int kind = int(random.bounded(12));
        // Five kinds in twelve insert, and an empty list always inserts, so removals always find
        // something.
        if (kind < 5 || plain.isEmpty()) {
            const int at = int(random.bounded(plain.size() + 1));
            positions.insert(at, next);
            plain.insert(at, next++);
        } else if (kind < 9) {
            const int at = int(random.bounded(plain.size()));
            positions.remove(plain.at(at));
            plain.remove(at);
        } else if (kind == 9) {
            // Replacing the whole table from the plain list must give the same positions.
            positions.assign(plain);
        } else if (kind == 10) {
            QVector<unsigned int> run;
            // A run of up to 39 new lshs appended at once.
            for (int i = int(random.bounded(40)); i > 0; --i)
                run << next++;
            positions.append(run);
            plain << run;
        } else {
            // A few or many, some unknown, some listed twice.
            QList<unsigned int> doomed;
            // Random picks may repeat, and next + 7 has never been given out, so a list removal
            // must skip repeats and unknowns.
            for (int i = int(random.bounded(plain.size() + 1)); i > 0; --i)
                doomed << plain.at(int(random.bounded(plain.size())));
            doomed << next + 7;
            positions.remove(doomed);
            for (unsigned int lsh : qAsConst(doomed))
                plain.removeOne(lsh);
        }
        QCOMPARE(positions.count(), plain.size());
        // About forty positions are sampled each step instead of all of them.
        for (int i = 0; i < plain.size(); i += 1 + plain.size() / 40) {
            QCOMPARE(positions.position(plain.at(i)), i);
            QCOMPARE(positions.at(i), plain.at(i));
        }
        const int first = int(random.bounded(plain.size() + 2)) - 1;
        const int count = int(random.bounded(50));
        // A first index of -1 must give an empty result; first at the end gives an empty range as
        // well.
        QCOMPARE(positions.lshs(first, count), first < 0 ? QVector<unsigned int>() : plain.mid(first, count));
    }
    QCOMPARE(positions.lshs(), plain);
    QCOMPARE(positions.position(next), -1);
}

void tst_PictureList::positionsKeepLshsFarApart_data()
{
    QTest::addColumn<unsigned int>("stride");
    QTest::newRow("lshs in sequence") << 1u;
    QTest::newRow("every 1024th lsh") << 1024u;
    QTest::newRow("every 65536th lsh") << 65536u;
    // The largest lsh is 1 + 3999 × 999983 = 3,998,932,018, just under the 32-bit limit of
    // 4,294,967,295, so no lsh wraps.
    QTest::newRow("every 999,983rd lsh, up to the top") << 999983u;
}

// Lshs spread far apart, most of them taken out one at a time in random
// order and put back in the middle: every one is found where it stands, and
// none that left is found.
void tst_PictureList::positionsKeepLshsFarApart()
{
    QFETCH(unsigned int, stride);
    const int count = 4000;
    QVector<unsigned int> lshs;
    // The arithmetic is unsigned, so each lsh is 1 + i × stride.
    for (int i = 0; i < count; ++i)
        lshs << 1 + unsigned(i) * stride;
    PicturePositions positions;
    // The first half arrives as one appended run, the second as single inserts at the end.
    positions.append(lshs.mid(0, count / 2));
    for (int i = count / 2; i < count; ++i)
        positions.insert(i, lshs.at(i));

    QVector<unsigned int> staying;
    QVector<unsigned int> leaving;
    // Every sixteenth stays: 250 staying and 3,750 leaving.
    for (int i = 0; i < count; ++i)
        (i % 16 == 0 ? staying : leaving) << lshs.at(i);
    QRandomGenerator random(stride);
    // QRandomGenerator serves as the bit generator for std::shuffle, seeded by the stride so each
    // row shuffles alike on every run.
    std::shuffle(leaving.begin(), leaving.end(), random);
    for (unsigned int lsh : qAsConst(leaving))
        positions.remove(lsh);
    QCOMPARE(positions.lshs(), staying);
    for (int i = 0; i < staying.size(); ++i)
        QCOMPARE(positions.position(staying.at(i)), i);
    for (unsigned int lsh : qAsConst(leaving))
        QCOMPARE(positions.position(lsh), -1);

    // The leavers come back in their shuffled order into consecutive slots from position 125.
    const int middle = staying.size() / 2;
    for (int i = 0; i < leaving.size(); ++i) {
        positions.insert(middle + i, leaving.at(i));
        staying.insert(middle + i, leaving.at(i));
    }
    QCOMPARE(positions.lshs(), staying);
    for (int i = 0; i < staying.size(); ++i)
        QCOMPARE(positions.position(staying.at(i)), i);
}

void tst_PictureList::bulkAddCostsWhatItAdds_data()
{
    // Paths go through the look-up by path; null pixmaps add pictures without a path.
    QTest::addColumn<bool>("asPictures");
    QTest::newRow("paths") << false;
    QTest::newRow("pictures") << true;
}

namespace {

// A list holding `held` pictures, and `count` more to add at once.
struct BulkAdd
{
    BulkAdd(bool asPictures, int held, int count)
        : list(160, 120)
        , paths(snapshotPaths(count))
    {
        list.resize(1200, 800);
        list.AddPics(snapshotPaths(held));
        for (int i = 0; asPictures && i < count; ++i)
            pictures << QPixmap();
    }
    // Adds them; false when the list did not take them where they belong.
    bool add()
    {
        const int before = list.GetPicCount();
        // With pictures given, the pixmap overload is used; otherwise the path one.
        const QList<unsigned int> added = pictures.isEmpty() ? list.AddPics(paths) : list.AddPics(pictures);
        // Every item is taken, the count grows by exactly that many, and the last one ends up last
        // in the list.
        return added.size() == paths.size() && list.GetPicCount() == before + paths.size()
            && list.IsContain(added.constLast()) == list.GetPicCount() - 1;
    }

    PicLabelList list;
    const QStringList paths;
    QList<QPixmap> pictures;
};

} // namespace

// Pictures added together cost what they add, whatever the list holds: 500
// added to a list of 16,000 take a few times the processor time (the least
// of runs taken by turns) they take on a list of 500, which the look-ups'
// growth and the larger memory explain, not the twenty times and more that a
// walk of the list for each takes.
void tst_PictureList::bulkAddCostsWhatItAdds()
{
    QFETCH(bool, asPictures);
    const int count = 500;
    std::unique_ptr<BulkAdd> bulk;
    bool added = true;
    const TestSupport::CpuPair cpu = TestSupport::minimumCpuMsByTurns(
        5, [&](bool large) { bulk = std::make_unique<BulkAdd>(asPictures, large ? 32 * count : count, count); },
        [&] { added = bulk->add() && added; }, [&] { added = bulk->add() && added; });
    QVERIFY(added);
    QVERIFY(cpu.small > 0);
    // At most 12 times, where walking 16,000 pictures for each of 500 would cost over twenty
    // times.
    QVERIFY2(cpu.large <= 12 * cpu.small, qPrintable(QStringLiteral("%1 then %2 ms").arg(cpu.small).arg(cpu.large)));
}

void tst_PictureList::clickSelection_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QList<unsigned int>>("selected");
    QTest::addColumn<int>("changes");

    // Cell positions clicked in turn; "c" marks a Ctrl-click.
    QTest::newRow("plain click") << "0" << QList<unsigned int> { 1 } << 1;
    // A plain click moves the selection to the clicked cell, each click counting as one change.
    QTest::newRow("plain click moves") << "0 2" << QList<unsigned int> { 3 } << 2;
    // Clicking the selected cell again still reports a change.
    QTest::newRow("same cell again still reports") << "0 0" << QList<unsigned int> { 1 } << 2;
    QTest::newRow("ctrl adds") << "0 2c" << QList<unsigned int> { 1, 3 } << 2;
    // A second Ctrl-click on cell 0 unselects lsh 1 and leaves lsh 3.
    QTest::newRow("ctrl unselects") << "0 2c 0c" << QList<unsigned int> { 3 } << 3;
    // A plain click after Ctrl-clicks drops them and selects only lsh 6.
    QTest::newRow("plain after ctrl") << "0 2c 5" << QList<unsigned int> { 6 } << 3;
}

void tst_PictureList::clickSelection()
{
    QFETCH(QString, clicks);
    QFETCH(QList<unsigned int>, selected);
    QFETCH(int, changes);

    auto list = shownList(20);
    // Pending events run before the spies start, so only the clicks below are counted.
    QCoreApplication::processEvents();
    QSignalSpy changed(list.get(), &PicLabelList::SignalPicSelectChanged);
    QSignalSpy withLsh(list.get(), &PicLabelList::SignalPicLabelClickedWithLsh);
    QSignalSpy clicked(list.get(), &PicLabelList::SignalLabelClicked);

    const QList<PicBaseLabel*> cells = shownCells(*list);
    for (const QString& click : clicks.split(QLatin1Char(' '))) {
        const bool ctrl = click.endsWith(QLatin1Char('c'));
        // click is const, so a copy has the "c" removed before reading the cell position.
        PicBaseLabel* cell = cells.at(QString(click).remove(QLatin1Char('c')).toInt());
        QTest::mouseClick(cell, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, centreOf(cell));
    }
    QCOMPARE(list->GetSelectedPics(), selected);
    QCOMPARE(changed.count(), changes);
    // The last clicked-with-lsh signal carries the first selected lsh; after the Ctrl-unselect row
    // that is 3, not the clicked lsh 1.
    QCOMPARE(withLsh.constLast().at(0).toUInt(), selected.constFirst());
    // Every click emits SignalLabelClicked once, whatever it does to the selection.
    QCOMPARE(clicked.count(), clicks.split(QLatin1Char(' ')).size());
}

void tst_PictureList::rubberBandSelects_data()
{
    QTest::addColumn<int>("firstClick");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QList<unsigned int>>("selected");

    // The band runs from the centre of cell 0 to the centre of cell 5.
    QTest::newRow("plain band") << -1 << false << QList<unsigned int> { 1, 2, 5, 6 };
    QTest::newRow("plain band drops earlier") << 3 << false << QList<unsigned int> { 1, 2, 5, 6 };
    // The earlier click selected lsh 2; the Ctrl band toggles it off and adds the rest.
    QTest::newRow("ctrl band toggles earlier") << 1 << true << QList<unsigned int> { 1, 5, 6 };
}

void tst_PictureList::rubberBandSelects()
{
    QFETCH(int, firstClick);
    QFETCH(bool, ctrl);
    QFETCH(QList<unsigned int>, selected);

    auto list = shownList(20);
    QCoreApplication::processEvents();
    const QList<PicBaseLabel*> cells = shownCells(*list);
    if (firstClick >= 0)
        QTest::mouseClick(cells.at(firstClick), Qt::LeftButton, Qt::NoModifier, centreOf(cells.at(firstClick)));
    // The spy starts after the first click, so only the band's own change is counted.
    QSignalSpy changed(list.get(), &PicLabelList::SignalPicSelectChanged);

    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    const QPoint from = cells.at(0)->geometry().center();
    const QPoint to = cells.at(5)->geometry().center();
    // The press goes to the list at cell 0's centre in the list's coordinates.
    QTest::mousePress(list.get(), Qt::LeftButton, modifiers, from);
    for (const QPoint& pos : { (from + to) / 2, to }) {
        // Move events are built by hand so that they report the left button as held.
        QMouseEvent move(QEvent::MouseMove, pos, list->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(list.get(), &move);
    }
    // The pressed cell stays selected while the band passes.
    QVERIFY(cells.at(0)->IsSelected());
    QTest::mouseRelease(list.get(), Qt::LeftButton, modifiers, to);

    QCOMPARE(list->GetSelectedPics(), selected);
    // A whole band drag reports one selection change, not one per cell.
    QCOMPARE(changed.count(), 1);
}

void tst_PictureList::rubberBandFromCellThroughWindow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QList<unsigned int>>("selected");

    // From the centre of a cell (or the free area right of the cells) to the
    // centre of cell 5, in a 500 x 300 list of four columns.
    QTest::newRow("from a cell") << 0 << false << QList<unsigned int> { 1, 2, 5, 6 };
    QTest::newRow("ctrl from a cell toggles earlier") << 0 << true << QList<unsigned int> { 1, 5, 6 };
    // From the free area at the top right to cell 5 the band covers columns 1 to 3 of rows 0 and
    // 1: lshs 2, 3, 4, 6, 7 and 8. The earlier selection is dropped and lsh 2 taken again.
    QTest::newRow("from the free area") << -1 << false << QList<unsigned int> { 2, 3, 4, 6, 7, 8 };
}

void tst_PictureList::rubberBandFromCellThroughWindow()
{
    QFETCH(int, from);
    QFETCH(bool, ctrl);
    QFETCH(QList<unsigned int>, selected);

    auto list = shownList(20);
    // Events sent to the QWindow are routed to the widget under the point, as real input is, so a
    // press on a cell reaches the cell first.
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QWindow* window = list->windowHandle();
    const QList<PicBaseLabel*> cells = shownCells(*list);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, cells.at(1)->geometry().center());
    QCOMPARE(list->GetSelectedPics(), QList<unsigned int> { 2 });
    QSignalSpy changed(list.get(), &PicLabelList::SignalPicSelectChanged);
    QSignalSpy clicked(list.get(), &PicLabelList::SignalLabelClicked);

    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    // Ten pixels in from the right edge is past the fourth column in a 500-wide list.
    const QPoint start = from >= 0 ? cells.at(from)->geometry().center() : QPoint(list->width() - 10, 10);
    // Confirms the start point lies on the named cell, or on no child at all.
    QVERIFY(from < 0 || list->childAt(start) == cells.at(from));
    QVERIFY(from >= 0 || !list->childAt(start));
    const QPoint end = cells.at(5)->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, modifiers, start);
    for (const QPoint& pos : { (start + end) / 2, end })
        QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, modifiers, pos);
    if (from >= 0)
        QVERIFY(cells.at(from)->IsSelected());
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, end);

    QCOMPARE(list->GetSelectedPics(), selected);
    QCOMPARE(changed.count(), 1);
    // Only a press that began on a cell emits SignalLabelClicked.
    QCOMPARE(clicked.count(), from >= 0 ? 1 : 0);
}

void tst_PictureList::everyContainerKeepsPicturesSmall_data()
{
    QTest::addColumn<QString>("container");
    QTest::newRow("list") << QStringLiteral("list");
    QTest::newRow("frame list") << QStringLiteral("frames");
    QTest::newRow("group") << QStringLiteral("group");
}

void tst_PictureList::everyContainerKeepsPicturesSmall()
{
    QFETCH(QString, container);
    ReaderTraps traps;
    QList<QString> paths;
    // Three traps every reader must refuse and one wide colour picture that must be decoded small.
    for (const char* trap : { "wideish", "fifo", "zero", "huge" })
        paths << traps.path(QLatin1String(trap));
    QVERIFY(!paths.contains(QString()));

    std::unique_ptr<QWidget> widget;
    // The container is built, filled and shown inside the measurement, so all decoding for the
    // four cells is counted.
    const qint64 growth = TestSupport::peakMemoryGrowthKb([&] {
        if (container == QLatin1String("group")) {
            auto group = std::make_unique<kivui::PictureGroup>();
            // Title height 24, cells 158 x 118 and indent 8, sizes near those of the plain list's
            // 160 x 120 cells.
            group->Init(24, 158, 118, 8);
            group->resize(800, 500);
            group->show();
            group->AddPicGroup(QStringLiteral("Traps"), paths);
            widget = std::move(group);
        } else {
            // PicFrameList is used through a PicLabelList pointer, so both list kinds take the
            // same calls.
            auto list = container == QLatin1String("frames") ? std::make_unique<kivui::PicFrameList>(242, 104)
                                                             : std::make_unique<PicLabelList>(160, 120);
            list->resize(800, 500);
            list->show();
            list->AddPics(paths);
            list->ShowPage(1);
            widget = std::move(list);
        }
        QCoreApplication::processEvents();
    });
    QVERIFY(!traps.fifoKeptReader());
    QVERIFY2(growth >= 0 && growth < PictureMemoryBudgetKb, qPrintable(QString::number(growth)));
    const QList<kivui::PicLabel*> cells = widget->findChildren<kivui::PicLabel*>();
    // One cell per path, including the refused traps.
    QCOMPARE(cells.size(), paths.size());
    for (kivui::PicLabel* cell : cells) {
        // Every kept picture fits its cell, whatever its file claimed.
        QVERIFY(cell->GetPicture().width() <= cell->width());
        QVERIFY(cell->GetPicture().height() <= cell->height());
    }
}

void tst_PictureList::checksActOnShownPage()
{
    auto list = shownList(20);
    QSignalSpy checkChanged(list.get(), &PicLabelList::SignalPicCheckStateChanged);
    list->SetCheckBoxVisible(true);
    QCoreApplication::processEvents();
    auto* firstCell = qobject_cast<kivui::PicLabel*>(shownCells(*list).constFirst());
    auto* box = firstCell->findChild<QCheckBox*>();
    QVERIFY(box && box->isVisible());
    // The check box sits where the static rule puts it for the cell's size and margins of 2.
    QCOMPARE(box->pos(), kivui::PicLabel::CheckBoxPosition(firstCell->size(), QMargins(2, 2, 2, 2)));

    // Lsh 15 is on page 2, not shown, so checking or selecting it changes nothing.
    list->SetPicChecked(15, true); // on page 2
    list->SetPicSelected(15, true);
    QVERIFY(list->GetCheckedPics().isEmpty());
    QVERIFY(list->GetSelectedPics().isEmpty());

    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    // The click checked lsh 1, and lsh 3 is checked by call: two check changes.
    list->SetPicChecked(3, true);
    QCOMPARE(list->GetCheckedPics(), (QList<unsigned int> { 1, 3 }));
    QCOMPARE(checkChanged.count(), 2);
    QVERIFY(!list->IsAllChecked());

    list->SetAllCheckBoxState(true);
    QVERIFY(list->IsAllChecked());
    // Checking all checks the twelve shown cells, not all twenty pictures.
    QCOMPARE(list->GetCheckedPicCount(), 12);

    // Another page shows fresh, unchecked cells.
    list->ShowPage(2);
    // Page 2's cells start unchecked; check state belongs to the shown cells.
    QCOMPARE(list->GetCheckedPicCount(), 0);
}

void tst_PictureList::pixmapsSurvivePageChange()
{
    auto list = shownList(20);
    auto firstPicture = [&list] {
        return qobject_cast<kivui::PicLabel*>(shownCells(*list).constFirst())->GetPicture().toImage().pixelColor(5, 5);
    };
    const QColor before = firstPicture();
    // The first pixmap's colour is hue 0, as pixmaps(1) builds it.
    QCOMPARE(before, pixmaps(1).constFirst().toImage().pixelColor(5, 5));
    list->ShowPage(2);
    list->ShowPage(1);
    // The pixmap is kept by the list, not only by a cell, so page 1's first picture is the same
    // after showing page 2.
    QCOMPARE(firstPicture(), before);
}

namespace {

// A client's window written the ordinary Qt way: the records' model a
// member, the list a child in the window's layout. C++ destroys the member
// before ~QWidget deletes the child. The window frees the records it holds
// as it goes.
class SnapshotWindow : public QWidget
{
public:
    // The list is made without a parent; adding it to the layout parents it to this window.
    SnapshotWindow()
        : list(new PicLabelList(100, 80))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list);
        list->SetModel(&model);
    }
    ~SnapshotWindow() override
    {
        // The model does not delete its items (modelKeepsItemsAlive), so the window frees them
        // here. This body runs before the model member is destroyed, and both before ~QWidget
        // deletes the list.
        for (unsigned int lsh : qAsConst(lshs))
            delete model.GetItem(lsh);
    }

    kivui::PicDataModel model;
    PicLabelList* list;
    QList<unsigned int> lshs;
};

} // namespace

void tst_PictureList::windowWithModelMemberCloses()
{
    auto* window = new SnapshotWindow;
    // Closing posts a deferred delete of the window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(640, 480);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // With a model set, adding pictures makes one record per lsh: six here.
    window->lshs = window->list->AddPics(pixmaps(6));
    window->list->ShowPage(1);
    QCOMPARE(window->model.GetItemNum(), 6);
    // A record with data in it, so destroying the window must cope with filled records.
    window->model.GetItem(window->lshs.at(2))->InsertPairData(QStringLiteral("camera"), QStringLiteral("gate"));

    const QPointer<SnapshotWindow> alive(window);
    QVERIFY(window->close());
    // Running the deferred delete now destroys the window and its members in their usual order.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The guarded pointer turns null once the window is gone.
    QVERIFY(!alive);
}

void tst_PictureList::recordsOutliveTheirPictures_data()
{
    QTest::addColumn<QString>("removal");
    QTest::newRow("one at a time") << QStringLiteral("one");
    QTest::newRow("as a list") << QStringLiteral("list");
    QTest::newRow("all at once") << QStringLiteral("all");
}

// The client takes the selection with its records, removes those pictures,
// then reads from each record the file it names, to delete the file.
void tst_PictureList::recordsOutliveTheirPictures()
{
    QFETCH(QString, removal);
    QTemporaryDir dir;
    kivui::PicDataModel model;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new PicLabelList(100, 80);
    layout->addWidget(list);
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The model is set before the pictures are added, so each gets a record.
    list->SetModel(&model);
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << writePicture(dir, QStringLiteral("snap%1.png").arg(i), Qt::darkCyan, QSize(64, 48));
    const QList<unsigned int> lshs = list->AddPics(files);
    // Each record stores the file its picture came from.
    for (int i = 0; i < lshs.size(); ++i)
        model.GetItem(lshs.at(i))->InsertPairData(QStringLiteral("file"), files.at(i));
    list->ShowPage(1);
    QCoreApplication::processEvents();

    const QList<PicBaseLabel*> cells = shownCells(*list);
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, Qt::NoModifier, cells.at(1)->mapTo(&window, centreOf(cells.at(1))));
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, cells.at(4)->mapTo(&window, centreOf(cells.at(4))));
    kivui::PicDataModel picked;
    // Passing a model fills it with the selected pictures' records: two here.
    const QList<unsigned int> selected = list->GetSelectedPics(&picked);
    QCOMPARE(selected, (QList<unsigned int> { lshs.at(1), lshs.at(4) }));
    QCOMPARE(picked.GetItemNum(), 2);

    QList<unsigned int> kept = lshs;
    if (removal == QLatin1String("one")) {
        for (unsigned int lsh : selected)
            QVERIFY(list->DelPics(lsh));
    } else if (removal == QLatin1String("list")) {
        QVERIFY(list->DelPics(selected));
    } else {
        // The client takes every record before the list lets go of them all.
        for (unsigned int lsh : lshs)
            picked.AddItem(lsh, model.GetItem(lsh));
        QVERIFY(list->DelAllPics());
        QCOMPARE(model.GetItemNum(), 0);
        kept.clear();
    }
    for (unsigned int lsh : selected) {
        // Removing a picture takes its record out of the model without deleting it.
        QCOMPARE(model.GetItem(lsh), nullptr);
        kept.removeOne(lsh);
    }
    QCOMPARE(list->GetPicCount(), kept.size());

    for (unsigned int lsh : selected) {
        // picked still holds the record, which the unique_ptr frees after reading its file.
        std::unique_ptr<kivui::DataItem> record(picked.GetItem(lsh));
        QVERIFY(record);
        const QString file = record->GetPairData(QStringLiteral("file")).toString();
        QCOMPARE(file, files.at(lshs.indexOf(lsh)));
        QVERIFY(QFile::remove(file));
        // Taking the record out of picked keeps the final loop from deleting it a second time.
        picked.DelItem(lsh);
    }
    for (unsigned int lsh : qAsConst(kept))
        QVERIFY(QFile::exists(model.GetItem(lsh)->GetPairData(QStringLiteral("file")).toString()));
    // What the list let go of without the selection, and what it still has,
    // the client frees as well.
    for (unsigned int lsh : lshs)
        delete picked.GetItem(lsh);
    for (unsigned int lsh : qAsConst(kept))
        delete model.GetItem(lsh);
}

// Pictures added before the model get no record; asking for the selection
// with a model skips them.
void tst_PictureList::picturesBeforeModelHaveNoRecord()
{
    kivui::PicDataModel model;
    kivui::PicDataModel picked;
    PicLabelList list(100, 80);
    list.resize(500, 300);
    // Both pictures arrive before SetModel, so neither gets a record.
    list.AddPics(pixmaps(2));
    list.SetModel(&model);
    list.show();
    list.ShowPage(1);
    list.SelectAllPics();
    // The selection still lists both lshs, but no record is copied and none is made.
    QCOMPARE(list.GetSelectedPics(&picked), (QList<unsigned int> { 1, 2 }));
    QCOMPARE(picked.GetItemNum(), 0);
    QCOMPARE(model.GetItemNum(), 0);
}

void tst_PictureList::cellMayRepageFromItsSignal()
{
    auto list = shownList(20);
    QCoreApplication::processEvents();
    // The slot changes page while the cell's own click is still being handled.
    connect(list.get(), &PicLabelList::SignalLabelClicked, list.get(), [&list] { list->ShowPage(2); });
    QPointer<PicBaseLabel> clicked = shownCells(*list).at(1);

    QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, centreOf(clicked));
    QCOMPARE(list->GetCurPage(), 2u);
    // Page 2 starts at lsh 13, after twelve on page 1.
    QCOMPARE(shownCells(*list).constFirst()->GetPicLsh(), 13u);
    // The clicked cell is hidden, not deleted at once, so the click handler can still finish on
    // it.
    QVERIFY(clicked && clicked->isHidden());
    // Running deferred deletes destroys the old cell.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!clicked);
}

void tst_PictureList::windowMayCloseFromItsSignals_data()
{
    QTest::addColumn<QString>("signal");
    for (const char* signal : { "cell pressed", "cell double-clicked", "selection changed", "clicked with lsh" })
        QTest::newRow(signal) << QString::fromLatin1(signal);
}

// A client closes the window of a picture list from the list's own signal,
// as a user clicks: nothing runs on the deleted widgets after the signal.
void tst_PictureList::windowMayCloseFromItsSignals()
{
    QFETCH(QString, signal);
    const TestSupport::ClientLook look;
    // A guarded pointer, since the window is deleted from inside a slot.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    // A label above the list moves the list away from the window's top left.
    layout->addWidget(new QLabel(QStringLiteral("Snapshots"), window));
    auto* list = new PicLabelList(100, 80, window);
    layout->addWidget(list, 1);
    window->resize(500, 400);
    list->AddPics(pixmaps(6));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    list->ShowPage(1);
    QCoreApplication::processEvents();
    PicBaseLabel* cell = shownCells(*list).value(1);
    QVERIFY(cell);
    // The slot deletes the window at once, from inside the list's own signal.
    const auto close = [&window] { delete window; };
    // The handle is taken before any slot can delete the window.
    QWindow* handle = window->windowHandle();
    const QPoint onCell = cell->mapTo(window, centreOf(cell));

    if (signal == QLatin1String("cell pressed")) {
        // SignalLabelClicked fires on the press itself, as the row name says.
        connect(list, &PicLabelList::SignalLabelClicked, close);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, onCell);
    } else if (signal == QLatin1String("cell double-clicked")) {
        connect(list, &PicLabelList::SignalLabelDbClicked, close);
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, onCell);
    } else if (signal == QLatin1String("selection changed")) {
        connect(list, &PicLabelList::SignalPicSelectChanged, close);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, onCell);
    } else {
        connect(list, &PicLabelList::SignalPicLabelClickedWithLsh, close);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, onCell);
    }
    QCoreApplication::processEvents();
    // The window must be gone, and nothing on the deleted widgets may have run since.
    QVERIFY(!window);
}

void tst_PictureList::shownPageFollowsItsSize_data()
{
    QTest::addColumn<bool>("frames");
    QTest::addColumn<bool>("filledBeforeShowing");
    for (bool frames : { false, true }) {
        for (bool before : { true, false }) {
            QTest::newRow(qPrintable(QString(frames ? "frames " : "pictures ")
                + QString(before ? "filled before showing" : "filled after showing")))
                << frames << before;
        }
    }
}

// A list in a client's window, filled before or after the window shows: its
// page takes the columns of the width it is shown at and follows the window
// when it is resized, and the cells that stay keep their selection and rows.
void tst_PictureList::shownPageFollowsItsSize()
{
    QFETCH(bool, frames);
    QFETCH(bool, filledBeforeShowing);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // PicFrameList converts to a PicLabelList pointer, so both run through the same code.
    PicLabelList* list = frames ? new kivui::PicFrameList(240, 180) : new PicLabelList(100, 80);
    auto* frameList = qobject_cast<kivui::PicFrameList*>(list);
    layout->addWidget(list);
    window.resize(800, 600);
    const auto fill = [&] {
        list->AddPics(pixmaps(12));
        if (frameList)
            frameList->AddRowTexts(3, { QStringLiteral("Time") }, { QStringLiteral("10:00") });
        list->ShowPage(1);
    };
    if (filledBeforeShowing)
        fill();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!filledBeforeShowing)
        fill();
    QCoreApplication::processEvents();

    // The first row holds as many cells as the width has room for.
    const auto checkRowFillsWidth = [list] {
        const QList<PicBaseLabel*> cells = shownCells(*list);
        QVERIFY(!cells.isEmpty());
        int inRow = 0;
        // Cells of the first row share its y, so counting from the front until y changes gives the
        // row length.
        while (inRow < cells.size() && cells.at(inRow)->y() == cells.first()->y())
            ++inRow;
        const QRect last = cells.at(inRow - 1)->geometry();
        // The room right of the last cell in the row must be less than one more cell and a gap, or
        // another cell would have fit.
        QVERIFY2(list->contentsRect().right() - last.right() < last.width() + list->layout()->spacing(),
            qPrintable(QStringLiteral("%1 cells in a row of %2").arg(inRow).arg(list->width())));
        for (PicBaseLabel* cell : cells)
            QVERIFY(list->rect().contains(cell->geometry()));
    };
    checkRowFillsWidth();

    QPointer<PicBaseLabel> third = shownCells(*list).at(2);
    // A frame list selects by check box, not by click (frameListSelectsByCheckBox).
    if (frameList)
        third->findChild<QCheckBox*>(QStringLiteral("m_pCheckBox"))->setChecked(true);
    else
        QTest::mouseClick(
            window.windowHandle(), Qt::LeftButton, Qt::NoModifier, third->mapTo(&window, centreOf(third)));
    QCOMPARE(list->GetSelectedPics(), QList<unsigned int> { 3 });

    // A narrower window leaves fewer columns; the third cell must still be shown.
    const int narrower = frames ? 560 : 330;
    window.resize(narrower, 600);
    QCoreApplication::processEvents();
    QCOMPARE(window.width(), narrower);
    checkRowFillsWidth();
    QVERIFY(third);
    // The cell for lsh 3 is the same widget as before, not one built anew.
    QCOMPARE(list->GetPicLabel(3), third.data());
    QVERIFY(third->isVisible());
    QCOMPARE(list->GetSelectedPics(), QList<unsigned int> { 3 });
    if (frameList) {
        QCOMPARE(
            third->findChild<QLabel*>(QStringLiteral("m_pLabelFirstRow"))->toolTip(), QStringLiteral("Time 10:00"));
    }
}

void tst_PictureList::frameListKeepsTitlesOfLivePictures()
{
    kivui::PicFrameList list(242, 104);
    list.resize(600, 400);
    // Three empty paths; empty paths never match, so three pictures result.
    list.AddPics(QList<QString> { QString(), QString(), QString() });
    list.SetPicTitle(1, QStringLiteral("North"));
    list.SetPicTitle(2, QStringLiteral("South"));
    list.SetPicTitle(3, QStringLiteral("East"));
    // Row texts for lsh 3, which must follow it when lsh 2 goes.
    list.AddRowTexts(3, QStringList { "Time" }, QStringList { "10:00" });
    list.show();

    auto titles = [&list] {
        QStringList texts;
        for (PicBaseLabel* frame : shownCells(list))
            texts << frame->findChild<QLabel*>(QStringLiteral("m_pTitleLabel"))->text();
        return texts;
    };
    QVERIFY(list.DelPics(2));
    list.ShowPage(1);
    // Titles stay with their lshs: deleting lsh 2 leaves North and East, and the row text shows in
    // the second cell, that of lsh 3.
    QCOMPARE(titles(), (QStringList { "North", "East" }));
    QCOMPARE(shownCells(list).at(1)->findChild<QLabel*>(QStringLiteral("m_pLabelFirstRow"))->text(),
        QStringLiteral("Time 10:00"));

    // Numbering starts again after clearing: new pictures must not inherit old titles.
    list.DelAllPics();
    QCOMPARE(list.AddPics(QList<QString> { QString() }), QList<unsigned int> { 1 });
    list.ShowPage(1);
    // The new lsh 1 shows no title: the old title of lsh 1 went with DelAllPics.
    QCOMPARE(titles(), QStringList { QString() });
}

void tst_PictureList::frameListSelectsByCheckBox()
{
    kivui::PicFrameList list(242, 104);
    list.resize(600, 400);
    list.AddPics(QList<QString> { QString(), QString() });
    list.show();
    list.ShowPage(1);
    QCoreApplication::processEvents();
    QSignalSpy frameSelected(&list, &kivui::PicFrameList::SignalPicFrameSelected);

    PicBaseLabel* second = shownCells(list).at(1);
    // A click on the frame at (200, 50) does not select it.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    QVERIFY(!second->IsSelected());

    second->findChild<QCheckBox*>(QStringLiteral("m_pCheckBox"))->setChecked(true);
    QCOMPARE(frameSelected.count(), 1);
    // The check box selects lsh 2 and reports it as (2, true).
    QCOMPARE(frameSelected.at(0), (QList<QVariant> { 2u, true }));
    QCOMPARE(list.GetSelectedPics(), QList<unsigned int> { 2 });
    // Frame selection by check box does not count as a checked picture.
    QCOMPARE(list.GetCheckedPicCount(), 0);
}

// ---------------------------------------------------------------- groups

namespace {

QList<QString> names(int count, const QString& prefix = QStringLiteral("pic"))
{
    QList<QString> list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1%2.png").arg(prefix).arg(i);
    return list;
}

QString describe(const kivui::tagGroupPicInfo& record)
{
    // For example "T g1 p1 x5 y34 h266 n12": a title record of group 1 on page 1, its list at (5,
    // 34), 266 high, with 12 paths. A record's y is where its list begins, the title bar 24 above
    // it.
    return QStringLiteral("%1 g%2 p%3 x%4 y%5 h%6 n%7")
        .arg(record.bTitle ? QStringLiteral("T") : QStringLiteral("-"))
        .arg(record.uGroupLsh)
        .arg(record.uPageNo)
        .arg(record.iX)
        .arg(record.iY)
        .arg(record.iHeight)
        .arg(record.listPicPath.size());
}

// A group view whose group box is 600 x 400, cells 102 x 82, titles 24 high.
std::unique_ptr<kivui::PictureGroup> groupView(const QList<int>& counts)
{
    auto view = std::make_unique<kivui::PictureGroup>();
    view->Init(24, 100, 80, 8);
    // The pager's height is added, so the box for the groups is 600 x 400.
    view->resize(600, 400 + view->GetPageCtrlHeiht());
    for (int i = 0; i < counts.size(); ++i)
        view->AddPicGroup(
            QStringLiteral("Group %1").arg(i + 1), names(counts.at(i), QStringLiteral("g%1-").arg(i + 1)));
    view->show();
    QCoreApplication::processEvents();
    return view;
}

PicLabelList* listOf(const kivui::PictureGroup& view, unsigned int group)
{
    PicLabelList* list = nullptr;
    // The list stays null when the group has none on the shown page: folded, filtered out or on
    // another page.
    view.GetPicListbyLsh(group, &list);
    return list;
}

kivui::TitleBar* barOf(const kivui::PictureGroup& view, unsigned int group)
{
    // Bars are matched by GetIndex, which holds the group's lsh.
    for (kivui::TitleBar* bar : view.GetTitleBars()) {
        if (bar->GetIndex() == group)
            return bar;
    }
    return nullptr;
}

kivui::tagTitleBtnInfo titleButton(int role, const QString& text)
{
    kivui::tagTitleBtnInfo info;
    info.iBtnRole = role;
    info.strBtnText = text;
    return info;
}

QPushButton* buttonNamed(QWidget* bar, const QString& text)
{
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        // The first button whose text matches; title buttons have no object names to find them by.
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

void tst_PictureList::groupPaging_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<unsigned int>>("folded");
    QTest::addColumn<unsigned int>("filter");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<unsigned int>("pages");

    const QSize box(600, 400);
    QTest::newRow("one group fits") << box << QList<int> { 12 } << QList<unsigned int>() << 0u
                                    << QStringList { "T g1 p1 x5 y34 h266 n12" } << 1u;
    QTest::newRow("group flows on") << box << QList<int> { 30 } << QList<unsigned int>() << 0u
                                    << QStringList { "T g1 p1 x5 y34 h355 n20", "- g1 p2 x5 y8 h179 n10" } << 2u;
    QTest::newRow("next group on a new page")
        << box << QList<int> { 20, 5 } << QList<unsigned int>() << 0u
        << QStringList { "T g1 p1 x5 y34 h353 n20", "T g2 p2 x5 y34 h92 n5" } << 2u;
    QTest::newRow("folded group keeps its title")
        << box << QList<int> { 12, 12 } << QList<unsigned int> { 1 } << 0u
        << QStringList { "T g1 p1 x5 y34 h0 n0", "T g2 p1 x5 y63 h266 n12" } << 1u;
    QTest::newRow("filter") << box << QList<int> { 12, 12 } << QList<unsigned int>() << 2u
                            << QStringList { "T g1 p0 x0 y0 h0 n0", "T g2 p1 x5 y34 h266 n12" } << 1u;
    QTest::newRow("no room for title and row leaves page 1 empty")
        << QSize(600, 126) << QList<int> { 12 } << QList<unsigned int>() << 0u
        << QStringList { "T g1 p2 x5 y34 h81 n0", "- g1 p3 x5 y8 h92 n5", "- g1 p4 x5 y8 h92 n5",
               "- g1 p5 x5 y8 h92 n2" }
        << 5u;
    // A 100-wide box is narrower than a 102-wide cell, so nothing is paged.
    QTest::newRow("too small") << QSize(100, 400) << QList<int> { 3 } << QList<unsigned int>() << 0u << QStringList()
                               << 0u;
}

void tst_PictureList::groupPaging()
{
    QFETCH(QSize, box);
    QFETCH(QList<int>, counts);
    QFETCH(QList<unsigned int>, folded);
    QFETCH(unsigned int, filter);
    QFETCH(QStringList, records);
    QFETCH(unsigned int, pages);

    QList<PicturePaging::Group> groups;
    for (int i = 0; i < counts.size(); ++i)
        groups.append({ unsigned(i + 1), names(counts.at(i)) });
    PicturePaging::GroupLayout layout;
    layout.iBoxWidth = box.width();
    layout.iBoxHeight = box.height();
    layout.iCellWidth = 102;
    layout.iCellHeight = 82;
    layout.iTitleHeight = 24;
    layout.iIndent = 8;
    // Folded groups are passed as a set of group lshs.
    layout.setFolded = QSet<unsigned int>(folded.cbegin(), folded.cend());
    layout.uFilter = filter;

    const PicturePaging::GroupPages result = PicturePaging::PageGroups(groups, layout);
    // bPaged is false only for the too-small row, the one expecting no records.
    QCOMPARE(result.bPaged, !records.isEmpty());
    QStringList got;
    for (const kivui::tagGroupPicInfo& record : result.listRecords)
        got << describe(record);
    QCOMPARE(got, records);
    QCOMPARE(result.uPageCount, pages);
    // Every row is expected to page all its pictures.
    QVERIFY(result.bComplete);
}

void tst_PictureList::groupPagingEndsWhenNothingFits()
{
    // 94 usable pixels: one row needs 87, a fresh continuation page offers 86.
    PicturePaging::GroupLayout layout;
    layout.iBoxWidth = 600;
    layout.iBoxHeight = 110;
    layout.iCellWidth = 102;
    layout.iCellHeight = 82;
    layout.iTitleHeight = 24;
    layout.iIndent = 8;
    // Group 1's first page and its title fit, but no row fits on the continuation page, so paging
    // stops early.
    const PicturePaging::GroupPages result = PicturePaging::PageGroups({ { 1, names(30) }, { 2, names(3) } }, layout);
    QVERIFY(result.bPaged);
    // bComplete false marks that the pictures were not all placed.
    QVERIFY(!result.bComplete);
    QCOMPARE(result.uPageCount, 2u);
    // Only the record for page 1 is kept.
    QCOMPARE(result.listRecords.size(), 1);
}

void tst_PictureList::groupWidgetPlacesBarAndList()
{
    auto view = groupView({ 12 });
    kivui::TitleBar* bar = barOf(*view, 1);
    QVERIFY(bar);
    // The bar sits 5 in and 10 down, 600 − 8 = 592 wide and 24 high.
    QCOMPARE(bar->geometry(), QRect(5, 10, 592, 24));
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Group 1"));
    PicLabelList* list = listOf(*view, 1);
    QVERIFY(list);
    // The list begins right below the bar at 10 + 24 = 34.
    QCOMPARE(list->geometry(), QRect(5, 34, 592, 266));
    QCOMPARE(shownCells(*list).size(), 12);
    QCOMPARE(view->GetTotalPage(), 1u);

    view->AddPicList(1, names(30));
    // The expectations match the 30 pictures of the "group flows on" row, 20 then 10, so the group
    // now holds these 30 and not the 12 before.
    QCOMPARE(view->GetTotalPage(), 2u);
    QCOMPARE(view->findChild<kivui::PageInfo*>()->GetPageCount(), 2u);
    QCOMPARE(listOf(*view, 1)->geometry(), QRect(5, 34, 592, 355));
    QCOMPARE(shownCells(*listOf(*view, 1)).size(), 20);

    view->OnShowPage(2);
    // Page 2 continues the group, so it has no title bar.
    QVERIFY(view->GetTitleBars().isEmpty());
    QCOMPARE(listOf(*view, 1)->geometry(), QRect(5, 8, 592, 179));
    QCOMPARE(shownCells(*listOf(*view, 1)).size(), 10);
    // Page 3 does not exist; the call fails and page 2 stays shown.
    QVERIFY(!view->ShowGroupPage(3));
    QCOMPARE(view->GetPageNO(), 2u);
}

void tst_PictureList::groupTakesRoomBesideAnExpandingWidget_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("filledAfterShowing");
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            QTest::addRow("%s, %s", sheets ? "sheets" : "bare", after ? "filled after showing" : "filled before")
                << sheets << after;
        }
    }
}

// In a client's ordinary layout beside a widget that takes all the room it
// can, the group keeps the height for a title bar and a row of pictures
// above its pager: its group shows.
void tst_PictureList::groupTakesRoomBesideAnExpandingWidget()
{
    QFETCH(bool, sheets);
    QFETCH(bool, filledAfterShowing);
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A text edit expands as far as it can, competing with the group for height.
    layout->addWidget(new QTextEdit);
    auto* group = new kivui::PictureGroup;
    group->Init(24, 100, 80, 8);
    layout->addWidget(group);
    const auto fill = [group] { group->AddPicGroup(QStringLiteral("North gate"), names(3)); };
    if (!filledAfterShowing)
        fill();
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (filledAfterShowing)
        fill();
    QCoreApplication::processEvents();

    // The group gets at least its minimum size hint, which must leave room for a bar and a row.
    QVERIFY2(group->height() >= group->minimumSizeHint().height(), qPrintable(QString::number(group->height())));
    QCOMPARE(group->GetTitleBars().size(), 1);
    PicLabelList* list = listOf(*group, 1);
    QVERIFY(list);
    QCOMPARE(shownCells(*list).size(), 3);
    for (PicBaseLabel* cell : shownCells(*list))
        QVERIFY(group->rect().contains(QRect(cell->mapTo(group, QPoint(0, 0)), cell->size())));
}

void tst_PictureList::groupFoldsFromItsOwnButton()
{
    auto view = groupView({ 5, 3 });
    QPointer<kivui::TitleBar> bar = barOf(*view, 1);
    auto* expand = bar->findChild<QPushButton*>(QStringLiteral("m_pExpandButton"));
    QVERIFY(expand);
    // The open group's button carries the tip "Shrink".
    QCOMPARE(expand->toolTip(), QStringLiteral("Shrink"));

    QTest::mouseClick(expand, Qt::LeftButton);
    // Folding removes the group's list.
    QVERIFY(!listOf(*view, 1));
    kivui::TitleBar* folded = barOf(*view, 1);
    // Folding replaces the bar with a new one that carries a fold button.
    QVERIFY(folded && folded != bar);
    auto* fold = folded->findChild<QPushButton*>(QStringLiteral("m_pFoldButton"));
    QVERIFY(fold);
    QCOMPARE(fold->toolTip(), QStringLiteral("Expand"));
    // Group 1's folded bar takes 10 to 34, so group 2's bar starts at 39, as in the folded paging
    // row.
    QCOMPARE(barOf(*view, 2)->geometry().top(), 63 - 24);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old bar was deleted later, not during its own click.
    QVERIFY(!bar);

    QTest::mouseClick(fold, Qt::LeftButton);
    QVERIFY(listOf(*view, 1));
    QVERIFY(barOf(*view, 1)->findChild<QPushButton*>(QStringLiteral("m_pExpandButton")));

    view->FoldAllPicList();
    QVERIFY(!listOf(*view, 1) && !listOf(*view, 2));
    view->ExpandAllPicList();

    // Expanding all brings both lists back.
    QVERIFY(listOf(*view, 1) && listOf(*view, 2));
}

void tst_PictureList::groupFilter()
{
    auto view = groupView({ 4, 4, 4 });
    QVERIFY(view->ShowCurGroup(2));
    QCOMPARE(view->GetTitleBars().size(), 1);
    // A group shown alone takes the top place, as group 1 would.
    QCOMPARE(barOf(*view, 2)->geometry(), QRect(5, 10, 592, 24));
    QVERIFY(!listOf(*view, 1) && !listOf(*view, 3));

    // An unknown group is refused and the shown filter stays.
    QVERIFY(!view->ShowCurGroup(9));
    QCOMPARE(view->GetTitleBars().size(), 1);
    // Group 0 clears the filter and every group shows again.
    QVERIFY(view->ShowCurGroup(0));
    QCOMPARE(view->GetTitleBars().size(), 3);
}

void tst_PictureList::groupSelectionAcrossLists()
{
    auto view = groupView({ 3, 3 });
    QSignalSpy picClicked(view.get(), &kivui::PictureGroup::SignalPicClicked);
    PicLabelList* first = listOf(*view, 1);
    PicLabelList* second = listOf(*view, 2);
    QCoreApplication::processEvents();

    PicBaseLabel* a = shownCells(*first).at(0);
    PicBaseLabel* b = shownCells(*second).at(1);
    QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, centreOf(a));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, centreOf(b));
    // A plain click in the second list drops the selection in the first: selection spans lists as
    // one.
    QVERIFY(first->GetSelectedPics().isEmpty());
    QCOMPARE(second->GetSelectedPics(), QList<unsigned int> { 2 });
    QCOMPARE(picClicked.count(), 2);

    QTest::mouseClick(a, Qt::LeftButton, Qt::ControlModifier, centreOf(a));
    QList<PicBaseLabel*> selected;
    // A Ctrl-click adds across lists; the group returns cells in list order.
    QVERIFY(view->GetSelectedPics(&selected));
    QCOMPARE(selected, (QList<PicBaseLabel*> { a, b }));

    // Moving on goes to the next cell, across into the next group's list.
    view->OnMoveToNext();
    QCOMPARE(first->GetSelectedPicCount() + second->GetSelectedPicCount(), 2);
    // After moving on, two pictures stay selected, one of them cell 1 of the first list.
    QVERIFY(shownCells(*first).at(1)->IsSelected());
}

void tst_PictureList::groupSelectedPositionsCountEarlierPages()
{
    auto view = groupView({ 30, 2 });
    view->OnShowPage(2);
    QCoreApplication::processEvents();
    PicLabelList* list = listOf(*view, 1);
    QVERIFY(list);
    PicBaseLabel* cell = shownCells(*list).at(1);
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, centreOf(cell));

    QMap<unsigned int, QList<unsigned int>> positions;
    positions.insert(7, { 1 });
    // The map gains one entry per group; entries already in it, like 7 here, are kept.
    QVERIFY(view->GetSelectedPics(&positions));
    // Page 1 held pictures 1 to 20 of group 1, so cell 1 on page 2 is picture 22.
    QCOMPARE(positions.value(1), QList<unsigned int> { 22 });
    QCOMPARE(positions.value(2), QList<unsigned int>());
    // Group 2 gets an entry even with nothing selected.
    QVERIFY(positions.contains(2));
    QCOMPARE(positions.value(7), QList<unsigned int> { 1 });
}

void tst_PictureList::groupTitleButtons()
{
    auto view = std::make_unique<kivui::PictureGroup>();
    view->Init(24, 100, 80, 8);
    view->resize(600, 432);
    QList<kivui::tagTitleBtnInfo> buttons { titleButton(7, QStringLiteral("Del")),
        titleButton(9, QStringLiteral("Exp")) };
    view->AddButtoninTitle(&buttons);
    view->AddPicGroup(QStringLiteral("A"), names(2));
    view->AddPicGroup(QStringLiteral("B"), names(2));
    view->show();
    QSignalSpy roleClicked(view.get(), &kivui::PictureGroup::SignalTitleBtnClicked);

    QTest::mouseClick(buttonNamed(barOf(*view, 2), QStringLiteral("Del")), Qt::LeftButton);
    QCOMPARE(roleClicked.count(), 1);
    // The signal carries the button's role, then the group's lsh.
    QCOMPARE(roleClicked.at(0), (QList<QVariant> { 7, 2u }));

    // Two disables, one enable, then disables of role 9 for group 0 and of role 7 for unknown
    // group 99.
    view->UpdateTitleBtn(7, false, 1);
    view->UpdateTitleBtn(7, false, 1);
    view->UpdateTitleBtn(7, true, 1);
    view->UpdateTitleBtn(9, false, 0);
    view->UpdateTitleBtn(7, false, 99);
    view->UpdateCurrentPage();
    // The test expects group 1's Del button still disabled after one enable.
    QVERIFY(!buttonNamed(barOf(*view, 1), QStringLiteral("Del"))->isEnabled());
    // Group 2's Del button is untouched by the call for group 99.
    QVERIFY(buttonNamed(barOf(*view, 2), QStringLiteral("Del"))->isEnabled());
    // The call with group 0 disabled role 9 on both bars.
    QVERIFY(!buttonNamed(barOf(*view, 1), QStringLiteral("Exp"))->isEnabled());
    QVERIFY(!buttonNamed(barOf(*view, 2), QStringLiteral("Exp"))->isEnabled());
}

void tst_PictureList::groupBarDoubleClickSelectsAll()
{
    auto view = groupView({ 5, 2 });
    QSignalSpy barDouble(view.get(), &kivui::PictureGroup::SignalTitleBarDbClicked);
    QSignalSpy picClicked(view.get(), &kivui::PictureGroup::SignalPicClicked);
    QTest::mouseDClick(barOf(*view, 1), Qt::LeftButton);
    // Double-clicking a bar selects every picture of that group only.
    QCOMPARE(listOf(*view, 1)->GetSelectedPics(), (QList<unsigned int> { 1, 2, 3, 4, 5 }));
    QVERIFY(listOf(*view, 2)->GetSelectedPics().isEmpty());
    QVERIFY(barDouble.isEmpty());
    // Neither a bar double-click nor a picture click is reported for it.
    QVERIFY(picClicked.isEmpty());
}

void tst_PictureList::groupRelaysCellDoubleClickLater()
{
    auto view = groupView({ 2, 4 });
    QSignalSpy doubleClicked(view.get(), &kivui::PictureGroup::SignalPicDbClicked);
    PicBaseLabel* cell = shownCells(*listOf(*view, 2)).at(3);
    QTest::mouseDClick(cell, Qt::LeftButton, Qt::NoModifier, centreOf(cell));
    // The double click is not relayed during the click itself.
    QVERIFY(doubleClicked.isEmpty());
    // It arrives later, from the event loop; the wait allows up to ten seconds.
    QVERIFY(doubleClicked.wait(10000));
    // Cell 3 of group 2 is lsh 4.
    QCOMPARE(doubleClicked.at(0).at(0).toUInt(), 4u);
}

void tst_PictureList::groupReportsTitleExtraInfo()
{
    auto view = groupView({ 2, 2 });
    kivui::TitleBar* bar = barOf(*view, 2);
    bar->SetExInfoEnable(true);
    auto* info = bar->findChild<QPushButton*>(QStringLiteral("m_pExInfoButton"));
    QVERIFY(info && !info->isHidden());
    QSignalSpy exInfo(view.get(), &kivui::PictureGroup::SignalShowTitleExInfo);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(info, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(info, &leave);
    QCOMPARE(exInfo.count(), 2);
    // Entering reports the bar's position mapped to the screen, with true.
    QCOMPARE(exInfo.at(0), (QList<QVariant> { 2u, view->mapToGlobal(bar->pos()), true }));
    // Leaving reports the bar's position untranslated, with false.
    QCOMPARE(exInfo.at(1), (QList<QVariant> { 2u, bar->pos(), false }));
}

void tst_PictureList::deletedGroupLeavesNoState()
{
    auto view = groupView({ 3, 3 });
    QList<kivui::tagTitleBtnInfo> buttons { titleButton(7, QStringLiteral("Del")) };
    view->AddButtoninTitle(&buttons);
    // Group 2's Del button is disabled, its group folded and shown alone, before it is deleted.
    view->UpdateTitleBtn(7, false, 2);
    QTest::mouseClick(barOf(*view, 2)->findChild<QPushButton*>(QStringLiteral("m_pExpandButton")), Qt::LeftButton);
    QVERIFY(view->ShowCurGroup(2));
    QVERIFY(!listOf(*view, 2));

    QVERIFY(view->DelPicGroup(2));
    // A second delete of the same group fails.
    QVERIFY(!view->DelPicGroup(2));
    // The new group takes lsh 2 again.
    QCOMPARE(view->AddPicGroup(QStringLiteral("Again"), names(3)), 2u);
    QCOMPARE(view->GetTitleBars().size(), 2);
    QVERIFY(listOf(*view, 2));
    // None of the old group's state carries over: the Del button is enabled and the list shown.
    QVERIFY(buttonNamed(barOf(*view, 2), QStringLiteral("Del"))->isEnabled());
}

namespace {

int g_pageBuilds = 0;
QtMessageHandler g_previousHandler = nullptr;

void countPageBuilds(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Page builds are counted, and every other message goes on to the handler installed before.
    if (message.startsWith(QLatin1String("group page")))
        ++g_pageBuilds;
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

void tst_PictureList::groupResizeBuildsPageOnce()
{
    auto view = groupView({ 30, 12, 7 });
    view->OnShowPage(2);
    // Debug output must be on for the "group page" messages to appear.
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.pictures.debug=true"));
    // The previous handler is stored so messages can be passed on and the handler put back
    // afterwards.
    g_previousHandler = qInstallMessageHandler(countPageBuilds);
    g_pageBuilds = 0;
    for (int step = 1; step <= 5; ++step)
        view->resize(600 + 20 * step, 432 + 10 * step);
    qInstallMessageHandler(g_previousHandler);
    // An empty string drops every filter rule.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(g_pageBuilds, 5);
    // Resizing keeps page 2 shown.
    QCOMPARE(view->GetPageNO(), 2u);
}

void tst_PictureList::groupShowPageRebuildsShownPage_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("title button disabled") << QStringLiteral("button");
    QTest::newRow("bars and lists cleared") << QStringLiteral("clear");
}

void tst_PictureList::groupShowPageRebuildsShownPage()
{
    QFETCH(QString, change);
    auto view = std::make_unique<kivui::PictureGroup>();
    view->Init(24, 100, 80, 8);
    view->resize(600, 432);
    QList<kivui::tagTitleBtnInfo> buttons { titleButton(7, QStringLiteral("Del")) };
    view->AddButtoninTitle(&buttons);
    view->AddPicGroup(QStringLiteral("A"), names(2));
    view->show();
    QVERIFY(buttonNamed(barOf(*view, 1), QStringLiteral("Del"))->isEnabled());

    if (change == QLatin1String("button"))
        view->UpdateTitleBtn(7, false, 1);
    else
        view->ClearAll();
    // A client shows the page it is on again to see its changes.
    view->OnShowPage(view->GetPageNO());
    QVERIFY(barOf(*view, 1));
    // The button's new state shows, while after ClearAll the bar and list come back with their
    // buttons enabled.
    QCOMPARE(buttonNamed(barOf(*view, 1), QStringLiteral("Del"))->isEnabled(), change != QLatin1String("button"));
    QVERIFY(listOf(*view, 1));
    // The group's two pictures still show after ClearAll.
    QCOMPARE(shownCells(*listOf(*view, 1)).size(), 2);
}

// ---------------------------------------------------------------- snapshots

using TestSupport::UrlCatcher;

namespace {

void dropFiles(QWidget* target, const QStringList& files)
{
    // The mime data lives on the stack; both events are sent synchronously, so it outlives them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint pos = target->rect().center();
    // A drag-enter first, so a target that accepts drops only after it has seen the enter will
    // take the drop.
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

QLabel* previewLabel(kivui::SnapShotDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("m_pImageLabel"));
}

QString previewPath(kivui::SnapShotDialog& dialog)
{
    return dialog.findChild<kivui::PathComboBox*>(QStringLiteral("m_pPathComboBox"))->currentText();
}

QSize shownSize(QLabel* label)
{
    // The label's pixmap by value; a null pixmap gives 0 x 0.
    return label->pixmap(Qt::ReturnByValue).size();
}

} // namespace

void tst_PictureList::previewSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small stays") << QSize(100, 100) << QSize(100, 100);
    // 1600 x 1200 fits 400 x 300 exactly.
    QTest::newRow("large squeezed") << QSize(1600, 1200) << QSize(400, 300);
    // Each direction is bounded alone: 2000 x 100 becomes 400 x 100, not a scaled 400 x 20.
    QTest::newRow("each direction alone") << QSize(2000, 100) << QSize(400, 100);
}

void tst_PictureList::previewSize()
{
    QFETCH(QSize, image);
    QFETCH(QSize, shown);
    QCOMPARE(kivui::PictureFile::DecodedSize(image, QSize(400, 300)), shown);

    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("p.png"), Qt::darkGreen, image);
    // Read returns an image of the decoded size, the same as DecodedSize gives.
    QCOMPARE(kivui::PictureFile::Read(path, QSize(400, 300)).size(), shown);
}

void tst_PictureList::previewShowsPictureScaled()
{
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("big.jpg"), Qt::darkCyan, QSize(1600, 1200));
    kivui::SnapShotDialog dialog;
    dialog.show();
    QSignalSpy changed(&dialog, &kivui::SnapShotDialog::SignalPreviewChanged);
    dialog.SetSnapFile(path);
    // Setting the file emits nothing at once.
    QVERIFY(changed.isEmpty()); // built once control is back in the event loop
    QVERIFY(changed.wait(10000));
    QCOMPARE(changed.at(0).at(0).toString(), path);
    QLabel* label = previewLabel(dialog);
    // The picture is bounded by the label's size.
    QCOMPARE(shownSize(label), QSize(1600, 1200).boundedTo(label->size()));
    // The label is smaller than the picture but at least 250 high.
    QVERIFY(label->width() < 1600 && label->height() >= 250);
}

void tst_PictureList::previewTakesLastDroppedFile()
{
    QTemporaryDir dir;
    const QStringList files { writePicture(dir, QStringLiteral("1.png"), Qt::red, QSize(30, 20)),
        writePicture(dir, QStringLiteral("2.png"), Qt::green, QSize(40, 20)),
        writePicture(dir, QStringLiteral("3.png"), Qt::blue, QSize(50, 20)) };
    kivui::SnapShotDialog dialog;
    dialog.show();
    QSignalSpy changed(&dialog, &kivui::SnapShotDialog::SignalPreviewChanged);
    dropFiles(previewLabel(dialog), files);
    // Each dropped file changes the preview once, three times in all.
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(changed.constLast().at(0).toString(), files.at(2));
    QCOMPARE(previewPath(dialog), files.at(2));
    // The last of the three files, 50 x 20, stays shown.
    QCOMPARE(shownSize(previewLabel(dialog)), QSize(50, 20));
}

void tst_PictureList::previewRefusesNonPicture()
{
    QTemporaryDir dir;
    const QString picture = writePicture(dir, QStringLiteral("ok.png"), Qt::red, QSize(30, 20));
    QFile text(dir.filePath(QStringLiteral("notes.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a picture");
    text.close();

    kivui::SnapShotDialog dialog;
    dialog.show();
    QSignalSpy changed(&dialog, &kivui::SnapShotDialog::SignalPreviewChanged);
    dialog.SetSnapFile(picture);
    QVERIFY(changed.wait(10000));
    dropFiles(previewLabel(dialog), { text.fileName() });
    // The text file clears the picture.
    QTRY_VERIFY(previewLabel(dialog)->pixmap(Qt::ReturnByValue).isNull());
    QCoreApplication::processEvents();
    // A file that is no picture emits no preview change.
    QCOMPARE(changed.count(), 1);
    // The path box still shows the text file's path.
    QCOMPARE(previewPath(dialog), text.fileName());
}

void tst_PictureList::previewAndNoticeRefuseTraps_data()
{
    ReaderTraps::addRefusedRows();
}

void tst_PictureList::previewAndNoticeRefuseTraps()
{
    QFETCH(QString, trap);
    ReaderTraps traps;
    const QString path = traps.path(trap);
    QVERIFY(!path.isEmpty());

    kivui::SnapShotDialog dialog;
    dialog.show();
    QSignalSpy changed(&dialog, &kivui::SnapShotDialog::SignalPreviewChanged);
    const SystemCallFaults::ReadCount read(path);
    // Measured over the dialog and the notice together; the wait lets the dialog's later reading
    // run.
    const qint64 growth = TestSupport::peakMemoryGrowthKb([&] {
        dialog.SetSnapFile(path);
        QTest::qWait(50);
        kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, nullptr);
    });
    QVERIFY2(read.bytes() <= HeaderReadBytes, qPrintable(QString::number(read.bytes())));
    QVERIFY(!traps.fifoKeptReader());
    QVERIFY2(growth >= 0 && growth < PictureMemoryBudgetKb, qPrintable(QString::number(growth)));
    // A refused file emits no preview change.
    QVERIFY(changed.isEmpty());
    QVERIFY(previewLabel(dialog)->pixmap(Qt::ReturnByValue).isNull());
    auto* notice = kivui::SnapshotInfoWnd::SharedNotice();
    QVERIFY(notice);
    const QPixmap noticePicture = notice->findChild<QLabel*>(QStringLiteral("m_pLabelPic"))->pixmap(Qt::ReturnByValue);
    // The notice's picture fits the notice, whatever the file claimed.
    QVERIFY(noticePicture.width() <= notice->width() && noticePicture.height() <= notice->height());
    // Closing the shared notice before the next row starts fresh.
    notice->close();
}

void tst_PictureList::readerDecodesAtShownSize_data()
{
    QTest::addColumn<QString>("trap");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<qint64>("budgetKb");
    // Null images are 0 x 0.
    const qint64 budget = PictureMemoryBudgetKb;
    // An empty header size marks a file refused before its header was read.
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QSize() << QSize(0, 0) << budget;
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << QSize() << QSize(0, 0) << budget;
    QTest::newRow("file above 256 MiB") << QStringLiteral("long") << QSize() << QSize(0, 0) << budget;
    QTest::newRow("400 megapixels") << QStringLiteral("huge") << QSize(20000, 20000) << QSize(0, 0) << budget;
    // The reader bounds each direction: 999999 → 160, and 100 already fits.
    QTest::newRow("999999 x 100 at 160 x 120")
        << QStringLiteral("wide") << QSize(999999, 100) << QSize(160, 100) << budget;
    QTest::newRow("grey 999999 x 100, decoded whole, refused")
        << QStringLiteral("widegrey") << QSize(999999, 100) << QSize(0, 0) << budget;
    // Pictures that Qt decodes whole, at more than a file's worth of memory.
    QTest::newRow("interlaced 9000 x 9000")
        << QStringLiteral("interlaced") << QSize(9000, 9000) << QSize(0, 0) << budget;
    QTest::newRow("GIF of one pixel on a screen of 137 megapixels")
        << QStringLiteral("gifscreen") << QSize(7544, 18177) << QSize(0, 0) << budget;
    QTest::newRow("icon holding a PNG of 9000 x 9000")
        << QStringLiteral("icon") << QSize(9000, 9000) << QSize(0, 0) << budget;
    QTest::newRow("GIF of one pixel on a screen of 3000 x 2000")
        << QStringLiteral("gif") << QSize(3000, 2000) << QSize(160, 120) << budget;
}

void tst_PictureList::readerDecodesAtShownSize()
{
    QFETCH(QString, trap);
    QFETCH(QSize, own);
    QFETCH(QSize, decoded);
    QFETCH(qint64, budgetKb);
    ReaderTraps traps;
    const QString path = traps.path(trap);
    QVERIFY(!path.isEmpty());

    const SystemCallFaults::ReadCount read(path);
    // HeaderSize gives the size the header claims, or an invalid size when the file is refused
    // unread.
    QCOMPARE(kivui::PictureFile::HeaderSize(path), own);
    QImage image;
    const qint64 growth
        = TestSupport::peakMemoryGrowthKb([&] { image = kivui::PictureFile::Read(path, QSize(160, 120)); });
    // Refused at once; a picture that is decoded is read as decoding needs.
    if (decoded.isEmpty())
        QVERIFY2(read.bytes() <= HeaderReadBytes, qPrintable(QString::number(read.bytes())));
    else
        QVERIFY(read.bytes() > 0);
    QVERIFY(!traps.fifoKeptReader());
    QVERIFY2(growth >= 0 && growth < budgetKb, qPrintable(QString::number(growth)));
    QCOMPARE(image.size(), decoded);
    // An empty expected size means a null image.
    QCOMPARE(image.isNull(), decoded.isEmpty());
}

namespace {

QByteArray bigEndian16(int value)
{
    // Two bytes, high byte first: 14000 gives 0x36 then 0xB0.
    return QByteArray(1, char((value >> 8) & 0xFF)) + char(value & 0xFF);
}

// A JPEG of `size` of which only the header is there: a frame of type `frame`
// (0xC0 sequential, 0xC2 progressive) of three components sampled 4:2:0,
// and a first scan of `scanned` of them.
QByteArray jpegHeader(const QSize& size, uchar frame, int scanned)
{
    QByteArray bytes("\xFF\xD8\xFF\xDB\x00\x43\x00", 7);
    bytes += QByteArray(64, '\x01');
    // The frame stores height then width, each through bigEndian16.
    bytes += QByteArray("\xFF", 1) + char(frame) + QByteArray("\x00\x11\x08", 3) + bigEndian16(size.height())
        + bigEndian16(size.width()) + QByteArray("\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00", 10);
    for (const char table : { '\x00', '\x10', '\x01', '\x11' })
        bytes += QByteArray("\xFF\xC4\x00\x14", 4) + table + '\x01' + QByteArray(16, '\0');
    // The scan length is 6 + 2 per scanned component: 8 for one.
    bytes += QByteArray("\xFF\xDA", 2) + bigEndian16(6 + 2 * scanned) + char(scanned);
    for (int component = 1; component <= scanned; ++component)
        bytes += QByteArray(1, char(component)) + char(component == 1 ? 0x00 : 0x11);
    bytes += frame == 0xC2 ? QByteArray("\x00\x00\x00", 3) : QByteArray("\x00\x3F\x00", 3);
    return bytes + QByteArray(16, '\0') + QByteArray("\xFF\xD9", 2);
}

QString svgDocument(const QString& body)
{
    // Every SVG here claims 4000 x 3000.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"4000\" height=\"3000\">%1</svg>")
        .arg(body);
}

// The picture files of one row of readerBoundsWholeDecoding, made in `dir`;
// the path of the one to read.
QString makeWholeDecodingCase(const QTemporaryDir& dir, const QString& name)
{
    // The file has no suffix, so only its content tells a reader its format.
    const QString path = dir.filePath(QStringLiteral("picture"));
    // Writes the file and returns its path, or an empty string on a short write.
    const auto bytes = [&](const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path : QString();
    };
    const QString bigGrey = dir.filePath(QStringLiteral("grey.png"));
    // An SVG whose image element loads bigGrey by file URL.
    const QString loading = svgDocument(QStringLiteral("<image width=\"4000\" height=\"3000\" xlink:href=\"%1\"/>")
                                            .arg(QUrl::fromLocalFile(bigGrey).toString()));
    if (name == "issue gif") // 23 bytes: signature, screen, image descriptor
        return bytes(QByteArray("GIF89a\x01\x0A\x49\x46\x00\x00\x00,\x00\x00\x00\x00\x01\x0A\x49\x46\x00", 23));
    if (name == "progressive jpeg")
        return bytes(jpegHeader(QSize(14000, 14000), 0xC2, 1));
    if (name == "multi-scan jpeg")
        return bytes(jpegHeader(QSize(14000, 14000), 0xC0, 1));
    if (name == "grey png")
        return TestSupport::writeBlackPng(path, QSize(10000, 10000)) ? path : QString();
    if (name == "xbm")
        return bytes("#define x_width 30000\n#define x_height 30000\nstatic char x_bits[] = {\n0x00,\n};\n");
    if (name == "pgm")
        return bytes("P5 14000 14000 255\n");
    if (name == "icon") { // one icon, said to be 16 x 16, holding a PNG that claims the largest size
        return bytes(QByteArray("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00\x28\x00\x00\x00"
                                "\x16\x00\x00\x00\x89PNG\r\n\x1a\n\x00\x00\x00\x0DIHDR\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
            46));
    }
    // Both rows share one build; only the byte count in the entry differs.
    if (name == "icon png" || name == "icon claiming 704 MB") {
        // One icon of 16 x 16 holding a PNG of that size; its directory entry
        // gives the PNG's byte count, or claims 704 MB.
        const QByteArray png = TestSupport::blackPng(QSize(16, 16), TestSupport::PngColour::Rgb);
        QByteArray icon("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00", 14);
        for (quint32 value : { name == "icon png" ? quint32(png.size()) : 704643072u, 22u })
            for (int shift = 0; shift < 32; shift += 8)
                icon.append(char((value >> shift) & 0xFF));
        return bytes(icon + png);
    }
    if (name == "svgz")
        return bytes(TestSupport::gzipZeros(svgDocument("<!--").toLatin1(), 256LL * 1024 * 1024));
    if (name == "svg image" || name == "svg image utf-16") {
        // The 10000 x 10000 grey PNG the SVG loads.
        if (!TestSupport::writeBlackPng(bigGrey, QSize(10000, 10000)))
            return QString();
        QTextCodec* codec = QTextCodec::codecForName(name == "svg image" ? "UTF-8" : "UTF-16");
        // The same document in UTF-8 or UTF-16, so refusal must not depend on the text encoding.
        return bytes(codec->fromUnicode(loading));
    }
    if (name == "svg entity") {
        return bytes("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e \"chart\">]>"
            + svgDocument(QStringLiteral("<text x=\"9\" y=\"9\">&e;</text>")).toUtf8());
    }
    if (name == "large svg") {
        QString rects;
        // Rectangles are added until the text passes MaxSvgBytes.
        while (rects.size() <= kivui::PictureFile::MaxSvgBytes)
            rects += QStringLiteral("<rect x=\"%1\" y=\"20\" width=\"5\" height=\"5\" fill=\"red\"/>\n")
                         .arg(rects.size() % 4000);
        return bytes(svgDocument(rects).toUtf8());
    }
    if (name == "svg") {
        return bytes(svgDocument(QStringLiteral("<rect width=\"4000\" height=\"3000\" fill=\"red\"/>")).toUtf8());
    }
    // The snapshots a client keeps: 3840 x 2160 as BMP, 4000 x 3000 otherwise.
    QImage image(name == "bmp" ? QSize(3840, 2160) : QSize(4000, 3000), QImage::Format_RGB32);
    image.fill(Qt::red);
    if (name == "bmp")
        return image.save(path, "BMP") ? path : QString();
    if (name == "jpeg") {
        QImageWriter writer(path, "JPEG");
        // A progressive JPEG, which Qt decodes whole.
        writer.setProgressiveScanWrite(true);
        return writer.write(image) ? path : QString();
    }
    if (name == "interlaced png")
        return TestSupport::writeBlackPng(path, QSize(4000, 3000), TestSupport::PngColour::Rgb, true) ? path
                                                                                                      : QString();
    // An unknown row name gives an empty path, which the test's QVERIFY stops.
    return QString();
}

} // namespace

void tst_PictureList::readerBoundsWholeDecoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("own"); // as the header gives it; invalid for a file refused unread
    QTest::addColumn<QSize>("decoded"); // 0 x 0: refused
    // Pictures decoded whole take their size in memory first.
    const qint64 whole = (kivui::PictureFile::MaxDecodedBytes + 32 * 1024 * 1024) / 1024;
    QTest::addColumn<qint64>("budgetKb");
    // The 64 MiB budget for everything refused or read cheaply.
    const qint64 refused = PictureMemoryBudgetKb;
    QTest::newRow("GIF of 23 bytes claiming 2561 x 17993")
        << "issue gif" << QSize(2561, 17993) << QSize(0, 0) << refused;
    QTest::newRow("progressive JPEG header claiming 14000 x 14000")
        << "progressive jpeg" << QSize(14000, 14000) << QSize(0, 0) << refused;
    QTest::newRow("JPEG header of one component a scan, 14000 x 14000")
        << "multi-scan jpeg" << QSize(14000, 14000) << QSize(0, 0) << refused;
    QTest::newRow("grey PNG of 10000 x 10000") << "grey png" << QSize(10000, 10000) << QSize(0, 0) << refused;
    QTest::newRow("XBM header claiming 30000 x 30000") << "xbm" << QSize(30000, 30000) << QSize(0, 0) << refused;
    QTest::newRow("PGM header claiming 14000 x 14000") << "pgm" << QSize(14000, 14000) << QSize(0, 0) << refused;
    // The header size INT_MAX x INT_MAX is expected as given.
    QTest::newRow("icon holding a PNG that claims the largest size")
        << "icon" << QSize(INT_MAX, INT_MAX) << QSize(0, 0) << refused;
    // Qt's reader takes a buffer of the PNG's byte count before reading it.
    QTest::newRow("icon of 16 x 16 whose entry claims 704 MB")
        << "icon claiming 704 MB" << QSize(16, 16) << QSize(0, 0) << refused;
    // An invalid own size: SVGs above the limits are refused unread.
    QTest::newRow("compressed SVG of 256 MiB") << "svgz" << QSize() << QSize(0, 0) << refused;
    QTest::newRow("SVG loading a picture of 10000 x 10000") << "svg image" << QSize() << QSize(0, 0) << refused;
    QTest::newRow("SVG in UTF-16 loading a picture") << "svg image utf-16" << QSize() << QSize(0, 0) << refused;
    QTest::newRow("SVG declaring an entity") << "svg entity" << QSize() << QSize(0, 0) << refused;
    QTest::newRow("SVG above its limit") << "large svg" << QSize() << QSize(0, 0) << refused;
    // Snapshots stay readable.
    QTest::newRow("4K snapshot as BMP") << "bmp" << QSize(3840, 2160) << QSize(160, 120) << whole;
    QTest::newRow("12-megapixel progressive JPEG") << "jpeg" << QSize(4000, 3000) << QSize(160, 120) << whole;
    QTest::newRow("12-megapixel interlaced PNG") << "interlaced png" << QSize(4000, 3000) << QSize(160, 120) << whole;
    // A plain SVG is rendered at the shown size within the small budget.
    QTest::newRow("SVG") << "svg" << QSize(4000, 3000) << QSize(160, 120) << refused;
    // A 16 x 16 icon already fits 160 x 120 and stays.
    QTest::newRow("icon holding a PNG of 16 x 16") << "icon png" << QSize(16, 16) << QSize(16, 16) << refused;
}

// What a picture's header promises is what reading it may cost: a picture
// Qt decodes whole is refused above the whole-decoding limits before any of
// it is decoded (its header still gives its size), and an SVG that would
// make the reader decode or inflate more is refused unread.
void tst_PictureList::readerBoundsWholeDecoding()
{
    QFETCH(QString, name);
    QFETCH(QSize, own);
    QFETCH(QSize, decoded);
    QFETCH(qint64, budgetKb);
    QTemporaryDir dir;
    // A folder that could not be made would fail every later file.
    QVERIFY(dir.isValid());
    const QString path = makeWholeDecodingCase(dir, name);
    QVERIFY(!path.isEmpty());

    QSize header;
    QImage image;
    // Both the header and the read are inside the measurement.
    const qint64 growth = TestSupport::peakMemoryGrowthKb([&] {
        header = kivui::PictureFile::HeaderSize(path);
        image = kivui::PictureFile::Read(path, QSize(160, 120));
    });
    QCOMPARE(header, own);
    QCOMPARE(image.size(), decoded);
    QVERIFY2(growth >= 0 && growth < budgetKb, qPrintable(QString::number(growth)));
}

void tst_PictureList::previewFollowsChosenFile()
{
    QTemporaryDir dir;
    const QString first = writePicture(dir, QStringLiteral("first.png"), Qt::red, QSize(30, 20));
    const QString chosen = writePicture(dir, QStringLiteral("chosen.png"), Qt::blue, QSize(60, 40));
    QString caption;
    QString filter;
    // Injects a file dialog that records its title and filter and returns the chosen file.
    kivui::PathComboBox::SetFileDialogFunction(
        [&](QWidget*, QFileDialog::FileMode, const QString& title, const QString&, const QString& names) {
            caption = title;
            filter = names;
            return QStringList { chosen };
        });
    kivui::SnapShotDialog dialog;
    dialog.show();
    QSignalSpy changed(&dialog, &kivui::SnapShotDialog::SignalPreviewChanged);
    dialog.SetSnapFile(first);
    QVERIFY(changed.wait(10000));

    auto* box = dialog.findChild<kivui::PathComboBox*>(QStringLiteral("m_pPathComboBox"));
    box->showPopup();
    // The real dialog is put back for later tests.
    kivui::PathComboBox::SetFileDialogFunction({});
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), chosen);
    // The chosen file replaces the first rather than adding to the box.
    QCOMPARE(box->count(), 1);
    QCOMPARE(shownSize(previewLabel(dialog)), QSize(60, 40));
    QCOMPARE(caption, QStringLiteral("Select File"));
    // The caption and filter are compared as the dialog receives them.
    QCOMPARE(filter, QStringLiteral("Image Files(*.png *.jpg *jpeg *.bmp)"));
}

void tst_PictureList::previewPathUsesItsRow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("setBeforeShowing");
    const QString longFolder
        = QStringLiteral("Snapshots/2024-05-14/Entrance and parking lot cameras/Gate 2/North side of the parking lot");
    QTest::newRow("short path, whole") << QStringLiteral("Snapshots") << true << false;
    QTest::newRow("long path, file name shown") << longFolder << false << false;
    // As a double click on the snapshot notice opens it.
    QTest::newRow("long path set before showing") << longFolder << false << true;
}

// Under the toolkit's sheets at 12 pt, the snapshot preview's path box takes
// its whole row; a path longer than the box shows its file name whole.
void tst_PictureList::previewPathUsesItsRow()
{
    QFETCH(QString, folder);
    QFETCH(bool, fits);
    QFETCH(bool, setBeforeShowing);
    const TestSupport::ClientLook look;
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(folder)));
    const QString fileName = QStringLiteral("Camera 01_20240514_101500.png");
    QVERIFY(!writePicture(dir, folder + QLatin1Char('/') + fileName, Qt::darkCyan, QSize(640, 480)).isEmpty());
    // The path is given relative to the temporary folder, so that its length
    // is the row's, wherever the temporary folder lies.
    const QString previous = QDir::currentPath();
    // A relative path keeps the length the same wherever the temporary folder lies.
    QVERIFY(QDir::setCurrent(dir.path()));
    // The guard restores the working folder on every way out of the test.
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    const QString path = folder + QLatin1Char('/') + fileName;
    kivui::SnapShotDialog dialog;
    QSignalSpy changed(&dialog, &kivui::SnapShotDialog::SignalPreviewChanged);
    if (setBeforeShowing)
        dialog.SetSnapFile(path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (!setBeforeShowing)
        dialog.SetSnapFile(path);
    QTRY_COMPARE(changed.count(), 1);

    auto* box = dialog.findChild<kivui::PathComboBox*>(QStringLiteral("m_pPathComboBox"));
    QLabel* label = previewLabel(dialog);
    QCOMPARE(box->geometry().left(), label->geometry().left());
    // The path box spans the same row as the preview label.
    QCOMPARE(box->geometry().right(), label->geometry().right());
    QLineEdit* edit = box->lineEdit();
    QCOMPARE(edit->text(), path);
    const int middle = edit->height() / 2;
    // cursorPositionAt at the edges gives the first and last characters shown.
    const int firstShown = edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 1, middle));
    const int lastShown = edit->cursorPositionAt(QPoint(edit->contentsRect().right() - 1, middle));
    // The end of the path is always shown.
    QCOMPARE(lastShown, path.size());
    if (fits)
        QCOMPARE(firstShown, 0);
    else
        QVERIFY2(firstShown > 0 && firstShown <= path.size() - fileName.size(),
            qPrintable(QStringLiteral("%1 of %2").arg(firstShown).arg(path.size())));
}

void tst_PictureList::noticeIsSharedAndEscaped()
{
    QTemporaryDir dir;
    const QString first = writePicture(dir, QStringLiteral("a.png"), Qt::red, QSize(30, 20));
    const QString markup = QStringLiteral("<b>x&amp;.png");
    // A file name holding markup, to check that it is shown as written.
    QVERIFY(!writePicture(dir, markup, Qt::red, QSize(30, 20)).isEmpty());

    // No parent widget is given.
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(first);
    QPointer<kivui::SnapshotInfoWnd> notice = kivui::SnapshotInfoWnd::SharedNotice();
    QVERIFY(notice && notice->isVisible());
    auto* browser = notice->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
    QVERIFY(browser->toHtml().contains(
        QStringLiteral("href=\"%1\"").arg(QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded))));
    QVERIFY(!notice->findChild<QLabel*>(QStringLiteral("m_pLabelPic"))->isHidden());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The notice's right and bottom edges sit one pixel inside the screen's available area.
    QCOMPARE(notice->geometry().bottomRight(), area.bottomRight() - QPoint(1, 1));

    // A short name without folder: shown whole, as written, not read as markup.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(markup);
    QDir::setCurrent(previous);
    // A second call reuses the same notice.
    QCOMPARE(kivui::SnapshotInfoWnd::SharedNotice(), notice.data());
    QCOMPARE(notice->GetFilePath(), markup);
    // Plain text equal to the name shows the markup was not read.
    QCOMPARE(browser->toPlainText(), markup);

    // Closing deletes the notice, which QTRY waits for.
    notice->close(); // deletes it; the next call makes a new one
    QTRY_VERIFY(!notice);
    // After the deletion a new shared notice is made.
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(first);
    QVERIFY(kivui::SnapshotInfoWnd::SharedNotice());
}

void tst_PictureList::noticeStaysOnScreen_data()
{
    QTest::addColumn<QSize>("snapshot");
    QTest::addColumn<QString>("folder");
    QTest::newRow("640 x 480") << QSize(640, 480) << QStringLiteral("Snapshots");
    QTest::newRow("1920 x 1080, long folder")
        << QSize(1920, 1080) << QStringLiteral("Snapshots/2024-05-14/Entrance and parking lot cameras");
    // A small notice shown first, then a larger snapshot in the same notice, which must refit.
    QTest::newRow("704 x 576 beside 30 x 20") << QSize(704, 576) << QStringLiteral("Snapshots");
}

// The notice fits itself to its picture and path when shown; it is placed by
// that size, its right and bottom edges one pixel inside the screen's
// available area, with the folder link on the screen.
void tst_PictureList::noticeStaysOnScreen()
{
    QFETCH(QSize, snapshot);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(folder)));
    const QString small = writePicture(dir, QStringLiteral("small.png"), Qt::red, QSize(30, 20));
    const QString path
        = writePicture(dir, folder + QStringLiteral("/Camera 01_20240514_101500.png"), Qt::darkCyan, snapshot);
    QVERIFY(!path.isEmpty());
    QWidget window;
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();

    // A notice up with a small picture, then the snapshot on the same one.
    if (QTest::currentDataTag() == QLatin1String("704 x 576 beside 30 x 20"))
        kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(small, &window);
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, &window);
    kivui::SnapshotInfoWnd* notice = kivui::SnapshotInfoWnd::SharedNotice();
    QVERIFY(notice && notice->isVisible());
    // The wait lets the notice take its final size and place.
    QTest::qWait(50);
    // frameGeometry here includes any window frame.
    QCOMPARE(notice->frameGeometry().bottomRight(), area.bottomRight() - QPoint(1, 1));
    auto* browser = notice->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
    // The link's rectangle in screen coordinates.
    const QRect link(browser->mapToGlobal(QPoint(0, 0)), browser->size());
    QVERIFY2(area.contains(link),
        qPrintable(QStringLiteral("link at %1,%2 %3 x %4 on %5 x %6")
                       .arg(link.x())
                       .arg(link.y())
                       .arg(link.width())
                       .arg(link.height())
                       .arg(area.width())
                       .arg(area.height())));
    notice->close();
    // Closing clears the shared notice.
    QTRY_VERIFY(!kivui::SnapshotInfoWnd::SharedNotice());
}

void tst_PictureList::noticeLinkOpensFolder()
{
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("a.png"), Qt::red, QSize(30, 20));
    UrlCatcher catcher;
    // File URLs go to the catcher's open slot instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(path);
    auto* browser = kivui::SnapshotInfoWnd::SharedNotice()->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
    // The first href in the browser's HTML, cut at its closing quote.
    const QUrl link(browser->toHtml().section(QLatin1String("href=\""), 1).section(QLatin1Char('"'), 0, 0));
    emit browser->anchorClicked(link);
    // A link to a missing folder is also emitted, and must not be opened.
    emit browser->anchorClicked(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing"))));
    // The handler is removed before the catcher goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Only the folder link was opened.
    QCOMPARE(catcher.urls, QList<QUrl> { QUrl::fromLocalFile(dir.path()) });
}

void tst_PictureList::noticeDoubleClickOpensSharedPreview()
{
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("a.png"), Qt::red, QSize(30, 20));
    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(path);
    kivui::SnapshotInfoWnd* notice = kivui::SnapshotInfoWnd::SharedNotice();
    // A double click on the notice opens the shared preview.
    QTest::mouseDClick(notice, Qt::LeftButton);
    QPointer<kivui::SnapShotDialog> preview = kivui::SnapshotInfoWnd::SharedPreview();
    QVERIFY(preview && preview->isVisible());
    // The notice hides when the preview opens.
    QVERIFY(notice->isHidden());
    QCOMPARE(previewPath(*preview), path);
    // The picture loads later; QTRY waits for it.
    QTRY_COMPARE(shownSize(previewLabel(*preview)), QSize(30, 20));

    kivui::SnapshotInfoWnd::ShowInformationAtScreenRightBottom(path);
    QTest::mouseDClick(kivui::SnapshotInfoWnd::SharedNotice(), Qt::LeftButton);
    // A second double click reuses the same preview.
    QCOMPARE(kivui::SnapshotInfoWnd::SharedPreview(), preview.data());
    preview->close();
}

// QTEST_MAIN builds the application and runs every test slot.
QTEST_MAIN(tst_PictureList)
#include "tst_picturelist.moc"
