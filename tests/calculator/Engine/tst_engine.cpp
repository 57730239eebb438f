/*
 * Tests the bitrate engine against small table files written into a fresh temporary data folder
 * for each test, plus a few tests that read the shipped data folder. init points the engine at the
 * temporary folder with SetDataFolder, and cleanup unsets it before the folder is deleted, so
 * every test starts with no files until it writes them, most often through writeStandardFixture.
 * Each test builds its own BitrateCalculate, BitrateConfig, CCalculate or DeviceInfoManager
 * objects after writing its files, then checks their results and the warnings caught by
 * TestSupport::MessageLog. Loops over two "pages" build the same objects twice, to show that a
 * file's problem is logged once per run and not once per reader. File-system faults such as FIFOs,
 * links, folders in a file's place and unreadable modes come from FileFaults, and some checks run
 * as an ordinary user because a privileged one reads past modes.
 */
#include "Engine/BitrateCalculate.h"
#include "Engine/BitrateConfig.h"
#include "Engine/CCalculate.h"
#include "Engine/CGenericDS.h"
#include "Engine/CsvTable.h"
#include "Engine/DeviceInfoManager.h"
#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include <sys/stat.h>

using namespace KIV_SVX;

namespace {

// The non-empty-file lines of a shipped table, without the last line end.
bool readLines(const QString& path, QStringList& lines)
{
    // ReadText fills text with the file's content; a false return is passed straight on, so a
    // caller can fail its check on a shipped file that is missing or cannot be read.
    QString text;
    if (!KIV_SVX::ReadText(path, text))
        return false;
    // Only one trailing line end is chopped, so a file ending in a newline gives no empty last
    // line; a carriage return before it is not removed and stays in the last field.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // An empty file gives an empty list, not the one empty string that QString::split would
    // return, so callers can test isEmpty to see that a table has no header.
    lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return true;
}

// The header every generated bitrate table uses: a caption, then seven frame rates falling from 30
// to 1. tableWithUnusableColumnsGivesNoRow shows that six or eight rates, rising rates, or a rate
// named twice are refused, so this is the shape a table must keep.
const QByteArray kHeader = "Resolution,30,25,20,15,10,5,1\n";
// The worked row: 4096, 3072, 2560, 2048, 1536, 1024, 512 at 30 ... 1 fps.
const QByteArray kIpcH264 = kHeader + "1080P,4096,3072,2560,2048,1536,1024,512\n720P,2048,1536,1280,1024,768,512,256\n";
// The DVR table has a 1080P row only, so 720P asked of a recorder gives 0; at 25 fps its 1080P row
// gives 2500 straight from its column, with no interpolation.
const QByteArray kDvrH264 = kHeader + "1080P,3000,2500,2000,1500,1000,500,100\n";

// The scene lines test several reader rules at once: a CRLF line end, a Windows path whose file
// name alone is kept, an empty line, a bitrate of 1024kbps that is no whole number and so makes
// its line unusable, and a second Office/H.264/1080P line whose 9999 loses to the first line's
// 2048.
const QByteArray kScenes = "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n"
                           "Office,H.264,1080P,2048,ScenePicture/office_a.jpg\n"
                           "Street,H.264,1080P,4096,ScenePicture/street.jpg\r\n"
                           "Office,H.265,720P,768,D:\\pictures\\office_b.jpg\n"
                           "\n"
                           "Office,H.265,1080P,1024kbps,office_c.jpg\n"
                           "Office,H.264,1080P,9999,office_dup.jpg\n";

} // namespace

// A Qt Test object: QTEST_MAIN runs its private slots as test functions in declaration order, and
// each slot whose name ends in _data adds the rows that QFETCH reads in the slot of the same name
// without the suffix.
class tst_Engine : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before all tests; init and cleanup run around every test function and
    // around every data row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    void interpolatesOverTheFrameRate_data();
    void interpolatesOverTheFrameRate();
    void typeCodeChoosesTheTables();
    void missingRowsAndTablesGiveZero();
    void eachTableRatesByItsOwnColumns_data();
    void eachTableRatesByItsOwnColumns();
    void tableWithUnusableColumnsGivesNoRow_data();
    void tableWithUnusableColumnsGivesNoRow();
    void unusableTableFolderIsSaid_data();
    void unusableTableFolderIsSaid();
    void malformedRowsAreDropped();
    void tableValuesOutsideTheFormsRangeAreUnusable_data();
    void tableValuesOutsideTheFormsRangeAreUnusable();
    void onlyTheNamedTablesAreRead_data();
    void onlyTheNamedTablesAreRead();
    void strayBytesDropOnlyTheirLine_data();
    void strayBytesDropOnlyTheirLine();
    void tableFilesInOtherEncodings_data();
    void tableFilesInOtherEncodings();
    void spreadsheetPaddingIsNoColumn_data();
    void spreadsheetPaddingIsNoColumn();
    void linesSplitAsAPlainSplit();
    void plainDigitBitratesReadAsToInt();
    void firstLineThatIsNoHeaderGivesNothing_data();
    void firstLineThatIsNoHeaderGivesNothing();
    void quotedFieldsAreReadAsCsvWritesThem();
    void missingFoldersGiveNoTables();
    void hugeFrameRateStaysInRange();
    void resolutionListsFollowTheEncoding();
    void changedTableIsReadAgain_data();
    void changedTableIsReadAgain();
    void tracesOnlyWhenAsked();

    void readsFramesOnlyWithBothXmlTables();
    void twoColumnTablesAndEncodings();
    void sceneQueries();
    void sceneLinesThatCannotServeArePassedOverAlone();
    void sceneTableWithHeaderOnly();
    void missingSceneTable();
    void replacedSceneTableIsSeenAtOnce();
    void picturePathStaysInItsFolder();
    void exportAndImportConstantTable();
    void importReplacesTheXmlTable();
    void importIsBoundedAndRefusesWhatItCannotWriteReadably_data();
    void importIsBoundedAndRefusesWhatItCannotWriteReadably();
    void importWritesOnlyATableThatReadsBack_data();
    void importWritesOnlyATableThatReadsBack();
    void importLeavesATableThatHoldsItsRows();
    void tableAnEarlierImportBrokeIsMended();
    void dataFileProblemsAreSaidOnce_data();
    void dataFileProblemsAreSaidOnce();

    void storageFormulas();
    void bestBitrate_data();
    void bestBitrate();
    void frameRateCodes_data();
    void frameRateCodes();
    void constantBitrateThroughTheCalculator();
    void calculatorImportsFromTheProgramFolder();

    void groupNumbersAreReusedLowestFirst();
    void groupNumbersFollowTheListRule_data();
    void groupNumbersFollowTheListRule();
    void groupNumbersAfterAReleaseCostTheSame();
    void deviceInfoWithoutSceneTable();
    void deviceInfoListsAndScenes();

    void programTreeOperations();

    void shippedTablesAreConsistent();
    void shippedSceneTableIsComplete();
    void shippedFrameChoices();
    void longFrameListReadsWhole();
    void thousandsOfScenesAreCapped();
    void tablesThatAreNoRegularFilesAreSkipped();
    void unusableTableIsLogged_data();
    void unusableTableIsLogged();
    void unusableSceneTableIsLogged_data();
    void unusableSceneTableIsLogged();
    void unopenedXmlTableKeepsTheFrameChoices_data();
    void unopenedXmlTableKeepsTheFrameChoices();
    void shippedDataThroughTheEngine();

private:
    void writeFile(const QString& relativePath, const QByteArray& content);
    // Puts in place of the file the file object `kind` names (see
    // FileFaults::putInPlace), the data folder open to an ordinary user.
    void replaceFile(const QString& relativePath, const QString& kind, const QByteArray& content);
    void writeStandardFixture();

    // The temporary data folder of the current test or data row; init makes it and cleanup deletes
    // it, and QTemporaryDir removes it with all its contents when reset.
    QScopedPointer<QTemporaryDir> m_dir;
};

// Turns the engine category's debug output off for the whole run, since the default rules are
// replaced by this one; tracesOnlyWhenAsked and lookUpsAfterReleases switch debug on for a while
// and set this rule back before they return.
void tst_Engine::initTestCase()
{
    // Every table read lists its header on the debug channel.
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.engine.debug=false"));
}

// Each test function and each data row gets its own empty folder, so no file one test writes,
// breaks or changes the mode of can reach the next one.
void tst_Engine::init()
{
    m_dir.reset(new QTemporaryDir);
    // A temporary folder that could not be made fails the test here, before any engine object is
    // pointed at it.
    QVERIFY(m_dir->isValid());
    // From here on every engine object built in the test reads its tables from this folder, unless
    // a test points it at the shipped data folder instead.
    SetDataFolder(m_dir->path());
}

void tst_Engine::cleanup()
{
    // The engine is pointed away first, so its data folder never names a path that has already
    // been deleted by the reset below.
    SetDataFolder(QString());
    m_dir.reset();
}

// Writes bytes under the data folder. A failed QVERIFY or QCOMPARE here returns from this helper
// only: the test is already marked failed, but the caller's own code runs on after it.
void tst_Engine::writeFile(const QString& relativePath, const QByteArray& content)
{
    const QString path = m_dir->filePath(relativePath);
    // mkpath lets callers name a file in a folder such as IPCBitrate or DVRBitrate that does not
    // exist yet; an existing folder is no error.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    // Truncate makes a rewrite of an existing table replace it whole, which
    // changedTableIsReadAgain relies on when it rewrites a table in place at the same size.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write would leave a table other than the one the test meant, so the byte count
    // written must equal the content's size.
    QCOMPARE(file.write(content), qint64(content.size()));
}

void tst_Engine::replaceFile(const QString& relativePath, const QString& kind, const QByteArray& content)
{
    // The relative path is resolved inside the current test's data folder, like writeFile's.
    const QString path = m_dir->filePath(relativePath);
    // The path must already hold a file, normally one writeStandardFixture wrote, before it is
    // swapped for another kind of object.
    QVERIFY(QFile::exists(path));
    QVERIFY(FileFaults::putInPlace(path, kind, content));
    // For an unreadable file the data folder is set to mode 0755, so an ordinary user can still
    // enter and list the folder and meets only the file's own denial.
    if (kind == QLatin1String("unreadable"))
        QVERIFY(FileFaults::setMode(m_dir->path(), 0755));
}

void tst_Engine::writeStandardFixture()
{
    writeFile("IPCBitrate/H.264.csv", kIpcH264);
    // The IPC H.265 1080P row equals the IPC H.264 720P row, so under H.265 a camera's 1080P at 25
    // fps reads 1536 and at 30 fps 2048.
    writeFile("IPCBitrate/H.265.csv", kHeader + "1080P,2048,1536,1280,1024,768,512,256\n");
    writeFile("DVRBitrate/H.264.csv", kDvrH264);
    // The IPC XML table holds one item, 1080P at 4096, and the DVR one holds none;
    // readsFramesOnlyWithBothXmlTables shows that both must exist for the frame choices to be
    // read.
    writeFile("IPCBitrateConfig.xml",
        "<ConfigList><ConfigItem><Resolution>1080P</Resolution><Bitrate>4096</Bitrate></ConfigItem></ConfigList>");
    writeFile("DVRBitrateConfig.xml", "<ConfigList/>");
    // Frame.xml lists the NTSC choices 60, 30, 1/2 and the PAL choices 50, 25, 1/2;
    // getConstantFrame returns them as written, fractions included, and the top choice of each
    // standard bounds the rates above 30 fps.
    writeFile(
        "Frame.xml", "<Frame><NTSC><F>60</F><F>30</F><F>1/2</F></NTSC><PAL><F>50</F><F>25</F><F>1/2</F></PAL></Frame>");
    writeFile("Scene.csv", kScenes);
}

// Each row gives a video standard, a frame rate and the 1080P IPC H.264 bitrate expected from
// kIpcH264. Between two columns the value is linear and cut to a whole number: 22 fps lies between
// 20 (2560) and 25 (3072), so 2560 + 2/5 × 512 = 2764.8, read as 2764.
void tst_Engine::interpolatesOverTheFrameRate_data()
{
    QTest::addColumn<int>("standard");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("bitrate");

    // A rate that is one of the header's columns gives that column's value unchanged: 25 fps reads
    // 3072.
    QTest::newRow("PAL at a column") << int(PublicData::PAL) << 25.0 << 3072;
    QTest::newRow("PAL between 20 and 25") << int(PublicData::PAL) << 22.0 << 2764;
    QTest::newRow("PAL at 50") << int(PublicData::PAL) << 50.0 << 6144;
    QTest::newRow("PAL at 40") << int(PublicData::PAL) << 40.0 << 4608;
    // 12.5 fps lies halfway between the 10 fps column (1536) and the 15 fps column (2048): 1536 +
    // 256 = 1792.
    QTest::newRow("PAL at 12.5") << int(PublicData::PAL) << 12.5 << 1792;
    QTest::newRow("PAL at the top column") << int(PublicData::PAL) << 30.0 << 4096;
    QTest::newRow("NTSC at 22") << int(PublicData::NTSC) << 22.0 << 2764;
    QTest::newRow("NTSC at 25") << int(PublicData::NTSC) << 25.0 << 3072;
    // 28 fps lies three fifths of the way from 25 (3072) to 30 (4096): 3072 + 3/5 × 1024 = 3686.4,
    // read as 3686.
    QTest::newRow("NTSC at 28") << int(PublicData::NTSC) << 28.0 << 3686;
    QTest::newRow("NTSC at 60") << int(PublicData::NTSC) << 60.0 << 8192;
    // Above 30 fps NTSC goes on toward its top choice of 60, where the value is 8192; 45 fps lies
    // halfway between 30 (4096) and 60 (8192), giving 6144.
    QTest::newRow("NTSC at 45") << int(PublicData::NTSC) << 45.0 << 6144;
    // A frame-rate choice above the standard's top rate: the top rate's bitrate.
    QTest::newRow("PAL at 60, above its top rate") << int(PublicData::PAL) << 60.0 << 6144;
    QTest::newRow("NTSC at 75, above its top rate") << int(PublicData::NTSC) << 75.0 << 8192;
    // At and below the lowest column, 1 fps, the last column's 512 holds, for the fractional
    // choices and for 0 alike.
    QTest::newRow("PAL at the last column") << int(PublicData::PAL) << 1.0 << 512;
    QTest::newRow("PAL at 1/2") << int(PublicData::PAL) << 0.5 << 512;
    QTest::newRow("NTSC at 1/16") << int(PublicData::NTSC) << 0.0625 << 512;
    QTest::newRow("NTSC at 0") << int(PublicData::NTSC) << 0.0 << 512;
    // A NaN frame rate gives 0 rather than any column's value.
    QTest::newRow("not a number") << int(PublicData::PAL) << std::numeric_limits<double>::quiet_NaN() << 0;
}

// Runs once per data row with the standard fetched above; type code 1 picks the IPC tables, and
// the calculator's default encoding, as the values show, reads the H.264 table.
void tst_Engine::interpolatesOverTheFrameRate()
{
    QFETCH(int, standard);
    QFETCH(double, fps);
    QFETCH(int, bitrate);
    writeStandardFixture();

    BitrateCalculate calculate;
    // The standard decides which top choice bounds the line above 30 fps: 50 for PAL and 60 for
    // NTSC in this fixture, so PAL at 60 reads the same 6144 as PAL at 50.
    calculate.SetVideoStandard(PublicData::VideoStandard(standard));
    QCOMPARE(calculate.constantbitrate("1080P", 1, fps), bitrate);
}

