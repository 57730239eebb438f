/*
 * Qt Test suite for the storage calculator page and the StorageEstimate rules behind it. The
 * data-driven tests call the static rules directly: recording time from hours, disk size from
 * gigabytes, and the near-zero rate band. The other tests build a DataCalculatorPage and drive it
 * through its slots, child widgets, mouse clicks and typed or pasted keys. They watch the setTime
 * and setDiskSize signals with spies and read the page's Result record through resultOf. The last
 * three tests also check the refusal tool tip that kivui::ToolTip shows beside a field, including
 * where it is placed on screen.
 */
#include "CalculatorPage/DataCalculatorPage.h"
#include "CalculatorPage/SectionStack.h"
#include "CalculatorPage/StorageEstimate.h"
#include "Engine/ReferenceFiles.h"
#include "ResultPages/DataDisplayPage.h"
#include "ResultPages/SizeDisplayPage.h"
#include "TestSupport/TestSupport.h"
#include "ToolTip/ToolTip.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using NM_Stovix::StorageEstimate;

using TestSupport::child;
using TestSupport::plainText;

namespace {

// Each call fills a fresh Result, so a test can keep one snapshot and compare it with a later one,
// as longPasteChangesNothing does.
Result resultOf(const DataCalculatorPage& page)
{
    Result result;
    page.getCalResults(result);
    return result;
}

// The exact style sheet the selected tab button carries. Tests compare it as a whole string, while
// the unselected buttons are only checked to differ from it.
const QString kSelected = QStringLiteral("border-bottom: 2px solid red; color:#666666;");

// The number field `name` of a shown page, on its page and with the focus;
// null when it cannot be reached.
QWidget* focusField(DataCalculatorPage& page, const QString& name)
{
    // Object names in this file are plain ASCII, so the Latin-1 conversion keeps them unchanged
    // for the lookup.
    auto* widget = child<QWidget>(&page, name.toLatin1().constData());
    // The hours per day are on the capacity page.
    if (!widget->isVisible())
        page.OnSwitchBarChanged(false);
    // Focus only lands if the widget is visible in an active window. The result is null otherwise,
    // and each caller wraps it in QVERIFY.
    widget->setFocus();
    return widget->isVisible() && QApplication::focusWidget() == widget ? widget : nullptr;
}

// Every field name used in this file names either a QSpinBox or a QLineEdit, so one of the two
// casts always applies.
QString fieldText(const QWidget* field)
{
    const auto* spin = qobject_cast<const QSpinBox*>(field);
    return spin ? spin->text() : qobject_cast<const QLineEdit*>(field)->text();
}

} // namespace

// QtTest runs the private slots in the order declared. Each _data slot feeds rows to the slot of
// the same name, and every test builds its own page, so no state carries over between tests.
class tst_CalculatorPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void recordingTimeRule_data();
    void recordingTimeRule();
    void requiredDiskSizeRule_data();
    void requiredDiskSizeRule();
    void zeroRateBand_data();
    void zeroRateBand();

    void startsWithDefaultsAndComputesNothing();
    void workedExample();
    void periodInMonthsGivesTerabytes();
    void capacityFollowsPeriodUnitAndHours_data();
    void capacityFollowsPeriodUnitAndHours();
    void nothingRecordingShowsNoTime();
    void hugeTimeKeepsOneRuleInPageAndRecord();
    void longTimeStaysANumberInTheRecord();
    void emptyFieldsCountAsZero();
    void deviceChangeOnBandwidthPageEmitsNothing();
    void bandwidthTotalsGoToRecordAndPage();
    void togglingUnitComputesTwiceAlike();
    void sliderDrivesSpinBoxAndOneCalculation();
    void tabButtonsSwitchPagesAndStyles();
    void switchBarChoosesPage();
    void sectionsAreTheStacksPagesInFormOrder();
    void sectionStackLaysOutPagesOnScreen();
    void fieldsRefuseBadInput_data();
    void fieldsRefuseBadInput();
    void refusalTipGoesWithTheRefusal_data();
    void refusalTipGoesWithTheRefusal();
    void longPasteChangesNothing_data();
    void longPasteChangesNothing();
};

// Runs once before any test builds a page. It turns off debug output for the stovix logging
// categories and sets the data folder from the path given at build time.
void tst_CalculatorPage::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
    KIV_SVX::SetDataFolder(QStringLiteral(STOVIX_DATA_DIR));
}

