#include "DeviceList/DeviceAddPage.h"

#include "DeviceCard/DeviceItemWidget.h"
#include "DeviceList/DeviceCardList.h"
#include "DeviceList/DeviceReport.h"
#include "ui_DeviceAddPage.h"

#include "Dialogs/BaseDialog.h"
#include "Services/DesktopServices.h"
#include "Services/HintDialog.h"
#include "StovixDialogs/TipDialog.h"
#include "StovixLogging.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

using NM_Stovix::DeviceItemWidget;
using NM_Stovix::StructDeviceItem;

namespace {

const char kSource[] = "ui/CapacityCalculation/DeviceAddPage/DeviceAddPage";

bool isRecording(const StructDeviceItem& item)
{
    return item.viewOrRecording == NM_Stovix::Recording || item.viewOrRecording == NM_Stovix::LiveViewAndRecording;
}

bool isLiveView(const StructDeviceItem& item)
{
    return item.viewOrRecording == NM_Stovix::LiveView || item.viewOrRecording == NM_Stovix::LiveViewAndRecording;
}

// The bandwidth as a number text and a unit: kbps up to 1024, then Mbps and
// Gbps rounded up to one decimal (single precision, as the figures were always
// computed). Gbps has no upper bound: a capped figure would be a wrong one.
void bandwidthTexts(double totalKbps, QString& number, QString& unit)
{
    const double b = std::ceil(totalKbps);
    if (b > 1048576.0) {
        float v = static_cast<float>(b);
        v *= 1.0f / 1024.0f;
        v *= 1.0f / 1024.0f;
        v = std::ceil(v * 10.0f) / 10.0f;
        number = QString::asprintf("%0.1f", static_cast<double>(v));
        unit = DeviceAddPage::tr("Gpbs");
    } else if (b > 1024.0) {
        float v = static_cast<float>(b);
        v *= 1.0f / 1024.0f;
        v = std::ceil(v * 10.0f) / 10.0f;
        number = QString::asprintf("%0.1f", static_cast<double>(v));
        unit = DeviceAddPage::tr("Mpbs");
    } else {
        number = QString::asprintf("%0.1f", b);
        unit = DeviceAddPage::tr("Kpbs");
    }
}

} // namespace

DeviceAddPage::DeviceAddPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DeviceAddPage>())
{
    ui->setupUi(this);
    ui->m_listWidgetDiskData->setSpacing(-1);
    // The cards show the rows in sight; each reports its group's delete.
    ui->m_listWidgetDiskData->setCardMaker([this] {
        auto* card = new DeviceItemWidget(nullptr, QString(), QString(), QString());
        connect(card, &DeviceItemWidget::signalDeleteClicked, this, &DeviceAddPage::OnDeleteDeviceItem);
        return card;
    });
}

DeviceAddPage::~DeviceAddPage()
{
    blockSignals(true);
    clearDeviceItems();
}

DeviceAddPage::DeviceTypeCode DeviceAddPage::deviceTypeCode(const QString& deviceType)
{
    // The entry form hands over the device-type names of the information
    // manager, translated in its context; the plain words count as well.
    if (deviceType == QLatin1String("IPC") || deviceType == QCoreApplication::translate("DeviceInfoManager", "IPC"))
        return IpcType;
    if (deviceType == QLatin1String("DVR") || deviceType == QCoreApplication::translate("DeviceInfoManager", "DVR"))
        return DvrType;
    return UnknownType;
}

DeviceAddPage::GroupLoad DeviceAddPage::loadOf(qint64 key, const StructDeviceItem& item)
{
    GroupLoad load;
    load.key = key;
    load.type = deviceTypeCode(item.deviceType);
    load.rate = item.channelCount * item.bitrate;
    load.channels = item.channelCount;
    load.recording = isRecording(item);
    load.liveView = isLiveView(item);
    return load;
}

void DeviceAddPage::addDeviceTypeItem(const StructDeviceItem& deviceTypeItem)
{
    addDeviceTypeItem(deviceTypeItem, true);
}

void DeviceAddPage::addDeviceTypeItem(const StructDeviceItem& deviceTypeItem, bool isAddOnce)
{
    qCDebug(lcStovixDeviceList) << "addDeviceTypeItem";
    const qint64 key = ++m_nRunningKey;

    const QSize given = width() > 740 ? QSize(50, 54) : QSize(50, 84);
    m_rows.insert(key, ui->m_listWidgetDiskData->appendCard({ deviceTypeItem, key, false }, given));

    m_records.insert(key, deviceTypeItem);
    m_loads.append(loadOf(key, deviceTypeItem));

    if (isAddOnce)
        announceTotals();
}