// Type 1 reads the IPCBitrate tables and type 2 the DVRBitrate ones; type 0 gives the same 2500 as
// type 2, so it reads the DVR tables as well.
void tst_Engine::typeCodeChoosesTheTables()
{
    writeStandardFixture();
    BitrateCalculate calculate;
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 3072);
    QCOMPARE(calculate.constantbitrate("1080P", 2, 25), 2500);
    QCOMPARE(calculate.constantbitrate("1080P", 0, 25), 2500);
    // The DVR table has no 720P row, so a recorder gets 0, not the IPC value for 720P.
    QCOMPARE(calculate.constantbitrate("720P", 2, 25), 0);

    // m_strEncoding is a public field naming the table file read; it stays set for every later
    // call on this object until changed again.
    calculate.m_strEncoding = "H.265";
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 1536);
    // No DVRBitrate/H.265.csv exists, so recorders get 0 under H.265 while cameras still get their
    // H.265 value.
    QCOMPARE(calculate.constantbitrate("1080P", 2, 25), 0);
}

void tst_Engine::changedTableIsReadAgain_data()
{
    // Both rows rewrite the table with the 1080P row's 30 fps value changed from 4096 to 5120; one
    // writes over the file in place, the other removes it first and writes a new file.
    QTest::addColumn<bool>("replaced");
    QTest::newRow("rewritten in place, same size") << false;
    QTest::newRow("replaced by a new file") << true;
}

// Calculators built later see the tables as they are then; one built earlier
// keeps what it read.
void tst_Engine::changedTableIsReadAgain()
{
    QFETCH(bool, replaced);
    writeStandardFixture();
    BitrateCalculate before;
    // Two calculators built before the change both read 4096 at 30 fps, the 1080P row's first
    // column.
    QCOMPARE(before.constantbitrate("1080P", 1, 30), 4096);
    BitrateCalculate same;
    QCOMPARE(same.constantbitrate("1080P", 1, 30), 4096);

    if (replaced)
        QVERIFY(QFile::remove(m_dir->filePath("IPCBitrate/H.264.csv")));
    // 4096 occurs once in kIpcH264, in the 1080P row, so only that value changes; 5120 has the
    // same length, so the file keeps its size and a change must be seen by something other than
    // size.
    writeFile("IPCBitrate/H.264.csv", QByteArray(kIpcH264).replace("4096", "5120"));
    BitrateCalculate after;
    QCOMPARE(after.constantbitrate("1080P", 1, 30), 5120);
    // The calculator built before the change keeps the value it read, even though the file has
    // changed since.
    QCOMPARE(before.constantbitrate("1080P", 1, 30), 4096);

    QVERIFY(QFile::remove(m_dir->filePath("IPCBitrate/H.264.csv")));
    BitrateCalculate gone;
    // With the table removed, a calculator built afterwards finds no row for 1080P and gives 0.
    QCOMPARE(gone.constantbitrate("1080P", 1, 30), 0);
}

void tst_Engine::tracesOnlyWhenAsked()
{
    // An empty rule string drops every rule, so the category's own defaults are checked here.
    QLoggingCategory::setFilterRules(QString());
    // With no rules the engine category writes info and warning messages but no debug ones, so
    // debug tracing stays off unless a rule turns it on.
    QVERIFY(!lcStovixEngine().isDebugEnabled());
    QVERIFY(lcStovixEngine().isInfoEnabled());
    QVERIFY(lcStovixEngine().isWarningEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.engine.debug=true"));
    QVERIFY(lcStovixEngine().isDebugEnabled());
    // The rule of initTestCase is put back, so tests run after this one see debug output off
    // again.
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.engine.debug=false"));
}

void tst_Engine::missingRowsAndTablesGiveZero()
{
    writeStandardFixture();
    BitrateCalculate calculate;
    // A resolution with no row, here 4K, gives 0 rather than a warning or a guess.
    QCOMPARE(calculate.constantbitrate("4K", 1, 25), 0);
    // Resolution names match exactly: 1080p in lower case finds no row.
    QCOMPARE(calculate.constantbitrate("1080p", 1, 25), 0);
    calculate.m_strEncoding = "MJPEG";
    // An encoding with no table file, here MJPEG, gives 0 as well.
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 0);
}

void tst_Engine::eachTableRatesByItsOwnColumns_data()
{
    // The DVR H.265 table is the one varied, so any leak of its columns into the other tables
    // would change their expected values.
    QTest::addColumn<QByteArray>("last"); // DVRBitrate/H.265.csv, the last table read
    QTest::addColumn<int>("lastRate"); // its 1080P row at 25 fps
    // Six rates, or rates rising from left to right, make the DVR H.265 table unusable: recorders
    // get 0 under H.265 and a warning names the file.
    QTest::newRow("six frame rates") << QByteArray("Resolution,30,25,20,15,10,5\n1080P,3000,2500,2000,1500,1000,500\n")
                                     << 0;
    QTest::newRow("rising frame rates") << QByteArray(
        "Resolution,1,5,10,15,20,25,30\n1080P,512,1024,1536,2048,2560,3072,4096\n")
                                        << 0;
    // With columns 50, 40, 30, 20, 10, 5, 2, 25 fps lies halfway between 30 (3000) and 20 (2000):
    // 2500.
    QTest::newRow("other frame rates") << QByteArray(
        "Resolution,50,40,30,20,10,5,2\n1080P,5000,4000,3000,2000,1000,500,200\n")
                                       << 2500;
}

// The header of one table, read last or not, decides nothing for another.
void tst_Engine::eachTableRatesByItsOwnColumns()
{
    // The IPC H.264 table keeps kHeader while IPC H.265 gets other columns and DVR H.265 the row's
    // header; each must be read by its own header.
    QFETCH(QByteArray, last);
    QFETCH(int, lastRate);
    writeStandardFixture();
    // This header's columns are 60, 50, 30, 25, 15, 5, 1 with values 6000 down to 100, so 40 fps
    // lies halfway between 30 (3000) and 50 (5000) and reads 4000.
    writeFile("IPCBitrate/H.265.csv", "Resolution,60,50,30,25,15,5,1\n1080P,6000,5000,3000,2500,1500,500,100\n");
    writeFile("DVRBitrate/H.265.csv", last);

    // ignoreMessage is set before any engine object is built, so the DVR H.265 warning is expected
    // whenever the tables are read; QtTest fails the test if an ignored message never comes.
    if (lastRate == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DVRBitrate/H\\.265\\.csv - .*no row read from it"));
    BitrateCalculate calculate;
    calculate.SetVideoStandard(PublicData::PAL);
    // IPC H.264 still rates by kHeader: 3072 at 25, 2764 at 22 and 6144 at 50, as in
    // interpolatesOverTheFrameRate.
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 3072);
    QCOMPARE(calculate.constantbitrate("1080P", 1, 22), 2764);
    QCOMPARE(calculate.constantbitrate("1080P", 1, 50), 6144);
    // The DVR H.264 table is untouched, so a recorder still reads 2500 at 25 fps.
    QCOMPARE(calculate.constantbitrate("1080P", 2, 25), 2500);
    calculate.m_strEncoding = "H.265";
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 2500);
    QCOMPARE(calculate.constantbitrate("1080P", 1, 40), 4000);
    // 55 fps lies halfway between this table's 50 (5000) and 60 (6000) columns: 5500, so the
    // table's own top column is used here.
    QCOMPARE(calculate.constantbitrate("1080P", 1, 55), 5500);
    // 0.5 fps is below the lowest column, 1, so that column's value, 100, holds.
    QCOMPARE(calculate.constantbitrate("1080P", 1, 0.5), 100);
    // The DVR H.265 value is whatever the data row gives: 0 for a refused header, 2500 for the
    // usable one.
    QCOMPARE(calculate.constantbitrate("1080P", 2, 25), lastRate);
}

void tst_Engine::tableWithUnusableColumnsGivesNoRow_data()
{
    // Only the header is wrong in each row; the test body gives the 1080P row one value per comma
    // of the header.
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("warning");
    // %1 takes the number of rates the header names, which is one less than its fields.
    const QString count = QStringLiteral("its header names %1 frame rates, not 7: no row read from it");
    const QString order
        = QStringLiteral("the frame rates of its header do not fall from left to right: no row read from it");
    QTest::newRow("six") << QByteArray("Resolution,30,25,20,15,10,5") << count.arg(6);
    QTest::newRow("eight") << QByteArray("Resolution,60,30,25,20,15,10,5,1") << count.arg(8);
    QTest::newRow("rising") << QByteArray("Resolution,1,5,10,15,20,25,30") << order;
    // A rate named twice also breaks the falling order, and gets the same warning as rising rates.
    QTest::newRow("one rate twice") << QByteArray("Resolution,30,25,25,15,10,5,1") << order;
}

// A table whose header the rates cannot be read by holds no usable row: its
// encoding lists no resolution, and the form names it as such; the other
// tables work on. The log says it once, though every page reads the tables.
void tst_Engine::tableWithUnusableColumnsGivesNoRow()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, warning);
    writeStandardFixture();
    // One value per comma, falling by 500 from 4000: for the six-rate header that is 4000, 3500,
    // 3000, 2500, 2000, 1500, so each value is a plain number and only the header is at fault.
    const int columns = header.count(',');
    QByteArray row = "1080P";
    for (int i = 0; i < columns; ++i)
        row += "," + QByteArray::number(4000 - 500 * i);
    writeFile("IPCBitrate/H.264.csv", header + "\n" + row + "\n");

    QStringList warnings;
    QStringList resolutions;
    QVector<UnusableTable> unusable;
    // others holds the DVR H.264 rate and the IPC H.265 rate, which show that the other tables
    // still serve.
    int others[2] = {};
    {
        const TestSupport::MessageLog log;
        // Two passes stand for two pages of the program, each with its own calculator, and the
        // warning must still come once.
        for (int page = 0; page < 2; ++page) {
            BitrateCalculate calculate;
            resolutions.clear();
            // Given an encoding, getConstantResolution also sets the calculator's encoding to it,
            // and returns true even when the table offers no row.
            QVERIFY(calculate.getConstantResolution(resolutions, 1, QStringLiteral("H.264")));
            // unusableTables(1) lists each IPC table that cannot serve, with a reason the form can
            // name to the user.
            unusable = calculate.unusableTables(1);
            others[0] = calculate.constantbitrate("1080P", 2, 25);
            calculate.m_strEncoding = "H.265";
            others[1] = calculate.constantbitrate("1080P", 1, 25);
        }
        // The messages are taken while the log still exists, before it is destroyed at the end of
        // the block.
        warnings = log.messages(QtWarningMsg);
    }
    QCOMPARE(resolutions, QStringList());
    QCOMPARE(unusable.size(), 3); // and Quorra and Vellim, not in the fixture
    QCOMPARE(unusable.first().relativePath(), QStringLiteral("IPCBitrate/H.264.csv"));
    QCOMPARE(unusable.first().reason, UnusableTable::NoRows);
    // The DVR H.264 table still gives 2500 and the IPC H.265 table 1536, so one bad header leaves
    // the others working.
    QCOMPARE(others[0], 2500);
    QCOMPARE(others[1], 1536);
    const QString path = m_dir->filePath(QStringLiteral("IPCBitrate/H.264.csv"));
    // The warning is one line: the category prefix, the table's full path, a dash, then the reason
    // from the data row.
    QCOMPARE(warnings, QStringList { QStringLiteral("stovix.engine: ") + path + QStringLiteral(" - ") + warning });
}

void tst_Engine::unusableTableFolderIsSaid_data()
{
    // kind either names a FileFaults::putInPlace object put in place of the IPCBitrate folder, or
    // gives the word mode and the folder's new octal mode.
    QTest::addColumn<QString>("kind"); // FileFaults::putInPlace's, or "mode <octal>" of the folder
    QTest::addColumn<int>("reason"); // UnusableTable::Reason
    QTest::addColumn<QString>("warning"); // what the log says after the folder's path
    const int unread = UnusableTable::FolderUnread;
    const int noFolder = UnusableTable::NoFolder;
    // Mode 0300 lets a user enter the folder but not list it, 0600 list it but not enter it;
    // either way an ordinary user cannot read its tables.
    QTest::newRow("not to be listed") << "mode 0300" << unread << " - Permission denied: no table read from it";
    QTest::newRow("not to be entered") << "mode 0600" << unread << " - Permission denied: no table read from it";
    QTest::newRow("no rights") << "mode 0000" << unread << " - Permission denied: no table read from it";
    // A link to nothing is reported with the system's error text, as a folder that cannot be read
    // is, and not as a missing folder.
    QTest::newRow("a link that leads nowhere")
        << "dangling" << unread << " - No such file or directory: no table read from it";
    // A plain file, a FIFO or a link to a device standing in the folder's place is said to be no
    // folder.
    QTest::newRow("a file") << "file" << noFolder << " is no folder: no table read from it";
    QTest::newRow("a FIFO") << "fifo" << noFolder << " is no folder: no table read from it";
    QTest::newRow("a link to a device") << "zero" << noFolder << " is no folder: no table read from it";
}

// A table folder that cannot be read, or a file in its place, is not said to
// be missing: each of its tables is left out for the folder's fault, and the
// log names the folder once, though every page reads it.
void tst_Engine::unusableTableFolderIsSaid()
{
    QFETCH(QString, kind);
    QFETCH(int, reason);
    QFETCH(QString, warning);
    writeStandardFixture();
    const QString folder = m_dir->filePath(QStringLiteral("IPCBitrate"));
    if (kind.startsWith(QLatin1String("mode ")))
        QVERIFY(FileFaults::setMode(folder, mode_t(kind.mid(5).toUInt(nullptr, 8))));
    else
        QVERIFY(FileFaults::putInPlace(folder, kind, kIpcH264));
    // The data folder itself is left open to an ordinary user, so only IPCBitrate is at fault.
    QVERIFY(FileFaults::setMode(m_dir->path(), 0755));

    QStringList warnings;
    QVector<UnusableTable> unusable;
    QStringList encodings;
    int recorders = 0;
    {
        // Run as an ordinary user, since a privileged one could read the folder whatever its mode.
        const FileFaults::OrdinaryUser user;
        const TestSupport::MessageLog log;
        for (int page = 0; page < 2; ++page) {
            BitrateCalculate calculate;
            unusable = calculate.unusableTables(1);
            recorders = calculate.constantbitrate("1080P", 2, 25);
            BitrateConfig config;
            // getEncodingMode lists the IPC encodings whose tables can be read; with the folder
            // unusable it lists none.
            config.getEncodingMode(encodings);
        }
        warnings = log.messages(QtWarningMsg);
    }
    // Each table name the IPCBitrate folder may hold is listed as unusable, one entry per name.
    QCOMPARE(unusable.size(), TableFileNames(QStringLiteral("IPCBitrate")).size());
    for (const UnusableTable& table : qAsConst(unusable)) {
        QCOMPARE(int(table.reason), reason);
        // culprit names the folder rather than the table file, so the form can blame the folder
        // for every table.
        QCOMPARE(table.culprit(), QStringLiteral("IPCBitrate"));
    }
    QCOMPARE(encodings, QStringList());
    // The DVR tables are untouched: recorders still get 2500 at 25 fps.
    QCOMPARE(recorders, 2500);
    // A folder that exists but cannot be read gets the prefix about reading the folder; an object
    // that is no folder gets only its path before the reason.
    const QString said = reason == UnusableTable::NoFolder
        ? folder + warning
        : QStringLiteral("cannot read the folder ") + folder + warning;
    QCOMPARE(warnings, QStringList { QStringLiteral("stovix.engine: ") + said });
}

