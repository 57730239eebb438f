// The device list under load. Adding 1,000 groups one by one must cost about
// twice adding 500: the totals announced after each addition may not make the
// list quadratic in practice. One more group added and one deleted from the
// middle must cost about the same in a list of 5,000 groups as in one of 2,500,
// and switching the video standard about twice as much: the same per card. The
// PDF report of 1,000 groups, built from its fragments and written through a
// save file, against one QTextDocument::setHtml of the same markup printed to
// the same kind of PDF writer. The cost of the list follows the rows on the
// screen: dragging the scroll bar through 5,000 groups costs about the same
// with the program's style sheet as without it, a resize step about the same
// at 10,000 groups as at 1,000, and the resident memory per group is small.
// At 10,000 groups each showing other texts (counts and rates), a PAL/NTSC
// switch, a resize step and a font change cost about what they cost when the
// groups share their texts.

#include "DeviceList/DeviceAddPage.h"
#include "Engine/ReferenceFiles.h"
#include "Services/ToolsApplication.h"

#include "TestSupport/StovixRecords.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kRepetitions = 5;

NM_Stovix::StructDeviceItem group(int i)
{
    NM_Stovix::StructDeviceItem item
        = TestSupport::deviceGroup(QStringLiteral("Camera group %1(%1)").arg(i), 1 + i % 16, 4096);
    item.channelGroupNumber = i;
    return item;
}

Result sampleResult()
{
    Result result = TestSupport::sampleResult();
    result.channelCount = QStringLiteral("8500");
    result.bandWidth = QStringLiteral("33.3Gpbs");
    return result;
}

// Milliseconds to add `count` groups one by one, the event loop turning after
// each, as when a user adds them. A shown list also lays out and paints its
// cards; a hidden one shows what the list's own work costs.
double timeAdditions(int count, bool shown)
{
    DeviceAddPage page;
    page.resize(800, 600);
    if (shown)
        page.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= count; ++i) {
        page.addDeviceTypeItem(group(i));
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6;
}

// A group whose counts and typed rate no other group of 10,000 shows.
NM_Stovix::StructDeviceItem distinctGroup(int i)
{
    NM_Stovix::StructDeviceItem item
        = TestSupport::deviceGroup(QStringLiteral("Camera group %1(%1)").arg(i), 1 + i % 1024, 1000 + i);
    item.channelGroupNumber = i;
    return item;
}

using GroupMaker = NM_Stovix::StructDeviceItem (*)(int);

// A page shown at a real size holding `count` groups, laid out and painted.
void fillShownPage(DeviceAddPage& page, int count, GroupMaker make = group)
{
    page.resize(800, 600);
    page.show();
    for (int i = 1; i <= count; ++i) {
        page.addDeviceTypeItem(make(i), i == count);
        if (i % 250 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// The least time, in milliseconds, of adding one group and deleting one from
// the middle of a shown list of `count` groups, the event loop turning after
// each as when a user clicks.
double timeAddAndDelete(int count)
{
    DeviceAddPage page;
    fillShownPage(page, count);
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < 3 * kRepetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        page.addDeviceTypeItem(group(count + 1 + i));
        QCoreApplication::processEvents();
        page.OnDeleteDeviceItem(count / 2 + i, count / 2 + i);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        least = std::min(least, timer.nsecsElapsed() / 1e6);
    }
    return least;
}

// The least time, in milliseconds, of switching a shown list of `count`
// fixed-rate groups to the other video standard and showing the result.
double timeStandardSwitch(int count, GroupMaker make = group)
{
    DeviceAddPage page;
    fillShownPage(page, count, make);
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        page.OnFrametareStandardChanged(i % 2 == 0 ? PublicData::PAL : PublicData::NTSC);
        QCoreApplication::processEvents();
        least = std::min(least, timer.nsecsElapsed() / 1e6);
    }
    return least;
}

// The least time, in milliseconds, of one step of a window resize of a shown
// list of `count` groups, laid out and painted.
double timeResizeStep(int count, GroupMaker make = group)
{
    DeviceAddPage page;
    fillShownPage(page, count, make);
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < 4 * kRepetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        page.resize(i % 2 == 0 ? 812 : 800, 600);
        QCoreApplication::processEvents();
        least = std::min(least, timer.nsecsElapsed() / 1e6);
    }
    return least;
}

// The least time, in milliseconds, of a change of the font of a shown list of
// `count` groups, laid out and painted, after two switches of the standard;
// in the font family `family` when one is named.
double timeFontChange(int count, GroupMaker make, const QString& family = QString())
{
    DeviceAddPage page;
    if (!family.isEmpty()) {
        QFont start = page.font();
        start.setFamily(family);
        page.setFont(start);
    }
    fillShownPage(page, count, make);
    page.OnFrametareStandardChanged(PublicData::PAL);
    page.OnFrametareStandardChanged(PublicData::NTSC);
    QCoreApplication::processEvents();
    QFont font = page.font();
    const qreal size = font.pointSizeF();
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepetitions; ++i) {
        font.setPointSizeF(i % 2 == 0 ? size + 1 : size);
        QElapsedTimer timer;
        timer.start();
        page.setFont(font);
        QCoreApplication::processEvents();
        least = std::min(least, timer.nsecsElapsed() / 1e6);
    }
    return least;
}

