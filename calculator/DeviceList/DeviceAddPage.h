#ifndef DEVICEADDPAGE_H
#define DEVICEADDPAGE_H

#include "Engine/BitrateCalculate.h"
#include "Records/Result.h"
#include "Records/StructDeviceItem.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class QListWidgetItem;
namespace Ui {
class DeviceAddPage;
}

// The list of device groups on the capacity page: one row per group, in the
// order of addition, shown by a card while it is in sight, and a copy of each
// group's record. After every change it
// announces the total storage bitrate of the recording groups and then the
// channel counts with the total bandwidth. It re-rates fixed-rate groups when
// the video standard changes, deletes and clears groups, and writes the PDF
// report of the groups and the calculator's results.
class DeviceAddPage : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceAddPage(QWidget* parent = nullptr);
    ~DeviceAddPage() override;

    // The sum of channelCount x bitrate over the recording groups, in kbps.
    double calculateBitrate() const;
    // Channel counts of the live-view groups: all of them, the IPC ones, the DVR ones.
    int getAllDeviceCount() const;
    int getIPCCount() const;
    int getDVRCount() const;
    int getFrameStandard() const { return 0; }

    // Removes every group without asking, frees all group numbers and
    // announces the (zero) totals.
    void clearDeviceItems();
    // Re-rate the fixed-rate groups for the standard being entered.
    void setDeviceItemsPAL();
    void setDeviceItemsNTSC();

    // Writes the report of the groups and `result` to `fileName`, whole or not
    // at all. False, with a warning, when the file could not be written, and
    // the reason for the user in `why` (see DeviceReport::write).
    bool writeReport(const QString& fileName, const Result& result, QString* why = nullptr) const;

signals:
    void SignalDeviceChanged(double dTotalBitrate);
    void signalDeviceChangedToBandwith(
        QString& channelCount, QString& IPCCount, QString& DVRCount, QString& bandWidth, QString& unit);
    // A group number became free; 0 frees all of them.
    void SianalDeviceDelete(int iChannelGroupNumber);
    // Around the modal clear question and the report's closing hint, so the
    // owner can dim its window.
    void signalCover();
    void signalDisvocer();
    void SignalFramerateStandard(int index);

public slots:
    // Adds one group and announces the totals.
    void addDeviceTypeItem(const NM_Stovix::StructDeviceItem& deviceTypeItem);
    // Adds one group; the totals are announced only when `isAddOnce`.
    void addDeviceTypeItem(const NM_Stovix::StructDeviceItem& deviceTypeItem, bool isAddOnce);
    // Asks to clear the list (when it holds groups), then adds every record.
    void setDeviceTypeData(const QVector<NM_Stovix::StructDeviceItem>& vectData);
    void OnDeleteDeviceItem(long long id, int iChannelGroupNumber);
    // Asks, then clears all groups.
    void onClearDeviceItems();
    // Asks for a file name (through kiv::DesktopServices) and writes the report there.
    void onExportDeviceItems(Result result);
    QMap<long long, NM_Stovix::StructDeviceItem> getDeviceData() const;
    // 0 re-rates for PAL, 1 for NTSC; other values do nothing.
    void OnFrametareStandardChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnGetFramerateStandard();

private:
    enum DeviceTypeCode { UnknownType = 0, IpcType = 1, DvrType = 2 };

    // Every total of the list, summed in one pass over the groups.
    struct Totals
    {
        double storage = 0.0; // kbps of the recording groups
        double bandwidth = 0.0; // kbps of all groups
        int channels = 0; // channels of the live-view groups
        int ipcChannels = 0;
        int dvrChannels = 0;
    };

    struct GroupLoad
    {
        qint64 key = 0;
        // Decides the IPC and DVR counts and the table of a re-rating,
        // whatever language the record's device-type text is in.
        DeviceTypeCode type = UnknownType;
        double rate = 0.0; // channelCount x bitrate, kbps
        int channels = 0;
        bool recording = false;
        bool liveView = false;
    };

    static DeviceTypeCode deviceTypeCode(const QString& deviceType);
    static GroupLoad loadOf(qint64 key, const NM_Stovix::StructDeviceItem& item);
    Totals totals() const;
    void reRate(PublicData::VideoStandard newStandard);
    void announceTotals();
    void showHint(const QString& text);

    const std::unique_ptr<Ui::DeviceAddPage> ui;
    KIV_SVX::BitrateCalculate m_bitrateCalculate;
    // The row of each group, owned by the list.
    QMap<qint64, QListWidgetItem*> m_rows;
    QMap<qint64, NM_Stovix::StructDeviceItem> m_records;
    // What the totals take from each group, in key order like the records.
    // The totals walk it after every change, so it is one block of memory
    // rather than a map's scattered nodes.
    QVector<GroupLoad> m_loads;
    qint64 m_nRunningKey = 0;
    // A receiver of the totals may change the list again; the change is then
    // announced once the current announcement is through.
    bool m_bAnnouncing = false;
    bool m_bTotalsPending = false;
};

#endif // DEVICEADDPAGE_H