void tst_Engine::malformedRowsAreDropped()
{
    // The table holds an empty line, SHORT with six values and LONG with eight against the
    // header's seven, a second 1080P row after the first, and TEXT with x in its first column and
    // a CRLF end.
    writeFile("IPCBitrate/H.264.csv",
        kHeader
            + "\n"
              "SHORT,1,2,3,4,5,6\n"
              "LONG,1,2,3,4,5,6,7,8\n"
              "1080P,4096,3072,2560,2048,1536,1024,512\n"
              "1080P,1,1,1,1,1,1,1\n"
              "\n"
              "TEXT,x,3072,2560,2048,1536,1024,512\r\n");
    BitrateCalculate calculate;
    QStringList list;
    // Both 1080P rows are listed, in file order, while SHORT, LONG and TEXT are not listed.
    QVERIFY(calculate.getConstantResolution(list, 1));
    // A row with a column that is not a number is not used at all.
    QCOMPARE(list, (QStringList { "1080P", "1080P" }));
    // Of two rows with one name the first serves: 3072 at 25 fps, not the 1 of the later row.
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 3072);
    QCOMPARE(calculate.constantbitrate("SHORT", 1, 25), 0);
    QCOMPARE(calculate.constantbitrate("LONG", 1, 25), 0);
    // At 1 fps TEXT would read its last column, 512, a number; the row still gives 0 since it is
    // refused as a whole.
    QCOMPARE(calculate.constantbitrate("TEXT", 1, 1), 0);
}

void tst_Engine::tableValuesOutsideTheFormsRangeAreUnusable_data()
{
    // Each value goes into the 30 fps column of the 1080P row, the 1080P item of the IPC XML table
    // and the Office 1080P line of the scene table; all three readers must refuse it.
    QTest::addColumn<QByteArray>("value");
    // Doubled by the form's complexity, it overflowed an int.
    QTest::newRow("largest int") << QByteArray("2147483647");
    // 204800 is the largest bitrate the form takes, so one more is refused.
    QTest::newRow("above the form's limit") << QByteArray("204801");
    QTest::newRow("negative") << QByteArray("-512");
    QTest::newRow("not whole") << QByteArray("1.5");
    QTest::newRow("empty") << QByteArray("");
}

void tst_Engine::tableValuesOutsideTheFormsRangeAreUnusable()
{
    QFETCH(QByteArray, value);
    writeStandardFixture();
    // The 720P row holds 204800 in its first column and 3 elsewhere, so the limit itself is
    // accepted by the same reader that refuses the row above.
    writeFile("IPCBitrate/H.264.csv",
        kHeader + "1080P," + value + ",3072,2560,2048,1536,1024,512\n720P,204800,3,3,3,3,3,3\n");
    writeFile("IPCBitrateConfig.xml",
        "<ConfigList><ConfigItem><Resolution>1080P</Resolution><Bitrate>" + value
            + "</Bitrate></ConfigItem><ConfigItem><Resolution>720P</Resolution><Bitrate>2048</Bitrate></ConfigItem>"
              "</ConfigList>");
    writeFile("Scene.csv",
        "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\nOffice,H.264,1080P," + value
            + ",a.jpg\nOffice,H.264,720P,2048,b.jpg\n");

    // A warning that rows were skipped must come; QtTest fails the test if an ignored message is
    // never written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rows skipped"));
    BitrateCalculate calculate;
    QStringList list;
    QVERIFY(calculate.getConstantResolution(list, 1));
    // Only 720P is offered, since the 1080P row is refused whole rather than only its bad column.
    QCOMPARE(list, QStringList { "720P" });
    QCOMPARE(calculate.constantbitrate("1080P", 1, 30), 0);
    // 204800 is read and given back as it is at 30 fps, the column it stands in.
    QCOMPARE(calculate.constantbitrate("720P", 1, 30), 204800);

    BitrateConfig config;
    // getSceneBitrate gives -1 when no usable line matches, and the Office 1080P line with the bad
    // value is refused.
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), -1);
    // The 720P scene line with a plain 2048 serves, so one bad line leaves the scene in place.
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "720P"), 2048);
}

void tst_Engine::onlyTheNamedTablesAreRead_data()
{
    // stray names a file or folder put into IPCBitrate beside the fixture's tables, and content is
    // what a file holds.
    QTest::addColumn<QString>("stray"); // in IPCBitrate/
    QTest::addColumn<QByteArray>("content");
    // A user's backup, with CIF changed to 999: it replaced H.264.
    QTest::newRow("backup H.264.old") << "H.264.old" << kHeader + "1080P,999,999,999,999,999,999,999\n";
    // An editor's backup that had lost its rows: H.264 offered no resolution.
    QTest::newRow("editor backup H.264.csv~") << "H.264.csv~" << kHeader;
    // A backup suffix, a name differing only in case and an encoding with no shipped table are all
    // strays, read by no reader.
    QTest::newRow("H.264.csv.bak") << "H.264.csv.bak" << kHeader + "1080P,1,1,1,1,1,1,1\n";
    QTest::newRow("a name in other letters") << "h.264.csv" << kHeader + "1080P,1,1,1,1,1,1,1\n";
    QTest::newRow("an encoding of its own") << "MJPEG.csv" << kHeader + "1080P,1,1,1,1,1,1,1\n";
    QTest::newRow("a note") << "notes.txt" << QByteArray("A note that is no table\nwith two lines\n");
    // The explicit length keeps the NUL bytes, at which a plain string literal would end.
    QTest::newRow("a picture") << "picture.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("an editor's hidden swap file") << ".H.264.csv.swp" << QByteArray("b0VIM 8.2\0\0\0", 13);
    // Backup becomes a folder, given a subfolder in the test body, so a folder among the tables is
    // tested too.
    QTest::newRow("a folder") << "Backup" << QByteArray();
}

// Only the tables the program ships are read from a table folder: a stray
// file never replaces or empties one of them, and is named once in the log.
void tst_Engine::onlyTheNamedTablesAreRead()
{
    QFETCH(QString, stray);
    QFETCH(QByteArray, content);
    writeStandardFixture();
    const QString path = m_dir->filePath(QStringLiteral("IPCBitrate/") + stray);
    // The folder gets a subfolder, so the stray is a folder that is not empty.
    if (stray == QLatin1String("Backup"))
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    else
        writeFile(QStringLiteral("IPCBitrate/") + stray, content);

    QStringList warnings;
    QStringList resolutions;
    QStringList encodings;
    int rate = 0;
    {
        const TestSupport::MessageLog log;
        // Two pages each read the folder; the stray must still be named once.
        for (int page = 0; page < 2; ++page) {
            BitrateCalculate calculate;
            rate = calculate.constantbitrate("1080P", 1, 30);
            resolutions.clear();
            calculate.getConstantResolution(resolutions, 1, QStringLiteral("H.264"));
            BitrateConfig config;
            config.getEncodingMode(encodings);
        }
        warnings = log.messages(QtWarningMsg);
    }
    // 4096 is kIpcH264's value, so no stray took the place of H.264.csv.
    QCOMPARE(rate, 4096);
    QCOMPARE(resolutions, (QStringList { "1080P", "720P" }));
    // MJPEG.csv adds no encoding: only the table names the program ships count.
    QCOMPARE(encodings, (QStringList { "H.264", "H.265" }));
    // The warning names the stray's path and lists the only table names the folder may hold:
    // H.264, H.265, Quorra and Vellim.
    QCOMPARE(warnings,
        QStringList { QStringLiteral("stovix.engine: %1 is passed over: the tables of %2 are H.264.csv, H.265.csv, "
                                     "Quorra.csv, Vellim.csv only")
                          .arg(path, m_dir->filePath(QStringLiteral("IPCBitrate"))) });
}

void tst_Engine::strayBytesDropOnlyTheirLine_data()
{
    // Each row gives a third line of H.264.csv that the reader refuses as text, followed by seven
    // rates: bytes of other encodings, broken or overlong UTF-8, or valid UTF-8 for a NUL, a C1
    // control or the replacement character.
    QTest::addColumn<QByteArray>("line"); // the third line of H.264.csv
    const QByteArray rates = ",512,448,384,320,256,160,64";
    QTest::newRow("a Latin-1 byte") << "CIF\xE9" + rates;
    QTest::newRow("GBK") << "\xB8\xDF\xC7\xE5" + rates;
    QTest::newRow("a NUL byte") << QByteArray("CIF\0", 4) + rates;
    QTest::newRow("ISO-2022-JP shift sequences") << "\x1B$B9b2h<A\x1B(B" + rates;
    QTest::newRow("shift out and in") << "CIF\x0E\x41\x0F" + rates;
    QTest::newRow("a C1 control in UTF-8") << "CIF\xC2\x85" + rates;
    QTest::newRow("a surrogate written as UTF-8") << "CIF\xED\xA0\x80" + rates;
    QTest::newRow("an overlong NUL") << "CIF\xC0\x80" + rates;
    // Here the stray byte comes after the last rate, so every field before it is well formed, yet
    // the line is still refused.
    QTest::newRow("a sequence cut at the line's end") << "CIF" + rates + "\xE4";
    QTest::newRow("a byte-order mark's bytes cut short") << "\xEF\xBB" + QByteArray("CIF") + rates;
    QTest::newRow("a replacement character") << "CIF\xEF\xBF\xBD" + rates;
}

// A line an editor wrote in another encoding is passed over alone: the rest
// of the table still serves, and the log names the file and the line once.
void tst_Engine::strayBytesDropOnlyTheirLine()
{
    QFETCH(QByteArray, line);
    writeStandardFixture();
    // The stray line sits between two good rows, so the row after it shows that reading goes on
    // past it.
    writeFile("IPCBitrate/H.264.csv",
        kHeader + "1080P,4096,3072,2560,2048,1536,1024,512\n" + line + "\n720P,2048,1536,1280,1024,768,512,256\n");
    const QString path = m_dir->filePath("IPCBitrate/H.264.csv");

    QStringList warnings;
    QStringList resolutions;
    {
        const TestSupport::MessageLog log;
        // DeviceInfoManager, BitrateConfig and BitrateCalculate all read the table in this block,
        // and the warning must still come once among them.
        DeviceInfoManager service(nullptr);
        resolutions = service.getResolutionFixedRate(1);
        BitrateConfig config;
        BitrateCalculate calculate;
        QCOMPARE(calculate.constantbitrate("1080P", 1, 30), 4096);
        QCOMPARE(calculate.constantbitrate("720P", 1, 30), 2048);
        // BitrateConfig::constantbitrate takes no frame rate and reads the first column: 2048 for
        // 720P.
        QCOMPARE(config.constantbitrate("720P", 1), 2048);
        // filter keeps only the warnings whose text holds this table's path.
        warnings = log.messages(QtWarningMsg).filter(path);
    }
    QCOMPARE(resolutions, (QStringList { "1080P", "720P" }));
    QCOMPARE(warnings,
        QStringList { QStringLiteral("stovix.engine: ") + path
            + QStringLiteral(" - 1 line passed over: line 3 (not UTF-8 text)") });
}

void tst_Engine::tableFilesInOtherEncodings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("resolutions");
    // warning holds what follows the file's path in the one expected warning; empty means no
    // warning at all.
    QTest::addColumn<QString>("warning"); // what follows the path; empty: nothing said
    // kIpcH264 is plain ASCII, so each QChar holds one byte of it, and the UTF-16 and UTF-32 forms
    // are built by hand below.
    const QString text = QString::fromLatin1(kIpcH264);
    const QStringList all { "1080P", "720P" };
    QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + kIpcH264 << all << "";
    QTest::newRow("line ends of Windows") << QByteArray(kIpcH264).replace("\n", "\r\n") << all << "";
    QTest::newRow("line ends of old Macs") << QByteArray(kIpcH264).replace("\n", "\r") << all << "";
    // Old Mac line ends everywhere, except that the line before 720P ends in CRLF, so both kinds
    // meet in one file.
    QTest::newRow("line ends mixed") << QByteArray(kIpcH264).replace("\n", "\r").replace("\r7", "\r\n7") << all << "";
    // Saved as "Unicode": the mark tells the encoding.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    QByteArray utf32le("\xFF\xFE\0\0", 4);
    QByteArray bare;
    // Each character's code goes low byte first for the LE forms and high byte first for BE;
    // UTF-32LE adds three zero bytes, valid because every code is below 256.
    for (const QChar c : text) {
        utf16le += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
        utf16be += QByteArray(1, char(c.unicode() >> 8)) + char(c.unicode() & 0xFF);
        utf32le += char(c.unicode() & 0xFF) + QByteArray(3, '\0');
    }
    // bare is the UTF-16LE text without its byte-order mark.
    bare = utf16le.mid(2);
    QTest::newRow("UTF-16LE with its mark") << utf16le << all << "";
    QTest::newRow("UTF-16BE with its mark") << utf16be << all << "";
    QTest::newRow("UTF-32LE with its mark") << utf32le << all << "";
    // A copy cut one byte short: the last bitrate would lose its last digit
    // unseen, 256 read as 25.
    QTest::newRow("UTF-16LE cut inside its last character") << utf16le.left(
        utf16le.size() - 3) << QStringList { "1080P" } << " - 1 line passed over: line 3 (not UTF-8 text)";
    // Cutting three bytes drops the two-byte line end and half of the final 6, so the 720P line
    // ends in a lone byte and is refused whole, leaving only 1080P.
    QTest::newRow("UTF-16BE cut inside its last character") << utf16be.left(
        utf16be.size() - 3) << QStringList { "1080P" } << " - 1 line passed over: line 3 (not UTF-8 text)";
    // Without the mark every line holds NUL bytes: the first is no header.
    QTest::newRow("UTF-16LE without a mark")
        << bare << QStringList()
        << " - line 1 is no table header (a caption, then the frame rates): no row read from it";
    // A Latin-1 letter in the caption makes the first line no header, so no row is read though the
    // rows are plain.
    QTest::newRow("a Latin-1 header") << QByteArray(
        "R\xE9solution,30,25,20,15,10,5,1\n1080P,4096,3072,2560,2048,1536,1024,512\n")
                                      << QStringList()
                                      << " - line 1 is no table header (a caption, then the frame rates): no row "
                                         "read from it";
    // The Japanese lines are passed over one by one, while the 1080P row between them is read.
    QTest::newRow("ISO-2022-JP, Japanese rows among others")
        << kHeader
            + "\x1B$B9b2h<A\x1B(B,1,1,1,1,1,1,1\n1080P,4096,3072,2560,2048,1536,1024,512\n\x1B$BDc\x1B(B,1,1,1,1,1,1,"
              "1\n"
        << QStringList { "1080P" } << " - 2 lines passed over: line 2 (not UTF-8 text), line 4 (not UTF-8 text)";
}

// Shared with spreadsheetPaddingIsNoColumn, which calls it under its own data rows.
void tst_Engine::tableFilesInOtherEncodings()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, resolutions);
    QFETCH(QString, warning);
    writeStandardFixture();
    writeFile("IPCBitrate/H.264.csv", content);
    const QString path = m_dir->filePath("IPCBitrate/H.264.csv");

    QStringList warnings;
    QStringList offered;
    {
        const TestSupport::MessageLog log;
        BitrateCalculate calculate;
        QVERIFY(calculate.getConstantResolution(offered, 1));
        // 4096 is expected only where the 1080P row survives; otherwise the rate is 0.
        QCOMPARE(calculate.constantbitrate("1080P", 1, 30), resolutions.contains("1080P") ? 4096 : 0);
        // A BitrateConfig is built inside the log's scope too, so a second reader of the table
        // must add no second warning.
        BitrateConfig config;
        warnings = log.messages(QtWarningMsg);
    }
    // The offered list must match the data row exactly, order included.
    QCOMPARE(offered, resolutions);
    QCOMPARE(warnings,
        warning.isEmpty() ? QStringList() : QStringList { QStringLiteral("stovix.engine: ") + path + warning });
}