void tst_CalculatorPage::recordingTimeRule_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("hoursPerDay");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("weeks");
    QTest::addColumn<QString>("months");

    // The enum is stored as an int in the data column, and the test casts time.form to int before
    // comparing the two.
    const int zero = StorageEstimate::Time::Zero;
    const int none = StorageEstimate::Time::NoRecording;
    const int decimal = StorageEstimate::Time::Decimal;
    // The en dash stands in place of every figure when no recording happens.
    const QString dash(QChar(0x2013));
    // Figures are truncated, not rounded: 2112.918 / 24 = 88.04 days gives "88", 88 / 7 = 12.6
    // weeks gives "12", and 88 / 30 = 2.9 months gives "2". The "under a day" row gives 0 the same
    // way.
    QTest::newRow("worked example") << 2112.918 << 24 << decimal << "88"
                                    << "12"
                                    << "2";
    QTest::newRow("under a day") << 23.9 << 24 << decimal << "0"
                                 << "0"
                                 << "0";
    // Zero hours a day would divide by zero, so this case has its own form and shows dashes rather
    // than a number.
    QTest::newRow("no hours per day") << 100.0 << 0 << none << dash << dash << dash;
    // Negative and infinite hours both fall into the Zero form with "0" in every figure, as the
    // "infinite" row shows too.
    QTest::newRow("negative time") << -48.0 << 24 << zero << "0"
                                   << "0"
                                   << "0";
    QTest::newRow("ten years and a day") << 3651.0 * 24 << 24 << decimal << "3651"
                                         << "521"
                                         << "121";
    QTest::newRow("largest decimal") << 699999.0 << 1 << decimal << "699999"
                                     << "99999"
                                     << "23333";
    // Figures are written whole however long: the pages shrink their type to fit.
    QTest::newRow("weeks reach six digits") << 700000.0 << 1 << decimal << "700000"
                                            << "100000"
                                            << "23333";
    QTest::newRow("991662 days") << 991662.0 * 24 << 24 << decimal << "991662"
                                 << "141666"
                                 << "33055";
    // Months divide days by 30 and weeks by 7 here as well: 1e15 / 30 = 33333333333333.3, written
    // whole and truncated.
    QTest::newRow("fifteen digits") << 1e15 << 1 << decimal << "1000000000000000"
                                    << "142857142857142"
                                    << "33333333333333";
    QTest::newRow("infinite") << qInf() << 24 << zero << "0"
                              << "0"
                              << "0";
}

void tst_CalculatorPage::recordingTimeRule()
{
    QFETCH(double, hours);
    QFETCH(int, hoursPerDay);
    QFETCH(int, form);
    QFETCH(QString, days);
    QFETCH(QString, weeks);
    QFETCH(QString, months);

    const StorageEstimate::Time time = StorageEstimate::recordingTime(hours, hoursPerDay);
    QCOMPARE(int(time.form), form);
    QCOMPARE(time.days, days);
    QCOMPARE(time.weeks, weeks);
    QCOMPARE(time.months, months);
}

void tst_CalculatorPage::requiredDiskSizeRule_data()
{
    QTest::addColumn<double>("gigabytes");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("terabytes");

    // Gigabytes round up: 45.43 GB gives "46". Up to 1000 GB the figure stays in GB, so exactly
    // 1000 shows "1000".
    QTest::newRow("worked example") << 45.43 << "46" << false;
    QTest::newRow("nothing") << 0.0 << "0" << false;
    QTest::newRow("just below zero") << -0.4 << "0" << false;
    QTest::newRow("negative") << -3.0 << "0" << false;
    QTest::newRow("exactly 1000 GB") << 1000.0 << "1000" << false;
    // Above 1000 GB the figure switches to TB and rounds up: 1001 / 1000 = 1.001 gives "2", and
    // 50000001 GB gives "50001".
    QTest::newRow("1001 GB") << 1001.0 << "2" << true;
    QTest::newRow("a bit over 1000 GB") << 1000.2 << "2" << true;
    QTest::newRow("a month at 4 Mbps") << 1363.04 << "2" << true;
    QTest::newRow("50000 TB") << 50000000.0 << "50000" << true;
    // The largest figure of the old TB rule is no limit: more is still shown in TB.
    QTest::newRow("one GB more than 50000 TB") << 50000001.0 << "50001" << true;
    // 5e12 GB is 5000000000 TB, past the 32-bit int range, so the figure must be formed from a
    // wider type to come out whole.
    QTest::newRow("beyond 32 bits") << 5e12 << "5000000000" << true;
    // NaN is treated like nothing at all: "0" in GB.
    QTest::newRow("not a number") << qQNaN() << "0" << false;
}

void tst_CalculatorPage::requiredDiskSizeRule()
{
    QFETCH(double, gigabytes);
    QFETCH(QString, number);
    QFETCH(bool, terabytes);

    const StorageEstimate::Size size = StorageEstimate::requiredDiskSize(gigabytes);
    QCOMPARE(size.number, number);
    QCOMPARE(size.terabytes, terabytes);
}

void tst_CalculatorPage::zeroRateBand_data()
{
    QTest::addColumn<double>("kbps");
    QTest::addColumn<bool>("zero");
    // The band is open: a rate whose magnitude is below 1e-6 kbps counts as zero, and exactly 1e-6
    // in either sign does not.
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("just inside") << 9.9e-7 << true;
    QTest::newRow("just inside below") << -9.9e-7 << true;
    QTest::newRow("edge") << 1e-6 << false;
    QTest::newRow("negative edge") << -1e-6 << false;
    QTest::newRow("one kbps") << 1.0 << false;
}

void tst_CalculatorPage::zeroRateBand()
{
    QFETCH(double, kbps);
    QFETCH(bool, zero);
    QCOMPARE(StorageEstimate::isZeroRate(kbps), zero);
}

