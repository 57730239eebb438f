/*
 * Checks that the plain record types start empty and keep every field when copied, stored in
 * containers or sent through a signal. Builder helpers make three device groups and one filled
 * result, and the compare helpers check them field by field. The device-item test takes its
 * records as data rows, so the type is declared to the meta-type system below. The result test
 * sends a record through a direct connection and compares what arrives with a freshly built copy.
 */
#include "Records/Result.h"
#include "Records/StructDeviceItem.h"
#include "ShareFunction/SCENCE_ITEM.h"

#include "TestSupport/StovixRecords.h"

#include <QMap>
#include <QObject>
#include <QVector>
#include <QtTest>

using NM_Stovix::StructDeviceItem;

// QTest::addColumn and QFETCH can only carry a StructDeviceItem in a data row once it is declared
// here.
Q_DECLARE_METATYPE(StructDeviceItem)

namespace {

// A failing QCOMPARE here returns only from this helper, but the calling test is already recorded
// as failed.
void compareItems(const StructDeviceItem& actual, const StructDeviceItem& expected)
{
    QCOMPARE(actual.deviceType, expected.deviceType);
    QCOMPARE(actual.groupName, expected.groupName);
    QCOMPARE(actual.reservedText, expected.reservedText);
    QCOMPARE(actual.reservedFlag, expected.reservedFlag);
    QCOMPARE(actual.sceneName, expected.sceneName);
    QCOMPARE(actual.encoding, expected.encoding);
    QCOMPARE(actual.channelCount, expected.channelCount);
    QCOMPARE(actual.resolution, expected.resolution);
    QCOMPARE(actual.frameRate, expected.frameRate);
    QCOMPARE(actual.bitrate, expected.bitrate);
    QCOMPARE(actual.channelGroupNumber, expected.channelGroupNumber);
    QCOMPARE(actual.viewOrRecording, expected.viewOrRecording);
}

// Only encoding and group number are set here, on top of the record the shared builder returns.
StructDeviceItem fixedRateGroup()
{
    StructDeviceItem item = TestSupport::deviceGroup(QStringLiteral("Lobby(4)"), 16, 2048,
        NM_Stovix::LiveViewAndRecording, QStringLiteral("IPC"), QStringLiteral("25"));
    item.encoding = QStringLiteral("H.265");
    item.channelGroupNumber = 4;
    return item;
}

// Built field by field, so frame rate and both reserved fields keep their defaults, and the group
// name has only the count in brackets.
StructDeviceItem variableRateGroup()
{
    StructDeviceItem item;
    item.deviceType = QStringLiteral("DVR");
    item.groupName = QStringLiteral("(12)");
    item.sceneName = QStringLiteral("Parking lot");
    item.encoding = QStringLiteral("H.264");
    item.channelCount = 1024;
    item.resolution = QStringLiteral("4MP");
    item.bitrate = 204800;
    item.channelGroupNumber = 12;
    item.viewOrRecording = 2;
    return item;
}

// A record the form cannot build but every reader must carry: the reserved
// fields set, a fractional rate from re-rating, no use.
StructDeviceItem oddGroup()
{
    StructDeviceItem item = fixedRateGroup();
    item.reservedText = QStringLiteral("kept");
    item.reservedFlag = true;
    // A double with a fractional part must come back unchanged after every copy.
    item.bitrate = 409.9;
    item.channelCount = 0;
    item.viewOrRecording = 0;
    return item;
}

// Called again to build each expected value, so a check never compares against a record the test
// later changes.
Result filledResult()
{
    Result result = TestSupport::sampleResult();
    result.timeHoursPerDay = 12;
    result.channelCount = QStringLiteral("16");
    result.IPCCount = QStringLiteral("12");
    result.DVRCount = QStringLiteral("4");
    result.bandWidth = QStringLiteral("32.0Mpbs");
    return result;
}

void compareResults(const Result& actual, const Result& expected)
{
    QCOMPARE(actual.diskSpace, expected.diskSpace);
    QCOMPARE(actual.spaceHoursPerDay, expected.spaceHoursPerDay);
    QCOMPARE(actual.timeByDay, expected.timeByDay);
    QCOMPARE(actual.timeByWeek, expected.timeByWeek);
    QCOMPARE(actual.timeByMonth, expected.timeByMonth);
    QCOMPARE(actual.recordingTime, expected.recordingTime);
    QCOMPARE(actual.timeHoursPerDay, expected.timeHoursPerDay);
    QCOMPARE(actual.requiredDiskSpace, expected.requiredDiskSpace);
    QCOMPARE(actual.channelCount, expected.channelCount);
    QCOMPARE(actual.IPCCount, expected.IPCCount);
    QCOMPARE(actual.DVRCount, expected.DVRCount);
    QCOMPARE(actual.bandWidth, expected.bandWidth);
}

// Carries a record by value through a direct connection, as the main window does
// with its export signal; the type is not registered with the meta-type system.
class Exporter : public QObject
{
    Q_OBJECT

signals:
    // Takes the record by value; a direct connection makes no queued copy, so this works without
    // registering the type.
    void signalExportPdf(Result result);
};

} // namespace