void tst_Engine::spreadsheetPaddingIsNoColumn_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("resolutions");
    QTest::addColumn<QString>("warning"); // what follows the path; empty: nothing said
    // Every padding row keeps both resolutions and says nothing; only the note beside a row costs
    // that row.
    const QStringList all { "1080P", "720P" };
    // A spreadsheet pads every line to its widest row, the header too.
    QTest::newRow("every line padded") << QByteArray(kIpcH264).replace("\n", ",\n") << all << "";
    QTest::newRow("padded by two fields") << QByteArray(kIpcH264).replace("\n", ",,\n") << all << "";
    // Only the header ends in ",1" followed by a line end, so only the header gets two empty
    // fields, and it still names seven rates.
    QTest::newRow("only the header padded") << QByteArray(kIpcH264).replace(",1\n", ",1,,\n") << all << "";
    // What is written beside a row is no bitrate: that row alone is passed over.
    QTest::newRow("a note beside one row")
        << QByteArray(kIpcH264).replace("\n", ",\n").replace("256,", "256,new") << QStringList { "1080P" }
        << " - 1 line passed over: line 3 (the wrong number of fields)";
}

// A table saved by a spreadsheet after a note was typed beside one row keeps
// its columns and its other rows.
void tst_Engine::spreadsheetPaddingIsNoColumn()
{
    // QFETCH looks up columns in the current data row, which here comes from
    // spreadsheetPaddingIsNoColumn_data, so the shared body reads these rows.
    tableFilesInOtherEncodings();
}

void tst_Engine::firstLineThatIsNoHeaderGivesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning"); // what follows the path
    // The same warning is expected for every row but the empty file: the first line is no header.
    const QString noHeader = QStringLiteral(" - line 1 is no table header (a caption, then the frame rates): no row "
                                            "read from it");
    // An XML text with commas inside its markup has lines with several fields but none that is a
    // header.
    QTest::newRow("an XML text") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Setup [\n<!ENTITY x \"1,2,3\">\n]>\n"
                                               "<Setup><a b=\"1,2,3,4,5,6,7\"/>&x;</Setup>\n")
                                 << noHeader;
    // An entity bomb: lines of a megabyte each, no header among them.
    QByteArray bomb = "<!DOCTYPE lolz [\n<!ENTITY lol \"" + QByteArray(1200 * 1024, 'l') + "\">\n";
    // Seven more entities of 1024 ampersands each follow the first one of 1200 KB.
    for (int i = 1; i < 8; ++i)
        bomb += "<!ENTITY lol" + QByteArray::number(i) + " \"" + QByteArray(1024, '&') + "\">\n";
    QTest::newRow("an entity bomb") << bomb + "]>\n<lolz>&lol7;</lolz>\n" << noHeader;
    QTest::newRow("a note in one column") << QByteArray("A note that is no table\nwith two lines\n") << noHeader;
    QTest::newRow("frame rates that are no numbers")
        << QByteArray("Resolution,thirty,25,20,15,10,5,1\n1080P,1,1,1,1,1,1,1\n") << noHeader;
    QTest::newRow("frame rates that are not finite")
        << QByteArray("Resolution,inf,25,20,15,10,5,nan\n1080P,1,1,1,1,1,1,1\n") << noHeader;
    // A quote left open at the start of the header makes it no header.
    QTest::newRow("a header's quotes out of place")
        << QByteArray("\"Resolution,30,25,20,15,10,5,1\n1080P,1,1,1,1,1,1,1\n") << noHeader;
    // An empty file gets its own warning: its encoding offers no resolution.
    QTest::newRow("empty") << QByteArray() << " is empty: its encoding offers no resolution";
}

// What has no header is no table: its lines become no resolutions, and it
// leaves the frame-rate columns of the other tables alone, though read last.
void tst_Engine::firstLineThatIsNoHeaderGivesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    writeStandardFixture();
    // The DVR H.264 table is the one replaced, so the IPC results show the other tables
    // unaffected.
    writeFile("DVRBitrate/H.264.csv", content);
    const QString path = m_dir->filePath("DVRBitrate/H.264.csv");

    QStringList warnings;
    {
        const TestSupport::MessageLog log;
        DeviceInfoManager service(nullptr);
        // getResolutionFixedRate(2) lists nothing, while type 1 still lists both IPC rows.
        QCOMPARE(service.getResolutionFixedRate(2), QStringList());
        QCOMPARE(service.getResolutionFixedRate(1), (QStringList { "1080P", "720P" }));
        BitrateCalculate calculate;
        QCOMPARE(calculate.constantbitrate("1080P", 1, 30), 4096);
        // The DVR table gives no row, so a recorder's 1080P reads 0.
        QCOMPARE(calculate.constantbitrate("1080P", 2, 30), 0);
        BitrateConfig config;
        QStringList list;
        // getConstantResolution returns true with an empty list for a table that has no header.
        QVERIFY(config.getConstantResolution(list, 2, "H.264"));
        QCOMPARE(list, QStringList());
        // Bitrate is in the path of every bitrate table and XML table, so this keeps their
        // warnings; the DVR table must be named in exactly one.
        warnings = log.messages(QtWarningMsg).filter(QStringLiteral("Bitrate"));
    }
    QCOMPARE(warnings, QStringList { QStringLiteral("stovix.engine: ") + path + warning });
}

// Fields a spreadsheet quoted read as it wrote them; a line whose quotes are
// out of place is passed over alone.
void tst_Engine::quotedFieldsAreReadAsCsvWritesThem()
{
    writeStandardFixture();
    // The lines are: a quoted caption and last rate, a quoted name holding a comma, a name with
    // doubled quotes, an unclosed quote, a quote inside an unquoted field, text after a closing
    // quote, and an empty quoted name ending in CRLF.
    writeFile("IPCBitrate/H.264.csv",
        "\"Resolution\",30,25,20,15,10,5,\"1\"\n"
        "\"1080P, wide\",4096,3072,2560,2048,1536,1024,512\n"
        "\"720P \"\"HD\"\"\",2048,1536,1280,1024,768,512,256\n"
        "\"D1,1536,1344,1152,960,768,480,192\n"
        "960H\"x,1792,1568,1344,1120,896,560,224\n"
        "\"CIF\"x,512,448,384,320,256,160,64\n"
        "\"\",1,1,1,1,1,1,1\r\n");
    const QString path = m_dir->filePath("IPCBitrate/H.264.csv");
    QStringList warnings;
    {
        const TestSupport::MessageLog log;
        BitrateCalculate calculate;
        QStringList resolutions;
        QVERIFY(calculate.getConstantResolution(resolutions, 1));
        // The quoted comma stays in the name, doubled quotes read as one, and the empty quoted
        // field gives an empty resolution that is still listed.
        QCOMPARE(resolutions, (QStringList { "1080P, wide", "720P \"HD\"", "" }));
        QCOMPARE(calculate.constantbitrate("1080P, wide", 1, 25), 3072);
        QCOMPARE(calculate.constantbitrate("720P \"HD\"", 1, 1), 256);
        BitrateConfig config;
        // BitrateConfig reads the same table and gets 4096 from the first column for the quoted
        // name.
        QCOMPARE(config.constantbitrate("1080P, wide", 1), 4096);
        warnings = log.messages(QtWarningMsg);
    }
    QCOMPARE(warnings,
        QStringList { QStringLiteral("stovix.engine: ") + path
            + QStringLiteral(" - 3 lines passed over: line 4 (a quote out of place), line 5 (a quote out of place), "
                             "line 6 (a quote out of place)") });
}

void tst_Engine::missingFoldersGiveNoTables()
{
    // No fixture is written, so the data folder is empty.
    BitrateCalculate calculate;
    QStringList list;
    // Missing folders are no error to getConstantResolution: it returns true and adds nothing.
    QVERIFY(calculate.getConstantResolution(list, 1));
    QVERIFY(calculate.getConstantResolution(list, 2, "H.264"));
    QVERIFY(list.isEmpty());
    QCOMPARE(calculate.constantbitrate("1080P", 1, 25), 0);

    // The IPC XML table's opening is warned about by the BitrateConfig built next.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open .*IPCBitrateConfig\\.xml"));
    BitrateConfig config;
    // A stale entry shows that getConstantFrame clears the list it is given, leaving it empty when
    // the tables are missing.
    QStringList frames { "stale" };
    config.getConstantFrame(frames, 0);
    QVERIFY(frames.isEmpty());
    // getEncodingMode, given the same list, leaves it empty too.
    config.getEncodingMode(frames);
    QVERIFY(frames.isEmpty());
    QVector<ConstantBitrateInfo> rows;
    // getConstantConfig returns true with no rows.
    QVERIFY(config.getConstantConfig(rows, 1));
    QVERIFY(rows.isEmpty());
}

void tst_Engine::hugeFrameRateStaysInRange()
{
    writeStandardFixture();
    BitrateCalculate calculate;
    // The line ends at the standard's top rate, however far beyond it the frame rate lies.
    QCOMPARE(calculate.constantbitrate("1080P", 1, 1e300), 6144);
    // Infinity is taken as a huge rate, not as NaN, which would give 0.
    QCOMPARE(calculate.constantbitrate("1080P", 1, std::numeric_limits<double>::infinity()), 6144);
    // A huge negative rate falls below the lowest column and reads its 512.
    QCOMPARE(calculate.constantbitrate("1080P", 1, -1e300), 512);
}

void tst_Engine::resolutionListsFollowTheEncoding()
{
    writeStandardFixture();
    BitrateCalculate calculate;
    QStringList list;
    QVERIFY(calculate.getConstantResolution(list, 1));
    QCOMPARE(list, (QStringList { "1080P", "720P" }));
    // getConstantResolution appends to the list it is given: after the DVR call the list holds the
    // two IPC rows and the DVR row.
    QVERIFY(calculate.getConstantResolution(list, 2));
    QCOMPARE(list, (QStringList { "1080P", "720P", "1080P" }));

    list.clear();
    // Given an encoding, the calculator's encoding changes and stays, so the next call without one
    // still reads H.265.
    QVERIFY(calculate.getConstantResolution(list, 2, "H.265"));
    QVERIFY(list.isEmpty());
    QCOMPARE(calculate.m_strEncoding, QStringLiteral("H.265"));
    QVERIFY(calculate.getConstantResolution(list, 1));
    // IPC H.265 has only a 1080P row.
    QCOMPARE(list, QStringList { "1080P" });
}

void tst_Engine::readsFramesOnlyWithBothXmlTables()
{
    writeStandardFixture();
    {
        BitrateConfig config;
        QStringList frames;
        // An argument of 0 gives the PAL choices; 1 and 2 both give NTSC's.
        config.getConstantFrame(frames, 0);
        QCOMPARE(frames, (QStringList { "50", "25", "1/2" }));
        // Each call replaces the list's content rather than appending to it.
        config.getConstantFrame(frames, 1);
        QCOMPARE(frames, (QStringList { "60", "30", "1/2" }));
        config.getConstantFrame(frames, 2);
        QCOMPARE(frames, (QStringList { "60", "30", "1/2" }));
    }

    // With the DVR XML table gone, no frame choice is read, though Frame.xml is still there.
    QVERIFY(QFile::remove(m_dir->filePath("DVRBitrateConfig.xml")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open .*DVRBitrateConfig\\.xml"));
    BitrateConfig config;
    QStringList frames;
    config.getConstantFrame(frames, 1);
    QVERIFY(frames.isEmpty());
}

void tst_Engine::twoColumnTablesAndEncodings()
{
    writeStandardFixture();
    // Vellim.csv holds the header, a 1080P row with a single rate, an empty line and a name alone;
    // as a table name the folder may hold, it is listed as an encoding.
    writeFile("IPCBitrate/Vellim.csv", kHeader + "1080P,1024\n\nSINGLE\n");
    BitrateConfig config;
    QStringList encodings;
    config.getEncodingMode(encodings);
    // Encodings come as H.264, H.265, Vellim, from the table files present.
    QCOMPARE(encodings, (QStringList { "H.264", "H.265", "Vellim" }));

    // The header line of a table file gives a row too.
    QVector<ConstantBitrateInfo> rows;
    QVERIFY(config.getConstantConfig(rows, 1));
    // Rows come from IPCBitrate/H.264.csv, name and first field: the header gives Resolution with
    // 30, then 1080P with 4096 and 720P with 2048.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).resolution, QStringLiteral("Resolution"));
    QCOMPARE(rows.at(0).bitrate, 30);
    QCOMPARE(rows.at(1).resolution, QStringLiteral("1080P"));
    QCOMPARE(rows.at(1).bitrate, 4096);
    QCOMPARE(config.constantbitrate("720P", 1), 2048);
    // Type 2 reads the DVR table's first column: 3000.
    QCOMPARE(config.constantbitrate("1080P", 2), 3000);
    QCOMPARE(config.constantbitrate("4K", 1), 0);

    QStringList list;
    QVERIFY(config.getConstantResolution(list, 1, "Vellim"));
    // The Vellim table lists its header and 1080P; SINGLE, with no second field, is left out.
    QCOMPARE(list, (QStringList { "Resolution", "1080P" }));
    // The previous call set the encoding to Vellim, so 1080P now reads Vellim's 1024.
    QCOMPARE(config.constantbitrate("1080P", 1), 1024);
    list.clear();
    QVERIFY(config.getConstantResolution(list, 2));
    // There is no DVR table for Vellim: an empty list, still with true.
    QVERIFY(list.isEmpty());
}

void tst_Engine::sceneQueries()
{
    writeStandardFixture();
    BitrateConfig config;
    // Pictures are looked for in the ScenePicture folder of the data folder; only the file name of
    // a table's path is kept.
    const QString pictures = m_dir->filePath("ScenePicture") + '/';

    QVector<QString> names { "Street" };
    // getScene keeps the names already in the vector and adds the table's other scenes after them
    // in table order, so Street is not listed twice.
    QVERIFY(config.getScene(names));
    QCOMPARE(names, (QVector<QString> { "Street", "Office" }));

    // The Office H.265 720P line with a Windows picture path serves: 768.
    QCOMPARE(config.getSceneBitrate("Office", "H.265", "720P"), 768);
    // The first Office H.264 1080P line gives 2048; the later one with 9999 does not serve.
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), 2048);
    // "1024kbps" is no whole number: that line is not offered at all.
    QCOMPARE(config.getSceneBitrate("Office", "H.265", "1080P"), -1);
    // Encoding names match with case: h.264 finds nothing.
    QCOMPARE(config.getSceneBitrate("Office", "h.264", "1080P"), -1);
    QCOMPARE(config.getSceneBitrate("Park", "H.264", "1080P"), -1);

    QCOMPARE(config.getScenePic("Office", "H.264", "1080P"), pictures + "office_a.jpg");
    // The Windows path keeps only its file name, office_b.jpg, within ScenePicture.
    QCOMPARE(config.getScenePic("Office", "H.265", "720P"), pictures + "office_b.jpg");
    // No line with that resolution: the scene's last line gives the picture.
    QCOMPARE(config.getScenePic("Office", "H.264", "4K"), pictures + "office_dup.jpg");
    // A scene with no line gives an empty path.
    QCOMPARE(config.getScenePic("Park", "H.264", "1080P"), QString());

    QStringList resolutions;
    QVERIFY(config.getResolution("Office", resolutions));
    // Each resolution is listed once, in first-seen order, and the refused 1080P H.265 line adds
    // nothing.
    QCOMPARE(resolutions, (QStringList { "1080P", "720P" }));
    QStringList encodings;
    QVERIFY(config.getEncodingMode("Office", "1080P", encodings));
    // Only H.264 is offered for Office at 1080P, since the H.265 1080P line was refused.
    QCOMPARE(encodings, (QStringList { "H.264" }));

    SceneInfo info;
    QVERIFY(config.getSceneInfo("Office", info));
    QCOMPARE(info.name, QStringLiteral("Office"));
    // getSceneInfo lists one entry per usable line, duplicates kept: three Office lines.
    QCOMPARE(info.resolutions, (QStringList { "1080P", "720P", "1080P" }));
    QCOMPARE(info.encodings, (QStringList { "H.264", "H.265", "H.264" }));
}