void DeviceAddPage::setDeviceTypeData(const QVector<StructDeviceItem>& vectData)
{
    onClearDeviceItems();
    for (const StructDeviceItem& item : vectData)
        addDeviceTypeItem(item, false);
    announceTotals();
}

void DeviceAddPage::OnDeleteDeviceItem(long long id, int iChannelGroupNumber)
{
    DeviceCardList* list = ui->m_listWidgetDiskData;
    // The group's own row: asking every row for its card would search the
    // list for the row of each item that moved up after an earlier deletion.
    if (QListWidgetItem* item = m_rows.value(id)) {
        // The row holds what a card shows of it; a card showing it waits for
        // the next row, so a card may ask for its row's deletion from its
        // button.
        Q_ASSERT_X(list->content(item) != nullptr, kSource, "w != NULL");
        delete list->takeItem(list->row(item));
        // The view makes the next row current and selected; nothing the
        // user picked is, so no card may look picked.
        list->selectionModel()->clear();
    }
    m_rows.remove(id);
    m_records.remove(id);
    const auto load = std::lower_bound(
        m_loads.begin(), m_loads.end(), id, [](const GroupLoad& group, long long key) { return group.key < key; });
    if (load != m_loads.end() && load->key == id)
        m_loads.erase(load);

    emit SianalDeviceDelete(iChannelGroupNumber);
    announceTotals();
}

void DeviceAddPage::onClearDeviceItems()
{
    if (m_records.isEmpty())
        return;

    NM_Stovix::TipDialog dialog(nullptr);
    dialog.resize(350, 220);
    dialog.setTitle(tr("Clear"));
    dialog.setTip(tr("Clear all the channels?"));
    kiv::CentreOverWindow(&dialog, window());
    emit signalCover();
    if (dialog.exec() == 1) {
        emit signalDisvocer();
        clearDeviceItems();
    }
    emit signalDisvocer();
}

void DeviceAddPage::clearDeviceItems()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        Q_ASSERT_X(it.value() != nullptr, kSource, "item != NULL");
    ui->m_listWidgetDiskData->clear();
    m_rows.clear();
    m_records.clear();
    m_loads.clear();

    emit SianalDeviceDelete(0);
    announceTotals();
}

QMap<long long, StructDeviceItem> DeviceAddPage::getDeviceData() const
{
    return m_records;
}

void DeviceAddPage::OnFrametareStandardChanged(int index)
{
    if (index == PublicData::PAL)
        setDeviceItemsPAL();
    else if (index == PublicData::NTSC)
        setDeviceItemsNTSC();
}

void DeviceAddPage::OnGetFramerateStandard()
{
    emit SignalFramerateStandard(0);
}

void DeviceAddPage::setDeviceItemsPAL()
{
    reRate(PublicData::PAL);
}

void DeviceAddPage::setDeviceItemsNTSC()
{
    reRate(PublicData::NTSC);
}

void DeviceAddPage::reRate(PublicData::VideoStandard newStandard)
{
    const bool toPal = newStandard == PublicData::PAL;
    const PublicData::VideoStandard oldStandard = toPal ? PublicData::NTSC : PublicData::PAL;
    const QString from[2]
        = { toPal ? QStringLiteral("30") : QStringLiteral("25"), toPal ? QStringLiteral("60") : QStringLiteral("50") };
    const QString to[2]
        = { toPal ? QStringLiteral("25") : QStringLiteral("30"), toPal ? QStringLiteral("50") : QStringLiteral("60") };

    // Both hold the same keys in the same order, so they are walked side by side.
    auto load = m_loads.begin();
    for (auto it = m_records.begin(); it != m_records.end(); ++it, ++load) {
        StructDeviceItem& item = it.value();
        m_bitrateCalculate.m_strEncoding = item.encoding;

        int mapped = -1;
        for (int i = 0; i < 2; ++i) {
            if (item.frameRate == from[i])
                mapped = i;
        }
        if (mapped < 0)
            continue;
        const double oldFps = from[mapped].toDouble();
        const double newFps = to[mapped].toDouble();
        item.frameRate = to[mapped];

        const DeviceTypeCode type = load->type;
        if (type != UnknownType) {
            m_bitrateCalculate.SetVideoStandard(oldStandard);
            const int oldRate = m_bitrateCalculate.constantbitrate(item.resolution, type, oldFps);
            // Only a group that still has the table rate follows the table; a
            // rate scaled for scene complexity or typed by the user is kept.
            if (static_cast<int>(item.bitrate) == oldRate) {
                m_bitrateCalculate.SetVideoStandard(newStandard);
                item.bitrate = m_bitrateCalculate.constantbitrate(item.resolution, type, newFps);
                load->rate = item.channelCount * item.bitrate;
            }
        }
        // The card shows the record's frame rate even when its type has no table.
        if (QListWidgetItem* row = m_rows.value(it.key()))
            ui->m_listWidgetDiskData->setContent(row, { item, it.key(), true });
    }
    announceTotals();
}