// Only the constructor's defaults are checked here. No device rate has been given yet, so the
// record stays empty and spaceHoursPerDay reads 0 even though the spin box shows 24.
void tst_CalculatorPage::startsWithDefaultsAndComputesNothing()
{
    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(page.objectName(), QStringLiteral("DataCalculatorPage"));
    QCOMPARE(page.width(), 300);
    QCOMPARE(child<QLineEdit>(&page, "m_lineEditGT")->text(), QStringLiteral("4"));
    QVERIFY(child<QRadioButton>(&page, "m_radioBtnTB")->isChecked());
    QCOMPARE(child<QSpinBox>(&page, "m_spinBoxTime")->value(), 24);
    QCOMPARE(child<QSlider>(&page, "m_horizontalSliderTime")->value(), 24);
    QCOMPARE(child<QLineEdit>(&page, "m_lineEditSaveTime")->text(), QStringLiteral("1"));
    QVERIFY(child<QRadioButton>(&page, "m_radioBtnDay")->isChecked());
    QCOMPARE(child<QSpinBox>(&page, "m_spinBoxDailyTime")->value(), 24);
    QCOMPARE(child<QStackedWidget>(&page, "m_tabWidgetSections")->currentIndex(), 0);
    QCOMPARE(child<QPushButton>(&page, "calTimeBtn")->styleSheet(), kSelected);
    QVERIFY(child<QPushButton>(&page, "calBandWithBtn")->styleSheet() != kSelected);
    QCOMPARE(child<QLineEdit>(&page, "m_lineEditGT")->toolTip(), QStringLiteral("4"));
    QCOMPARE(child<QRadioButton>(&page, "m_radioBtnGB")->toolTip(), QStringLiteral("GB"));

    // Nothing computed yet: the record is empty and the result pages show their first texts.
    const Result result = resultOf(page);
    QVERIFY(result.diskSpace.isEmpty());
    QVERIFY(result.timeByDay.isEmpty());
    QVERIFY(result.requiredDiskSpace.isEmpty());
    QCOMPARE(result.spaceHoursPerDay, 0);
    QCOMPARE(plainText(child<QLabel>(&page, "m_labelByDay")), QStringLiteral("0天"));
    QCOMPARE(plainText(child<QLabel>(&page, "m_labelDisplaySize")), QStringLiteral("0MB"));
    // The two getters return the page's own result pages, found here by object name.
    QCOMPARE(page.getDataDisplayPageTime(), page.findChild<DataDisplayPage*>(QStringLiteral("m_displayPageTime")));
    QCOMPARE(page.getDataDisplayPageSize(), page.findChild<SizeDisplayPage*>(QStringLiteral("m_displayPageSize")));
}

void tst_CalculatorPage::workedExample()
{
    DataCalculatorPage page;
    auto* timePage = page.findChild<DataDisplayPage*>(QStringLiteral("m_displayPageTime"));
    // The test makes this connection itself, so the day, week and month labels are read back after
    // displayTime has filled them.
    connect(&page, &DataCalculatorPage::setTime, timePage, &DataDisplayPage::displayTime);
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    QSignalSpy sizes(&page, &DataCalculatorPage::setDiskSize);

    // With the defaults of 4 TB and 24 hours, 4096 kbps at 1.89311 GB an hour gives 4000 / 1.89311
    // = 2112.9 hours. That is the worked-example row of recordingTimeRule, so the result is 88, 12
    // and 2.
    page.OnDeviceChanged(4096);

    QCOMPARE(times.count(), 1);
    QCOMPARE(times.first(), (QVariantList { "88", "12", "2" }));
    // The time section is shown, so only setTime fires.
    QCOMPARE(sizes.count(), 0);
    QCOMPARE(plainText(child<QLabel>(&page, "m_labelByDay")), QStringLiteral("88"));
    QCOMPARE(plainText(child<QLabel>(&page, "m_labelByWeek")), QStringLiteral("12"));
    QCOMPARE(plainText(child<QLabel>(&page, "m_labelByMonth")), QStringLiteral("2"));

    // The full refresh fills both halves of the record, whichever page is shown.
    const Result result = resultOf(page);
    QCOMPARE(result.diskSpace, QStringLiteral("4 TB"));
    QCOMPARE(result.spaceHoursPerDay, 24);
    QCOMPARE(result.timeByDay, QStringLiteral("88 Day(s)"));
    QCOMPARE(result.timeByWeek, QStringLiteral("12 Week(s)"));
    QCOMPARE(result.timeByMonth, QStringLiteral("2 Month(s)"));
    QCOMPARE(result.recordingTime, QStringLiteral("1 Day(s)"));
    QCOMPARE(result.timeHoursPerDay, 24);
    // One day of 24 hours at 1.89311 GB an hour is 45.43 GB, which rounds up to 46 GB as in
    // requiredDiskSizeRule.
    QCOMPARE(result.requiredDiskSpace, QStringLiteral("46 GB"));
}

void tst_CalculatorPage::periodInMonthsGivesTerabytes()
{
    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* sizePage = page.findChild<SizeDisplayPage*>(QStringLiteral("m_displayPageSize"));
    connect(&page, &DataCalculatorPage::setDiskSize, sizePage, &SizeDisplayPage::displaySize);
    page.OnDeviceChanged(4096);

    QSignalSpy sizes(&page, &DataCalculatorPage::setDiskSize);
    // The disk tab emits one setDiskSize as it opens, from the rate set just before: one day is 46
    // GB.
    QTest::mouseClick(child<QPushButton>(&page, "calDiskBtn"), Qt::LeftButton);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.last(), (QVariantList { "46", "GB" }));

    // A month counts as 30 days: 720 hours × 1.89311 = 1363.04 GB, which is over 1000 and so
    // rounds up to 2 TB.
    QTest::mouseClick(child<QRadioButton>(&page, "m_radioMonth"), Qt::LeftButton);
    QCOMPARE(sizes.last(), (QVariantList { "2", "TB" }));
    QCOMPARE(plainText(child<QLabel>(&page, "m_labelDisplaySize")), QStringLiteral("2TB"));
    const Result result = resultOf(page);
    QCOMPARE(result.recordingTime, QStringLiteral("1 Months(s)"));
    QCOMPARE(result.requiredDiskSpace, QStringLiteral("2 TB"));
}