class tst_Records : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordsAreEmpty();
    void deviceItemSurvivesContainers_data();
    void deviceItemSurvivesContainers();
    void resultTravelsByValue();
};

void tst_Records::defaultRecordsAreEmpty()
{
    const StructDeviceItem item;
    // Brace values follow declaration order, so this pins each default, including the false flag
    // and the zero rate.
    compareItems(item,
        StructDeviceItem {
            QString(), QString(), QString(), false, QString(), QString(), 0, QString(), QString(), 0.0, 0, 0 });
    QVERIFY(item.deviceType.isEmpty() && item.groupName.isEmpty() && item.sceneName.isEmpty());

    const Result result;
    compareResults(result,
        Result { QString(), 0, QString(), QString(), QString(), QString(), 0, QString(), QString(), QString(),
            QString(), QString() });
    QVERIFY(result.diskSpace.isEmpty() && result.bandWidth.isEmpty());

    const NM_Stovix::SCENCE_ITEM entry;
    QCOMPARE(entry.Type, 0);
    QVERIFY(entry.Name.isEmpty());
    QCOMPARE(entry.Checked, false);
    // The entry form's slots use the same record under another name.
    const NM_Stovix::StructDeviceType sameType = entry;
    QCOMPARE(sameType.Type, entry.Type);
}

void tst_Records::deviceItemSurvivesContainers_data()
{
    QTest::addColumn<StructDeviceItem>("item");
    QTest::newRow("fixed rate") << fixedRateGroup();
    QTest::newRow("variable rate, empty channel name") << variableRateGroup();
    QTest::newRow("reserved fields and fractional rate") << oddGroup();
}

void tst_Records::deviceItemSurvivesContainers()
{
    QFETCH(StructDeviceItem, item);

    // The device list keeps copies by key; the report reads them back in key order.
    QMap<qint64, StructDeviceItem> byKey;
    // Key 2 goes in before key 1, so the read-back order comes from the keys and not from
    // insertion. values() returns ascending keys, so the default record sits at index 0 and the
    // tested one at index 1.
    byKey.insert(2, item);
    byKey.insert(1, StructDeviceItem());
    QVector<StructDeviceItem> rows = byKey.values().toVector();
    QCOMPARE(rows.size(), 2);
    compareItems(rows.at(1), item);

    StructDeviceItem assigned;
    // Copy-assigned into an existing object, then both containers are emptied, so the copy must
    // hold its own data.
    assigned = rows.at(1);
    rows.clear();
    byKey.clear();
    compareItems(assigned, item);
}

void tst_Records::resultTravelsByValue()
{
    Exporter exporter;
    QVector<Result> received;
    connect(
        &exporter, &Exporter::signalExportPdf, this, [&received](Result result) { received.append(result); },
        Qt::DirectConnection);

    Result local = filledResult();
    // The direct connection runs the lambda before emit returns, and the lambda appends its own
    // copy. Changing local afterwards must not reach that copy, so the check uses a fresh
    // filledResult().
    emit exporter.signalExportPdf(local);
    local.diskSpace = QStringLiteral("changed after sending");

    QCOMPARE(received.size(), 1);
    compareResults(received.at(0), filledResult());

    Result copied;
    // Copy assignment gets the same field-by-field check as the copy passed through the signal.
    copied = received.at(0);
    compareResults(copied, filledResult());
}

QTEST_MAIN(tst_Records)
#include "tst_records.moc"