// A scene line that cannot be used is passed over alone: the lines after it
// still serve, and a scene is offered only with a line that serves.
void tst_Engine::sceneLinesThatCannotServeArePassedOverAlone()
{
    writeStandardFixture();
    // The table mixes lines that serve, one quoted name holding a comma and one with doubled
    // quotes, with lines to refuse: four fields, Latin-1 bytes, a name alone, a bitrate that is no
    // number and an unclosed quote.
    writeFile("Scene.csv",
        "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n"
        "Street,H.264,1080P,4096,street.jpg\n"
        "Office,H.264,1080P,2048\n"
        "Office,H.264,720P,1024,office.jpg\n"
        "B\xFCro,H.264,1080P,2048,b\xFCro.jpg\n"
        "Park\n"
        "Hall,H.264,1080P,fast,hall.jpg\n"
        "\"Lobby, east\",H.265,1080P,1536,\"D:\\pics\\lobby, east.png\"\n"
        "\"Say \"\"cheese\"\"\",H.264,720P,768,say.png\n"
        "\"Lobby, west,H.265,1080P,1536,lobby.png\n"
        "Office,H.264,4K,4096,office_4k.jpg\n");
    const QString table = m_dir->filePath("Scene.csv");
    QStringList warnings;
    {
        const TestSupport::MessageLog log;
        BitrateConfig config;
        QVector<QString> names;
        QVERIFY(config.getScene(names));
        // Refused lines give no scene, so Park, Hall, the Latin-1 scene and the unclosed Lobby,
        // west are missing.
        QCOMPARE(names, (QVector<QString> { "Street", "Office", "Lobby, east", "Say \"cheese\"" }));

        QStringList resolutions;
        QVERIFY(config.getResolution("Office", resolutions));
        // The Office 1080P line has four fields and is refused, leaving 720P and the later 4K
        // line.
        QCOMPARE(resolutions, (QStringList { "720P", "4K" }));
        QCOMPARE(config.getSceneBitrate("Office", "H.264", "720P"), 1024);
        QCOMPARE(config.getSceneBitrate("Office", "H.264", "4K"), 4096);
        QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), -1);
        // With no 1080P line, the picture comes from the scene's last usable line, office_4k.jpg.
        QCOMPARE(config.getScenePic("Office", "H.264", "1080P"), m_dir->filePath("ScenePicture/office_4k.jpg"));
        QStringList encodings;
        QVERIFY(config.getEncodingMode("Office", "720P", encodings));
        QCOMPARE(encodings, QStringList { "H.264" });
        QCOMPARE(config.getSceneBitrate("Lobby, east", "H.265", "1080P"), 1536);
        // The quoted Windows path keeps its file name with its comma and blank.
        QCOMPARE(config.getScenePic("Lobby, east", "H.265", "1080P"), m_dir->filePath("ScenePicture/lobby, east.png"));
        QCOMPARE(config.getSceneBitrate("Say \"cheese\"", "H.264", "720P"), 768);
        QCOMPARE(config.getSceneBitrate("Hall", "H.264", "1080P"), -1);

        SceneInfo info;
        QVERIFY(config.getSceneInfo("Street", info));
        QCOMPARE(info.name, QStringLiteral("Street"));
        QCOMPARE(info.resolutions, QStringList { "1080P" });
        warnings = log.messages(QtWarningMsg);
    }
    // Five lines are named in one warning, in file order, each with its reason.
    QCOMPARE(warnings,
        QStringList { QStringLiteral("stovix.engine: ") + table
            + QStringLiteral(" - 5 lines passed over: line 3 (the wrong number of fields), line 5 (not UTF-8 "
                             "text), line 6 (the wrong number of fields), line 7 (a bitrate that is not a whole "
                             "number from 0 to 204800), line 10 (a quote out of place)") });
}

void tst_Engine::sceneTableWithHeaderOnly()
{
    // Only the header, without a line end; no fixture is written, so the IPC XML table is missing
    // and its opening is warned about.
    writeFile("Scene.csv", "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    BitrateConfig config;
    QVector<QString> names;
    // getScene returns true for a table that exists, even when it holds no scene.
    QVERIFY(config.getScene(names));
    QVERIFY(names.isEmpty());
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), -1);
    QCOMPARE(config.getScenePic("Office", "H.264", "1080P"), QString());
    QStringList list;
    QVERIFY(config.getResolution("Office", list));
    QVERIFY(list.isEmpty());
}

void tst_Engine::missingSceneTable()
{
    writeStandardFixture();
    QVERIFY(QFile::remove(m_dir->filePath("Scene.csv")));
    BitrateConfig config;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no scene table"));
    QVector<QString> names;
    // A missing scene table makes getScene, getSceneInfo, getResolution and getEncodingMode return
    // false.
    QVERIFY(!config.getScene(names));
    SceneInfo info;
    info.name = "kept";
    QVERIFY(!config.getSceneInfo("Office", info));
    // getSceneInfo leaves the caller's info untouched when it fails.
    QCOMPARE(info.name, QStringLiteral("kept"));
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), -1);
    QCOMPARE(config.getScenePic("Office", "H.264", "1080P"), QString());
    QStringList list;
    QVERIFY(!config.getResolution("Office", list));
    QVERIFY(!config.getEncodingMode("Office", "1080P", list));
}

void tst_Engine::replacedSceneTableIsSeenAtOnce()
{
    writeStandardFixture();
    BitrateConfig config;
    // This BitrateConfig is kept across the changes, and each query must see the table as it is at
    // that moment.
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), 2048);

    // Same size, new content: the file's times tell the change.
    QByteArray replaced = kScenes;
    // 2048 to 3072 keeps the length, so the size alone shows no change.
    replaced.replace("2048", "3072");
    // The wait keeps the rewrite from sharing a time stamp with the first write.
    QTest::qWait(20);
    writeFile("Scene.csv", replaced);
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), 3072);

    // Replaced by a renamed file, as an import does.
    writeFile("Scene.new",
        "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n"
        "Park,H.265,4K,6144,park.jpg\n");
    QVERIFY(QFile::remove(m_dir->filePath("Scene.csv")));
    // The rename puts a new file at the old path, as an import's replacement does.
    QVERIFY(QFile::rename(m_dir->filePath("Scene.new"), m_dir->filePath("Scene.csv")));
    QVector<QString> names;
    QVERIFY(config.getScene(names));
    QCOMPARE(names, QVector<QString> { "Park" });
    QCOMPARE(config.getSceneBitrate("Office", "H.264", "1080P"), -1);

    // DeviceInfoManager keeps the scene list from when it was built until upDateScence, so the
    // rewrite to kScenes is not seen by getAllScene before then.
    DeviceInfoManager manager(nullptr);
    QCOMPARE(manager.getAllScene(), QVector<QString> { "Park" });
    writeFile("Scene.csv", kScenes);
    QCOMPARE(manager.getAllScene(), QVector<QString> { "Park" });
    // getSceneBitrate asks the table itself and already sees Street.
    QCOMPARE(manager.getSceneBitrate("Street", "H.264", "1080P"), 4096);
    manager.upDateScence();
    // After upDateScence the list follows kScenes: Office, Street.
    QCOMPARE(manager.getAllScene(), (QVector<QString> { "Office", "Street" }));
}

void tst_Engine::picturePathStaysInItsFolder()
{
    writeStandardFixture();
    // The paths try to leave ScenePicture: a bare parent step, a relative climb, and a Windows
    // path with a parent step; the fourth line also has a sixth field.
    writeFile("Scene.csv",
        "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n"
        "A,H.264,1080P,1,..\n"
        "B,H.264,1080P,1,../../etc/passwd\n"
        "C,H.264,1080P,1,C:\\x\\..\\y.png\n"
        "D,H.264,1080P,1,plain.png,extra\n");
    BitrateConfig config;
    const QString pictures = m_dir->filePath("ScenePicture") + '/';
    // A bare parent step leaves no file name: the folder's path alone.
    QCOMPARE(config.getScenePic("A", "H.264", "1080P"), pictures);
    // Only the last part, passwd, is kept, inside ScenePicture.
    QCOMPARE(config.getScenePic("B", "H.264", "1080P"), pictures + "passwd");
    QCOMPARE(config.getScenePic("C", "H.264", "1080P"), pictures + "y.png");
    // The sixth field does not stop D's line from serving.
    QCOMPARE(config.getScenePic("D", "H.264", "1080P"), pictures + "plain.png");
}

void tst_Engine::exportAndImportConstantTable()
{
    writeStandardFixture();
    BitrateConfig config;
    const QString exported = m_dir->filePath("export.csv");
    // For type 1, the IPC H.264 table's names and first column are written turned on their side:
    // one line of names, one of values, each ending in a comma.
    QVERIFY(config.exportConstantConfig(exported, 1));
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Resolution,1080P,720P,\n30,4096,2048,\n"));
    file.close();

    // A path in a folder that does not exist fails with a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
    QVERIFY(!config.exportConstantConfig(m_dir->filePath("no/folder/x.csv"), 1));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("absent.csv is not imported: .* does not exist"));
    QVERIFY(!config.importConstantConfig(m_dir->filePath("absent.csv"), 2));
    // Lines that are empty or have an empty name give no row, so this file holds none.
    writeFile("empty.csv", "\n\n,\n");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("empty.csv is not imported: it holds no row"));
    QVERIFY(!config.importConstantConfig(m_dir->filePath("empty.csv"), 2));

    // Without the XML table to rewrite, nothing is written.
    writeFile("table.csv", "D1,1024\n");
    // With the DVR XML removed, the import fails and no new XML file is made.
    QVERIFY(QFile::remove(m_dir->filePath("DVRBitrateConfig.xml")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("table.csv is not imported: .*DVRBitrateConfig.xml cannot be opened"));
    QVERIFY(!config.importConstantConfig(m_dir->filePath("table.csv"), 2));
    QVERIFY(!QFile::exists(m_dir->filePath("DVRBitrateConfig.xml")));
}

void tst_Engine::importReplacesTheXmlTable()
{
    writeStandardFixture();
    // Empty lines and rows with an empty name are skipped, the extra field after 4096 is dropped,
    // and the markup in a name is kept as text.
    writeFile("table.csv", "720P,2048\n\n,512\n,what\n1080P,4096,extra\nD1&<x>,1024\n");
    BitrateConfig config;
    // Type 1 writes IPCBitrateConfig.xml.
    QVERIFY(config.importConstantConfig(m_dir->filePath("table.csv"), 1));

    CGenericDS tree;
    QVERIFY(tree.LoadXML(m_dir->filePath("IPCBitrateConfig.xml")));
    QCOMPARE(tree.GetName(), QStringLiteral("ConfigList"));
    // Three items: 720P, 1080P and the name with markup, which reads back unchanged.
    QCOMPARE(tree.GetChildrenCount(), 3);
    QStringList items;
    for (int i = 0; i < tree.GetChildrenCount(); ++i) {
        const CGenericDS item = tree.GetChild(i);
        items << item.GetChildByName("Resolution").GetValue() + '=' + item.GetChildByName("Bitrate").GetValue();
    }
    QCOMPARE(items, (QStringList { "720P=2048", "1080P=4096", "D1&<x>=1024" }));

    QFile file(m_dir->filePath("IPCBitrateConfig.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with an XML declaration naming GB2312 and holds a single ConfigList root.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<ConfigList>\n"));
    QCOMPARE(bytes.count("<ConfigList>"), 1);
}

void tst_Engine::importIsBoundedAndRefusesWhatItCannotWriteReadably_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    // why is a fragment of the one expected warning; empty means the file imports.
    QTest::addColumn<QString>("why"); // empty: imported
    QByteArray rows;
    // 15000 rows of at least seven bytes pass 65536 bytes, so the file is refused by its size.
    for (int i = 0; i < 15000; ++i)
        rows += "R" + QByteArray::number(i) + "," + QByteArray::number(1000 + i % 1000) + "\n";
    QTest::newRow("15,000 rows") << "file" << rows << "larger than 65536 bytes";
    QByteArray shortRows;
    // Each row is four bytes: 1001 of them make 4004 bytes, under the size limit, and are refused
    // for their count; left(4000) keeps exactly 1000 rows, which import.
    for (int i = 0; i < 1001; ++i)
        shortRows += "a,1\n";
    QTest::newRow("1,001 short rows") << "file" << shortRows << "it has more than 1000 rows";
    QTest::newRow("1,000 short rows") << "file" << shortRows.left(4000) << "";
    QTest::newRow("15 MB") << "file" << QByteArray(15 * 1024 * 1024, '7') << "larger than 65536 bytes";
    // Only a check before reading keeps this from taking hours.
    QTest::newRow("sparse terabyte") << "sparse" << QByteArray() << "larger than 65536 bytes";
    // 4096 random bytes from a fixed seed, so every run sees the same bytes.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(57);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QTest::newRow("random bytes") << "file" << noise << ": not UTF-8 text";
    QTest::newRow("a Latin-1 line") << "file" << QByteArray("720P,1024\nD1\xE9,512\n") << "line 2: not UTF-8 text";
    QTest::newRow("a quote out of place")
        << "file" << QByteArray("720P,1024\n\"D1,512\n") << "line 2: a quote out of place";
    // The header line's Bitrate is no number, so the whole file is refused rather than that line
    // skipped.
    QTest::newRow("a header line") << "file" << QByteArray("Resolution,Bitrate\n720P,1024\n")
                                   << "line 1: a bitrate that is not a whole number from 0 to 204800";
    QTest::newRow("a bitrate with a unit")
        << "file" << QByteArray("720P,1024\n\n1080P,2048kbps\n") << "line 3: a bitrate that is not";
    QTest::newRow("empty") << "file" << QByteArray() << "it holds no row";
    QTest::newRow("folder") << "folder" << QByteArray() << "is not a regular file";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << "is not a regular file";
    QTest::newRow("link to /dev/zero") << "zero" << QByteArray() << "is not a regular file";
    // A link that leads nowhere is tried and named, as a folder is.
    QTest::newRow("link that leads nowhere") << "dangling" << QByteArray() << "does not exist";
    // The body gives this file mode 0; the content is written first so only the permission stands
    // in the way.
    QTest::newRow("unreadable") << "unreadable" << QByteArray("720P,1024\n") << "Permission denied";
}