void tst_CalculatorPage::capacityFollowsPeriodUnitAndHours_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("hoursPerDay");
    QTest::addColumn<QString>("recordingTime");
    QTest::addColumn<QString>("required");

    // 4096 kbps: 1.89311 GB an hour.
    QTest::newRow("a day") << "1"
                           << "m_radioBtnDay" << 24 << "1 Day(s)"
                           << "46 GB";
    QTest::newRow("half days") << "1"
                               << "m_radioBtnDay" << 12 << "1 Day(s)"
                               << "23 GB";
    QTest::newRow("a week") << "1"
                            << "m_radioBtnWeek" << 24 << "1 Week(s)"
                            << "319 GB";
    QTest::newRow("three weeks") << "3"
                                 << "m_radioBtnWeek" << 24 << "3 Week(s)"
                                 << "955 GB";
    QTest::newRow("a year of days") << "365"
                                    << "m_radioBtnDay" << 24 << "365 Day(s)"
                                    << "17 TB";
    QTest::newRow("no hours") << "30"
                              << "m_radioMonth" << 0 << "30 Months(s)"
                              << "0 GB";
}

void tst_CalculatorPage::capacityFollowsPeriodUnitAndHours()
{
    QFETCH(QString, period);
    QFETCH(QString, unit);
    QFETCH(int, hoursPerDay);
    QFETCH(QString, recordingTime);
    QFETCH(QString, required);

    DataCalculatorPage page;
    page.OnDeviceChanged(4096);
    // Each of these three widget changes is followed by reading the record, so the order of these
    // edits must leave the last result reflecting all three.
    child<QRadioButton>(&page, unit.toLatin1().constData())->setChecked(true);
    child<QSpinBox>(&page, "m_spinBoxDailyTime")->setValue(hoursPerDay);
    child<QLineEdit>(&page, "m_lineEditSaveTime")->setText(period);

    const Result result = resultOf(page);
    QCOMPARE(result.recordingTime, recordingTime);
    QCOMPARE(result.timeHoursPerDay, hoursPerDay);
    QCOMPARE(result.requiredDiskSpace, required);
}

// No hours a day, or no group recording: the disk never fills, and the page
// and the record show a dash where a number of days would be; 0 days would
// say the disk is full at once.
void tst_CalculatorPage::nothingRecordingShowsNoTime()
{
    const QString dash(QChar(0x2013));
    DataCalculatorPage page;
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    page.OnDeviceChanged(4096);
    // spinBoxTime is the hours a day on the time section, so 0 here makes the time a no-recording
    // case.
    child<QSpinBox>(&page, "m_spinBoxTime")->setValue(0);
    QCOMPARE(times.last(), (QVariantList { dash, dash, dash }));
    Result result = resultOf(page);
    QCOMPARE(result.timeByDay, dash);
    QCOMPARE(result.timeByWeek, dash);
    QCOMPARE(result.timeByMonth, dash);
    QCOMPARE(result.spaceHoursPerDay, 0);

    // A zero total sends its result to the page shown and leaves the record
    // to the bandwidth signal that follows it.
    child<QSpinBox>(&page, "m_spinBoxTime")->setValue(24);
    times.clear();
    // The record still says 88 days from the 4096 kbps run until the bandwidth slot below rewrites
    // it.
    page.OnDeviceChanged(0);
    QCOMPARE(times.count(), 1);
    QCOMPARE(times.first(), (QVariantList { dash, dash, dash }));
    QCOMPARE(resultOf(page).timeByDay, QStringLiteral("88 Day(s)"));
    page.onDeviceChangedToBandWidth(
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("Kpbs"));
    QCOMPARE(resultOf(page).timeByDay, dash);

    QSignalSpy sizes(&page, &DataCalculatorPage::setDiskSize);
    child<QStackedWidget>(&page, "m_tabWidgetSections")->setCurrentIndex(1);
    sizes.clear();
    // 5e-7 kbps lies in the zero band of isZeroRate, so the disk section gets "0" GB.
    page.OnDeviceChanged(5e-7);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.first(), (QVariantList { "0", "GB" }));
}

void tst_CalculatorPage::hugeTimeKeepsOneRuleInPageAndRecord()
{
    DataCalculatorPage page;
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    child<QLineEdit>(&page, "m_lineEditGT")->setText(QStringLiteral("50000"));
    // 50000 TB is the largest disk size the field allows, so the time comes out in millions of
    // days.
    page.OnDeviceChanged(1); // one kbps fills 50000 TB in millions of days
    QVERIFY(!times.isEmpty());
    const QString day = times.last().at(0).toString();
    // Whole, without exponent: the page fits its type to the figure.
    QVERIFY2(day.size() > 6 && day.toLongLong() > 999999, qPrintable(day));

    // The report prints the figure the page shows, never "0 Day(s)".
    const Result result = resultOf(page);
    QCOMPARE(result.timeByDay, day + QStringLiteral(" Day(s)"));
    QCOMPARE(result.timeByWeek, times.last().at(1).toString() + QStringLiteral(" Week(s)"));
    QCOMPARE(result.timeByMonth, times.last().at(2).toString() + QStringLiteral(" Month(s)"));
}