// Milliseconds per frame of dragging the scroll bar of a shown list of
// `count` groups from its top to its end, a frame painted at each step.
double timeDrag(int count)
{
    DeviceAddPage page;
    fillShownPage(page, count);
    QScrollBar* bar = page.findChild<QListWidget*>()->verticalScrollBar();
    constexpr int frames = 200;
    QElapsedTimer timer;
    timer.start();
    for (int frame = 1; frame <= frames; ++frame) {
        bar->setSliderPosition(static_cast<int>(static_cast<qint64>(bar->maximum()) * frame / frames));
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6 / frames;
}

// The least time per frame of the drag under the style sheet `sheet`.
double leastDrag(int count, const QString& sheet)
{
    qApp->setStyleSheet(sheet);
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepetitions; ++i)
        least = std::min(least, timeDrag(count));
    qApp->setStyleSheet(QString());
    return least;
}

// The resident memory of the process in kilobytes.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The same markup as the report, in one piece.
QString peerHtml(const QMap<long long, NM_Stovix::StructDeviceItem>& groups, const Result& r)
{
    const auto head = [](const QString& title, const QStringList& header) {
        QString html = QStringLiteral(
            "<div align=\"center\"><table width=\"90%\" border=\"0\" bordercolor=\"#FBFBFB\" cellspacing=\"0\" "
            "cellpadding=\"0\" id=\"FileTabletoo\" style=\"border-collapse:collapse\"><tr align=\"center\" "
            "style=\"background:#FBFBFB\"><td><label><font size=\"+2\" color=\"black\">%1</font></label></td></tr>"
            "</table></div><div align=\"center\"><table width=\"90%\" border=\"1\" bordercolor=\"#ABBDD1\" "
            "cellspacing=\"0\" cellpadding=\"0\" id=\"FileTabletoo\" style=\"border-collapse:collapse\">"
            "<tr align=\"center\" style=\"background:#D9D9D9\">")
                           .arg(title);
        for (const QString& cell : header)
            html += QStringLiteral("<td><label>%1</label></td>").arg(cell);
        return html + QStringLiteral("</tr>");
    };
    const auto row = [](const QStringList& cells) {
        QString html = QStringLiteral("<tr align=\"center\">");
        for (const QString& cell : cells)
            html += QStringLiteral("<td><label>%1</label></td>").arg(cell.toHtmlEscaped());
        return html + QStringLiteral("</tr>");
    };
    const QString end = QStringLiteral("</table></div><div><br/></div><div><br/></div>");
    QString html = head(QStringLiteral("Devices"),
        { "Device Name", "Device Quantity", "Resolution", "Frame Rate(fps)", "Encoding", "Recommended Bitrate(kbps)" });
    for (const auto& item : groups)
        html += row({ item.groupName, QString::number(item.channelCount), item.resolution, item.frameRate,
            item.encoding, QString::number(item.bitrate, 'g', 6) });
    html += end
        + head(QStringLiteral("Space Given"),
            { "Disk Space", "Recording Time/day", "Recording Time By Day", "Recording Time By Week",
                "Recording Time By Month" })
        + row({ r.diskSpace, QString::number(r.spaceHoursPerDay) + "h", r.timeByDay, r.timeByWeek, r.timeByMonth })
        + end + head(QStringLiteral("Time Given"), { "Recording Time", "Recording Time/day", "Required Disk Space" })
        + row({ r.recordingTime, QString::number(r.timeHoursPerDay) + "h", r.requiredDiskSpace }) + end
        + head(QStringLiteral("Bandwidth"), { "Total device number", "Total Band Width" })
        + row({ r.channelCount, r.bandWidth }) + end;
    return html;
}