// The table beside the program is imported at every start, before the window
// shows: whatever stands there costs the start a moment at most, and the
// shipped table is kept unless it can be replaced by one that reads back.
void tst_Engine::importIsBoundedAndRefusesWhatItCannotWriteReadably()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, why);

    writeStandardFixture();
    // Building CCalculate imports DVRBitrateConfig.csv from the data folder into
    // DVRBitrateConfig.xml.
    const QString csv = m_dir->filePath("DVRBitrateConfig.csv");
    const QString xml = m_dir->filePath("DVRBitrateConfig.xml");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(csv));
    } else if (kind == QLatin1String("fifo")) {
        // mkfifo makes a named pipe at the path; opening it to read would wait for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(csv).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), csv));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(csv + QStringLiteral(".gone"), csv));
    } else if (kind == QLatin1String("sparse")) {
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing to 2 to the 40th bytes makes a sparse file of a terabyte without writing its
        // bytes.
        QVERIFY(file.resize(qint64(1) << 40));
    } else {
        writeFile("DVRBitrateConfig.csv", content);
    }
    // The XML file's bytes before any start, to show that a refused import changes nothing.
    const QByteArray before = TestSupport::readFile(xml);

    QStringList warnings;
    {
        const TestSupport::MessageLog log;
        // Root reads a file of mode 000; an ordinary user does not.
        std::unique_ptr<FileFaults::OrdinaryUser> user;
        if (kind == QLatin1String("unreadable")) {
            QVERIFY(FileFaults::setMode(csv, 0));
            QVERIFY(FileFaults::setMode(m_dir->path(), 0755));
            // The ordinary user is taken on after the modes are set, and dropped before the log is
            // read.
            user = std::make_unique<FileFaults::OrdinaryUser>();
        }
        {
            CCalculate start;
        }
        // A second start in the same run says nothing new.
        CCalculate again;
        user.reset();
        warnings = log.messages(QtWarningMsg);
    }

    CGenericDS tree;
    QVERIFY(tree.LoadXML(xml));
    if (why.isEmpty()) {
        QCOMPARE(warnings, QStringList());
        // The 1000-row case imports: 1000 items, the last named a.
        QCOMPARE(tree.GetChildrenCount(), 1000);
        QCOMPARE(tree.GetChild(999).GetChildByName("Resolution").GetValue(), QStringLiteral("a"));
        return;
    }
    // Exactly one warning, though two calculators started.
    QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('\n')));
    QVERIFY2(
        warnings.first().startsWith(QStringLiteral("stovix.engine: ") + csv + QStringLiteral(" is not imported: ")),
        qPrintable(warnings.first()));
    QVERIFY2(warnings.first().contains(why), qPrintable(warnings.first()));
    // A refused import leaves the XML file byte for byte as it was.
    QCOMPARE(TestSupport::readFile(xml), before);
    // The frame-rate choices, read after the table, are there.
    BitrateConfig config;
    QStringList frames;
    config.getConstantFrame(frames, 0);
    // The frame choices still come through, so a refused import costs the form nothing.
    QCOMPARE(frames, (QStringList { "50", "25", "1/2" }));
}

void tst_Engine::importWritesOnlyATableThatReadsBack_data()
{
    QTest::addColumn<QString>("resolution");
    // Characters an XML file cannot hold as they are.
    QTest::newRow("a control character and a non-character")
        << QStringLiteral("720P") + QChar(0x01) + QChar(0xFFFF) + QStringLiteral("x");
    // Either outcome passes: the table is written so that it reads back whole, or it is refused
    // and the file stays as it was.
    QTest::newRow("markup") << QStringLiteral("<D1> & \"4CIF\"");
}

void tst_Engine::importWritesOnlyATableThatReadsBack()
{
    QFETCH(QString, resolution);
    writeStandardFixture();
    const QString xml = m_dir->filePath("DVRBitrateConfig.xml");
    const QByteArray before = TestSupport::readFile(xml);
    // The resolution in UTF-8 with 1024, then a plain 1080P row.
    writeFile("table.csv", resolution.toUtf8() + ",1024\n1080P,2048\n");

    BitrateConfig config;
    const TestSupport::MessageLog log;
    // Type 2 writes DVRBitrateConfig.xml.
    const bool imported = config.importConstantConfig(m_dir->filePath("table.csv"), 2);
    CGenericDS tree;
    QVERIFY(tree.LoadXML(xml));
    if (imported) {
        // Written so that it reads back whole.
        QCOMPARE(tree.GetChildrenCount(), 2);
        QCOMPARE(tree.GetChild(0).GetChildByName("Resolution").GetValue(), resolution);
        QCOMPARE(tree.GetChild(1).GetChildByName("Bitrate").GetValue(), QStringLiteral("2048"));
    } else {
        QCOMPARE(TestSupport::readFile(xml), before);
        // A refusal must be warned about, naming the CSV.
        QVERIFY(!log.messages(QtWarningMsg).filter(QStringLiteral("table.csv is not imported")).isEmpty());
    }
}

void tst_Engine::importLeavesATableThatHoldsItsRows()
{
    writeStandardFixture();
    writeFile("DVRBitrateConfig.csv", "960P,1536\n720P,1024\n");
    const QString xml = m_dir->filePath("DVRBitrateConfig.xml");
    {
        // The first start writes the XML from the CSV.
        CCalculate first;
    }
    // FileStamp records the written file's state to compare with later starts.
    FileStamp written;
    QVERIFY(ReadFileStamp(xml, written));
    // Every later start finds the table in place and writes nothing.
    for (int start = 0; start < 3; ++start)
        CCalculate later;
    FileStamp now;
    QVERIFY(ReadFileStamp(xml, now));
    QVERIFY(now == written);
    // Another table is written.
    writeFile("DVRBitrateConfig.csv", "960P,1536\n");
    // A different CSV makes the next start write the XML again.
    CCalculate changed;
    QVERIFY(ReadFileStamp(xml, now));
    QVERIFY(!(now == written));
}

// A 1.27 MB table, as an import of 15,000 rows once wrote it, is larger than
// the XML reader takes.
void tst_Engine::tableAnEarlierImportBrokeIsMended()
{
    writeStandardFixture();
    // 15000 items in the form an import writes, more than 1 MB in all.
    QByteArray huge = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<ConfigList>\n";
    for (int i = 0; i < 15000; ++i)
        huge += "<ConfigItem>\n<Resolution>R" + QByteArray::number(i) + "</Resolution>\n<Bitrate>"
            + QByteArray::number(1000 + i % 1000) + "</Bitrate>\n</ConfigItem>\n";
    huge += "</ConfigList>\n";
    QVERIFY(huge.size() > 1024 * 1024);
    writeFile("DVRBitrateConfig.xml", huge);

    // Without the file to import: the form still gets its frame-rate choices.
    {
        // The reader warns that this XML is larger than 1048576 bytes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DVRBitrateConfig.xml .*larger than 1048576 bytes"));
        BitrateConfig config;
        QStringList frames;
        config.getConstantFrame(frames, 0);
        QCOMPARE(frames, (QStringList { "50", "25", "1/2" }));
        // unreadFile is empty since the frame choices were read despite the big table.
        QCOMPARE(config.unreadFile(), QString());
        QVector<ConstantBitrateInfo> rows;
        // getConstantConfig still returns true for the DVR type.
        QVERIFY(config.getConstantConfig(rows, 2));
    }

    // With a sound file to import, the table is replaced.
    writeFile("DVRBitrateConfig.csv", "960P,1536\n");
    {
        // This start's import replaces the big table with the one row.
        CCalculate start;
    }
    CGenericDS tree;
    QVERIFY(tree.LoadXML(m_dir->filePath("DVRBitrateConfig.xml")));
    QCOMPARE(tree.GetChildrenCount(), 1);
    QCOMPARE(tree.GetChild(0).GetChildByName("Resolution").GetValue(), QStringLiteral("960P"));
}

void tst_Engine::dataFileProblemsAreSaidOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // 64 KB of random bytes from a fixed seed, shared by several rows.
    QByteArray noise(64 * 1024, '\0');
    QRandomGenerator random(8);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QTest::newRow("bitrate table of random bytes") << "IPCBitrate/H.264.csv" << noise;
    QTest::newRow("bitrate table of random bytes, DVR") << "DVRBitrate/H.264.csv" << noise;
    QByteArray badRows = kHeader;
    // 500 rows whose first rate is x, each refused, to see one warning for the file and not one
    // per row.
    for (int i = 0; i < 500; ++i)
        badRows += "R" + QByteArray::number(i) + ",x,1,1,1,1,1,1\n";
    QTest::newRow("bitrate table of bad rows") << "IPCBitrate/H.264.csv" << badRows;
    QTest::newRow("XML table of random bytes") << "DVRBitrateConfig.xml" << noise;
    QByteArray badItems = "<ConfigList>";
    // 500 items whose names and bitrates hold control characters and no number.
    for (int i = 0; i < 500; ++i)
        badItems += "<ConfigItem><Resolution>R\x01</Resolution><Bitrate>\x02"
                    "fast</Bitrate></ConfigItem>";
    QTest::newRow("XML table of unusable rows") << "IPCBitrateConfig.xml" << badItems + "</ConfigList>";
    // 2 MB of blanks, over the XML reader's 1048576-byte limit.
    QTest::newRow("XML table too large") << "DVRBitrateConfig.xml" << QByteArray(2 * 1024 * 1024, ' ');
    // A Frame.xml left unclosed.
    QTest::newRow("frame choices not well-formed") << "Frame.xml" << QByteArray("<Frame><PAL>");
    QTest::newRow("scene table of random bytes") << "Scene.csv" << noise;
}

// Every page reads the reference files through objects of its own; a file's
// trouble is said once, naming it, in a line of plain text.
void tst_Engine::dataFileProblemsAreSaidOnce()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);

    writeStandardFixture();
    writeFile(file, content);
    const QString path = m_dir->filePath(file);
    QStringList warnings;
    {
        const TestSupport::MessageLog log;
        // What the program's pages build at a start.
        for (int page = 0; page < 2; ++page) {
            BitrateCalculate calculate;
            BitrateConfig config;
            DeviceInfoManager service(nullptr);
            CCalculate calculator;
            QVector<QString> names;
            config.getScene(names);
        }
        warnings = log.messages(QtWarningMsg);
    }
    // The file's path appears in exactly one warning.
    QVERIFY2(warnings.filter(path).size() == 1, qPrintable(warnings.join('\n')));
    for (const QString& warning : warnings) {
        // Every character of every warning is printable or a line end, so random bytes from a file
        // never reach the log as they are.
        for (const QChar c : warning)
            QVERIFY2(c.isPrint() || c == QLatin1Char('\n'), qPrintable(warning.toUtf8().toHex()));
        // A warning stays under 1000 characters however many lines a file spoils.
        QVERIFY2(warning.size() < 1000, qPrintable(warning.left(200)));
    }
}

void tst_Engine::storageFormulas()
{
    CCalculate calculate;
    QVERIFY(QString::number(calculate.CalTime(1024, 1000), 'f', 6).startsWith("2112.918"));
    QVERIFY(QString::number(calculate.CalDiskSize(1024, 24), 'f', 6).startsWith("11.3586"));
    // A bitrate or a time of 0 needs no disk.
    QCOMPARE(calculate.CalDiskSize(1024, 0), 0.0);
    QCOMPARE(calculate.CalDiskSize(0, 24), 0.0);
    // A bitrate of 0 makes the time infinite; 0 over 0 gives NaN.
    QCOMPARE(calculate.CalTime(0, 1000), std::numeric_limits<double>::infinity());
    QVERIFY(std::isnan(calculate.CalTime(0, 0)));
    // CalBandWidth multiplies its arguments: 2048 × 16 = 32768.
    QCOMPARE(calculate.CalBandWidth(2048, 16), 32768.0);
    // The two directions agree: the disk of a period lasts that period.
    QVERIFY(qFuzzyCompare(calculate.CalTime(4096, calculate.CalDiskSize(4096, 720)), 720.0));
}

void tst_Engine::bestBitrate_data()
{
    // Columns: standard, quality, resolution, frame rate, and the expected bitrate printed with
    // three decimals.
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QString>("bitrate");

    QTest::newRow("full rate PAL") << 0 << 2 << 0 << 25.0 << "12288.000";
    QTest::newRow("5 fps") << 0 << 2 << 0 << 5.0 << "2902.376";
    QTest::newRow("half a frame") << 0 << 2 << 0 << 0.5 << "1904.249";
    QTest::newRow("NTSC full rate") << 1 << 0 << 12 << 30.0 << "3840.000";
    QTest::newRow("10 fps PAL") << 0 << 5 << 11 << 10.0 << "38.400";
    // A quality or resolution out of range gives 0 and a warning.
    QTest::newRow("quality out of range") << 0 << 6 << 0 << 25.0 << "0.000";
    QTest::newRow("resolution out of range") << 0 << 0 << -1 << 25.0 << "0.000";
}