void tst_CalculatorPage::longTimeStaysANumberInTheRecord()
{
    DataCalculatorPage page;
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    child<QLineEdit>(&page, "m_lineEditGT")->setText(QStringLiteral("500"));
    // 4096 kbps on 500 TB: some 11000 days, over ten years.
    page.OnDeviceChanged(4096);
    const QString day = times.last().at(0).toString();
    // 3650 days is ten years. The record must keep the same whole figure the signal carried.
    QVERIFY(day.toInt() > 3650);
    QCOMPARE(resultOf(page).timeByDay, day + QStringLiteral(" Day(s)"));
}

void tst_CalculatorPage::emptyFieldsCountAsZero()
{
    DataCalculatorPage page;
    page.OnDeviceChanged(4096);
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    // An empty disk size counts as 0 TB. Zero hours of recording fall into the Zero form, so every
    // figure is "0".
    child<QLineEdit>(&page, "m_lineEditGT")->clear();
    QCOMPARE(times.last(), (QVariantList { "0", "0", "0" }));
    // The record says what an empty field counts as, with the unit after a blank.
    QCOMPARE(resultOf(page).diskSpace, QStringLiteral("0 TB"));

    child<QLineEdit>(&page, "m_lineEditSaveTime")->clear();
    const Result result = resultOf(page);
    QCOMPARE(result.recordingTime, QStringLiteral("0 Day(s)"));
    QCOMPARE(result.requiredDiskSpace, QStringLiteral("0 GB"));
}

void tst_CalculatorPage::deviceChangeOnBandwidthPageEmitsNothing()
{
    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(child<QPushButton>(&page, "calBandWithBtn"), Qt::LeftButton);
    QCOMPARE(child<QStackedWidget>(&page, "m_tabWidgetSections")->currentIndex(), 2);

    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    QSignalSpy sizes(&page, &DataCalculatorPage::setDiskSize);
    // On the bandwidth section neither call emits a signal, but the record still takes the time
    // from the 4096 kbps run: 88 days.
    page.OnDeviceChanged(4096);
    page.onDeviceChangedToBandWidth(
        QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("12.0"), QStringLiteral("Mpbs"));
    QCOMPARE(times.count(), 0);
    QCOMPARE(sizes.count(), 0);
    QCOMPARE(child<QStackedWidget>(&page, "m_tabWidgetSections")->currentIndex(), 2);
    QCOMPARE(resultOf(page).timeByDay, QStringLiteral("88 Day(s)"));
    // The bandwidth text is the value and the unit joined by a blank.
    QCOMPARE(resultOf(page).bandWidth, QStringLiteral("12.0 Mpbs"));
}

void tst_CalculatorPage::bandwidthTotalsGoToRecordAndPage()
{
    DataCalculatorPage page;
    // The arguments are channels, IPC, DVR, bandwidth and unit, in that order. No rate was set
    // before, so the totals are zero.
    page.onDeviceChangedToBandWidth(
        QStringLiteral("12"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("9.5"), QStringLiteral("Mpbs"));
    Result result = resultOf(page);
    QCOMPARE(result.channelCount, QStringLiteral("12"));
    QCOMPARE(result.IPCCount, QStringLiteral("8"));
    QCOMPARE(result.DVRCount, QStringLiteral("4"));
    QCOMPARE(result.bandWidth, QStringLiteral("9.5 Mpbs"));
    QCOMPARE(plainText(child<QLabel>(&page, "channelLabel")), QStringLiteral("12 Channel Counts"));
    // The bandwidth refresh fills the result texts as well, here with a zero total.
    QCOMPARE(result.diskSpace, QStringLiteral("4 TB"));
    QCOMPARE(result.timeByDay, QString(QChar(0x2013)));
    QCOMPARE(result.requiredDiskSpace, QStringLiteral("0 GB"));

    // Editing the calculator keeps the last bandwidth texts.
    child<QLineEdit>(&page, "m_lineEditGT")->setText(QStringLiteral("8"));
    result = resultOf(page);
    QCOMPARE(result.bandWidth, QStringLiteral("9.5 Mpbs"));
    QCOMPARE(result.diskSpace, QStringLiteral("8 TB"));
}

void tst_CalculatorPage::togglingUnitComputesTwiceAlike()
{
    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.OnDeviceChanged(4096);
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    // Clicking GB changes which unit button is checked and gives two setTime signals. Both carry
    // the same figures, and the count of two is pinned as it stands.
    QTest::mouseClick(child<QRadioButton>(&page, "m_radioBtnGB"), Qt::LeftButton);
    QCOMPARE(times.count(), 2);
    QCOMPARE(times.at(0), times.at(1));
    // 4 GB at 1.89311 GB an hour lasts about 2.1 hours, under a day.
    QCOMPARE(times.at(0), (QVariantList { "0", "0", "0" })); // 4 GB last two hours
    QCOMPARE(resultOf(page).diskSpace, QStringLiteral("4 GB"));
}

void tst_CalculatorPage::sliderDrivesSpinBoxAndOneCalculation()
{
    DataCalculatorPage page;
    page.OnDeviceChanged(4096);
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    // The slider moves the spin box, and only one calculation follows. Worked figures: 2112.9 / 12
    // = 176.1 days gives 176, then 176 / 7 gives 25 and 176 / 30 gives 5.
    child<QSlider>(&page, "m_horizontalSliderTime")->setValue(12);
    QCOMPARE(child<QSpinBox>(&page, "m_spinBoxTime")->value(), 12);
    QCOMPARE(times.count(), 1);
    QCOMPARE(times.first(), (QVariantList { "176", "25", "5" }));
    QCOMPARE(resultOf(page).spaceHoursPerDay, 12);
    QCOMPARE(child<QSpinBox>(&page, "m_spinBoxTime")->toolTip(), QStringLiteral("12"));
}

void tst_CalculatorPage::sectionsAreTheStacksPagesInFormOrder()
{
    DataCalculatorPage page;
    auto* stack = child<SectionStack>(&page, "m_tabWidgetSections");
    QCOMPARE(stack->count(), 3);
    const char* const names[] = { "m_tabWidgetSectionsPage1", "m_tabWidgetSectionsPage2", "m_tabWidgetSectionsPage3" };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(stack->widget(i)->objectName(), QLatin1String(names[i]));
        QCOMPARE(stack->widget(i)->parentWidget(), stack);
    }
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!stack->widget(0)->isHidden());
    QVERIFY(stack->widget(1)->isHidden() && stack->widget(2)->isHidden());
    // adoptPages returns how many pages it took in. The page has already adopted its three
    // sections, so a second call adds none.
    QCOMPARE(stack->adoptPages(), 0);

    // Once on screen, the first section is laid out like any page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QWidget* section = stack->widget(0);
    QCOMPARE(section->geometry(), stack->rect());
    for (const char* name : { "m_labelDiskSize", "m_lineEditGT", "m_displayPageTime" }) {
        const QWidget* part = child<QWidget>(&page, name);
        QVERIFY2(part->isVisible(), name);
        // Each part's top-left corner, mapped into the section, must fall inside the section. Its
        // width must be at least its minimum size hint, so nothing is squeezed.
        QVERIFY2(section->rect().contains(part->mapTo(section, QPoint(0, 0))), name);
        QVERIFY2(part->width() >= part->minimumSizeHint().width(), name);
    }
}