DeviceAddPage::Totals DeviceAddPage::totals() const
{
    Totals sums;
    for (const GroupLoad& group : m_loads) {
        // Every group's streams cross the network, whatever their use.
        sums.bandwidth += group.rate;
        if (group.recording)
            sums.storage += group.rate;
        if (group.liveView) {
            sums.channels += group.channels;
            if (group.type == IpcType)
                sums.ipcChannels += group.channels;
            else if (group.type == DvrType)
                sums.dvrChannels += group.channels;
        }
    }
    return sums;
}

double DeviceAddPage::calculateBitrate() const
{
    return totals().storage;
}

int DeviceAddPage::getAllDeviceCount() const
{
    return totals().channels;
}

int DeviceAddPage::getIPCCount() const
{
    return totals().ipcChannels;
}

int DeviceAddPage::getDVRCount() const
{
    return totals().dvrChannels;
}

void DeviceAddPage::announceTotals()
{
    if (m_bAnnouncing) {
        m_bTotalsPending = true;
        return;
    }
    m_bAnnouncing = true;
    do {
        m_bTotalsPending = false;

        qCDebug(lcStovixDeviceList) << "SignalDeviceChanged";
        emit SignalDeviceChanged(totals().storage);

        // Summed again: a receiver of the first signal may have changed the list.
        const Totals sums = totals();
        QString number;
        QString unit;
        bandwidthTexts(sums.bandwidth, number, unit);
        QString channels = QString::number(sums.channels);
        QString ipc = QString::number(sums.ipcChannels);
        QString dvr = QString::number(sums.dvrChannels);
        qCDebug(lcStovixDeviceList) << "signalDeviceChangedToBandwith";
        emit signalDeviceChangedToBandwith(channels, ipc, dvr, number, unit);
    } while (m_bTotalsPending);
    m_bAnnouncing = false;
}

void DeviceAddPage::resizeEvent(QResizeEvent* event)
{
    // One size for every row: the list computes each row's height from it,
    // rather than the page visiting every row.
    ui->m_listWidgetDiskData->setGivenRowSize(event->size().width() > 639 ? QSize(50, 60) : QSize(50, 84));
    QWidget::resizeEvent(event);
}

void DeviceAddPage::onExportDeviceItems(Result result)
{
    if (m_records.isEmpty())
        return;
    const QString fileName
        = kiv::DesktopServices::getSaveFileName(this, tr("Save File"), QString(), tr("File (*.pdf )"));
    if (fileName.isEmpty())
        return;
    // A long report takes seconds to write: the window shows itself again
    // where the file dialog was, and the pointer tells that the program works.
    window()->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool written = writeReport(fileName, result, &why);
    QApplication::restoreOverrideCursor();
    if (written)
        showHint(tr("Saved."));
    else if (why.isEmpty())
        showHint(tr("The file could not be saved."));
    else
        showHint(tr("The file could not be saved.") + QLatin1Char('\n') + why);
}

bool DeviceAddPage::writeReport(const QString& fileName, const Result& result, QString* why) const
{
    return NM_Stovix::DeviceReport(m_records, result).write(fileName, why);
}

void DeviceAddPage::showHint(const QString& text)
{
    // A frameless dialog like the program's other questions and hints: as a
    // plain window the window system placed it where it puts new windows, not
    // over the program, and could stack it behind the program.
    kivui::BaseDialog hint(false, false, false, false, true, true, false, nullptr);
    hint.setObjectName(QStringLiteral("Hint"));
    hint.setTitle(tr("Hint"));
    hint.setBottomVisible(true);
    // A word wider than the hint (a long file name) would widen it to the
    // screen's edge and be cut there: its middle gives way.
    constexpr QSize hintSize(350, 220);
    constexpr int hintSides = 60;
    QString shown = text;
    if (const auto* label = hint.findChild<QLabel*>(QStringLiteral("m_labelNULL"))) {
        static const QRegularExpression word(QStringLiteral("\\S+"));
        const QFontMetrics metrics = label->fontMetrics();
        for (auto match = word.globalMatch(text); match.hasNext();) {
            const QString each = match.next().captured();
            if (metrics.horizontalAdvance(each) > hintSize.width() - hintSides)
                shown.replace(each, metrics.elidedText(each, Qt::ElideMiddle, hintSize.width() - hintSides));
        }
    }
    hint.setDefaultText(shown);
    hint.SetFixedSize(hintSize.width(), hintSize.height());
    kiv::CentreOverWindow(&hint, window());
    emit signalCover();
    hint.exec();
    emit signalDisvocer();
}