void tst_Engine::bestBitrate()
{
    QFETCH(int, standard);
    QFETCH(int, quality);
    QFETCH(int, resolution);
    QFETCH(double, fps);
    QFETCH(QString, bitrate);

    CCalculate calculate;
    calculate.SetVideoStandard(VideoStandard(standard));
    // Every expected 0 comes with a warning that there is no maximum bitrate.
    if (bitrate == QLatin1String("0.000"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no maximum bitrate"));
    QCOMPARE(QString::number(
                 calculate.CalBestBitRate(DeviceIPC, Resolution(resolution), fps, ImageQuality(quality)), 'f', 3),
        bitrate);
}

void tst_Engine::frameRateCodes_data()
{
    // Each rate maps to a code; rates with no code of their own, such as 3, 0.7, a negative or a
    // huge value, give 0.
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("code");

    QTest::newRow("1") << 1.0 << 11;
    QTest::newRow("2") << 2.0 << 10;
    QTest::newRow("3") << 3.0 << 0;
    QTest::newRow("22.7") << 22.7 << 1;
    QTest::newRow("12") << 12.0 << 0;
    QTest::newRow("12.5") << 12.5 << 5;
    QTest::newRow("15") << 15.0 << 4;
    QTest::newRow("25") << 25.0 << 0;
    QTest::newRow("30.9") << 30.9 << 0;
    QTest::newRow("0.5") << 0.5 << 12;
    QTest::newRow("0.0625") << 0.0625 << 15;
    QTest::newRow("0.7") << 0.7 << 0;
    QTest::newRow("negative") << -2.0 << 0;
    QTest::newRow("huge") << 1e300 << 0;
}

void tst_Engine::frameRateCodes()
{
    QFETCH(double, fps);
    QFETCH(int, code);
    CCalculate calculate;
    QCOMPARE(calculate.GetFramerate(fps), code);
}

void tst_Engine::constantBitrateThroughTheCalculator()
{
    writeStandardFixture();
    CCalculate calculate;
    // CalConstantBitRate gives BitrateCalculate's values as doubles: IPC 3072, DVR 2500, IPC H.265
    // 1536.
    QCOMPARE(calculate.CalConstantBitRate(DeviceIPC, "1080P", 25), 3072.0);
    QCOMPARE(calculate.CalConstantBitRate(DeviceDVR, "1080P", 25), 2500.0);
    calculate.m_strEncoding = "H.265";
    QCOMPARE(calculate.CalConstantBitRate(DeviceIPC, "1080P", 25), 1536.0);
}

void tst_Engine::calculatorImportsFromTheProgramFolder()
{
    writeStandardFixture();
    writeFile("DVRBitrateConfig.csv", "960P,1536\n");
    // Building CCalculate imports the CSV into the DVR XML table.
    CCalculate calculate;
    CGenericDS tree;
    QVERIFY(tree.LoadXML(m_dir->filePath("DVRBitrateConfig.xml")));
    QCOMPARE(tree.GetChildrenCount(), 1);
    QCOMPARE(tree.GetChild(0).GetChildByName("Resolution").GetValue(), QStringLiteral("960P"));
    QCOMPARE(tree.GetChild(0).GetChildByName("Bitrate").GetValue(), QStringLiteral("1536"));
}

void tst_Engine::groupNumbersAreReusedLowestFirst()
{
    writeStandardFixture();
    DeviceInfoManager manager(nullptr);
    // Numbers start at 1 and rise while none is released.
    QCOMPARE(manager.getChanelGroupNumber(), 1);
    QCOMPARE(manager.getChanelGroupNumber(), 2);
    QCOMPARE(manager.getChanelGroupNumber(), 3);
    manager.deleteChannelGroupNumber(1);
    manager.deleteChannelGroupNumber(3);
    // After 1 and 3 are released the lowest free comes first: 1, then 3, then 4 above the rest.
    QCOMPARE(manager.getChanelGroupNumber(), 1);
    QCOMPARE(manager.getChanelGroupNumber(), 3);
    QCOMPARE(manager.getChanelGroupNumber(), 4);

    // Releasing 0 frees every number, and counting begins at 1 again.
    manager.deleteChannelGroupNumber(0);
    QCOMPARE(manager.getChanelGroupNumber(), 1);
    QCOMPARE(manager.getChanelGroupNumber(), 2);
    // 5 is not in use, but the candidate stays below it.
    manager.deleteChannelGroupNumber(5);
    QCOMPARE(manager.getChanelGroupNumber(), 3);
    manager.deleteChannelGroupNumber(2);
    QCOMPARE(manager.getChanelGroupNumber(), 2);
    QCOMPARE(manager.getChanelGroupNumber(), 4);
}

namespace {

// The numbers as the device form has always handed them out: a plain list
// of the numbers in use, asked for every candidate.
class ListedGroupNumbers
{
public:
    // Starts at m_next and walks up past every number in use; the number found is marked used and
    // the next search starts just above it.
    int next()
    {
        int candidate = m_next;
        while (m_used.contains(candidate))
            ++candidate;
        m_used.append(candidate);
        m_next = candidate + 1;
        return candidate;
    }
    // 0 frees every number and restarts at 1; any other number is freed if it is in use, and the
    // search start drops to it when the start was at or above it, even for a number never handed
    // out.
    void release(int number)
    {
        if (number == 0) {
            m_used.clear();
            m_next = 1;
            return;
        }
        m_used.removeOne(number);
        // With 1, 2, 3 in use and m_next 4, releasing 5 leaves m_next at 4; releasing 2 sets it to
        // 2, so next() gives 2, then 4.
        if (m_next >= number)
            m_next = number;
    }

private:
    // Where the next search starts; it can drop below 1 when such a number is released.
    int m_next = 1;
    // Numbers handed out and not released; contains walks the whole vector for each candidate.
    QVector<int> m_used;
};

} // namespace

void tst_Engine::groupNumbersFollowTheListRule_data()
{
    // Released numbers are drawn from lowest to highest, and seed fixes the random sequence.
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("seed");
    // Numbers of groups that exist, as the list releases them.
    QTest::newRow("numbers in use") << 1 << 60 << 1;
    QTest::newRow("numbers in use, other seed") << 1 << 300 << 2;
    // Numbers never handed out, and below 1, as a caller could release them.
    QTest::newRow("any number") << -20 << 80 << 3;
}

void tst_Engine::groupNumbersFollowTheListRule()
{
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, seed);
    writeStandardFixture();
    DeviceInfoManager manager(nullptr);
    ListedGroupNumbers reference;
    QRandomGenerator random(static_cast<quint32>(seed));
    // 20000 random steps: 55 in 100 ask for a number, 44 release one from the range, 1 releases 0;
    // every number handed out must equal the list's.
    for (int step = 0; step < 20000; ++step) {
        const int choice = random.bounded(100);
        if (choice < 55) {
            QCOMPARE(manager.getChanelGroupNumber(), reference.next());
        } else if (choice < 99) {
            const int number = random.bounded(lowest, highest + 1);
            manager.deleteChannelGroupNumber(number);
            reference.release(number);
        } else {
            manager.deleteChannelGroupNumber(0);
            reference.release(0);
        }
    }
}

namespace {

// The used numbers asked while 100 numbers among `groups` are released and
// two numbers handed out after each; `handedOut` gets those numbers.
int lookUpsAfterReleases(int groups, QVector<int>& handedOut)
{
    DeviceInfoManager manager(nullptr);
    // Numbers 1 to groups are handed out first, so every slot up to groups is in use.
    for (int i = 1; i <= groups; ++i)
        manager.getChanelGroupNumber();
    // The debug line for each number handed out gives how many used numbers were looked up.
    static const QRegularExpression reported(
        QStringLiteral("^stovix\\.engine: group number -?\\d+ after (\\d+) look-ups$"));
    // Debug tracing is on only while the releases run, and the rule is put back after.
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.engine.debug=true"));
    const TestSupport::MessageLog log;
    for (int i = 1; i <= 100; ++i) {
        manager.deleteChannelGroupNumber(i);
        // After releasing i, the first number is i itself and the second lies past all groups:
        // groups + i.
        handedOut << manager.getChanelGroupNumber() << manager.getChanelGroupNumber();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.engine.debug=false"));
    int lookUps = 0;
    // Sums the reported look-ups of every number handed out.
    for (const QString& message : log.messages(QtDebugMsg)) {
        const QRegularExpressionMatch match = reported.match(message);
        if (match.hasMatch())
            lookUps += match.captured(1).toInt();
    }
    return lookUps;
}

} // namespace

// After a release, the second number handed out lies above all groups: it may
// not cost a walk over them, so the numbers asked do not grow with the groups.
void tst_Engine::groupNumbersAfterAReleaseCostTheSame()
{
    writeStandardFixture();
    const int groups = 20000;
    QVector<int> handedOut;
    const int few = lookUpsAfterReleases(groups / 2, handedOut);
    handedOut.clear();
    const int many = lookUpsAfterReleases(groups, handedOut);
    // With 20000 groups the numbers alternate: 1, 20001, 2, 20002, and end at 20100.
    QCOMPARE(handedOut.mid(0, 4), QVector<int>({ 1, groups + 1, 2, groups + 2 }));
    QCOMPARE(handedOut.last(), groups + 100);
    // At least one look-up for each of the 200 numbers handed out.
    QVERIFY(few >= 200);
    // Twice the groups costs the same count of look-ups.
    QCOMPARE(many, few);
}

void tst_Engine::deviceInfoWithoutSceneTable()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no scene table"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open .*IPCBitrateConfig\\.xml"));
    DeviceInfoManager manager(nullptr);
    QVERIFY(manager.getAllScene().isEmpty());
    QCOMPARE(manager.getSceneBitrate("Office", "H.264", "1080P"), -1);
    QCOMPARE(manager.getScenePicture("Office", "H.264", "1080P"), QString());
    QCOMPARE(manager.getSceneName(0), QString());
    QCOMPARE(manager.getSceneInfo("Office").name, QString());
    QVERIFY(manager.getResolutionFixedRate(1).isEmpty());
    // An unknown device type, 7, gives an empty list too.
    QVERIFY(manager.getResolutionFixedRate(7).isEmpty());
    // The device types are fixed: IPC and DVR.
    QCOMPARE(manager.getDeviceType(), (QStringList { "IPC", "DVR" }));
}

void tst_Engine::deviceInfoListsAndScenes()
{
    writeStandardFixture();
    QWidget parent;
    // The parent QWidget owns the manager and deletes it when the widget goes out of scope.
    auto* manager = new DeviceInfoManager(&parent);
    QCOMPARE(manager->parent(), &parent);

    QCOMPARE(manager->getResolutionFixedRate(1), (QStringList { "1080P", "720P" }));
    QCOMPARE(manager->getResolutionFixedRate(2), QStringList { "1080P" });
    // No DVR table for H.265: an empty list, and the IPC list of H.265 at position 0.
    QVERIFY(manager->getResolutionFixedRate(2, "H.265").isEmpty());
    QCOMPARE(manager->getResolutionFixedRate(1), QStringList { "1080P" });

    QCOMPARE(manager->getAllScene(), (QVector<QString> { "Office", "Street" }));
    QCOMPARE(manager->getSceneName(1), QStringLiteral("Street"));
    // A position past the last scene gives an empty name.
    QCOMPARE(manager->getSceneName(2), QString());
    const SceneInfo street = manager->getSceneInfo("Street");
    QCOMPARE(street.name, QStringLiteral("Street"));
    QCOMPARE(street.encodings, QStringList { "H.264" });
    QCOMPARE(manager->getSceneBitrate("Street", "H.264", "1080P"), 4096);
    QCOMPARE(manager->getScenePicture("Street", "H.264", "1080P"), m_dir->filePath("ScenePicture/street.jpg"));

    QStringList frames;
    // getFrameRate with 1 gives the NTSC choices, starting at 60; with 0 the PAL ones, starting at
    // 50.
    manager->getFrameRate(frames, 1);
    QCOMPARE(frames.first(), QStringLiteral("60"));
    manager->getFrameRate(frames, 0);
    QCOMPARE(frames.first(), QStringLiteral("50"));
    manager->setVideoStandard(PublicData::NTSC);
}

void tst_Engine::programTreeOperations()
{
    // The root a holds a text node, element b and a comment.
    writeFile("tree.xml", "<a>text<b>1</b><!--c--></a>");
    CGenericDS tree;
    QVERIFY(tree.LoadXML(m_dir->filePath("tree.xml")));
    // IsExistByName is true for a and false for b, a child of a.
    QVERIFY(tree.IsExistByName("a"));
    QVERIFY(!tree.IsExistByName("b"));

    // Every kind of node counts: position 0 is the text.
    const CGenericDS none = tree.DeleteChild(0);
    QCOMPARE(none.GetName(), QString());
    QCOMPARE(tree.GetValue(), QString());
    // After the text is gone GetChildrenCount is 1, yet positions 1 and 0 are both deleted below,
    // so the count covers b alone while DeleteChild's positions also count the comment.
    QCOMPARE(tree.GetChildrenCount(), 1);
    // Positions out of range delete nothing.
    tree.DeleteChild(5);
    tree.DeleteChild(-1);
    QCOMPARE(tree.GetChildrenCount(), 1);
    tree.DeleteChild(1); // the comment
    tree.DeleteChild(0);
    QCOMPARE(tree.GetChildrenCount(), 0);

    CGenericDS item = tree.CreateChild("Bitrate");
    // SetValue takes a number and stores its text, sign included.
    QVERIFY(item.SetValue(-2048));
    QCOMPARE(tree.GetChildByName("Bitrate").GetValue(), QStringLiteral("-2048"));
    // SetValue on a child that does not exist returns false.
    QVERIFY(!tree.GetChild(3).SetValue(1));
    QVERIFY(tree.SaveXML(m_dir->filePath("tree.xml")));
}

void tst_Engine::shippedTablesAreConsistent()
{
    // The macro gives the shipped data folder the build names.
    const QString data = QStringLiteral(STOVIX_DATA_DIR);
    const QStringList expected { "IPCBitrate/H.264.csv", "IPCBitrate/H.265.csv", "IPCBitrate/Vellim.csv",
        "IPCBitrate/Quorra.csv", "DVRBitrate/H.264.csv" };
    for (const QString& name : expected)
        QVERIFY2(QFile::exists(data + '/' + name), qPrintable(name));

    QMap<QString, QMap<QString, QStringList>> tables;
    for (const QString& folder : { QStringLiteral("IPCBitrate"), QStringLiteral("DVRBitrate") }) {
        // The folders hold the tables the program reads, and nothing else.
        QStringList names = TableFileNames(folder);
        names.sort();
        // The listing includes hidden and system entries, sorted by name, so any extra file fails.
        QCOMPARE(QDir(data + '/' + folder)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            names);
        for (const QFileInfo& file : TableFiles(data + '/' + folder, names)) {
            QStringList lines;
            QVERIFY(readLines(file.filePath(), lines));
            QVERIFY2(!lines.isEmpty(), qPrintable(file.fileName()));
            QCOMPARE(lines.first(), QStringLiteral("Resolution,30,25,20,15,10,5,1"));
            for (const QString& line : lines.mid(1)) {
                // Shipped lines are plain: a split on commas must give a name and seven values.
                const QStringList fields = line.split(',');
                QVERIFY2(fields.size() == 8, qPrintable(file.fileName() + ": " + line));
                int previous = std::numeric_limits<int>::max();
                for (const QString& field : fields.mid(1)) {
                    bool ok = false;
                    const int value = field.toInt(&ok);
                    // Values are positive and never rise from left to right, as the rates fall
                    // from 30 to 1.
                    QVERIFY2(ok && value > 0 && value <= previous, qPrintable(file.fileName() + ": " + line));
                    previous = value;
                }
                // Rows are kept by table, then by resolution, for the comparison below.
                tables[folder + '/' + file.completeBaseName()][fields.first()] = fields.mid(1);
            }
        }
    }
    // H.265 and the smart codecs need less than H.264 for every resolution and rate.
    const QMap<QString, QStringList> h264 = tables.value("IPCBitrate/H.264");
    for (const char* lower : { "IPCBitrate/H.265", "IPCBitrate/Vellim", "IPCBitrate/Quorra" }) {
        const QMap<QString, QStringList> table = tables.value(lower);
        // Every smaller table has the same resolutions as H.264.
        QCOMPARE(table.keys(), h264.keys());
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            for (int i = 0; i < 7; ++i)
                QVERIFY2(it->at(i).toInt() < h264.value(it.key()).at(i).toInt(),
                    qPrintable(QString(lower) + ' ' + it.key()));
        }
    }
}

void tst_Engine::shippedSceneTableIsComplete()
{
    const QString data = QStringLiteral(STOVIX_DATA_DIR);
    QStringList lines;
    QVERIFY(readLines(data + "/Scene.csv", lines));
    QCOMPARE(lines.first(), QStringLiteral("Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path"));
    QSet<QString> scenes;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(',');
        QVERIFY2(fields.size() == 5, qPrintable(line));
        bool ok = false;
        QVERIFY2(fields.at(3).toInt(&ok) > 0 && ok, qPrintable(line));
        // The picture is looked up by the last part of its path, inside ScenePicture.
        QVERIFY2(QFile::exists(data + "/ScenePicture/" + fields.at(4).section('/', -1)), qPrintable(line));
        // Each scene's encoding has an IPC table file.
        QVERIFY2(QFile::exists(data + "/IPCBitrate/" + fields.at(1) + ".csv"), qPrintable(line));
        scenes.insert(fields.first());
    }
    QVERIFY(scenes.size() >= 5);
}

void tst_Engine::longFrameListReadsWhole()
{
    // Some 700 KB: read child by child from the first one each time, it kept
    // the first window back for well over a minute. Now read in one pass
    // (GenericDS::GetChildren); the tree's walks by index are measured in
    // bench_xml.
    writeStandardFixture();
    // 30000 and 60000 items; the last item's value, (items - 1) % 50, shows the list was read to
    // its end.
    for (const int items : { 30000, 60000 }) {
        QByteArray frames = "<Frame><PAL>";
        for (int i = 0; i < items; ++i)
            frames += "<Item>" + QByteArray::number(i % 50) + "</Item>";
        frames += "</PAL><NTSC><Item>30</Item></NTSC></Frame>";
        writeFile("Frame.xml", frames);

        BitrateConfig config;
        QStringList pal;
        config.getConstantFrame(pal, 0);
        QCOMPARE(pal.size(), items);
        QCOMPARE(pal.at(items - 1), QString::number((items - 1) % 50));
    }
}

void tst_Engine::thousandsOfScenesAreCapped()
{
    writeStandardFixture();
    QByteArray table = "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n";
    for (int i = 0; i < 5000; ++i)
        table += "Scene " + QByteArray::number(i) + ",H.264,1080P,2048,a.jpg\n";
    // A second line for Scene 0, after all 5000 others.
    table += "Scene 0,H.265,720P,1024,b.jpg\n";
    writeFile("Scene.csv", table);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only the first 200 scenes"));
    BitrateConfig config;
    QVector<QString> names;
    QVERIFY(config.getScene(names));
    // The first 200 scenes in file order: Scene 0 to Scene 199.
    QCOMPARE(names.size(), 200);
    QCOMPARE(names.last(), QStringLiteral("Scene 199"));
    // Lines of a kept scene after the cut still count.
    QCOMPARE(config.getSceneBitrate("Scene 0", "H.265", "720P"), 1024);
    QCOMPARE(config.getSceneBitrate("Scene 4999", "H.264", "1080P"), -1);
}