void tst_CalculatorPage::sectionStackLaysOutPagesOnScreen()
{
    QWidget window;
    auto* stack = new SectionStack(&window);
    (new QVBoxLayout(&window))->addWidget(stack);
    const QMargins margins(5, 5, 5, 5);
    QWidget* contents[3];
    for (QWidget*& content : contents) {
        auto* page = new QWidget(stack);
        content = new QWidget(page);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(margins);
        layout->addWidget(content);
    }
    // The three plain child widgets become pages, and the first one is made current.
    QCOMPARE(stack->adoptPages(), 3);
    QCOMPARE(stack->currentWidget(), contents[0]->parentWidget());
    // Off screen the first page is shown but not laid out yet...
    QVERIFY(!stack->currentWidget()->isHidden());
    QCOMPARE(contents[0]->pos(), QPoint(0, 0));
    QVERIFY(stack->currentWidget()->layout()->isEnabled());

    // ...on screen it is, and so is a page picked later.
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_COMPARE lets the event loop run until the layout has placed the content 5 pixels inside
    // the stack on every side.
    QTRY_COMPARE(contents[0]->geometry(), stack->rect().marginsRemoved(margins));
    stack->setCurrentIndex(2);
    QTRY_COMPARE(contents[2]->geometry(), stack->rect().marginsRemoved(margins));
}