double timePeerReport(const QString& html, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    document.setHtml(html);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    document.print(&writer);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.devicelist.debug=false\n*.debug=false"));

    QTemporaryDir data;
    QDir(data.path()).mkpath(QStringLiteral("IPCBitrate"));
    QFile table(QDir(data.path()).filePath(QStringLiteral("IPCBitrate/H.264.csv")));
    if (!table.open(QIODevice::WriteOnly))
        return 1;
    table.write("Resolution,30,25,20,15,10,5,1\n1080P,4096,3072,2560,2048,1536,1024,512\n");
    table.close();
    KIV_SVX::SetDataFolder(data.path());

    double add500 = std::numeric_limits<double>::max();
    double add1000 = std::numeric_limits<double>::max();
    double hidden500 = std::numeric_limits<double>::max();
    double hidden1000 = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepetitions; ++i) {
        add500 = std::min(add500, timeAdditions(500, true));
        add1000 = std::min(add1000, timeAdditions(1000, true));
        hidden500 = std::min(hidden500, timeAdditions(500, false));
        hidden1000 = std::min(hidden1000, timeAdditions(1000, false));
    }
    std::printf("add to a shown list: 500 groups %.1f ms, 1000 groups %.1f ms\n", add500, add1000);
    std::printf("add to a hidden list: 500 groups %.1f ms, 1000 groups %.1f ms (ratio %.2f)\n", hidden500, hidden1000,
        hidden1000 / hidden500);

    const double change2500 = timeAddAndDelete(2500);
    const double change5000 = timeAddAndDelete(5000);
    const double switch2500 = timeStandardSwitch(2500);
    const double switch5000 = timeStandardSwitch(5000);

    const double dragPlain = leastDrag(5000, QString());
    const double dragSheet = leastDrag(5000, kiv::ToolsApplication::programStyleSheet());
    const double resize1000 = timeResizeStep(1000);
    const double resize10000 = timeResizeStep(10000);

    // Under the program's style sheet, as the program runs; the memory of the
    // first list of a process includes what Qt keeps once made.
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    long perGroupBytes = 0;
    long freedKb = 0;
    {
        DeviceAddPage warmUp;
        fillShownPage(warmUp, 100);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long before = residentKb();
    {
        DeviceAddPage shown;
        fillShownPage(shown, 10000);
        const long filled = residentKb();
        perGroupBytes = (filled - before) * 1024 / 10000;
        shown.clearDeviceItems();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        freedKb = filled - residentKb();
    }
    qApp->setStyleSheet(QString());

    // After the memory: the pages of these leave the heap larger than a
    // list of 10000 groups needs.
    const double switchShared = timeStandardSwitch(10000);
    const double switchDistinct = timeStandardSwitch(10000, distinctGroup);
    const double resizeDistinct = timeResizeStep(10000, distinctGroup);
    const double fontShared = timeFontChange(10000, group);
    const double fontDistinct = timeFontChange(10000, distinctGroup);
    // Digit pairs kerned ("11"), as in Arial and Tahoma.
    const QString kerned = QStringLiteral("Liberation Sans");
    const double fontSharedKerned = timeFontChange(10000, group, kerned);
    const double fontDistinctKerned = timeFontChange(10000, distinctGroup, kerned);

    DeviceAddPage page;
    for (int i = 1; i <= 1000; ++i)
        page.addDeviceTypeItem(group(i), false);
    const Result result = sampleResult();
    const QString html = peerHtml(page.getDeviceData(), result);
    const QString ours = QDir(data.path()).filePath(QStringLiteral("ours.pdf"));
    const QString peer = QDir(data.path()).filePath(QStringLiteral("peer.pdf"));
    double report = std::numeric_limits<double>::max();
    double single = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!page.writeReport(ours, result))
            return 1;
        report = std::min(report, timer.nsecsElapsed() / 1e6);
        single = std::min(single, timePeerReport(html, peer));
    }
    std::printf("report of 1000 groups: ours %.1f ms, one setHtml and print %.1f ms\n", report, single);

    std::printf(
        "ratio add 1000 vs 500: %.2f (1000 groups %.1f ms, 500 groups %.1f ms)\n", add1000 / add500, add1000, add500);
    std::printf("ratio add-one at 5000 vs 2500: %.2f (one addition and one deletion: 5000 groups %.2f ms, "
                "2500 groups %.2f ms)\n",
        change5000 / change2500, change5000, change2500);
    std::printf("ratio switch standard growth: %.2f (5000 groups %.1f ms, 2500 groups %.1f ms)\n",
        switch5000 / switch2500, switch5000, switch2500);
    std::printf("ratio card list scroll sheet: %.2f (dragging through 5000 groups, per frame: with the program's "
                "style sheet %.2f ms, without %.2f ms)\n",
        dragSheet / dragPlain, dragSheet, dragPlain);
    std::printf("ratio card list resize growth: %.2f (a resize step: 10000 groups %.2f ms, 1000 groups %.2f ms)\n",
        resize10000 / resize1000, resize10000, resize1000);
    std::printf("ratio card list distinct texts resize: %.2f (a resize step at 10000 groups: distinct texts "
                "%.2f ms, shared texts %.2f ms)\n",
        resizeDistinct / resize10000, resizeDistinct, resize10000);
    std::printf("ratio card list distinct texts font: %.2f (a font change at 10000 groups: distinct texts %.1f ms, "
                "shared texts %.1f ms)\n",
        fontDistinct / fontShared, fontDistinct, fontShared);
    std::printf("ratio card list distinct texts font kerned digits: %.2f (a font change at 10000 groups in %s: "
                "distinct texts %.1f ms, shared texts %.1f ms)\n",
        fontDistinctKerned / fontSharedKerned, qPrintable(kerned), fontDistinctKerned, fontSharedKerned);
    std::printf("resident memory per group: %.1f KB (10000 groups shown under the program's style sheet; "
                "%ld KB given back by clearing them)\n",
        perGroupBytes / 1024.0, freedKb);
    TestSupport::printRatio("report", report, single, 1);
    // A PAL/NTSC switch at 10000 groups: ours with distinct texts, the peer with shared ones.
    TestSupport::printRatio("card list distinct texts", switchDistinct, switchShared, 1);
    return 0;
}