void tst_Engine::tablesThatAreNoRegularFilesAreSkipped()
{
    writeStandardFixture();
    // Read for ever, or until memory ran out.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir->filePath("IPCBitrate/Vellim.csv")));
    // A folder named Quorra.csv; neither it nor the Vellim link is listed as an encoding.
    QVERIFY(QDir().mkpath(m_dir->filePath("IPCBitrate/Quorra.csv")));
    QVERIFY(QFile::remove(m_dir->filePath("Scene.csv")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir->filePath("Scene.csv")));

    BitrateCalculate calculate;
    QStringList list;
    QVERIFY(calculate.getConstantResolution(list, 1, QStringLiteral("Vellim")));
    QVERIFY(list.isEmpty());
    BitrateConfig config;
    QStringList encodings;
    config.getEncodingMode(encodings);
    QCOMPARE(encodings, (QStringList { "H.264", "H.265" }));
    QVector<QString> names;
    // A scene table that is a link to a device counts as none: getScene returns false.
    QVERIFY(!config.getScene(names));
}

void tst_Engine::unusableTableIsLogged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    const QString noHeader = QStringLiteral("IPCBitrate/H\\.264\\.csv - line 1 is no table header");
    QTest::newRow("empty") << "file" << QByteArray() << "IPCBitrate/H\\.264\\.csv is empty";
    // The explicit length keeps the NUL bytes the literal holds.
    QTest::newRow("binary") << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20) << noHeader;
    QTest::newRow("NUL bytes") << "file"
                               << kHeader + QByteArray("1080P,4096,3072,2560,2048,1536,1024,512\0\n", 41)
            + "720P,2048,1536,1280,1024,768,512,256\n"
                               << "IPCBitrate/H\\.264\\.csv - 1 line passed over: line 2 \\(not UTF-8 text\\)";
    // Lines without a comma matched a header without one: each was a row of
    // garbage for the form's resolution list.
    QByteArray noise(1024 * 1024, '\0');
    QRandomGenerator random(31);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // No comma stays in the noise, so no line can split into fields.
    noise.replace(',', 'x');
    QTest::newRow("random bytes") << "file" << noise << noHeader;
    QTest::newRow("six frame rates") << "file"
                                     << QByteArray("Resolution,30,25,20,15,10,5\n1080P,3000,2500,2000,1500,1000,500\n")
                                     << "IPCBitrate/H\\.264\\.csv - its header names 6 frame rates, not 7";
    QTest::newRow("folder") << "folder" << QByteArray() << "IPCBitrate/H\\.264\\.csv is no regular file";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << "IPCBitrate/H\\.264\\.csv is no regular file";
}

void tst_Engine::unusableTableIsLogged()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    writeStandardFixture();
    replaceFile(QStringLiteral("IPCBitrate/H.264.csv"), kind, content);

    // The form would offer no resolution (or rates of 0): the log says why.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    BitrateCalculate calculate;
    QStringList resolutions;
    QVERIFY(calculate.getConstantResolution(resolutions, 1));
    // These two cases must leave the list empty; the others are checked for their warning only.
    if (warning.contains(QLatin1String("no table header")) || warning.contains(QLatin1String("empty")))
        QCOMPARE(resolutions, QStringList());
}

void tst_Engine::unusableSceneTableIsLogged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning"); // how what follows the table's path starts; empty: nothing said
    const QByteArray header = "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n";
    const QByteArray lines = "Office,H.264,1080P,2048,office.jpg\nStreet,H.264,1080P,4096,street.jpg\n"
                             "Hall,H.265,720P,768,hall.jpg\n";
    // A table with no usable line is said so, once.
    const QString noLine = QStringLiteral(" holds no usable scene line: no scene is offered");
    QTest::newRow("usable") << "file" << header + lines << "";
    QTest::newRow("empty") << "file" << QByteArray() << noLine;
    QTest::newRow("header only") << "file" << header << noLine;
    QTest::newRow("cut in the header") << "file" << header.left(20) << noLine;
    // The table is cut ten characters into the Hall line: Hall,H.265 has two fields.
    QTest::newRow("cut in a line") << "file" << header + lines.left(lines.indexOf("Hall") + 10)
                                   << " - 1 line passed over: line 4 (the wrong number of fields)";
    QByteArray noise(512, '\0');
    QRandomGenerator random(52);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QTest::newRow("random bytes") << "file" << noise << noLine + QStringLiteral("; ");
    // Saved as "Unicode": read as it was written.
    QByteArray utf16("\xff\xfe", 2);
    // Each QChar's two bytes are copied as they lie in memory, so this matches the FF FE mark on a
    // little-endian machine.
    for (const QChar ch : QString::fromUtf8(header + lines))
        utf16 += QByteArray(reinterpret_cast<const char*>(&ch), 2);
    QTest::newRow("UTF-16 with its mark") << "file" << utf16 << "";
    // Without the mark the NUL bytes spoil every line: four lines passed over.
    QTest::newRow("UTF-16 without a mark") << "file" << utf16.mid(2) << noLine + QStringLiteral("; 4 lines passed");
    QTest::newRow("Latin-1") << "file" << header + "B\xFCro,H.264,1080P,2048,b\xFCro.jpg\n" + lines
                             << " - 1 line passed over: line 2 (not UTF-8 text)";
    QTest::newRow("NUL bytes") << "file" << header + QByteArray("Office,H.264,1080P,2048,office.jpg\0\n", 36) + lines
                               << " - 1 line passed over: line 2 (not UTF-8 text)";
    // A folder or FIFO is no scene table at all, and gets its own warning.
    QTest::newRow("folder") << "folder" << QByteArray() << "";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << "";
}

// A scene table that gives no scene, or only some of its lines, is named in
// the log as the bitrate tables are: once, though the program's pages each
// read it.
void tst_Engine::unusableSceneTableIsLogged()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    writeStandardFixture();
    const QString table = m_dir->filePath(QStringLiteral("Scene.csv"));
    replaceFile(QStringLiteral("Scene.csv"), kind, content);

    QStringList warnings;
    {
        const TestSupport::MessageLog log;
        DeviceInfoManager service(nullptr);
        BitrateConfig form;
        QVector<QString> names;
        form.getScene(names);
        form.getSceneBitrate(QStringLiteral("Office"), QStringLiteral("H.264"), QStringLiteral("1080P"));
        warnings = log.messages(QtWarningMsg).filter(table);
    }
    // Objects that are no regular file are reported as no scene table.
    if (kind != QLatin1String("file")) {
        QCOMPARE(warnings, QStringList { QStringLiteral("stovix.engine: no scene table ") + table });
    } else if (warning.isEmpty()) {
        QCOMPARE(warnings, QStringList());
    } else {
        QVERIFY2(warnings.size() == 1, qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY2(warnings.first().startsWith(QStringLiteral("stovix.engine: ") + table + warning),
            qPrintable(warnings.first()));
    }
}

void tst_Engine::unopenedXmlTableKeepsTheFrameChoices_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("framesRead");
    QTest::newRow("all there") << "Frame.xml"
                               << "file" << true;
    // Each kind stands in place of each XML file: the bitrate tables still let the frame choices
    // be read, Frame.xml itself not.
    for (const char* kind : { "folder", "fifo", "unreadable", "zero", "dangling", "loop" }) {
        for (const char* file : { "IPCBitrateConfig.xml", "DVRBitrateConfig.xml" })
            QTest::addRow("%s a %s", file, kind) << file << kind << true;
        QTest::addRow("Frame.xml a %s", kind) << "Frame.xml" << kind << false;
    }
    // Without a table the frame-rate file is not read at all.
    QTest::newRow("IPC table missing") << "IPCBitrateConfig.xml"
                                       << "missing" << false;
    QTest::newRow("DVR table missing") << "DVRBitrateConfig.xml"
                                       << "missing" << false;
    QTest::newRow("Frame.xml missing") << "Frame.xml"
                                       << "missing" << false;
}

// Whatever stands at a table's path that cannot be opened reads as a table
// whose text does not read: the frame-rate choices every device needs are
// still read, and the log names the table once. The file left unread is named
// to the form only when the choices are missing.
void tst_Engine::unopenedXmlTableKeepsTheFrameChoices()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(bool, framesRead);

    writeStandardFixture();
    const QString path = m_dir->filePath(file);
    if (kind != QLatin1String("file"))
        replaceFile(file, kind, "<ConfigList/>");
    QStringList warnings;
    QString unread;
    QStringList frames;
    {
        const TestSupport::MessageLog log;
        std::unique_ptr<FileFaults::OrdinaryUser> user;
        if (kind == QLatin1String("unreadable"))
            user = std::make_unique<FileFaults::OrdinaryUser>();
        for (int page = 0; page < 2; ++page) {
            BitrateConfig config;
            // unreadFile names the file the frame choices could not be read for, or is empty.
            unread = config.unreadFile();
            config.getConstantFrame(frames, 0);
        }
        warnings = log.messages(QtWarningMsg);
    }
    QCOMPARE(frames.isEmpty(), !framesRead);
    // The unread file is named only when the choices are missing.
    QCOMPARE(unread, framesRead ? QString() : path);
    if (kind == QLatin1String("file")) {
        QCOMPARE(warnings, QStringList());
        return;
    }
    // One warning naming the path, for two pages.
    QVERIFY2(warnings.size() == 1, qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY2(warnings.first().contains(path), qPrintable(warnings.first()));
}

// The table reader judges and splits a line in one pass: against the plain
// rules, on lines made of every kind of character it meets (text in several
// scripts, a character beyond the BMP, lone surrogates, controls, the
// replacement character, commas, blanks and tabs, quotes).
void tst_Engine::linesSplitAsAPlainSplit()
{
    // Pieces drawn into random lines: letters, a digit, comma, blank, tab, accented and CJK
    // letters, a pair beyond the BMP, both lone surrogate halves, controls, DEL, a C1 control, the
    // replacement character and a quote.
    const QString pool[] = { QStringLiteral("a"), QStringLiteral("7"), QStringLiteral(","), QStringLiteral(" "),
        QStringLiteral("\t"), QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xE4\xB8\xAD"),
        QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xD83D)), QString(QChar(0xDE00)), QString(QChar(0x01)),
        QString(QChar(0x7F)), QString(QChar(0x85)), QString(QChar(QChar::ReplacementCharacter)), QStringLiteral("\"") };
    // plainText is the rule the reader must agree with: no C0 control but tab, no DEL or C1
    // control, no replacement character, and surrogates only in valid pairs.
    const auto plainText = [](const QString& line) {
        for (int i = 0; i < line.size(); ++i) {
            const ushort c = line.at(i).unicode();
            if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) || c == QChar::ReplacementCharacter)
                return false;
            // A high surrogate followed by a low one is a pair and is stepped over whole.
            if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
                ++i;
            else if (line.at(i).isSurrogate())
                return false;
        }
        return true;
    };
    QRandomGenerator random(79);
    for (int n = 0; n < 20000; ++n) {
        // Every line starts with x, so it is never empty and has at least one field.
        QString line = QStringLiteral("x");
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            line += pool[random.bounded(int(std::size(pool)))];
        // NoHeader with at least one field: every line is one row, checked alone.
        const CsvTable table(line, CsvTable::NoHeader, 1, CsvTable::AtLeast);
        QCOMPARE(table.rows().size(), 1);
        const CsvTable::Row& row = table.rows().first();
        const bool text = plainText(line);
        QCOMPARE(CsvTable::isText(QStringRef(&line)), text);
        if (!text) {
            QCOMPARE(row.problem, RowProblem::NotText);
            continue;
        }
        // Lines with a quote are split by quoting rules, so a plain split is no guide for them.
        if (line.contains(QLatin1Char('"')))
            continue;
        QCOMPARE(row.problem, RowProblem::None);
        QStringList fields;
        for (const QStringRef& field : row.fields)
            fields << field.toString();
        // Otherwise the fields equal a plain split on commas, empty fields included.
        QCOMPARE(fields, line.split(QLatin1Char(',')));
    }
}

// Plain digits are read directly; whatever they are, a bitrate reads as
// toInt() reads it, within the form's range.
void tst_Engine::plainDigitBitratesReadAsToInt()
{
    // Fields around the edges of toInt and the range: leading zeros, 204800 and one above, signs,
    // blanks, an exponent, trailing letters, a non-ASCII character and one past the int range.
    const QStringList fields { "0", "7", "007", "4096", "204800", "204801", "999999", "1000000", "0000001", "", "-1",
        "+5", " 5", "5 ", "1e3", "12a", QString::fromUtf8("\xD9\xA3"), "2147483648" };
    for (const QString& field : fields) {
        bool ok = false;
        const int value = field.toInt(&ok, 10);
        // Usable means toInt reads it and it lies from 0 to MaxBitrate.
        const bool usable = ok && value >= 0 && value <= MaxBitrate;
        int read = -1;
        QCOMPARE(ParseBitrate(field, read), usable);
        // read is set only when the field is usable; otherwise it keeps its -1.
        QCOMPARE(read, usable ? value : -1);
    }
}

void tst_Engine::shippedFrameChoices()
{
    // Reads the shipped data folder instead of the test's.
    SetDataFolder(QStringLiteral(STOVIX_DATA_DIR));
    BitrateConfig config;
    QStringList pal;
    QStringList ntsc;
    config.getConstantFrame(pal, 0);
    config.getConstantFrame(ntsc, 1);
    for (const QStringList& list : { pal, ntsc }) {
        // 22 choices: 18 whole rates, then four fractions.
        QCOMPARE(list.size(), 22);
        for (int i = 0; i < 18; ++i) {
            bool ok = false;
            QVERIFY(list.at(i).toInt(&ok) > 0 && ok);
        }
        QCOMPARE(list.mid(18), (QStringList { "1/2", "1/4", "1/8", "1/16" }));
    }
    QCOMPARE(pal.mid(0, 2), (QStringList { "50", "25" }));
    QCOMPARE(ntsc.mid(0, 2), (QStringList { "60", "30" }));
}

void tst_Engine::shippedDataThroughTheEngine()
{
    SetDataFolder(QStringLiteral(STOVIX_DATA_DIR));
    DeviceInfoManager manager(nullptr);
    QVERIFY(manager.getResolutionFixedRate(1).contains("1080P"));
    QVERIFY(manager.getResolutionFixedRate(2).contains("1080P"));
    QVERIFY(manager.getAllScene().size() >= 5);
    for (const QString& scene : manager.getAllScene()) {
        const SceneInfo info = manager.getSceneInfo(scene);
        QCOMPARE(info.name, scene);
        // Each scene's first encoding and resolution give a positive bitrate and a picture that
        // exists.
        QVERIFY(manager.getSceneBitrate(scene, info.encodings.first(), info.resolutions.first()) > 0);
        QVERIFY(QFile::exists(manager.getScenePicture(scene, info.encodings.first(), info.resolutions.first())));
    }

    BitrateCalculate calculate;
    const int pal = calculate.constantbitrate("1080P", 1, 25);
    calculate.SetVideoStandard(PublicData::NTSC);
    const int ntsc = calculate.constantbitrate("1080P", 1, 30);
    // NTSC at 30 needs at least what PAL needs at 25.
    QVERIFY(pal > 0 && ntsc >= pal);
    calculate.m_strEncoding = "H.265";
    // H.265 needs less than H.264 at the same rate.
    QVERIFY(calculate.constantbitrate("1080P", 1, 30) < ntsc);
}

// QTEST_MAIN makes main, which runs the slots; the moc include holds the Q_OBJECT code for this
// class.
QTEST_MAIN(tst_Engine)
#include "tst_engine.moc"