void tst_CalculatorPage::tabButtonsSwitchPagesAndStyles()
{
    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* stack = child<QStackedWidget>(&page, "m_tabWidgetSections");
    auto* timeTab = child<QPushButton>(&page, "calTimeBtn");
    auto* diskTab = child<QPushButton>(&page, "calDiskBtn");
    auto* bandTab = child<QPushButton>(&page, "calBandWithBtn");
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    QSignalSpy sizes(&page, &DataCalculatorPage::setDiskSize);

    // Opening the disk tab computes once and sends one disk size. The bandwidth tab sends none, so
    // sizes stays at 1 through the later clicks.
    QTest::mouseClick(diskTab, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(diskTab->styleSheet(), kSelected);
    QVERIFY(timeTab->styleSheet() != kSelected && bandTab->styleSheet() != kSelected);
    QCOMPARE(sizes.count(), 1);

    QTest::mouseClick(bandTab, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 2);
    QCOMPARE(bandTab->styleSheet(), kSelected);
    QVERIFY(diskTab->styleSheet() != kSelected);

    QTest::mouseClick(timeTab, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(timeTab->styleSheet(), kSelected);
    QVERIFY(!times.isEmpty());
    QCOMPARE(sizes.count(), 1);

    // The tab already shown computes nothing again.
    times.clear();
    QTest::mouseClick(timeTab, Qt::LeftButton);
    QCOMPARE(times.count(), 0);
}

void tst_CalculatorPage::switchBarChoosesPage()
{
    DataCalculatorPage page;
    auto* stack = child<QStackedWidget>(&page, "m_tabWidgetSections");
    // false selects the disk section (index 1), and true selects the time section (index 0).
    // focusField relies on this to reach the hours-a-day field.
    page.OnSwitchBarChanged(false);
    QCOMPARE(stack->currentIndex(), 1);
    page.OnSwitchBarChanged(true);
    QCOMPARE(stack->currentIndex(), 0);
}

void tst_CalculatorPage::fieldsRefuseBadInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted"); // else typed key by key
    QTest::addColumn<QString>("kept");
    // A hint is the tool tip text set by the last refused key. An empty hint means no key was
    // refused.
    QTest::addColumn<QString>("hint"); // the toolkit tool tip the last refusal showed; empty: none
    QTest::addColumn<bool>("stays"); // whether the hint is still up at the end

    const QString size = QStringLiteral("Allowed: 0 to 50000");
    const QString sizeDigits = QStringLiteral("Digits only. Allowed: 0 to 50000");
    const QString period = QStringLiteral("Allowed: 0 to 365");
    const QString periodDigits = QStringLiteral("Digits only. Allowed: 0 to 365");
    const QString hours = QStringLiteral("Allowed: 0 to 24");
    const QString hoursDigits = QStringLiteral("Digits only. Allowed: 0 to 24");
    const QString hoursZero = QStringLiteral("No leading zeros. Allowed: 0 to 24");
    QTest::newRow("size: digits") << "m_lineEditGT"
                                  << "120" << false << "120"
                                  << "" << false;
    // A refused key is dropped and later allowed keys still go in: "+5" keeps "5", and the hint
    // goes once that allowed 5 is typed.
    QTest::newRow("size: plus sign") << "m_lineEditGT"
                                     << "+5" << false << "5" << sizeDigits << false;
    QTest::newRow("size: leading zero") << "m_lineEditGT"
                                        << "05" << false << "0"
                                        << "No leading zeros. Allowed: 0 to 50000" << true;
    QTest::newRow("size: letters") << "m_lineEditGT"
                                   << "1a2" << false << "12" << sizeDigits << false;
    // Typed key by key, each key is checked against the text so far. For "50001", the fifth key
    // would make 50001, which is past the range, so "5000" is kept and the range hint stays
    // because no allowed key follows.
    QTest::newRow("size: above 50000") << "m_lineEditGT"
                                       << "50001" << false << "5000" << size << true;
    QTest::newRow("size: 60000") << "m_lineEditGT"
                                 << "60000" << false << "6000" << size << true;
    QTest::newRow("size: six digits") << "m_lineEditGT"
                                      << "123456" << false << "12345" << size << true;
    // Pasted text is checked whole, so a paste with a unit or too many digits puts none of its
    // characters in.
    QTest::newRow("size: pasted with unit") << "m_lineEditGT"
                                            << "4 TB" << true << "" << sizeDigits << true;
    QTest::newRow("size: pasted") << "m_lineEditGT"
                                  << "2000" << true << "2000"
                                  << "" << false;
    QTest::newRow("size: pasted twelve digits") << "m_lineEditGT"
                                                << "123456789012" << true << "" << size << true;
    QTest::newRow("size: pasted beyond 64 bits") << "m_lineEditGT"
                                                 << "123456789012345678901234567890" << true << "" << size << true;
    QTest::newRow("period: a year") << "m_lineEditSaveTime"
                                    << "365" << false << "365"
                                    << "" << false;
    QTest::newRow("period: above 365") << "m_lineEditSaveTime"
                                       << "366" << false << "36" << period << true;
    QTest::newRow("period: blank") << "m_lineEditSaveTime"
                                   << " 7" << false << "7" << periodDigits << false;
    QTest::newRow("period: pasted above 365") << "m_lineEditSaveTime"
                                              << "1000" << true << "" << period << true;
    QTest::newRow("period: pasted twelve digits") << "m_lineEditSaveTime"
                                                  << "123456789012" << true << "" << period << true;
    QTest::newRow("hours: pasted twelve digits") << "m_spinBoxTime"
                                                 << "123456789012" << true << "" << hours << true;
    QTest::newRow("hours: 99") << "m_spinBoxTime"
                               << "99" << false << "9" << hours << true;
    QTest::newRow("hours: minus") << "m_spinBoxTime"
                                  << "-3" << false << "3" << hoursDigits << false;
    QTest::newRow("hours: leading zero") << "m_spinBoxTime"
                                         << "08" << false << "0" << hoursZero << true;
    QTest::newRow("hours: 24") << "m_spinBoxTime"
                               << "24" << false << "24"
                               << "" << false;
    QTest::newRow("daily hours: 99") << "m_spinBoxDailyTime"
                                     << "99" << false << "9" << hours << true;
    // Here the refused key comes last, so nothing allowed follows it and the digits hint stays up.
    QTest::newRow("daily hours: letters") << "m_spinBoxDailyTime"
                                          << "1h" << false << "1" << hoursDigits << true;
    QTest::newRow("daily hours: pasted text") << "m_spinBoxDailyTime"
                                              << "8 hours" << true << "" << hoursDigits << true;
    QTest::newRow("daily hours: pasted above 24") << "m_spinBoxDailyTime"
                                                  << "48" << true << "" << hours << true;
}

void tst_CalculatorPage::fieldsRefuseBadInput()
{
    QFETCH(QString, field);
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    QFETCH(bool, stays);

    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // At the right of the screen, as beside the device list in the program.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's right edge is placed on the screen's right edge, so a tip under a field must be
    // moved left to stay on screen.
    page.move(available.right() + 1 - page.frameGeometry().width(), available.top());
    QWidget* widget = focusField(page, field);
    QVERIFY(widget);
    // Any tip left over from focusing is taken down, so said reflects only this entry.
    kivui::ToolTip::HideTipImmediately();
    // What the tip says as each refusal is explained: just below the field,
    // clear of what was typed in it, and moved left only as far as the
    // screen's edge asks (not over what lies left of the field).
    QString said;
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit)
        edit = widget->findChild<QLineEdit*>();
    connect(edit, &QLineEdit::inputRejected, this, [&] {
        said = kivui::ToolTip::IsVisible() ? kivui::ToolTip::Text() : QString();
        for (const QWidget* tip : QApplication::topLevelWidgets()) {
            if (tip->objectName() != QLatin1String("ctooltip_label") || !tip->isVisible())
                continue;
            const QRect placed(widget->mapToGlobal(QPoint()), widget->size());
            const QRect shown(tip->pos(), tip->size());
            QVERIFY(!shown.intersects(placed));
            QCOMPARE(shown.top(), placed.bottom() + 3);
            // Worked example: with the field left at 1800, the screen ending at 1919 and a 200
            // pixel tip, left = min(1800, 1920 - 200) = 1720. A tip that fits keeps the field's
            // left edge.
            QCOMPARE(shown.left(), std::min(placed.left(), available.right() + 1 - shown.width()));
        }
    });
    TestSupport::enterInFocusedField(entered, pasted);
    QCOMPARE(fieldText(widget), kept);
    // Why the input did not come, beside the field, until an allowed number
    // is typed after it.
    QCOMPARE(said, hint);
    // At the end the visible tip must be the hint when stays is true, and nothing when it is
    // false.
    QCOMPARE(kivui::ToolTip::IsVisible() ? kivui::ToolTip::Text() : QString(), stays ? hint : QString());
    kivui::ToolTip::HideTipImmediately();
}

void tst_CalculatorPage::refusalTipGoesWithTheRefusal_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("refused"); // typed: its last key is refused
    QTest::addColumn<QString>("then"); // "over <text>" (typed over the field's text), or "tab"
    QTest::addColumn<bool>("stays");
    for (const char* field : { "m_lineEditGT", "m_lineEditSaveTime", "m_spinBoxTime", "m_spinBoxDailyTime" }) {
        // "99999" is past every field's range, so a key of it is refused and the tip comes up.
        // "over 7" then types an allowed number, "over 9x" ends on a refused letter, and "tab"
        // leaves the field.
        QTest::addRow("%s, typed over", field) << field << "99999"
                                               << "over 7" << false;
        QTest::addRow("%s, refused again", field) << field << "99999"
                                                  << "over 9x" << true;
        QTest::addRow("%s, Tab", field) << field << "99999"
                                        << "tab" << false;
    }
}

// As on the entry form: the tip of a refused key goes once the field holds an
// allowed number again or the user leaves the field, a spin box too.
void tst_CalculatorPage::refusalTipGoesWithTheRefusal()
{
    QFETCH(QString, field);
    QFETCH(QString, refused);
    QFETCH(QString, then);
    QFETCH(bool, stays);

    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Focus and Tab need the window to be active, so the test waits for it before focusing the
    // field.
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QVERIFY(focusField(page, field));
    TestSupport::enterInFocusedField(refused, false);
    QVERIFY(kivui::ToolTip::IsVisible());
    if (then == QLatin1String("tab"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else
        TestSupport::enterInFocusedField(then.mid(5), false);
    QCOMPARE(kivui::ToolTip::IsVisible(), stays);
    kivui::ToolTip::HideTipImmediately();
}
void tst_CalculatorPage::longPasteChangesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("hint");
    QTest::newRow("disk size") << "m_lineEditGT"
                               << "Allowed: 0 to 50000";
    QTest::newRow("period") << "m_lineEditSaveTime"
                            << "Allowed: 0 to 365";
    QTest::newRow("hours per day") << "m_spinBoxTime"
                                   << "Allowed: 0 to 24";
    QTest::newRow("daily hours") << "m_spinBoxDailyTime"
                                 << "Allowed: 0 to 24";
}

// A number pasted over a field's whole text that is too long for the field is
// refused whole: the field keeps its number, nothing is computed from a part
// of the paste, and the tip gives the range.
void tst_CalculatorPage::longPasteChangesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, hint);

    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A rate is set first, so the record holds real figures the paste must leave unchanged.
    page.OnDeviceChanged(4096);
    QWidget* widget = focusField(page, field);
    QVERIFY(widget);
    const QString before = fieldText(widget);
    QVERIFY(!before.isEmpty());
    const Result record = resultOf(page);
    QSignalSpy times(&page, &DataCalculatorPage::setTime);
    QSignalSpy sizes(&page, &DataCalculatorPage::setDiskSize);
    kivui::ToolTip::HideTipImmediately();

    QApplication::clipboard()->setText(QStringLiteral("123456789012"));
    // Select All, then Paste, so the paste replaces the field's whole text.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);

    QCOMPARE(fieldText(widget), before);
    QCOMPARE(times.count(), 0);
    QCOMPARE(sizes.count(), 0);
    QCOMPARE(resultOf(page).diskSpace, record.diskSpace);
    QCOMPARE(resultOf(page).timeByDay, record.timeByDay);
    QCOMPARE(resultOf(page).requiredDiskSpace, record.requiredDiskSpace);
    QVERIFY(kivui::ToolTip::IsVisible());
    // Twelve digits are all digits, so the tip gives the range rather than the digits hint.
    QCOMPARE(kivui::ToolTip::Text(), hint);
    kivui::ToolTip::HideTipImmediately();
}

// QTEST_MAIN creates the application object for the widgets and runs every slot. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_CalculatorPage)
#include "tst_calculatorpage.moc"
