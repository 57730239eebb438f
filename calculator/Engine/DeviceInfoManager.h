#ifndef STOVIX_DEVICEINFOMANAGER_H
#define STOVIX_DEVICEINFOMANAGER_H

#include "Engine/BitrateConfig.h"
#include "Engine/PublicData.h"
#include "Engine/ReferenceFiles.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <queue>
#include <vector>

class QWidget;

namespace KIV_SVX {
class BitrateCalculate;
}

// What the device form offers: device types, the fixed-rate resolutions per
// type and encoding, the scene catalogue with its pictures and bitrates, the
// frame-rate choices per standard, and the group numbers of the device groups.
// Resolutions and scene names are read once (see getResolutionFixedRate and
// upDateScence); picture and bitrate lookups always see the current table.
class DeviceInfoManager : public QObject
{
    Q_OBJECT

public:
    explicit DeviceInfoManager(QWidget* parent);
    ~DeviceInfoManager() override;

    // tr("IPC") (type 1) and tr("DVR") (type 2).
    QStringList getDeviceType() const;
    // The cached resolutions of type 1 (IPC) or 2 (DVR); empty for another type.
    QStringList getResolutionFixedRate(int type) const;
    // Re-reads both cached lists for `encoding` and returns that of `type`.
    QStringList getResolutionFixedRate(int type, QString encoding);
    // The tables of type 1 (IPC) or 2 (DVR) that give no resolution, and why.
    QVector<KIV_SVX::UnusableTable> getUnusableTables(int type) const;

    QVector<QString> getAllScene() const;
    // Empty for a position outside the scene list.
    QString getSceneName(int index) const;
    KIV_SVX::SceneInfo getSceneInfo(const QString& scene) const;
    QString getScenePicture(const QString& scene, const QString& encoding, const QString& resolution);
    int getSceneBitrate(const QString& scene, const QString& encoding, const QString& resolution);

    // The NTSC choices when `flag` is non-zero, the PAL ones when it is 0.
    void getFrameRate(QStringList& list, int flag) const;
    // The reference file whose failure left no frame-rate choices (see
    // BitrateConfig::unreadFile); empty when all could be read.
    QString getFrameRateUnreadFile() const;
    void setVideoStandard(PublicData::VideoStandard standard);

    // The lowest free group number not below the last one released.
    int getChanelGroupNumber();
    // Releases `number`, or every number when it is 0.
    void deleteChannelGroupNumber(int number);

    // Re-reads the scene names and infos.
    void upDateScence();

private:
    void loadScenes();
    // The lowest free number above `used`, a number in use.
    // `lookUps` grows by the numbers asked of the used ones on the way.
    int lowestFreeAbove(int used, int& lookUps);

    std::unique_ptr<KIV_SVX::BitrateCalculate> m_pBitrateCalculate;
    std::unique_ptr<KIV_SVX::BitrateConfig> m_pBitrateConfig;
    QStringList m_deviceTypes;
    QVector<QStringList> m_resolutions;
    QVector<QString> m_sceneNames;
    QMap<QString, KIV_SVX::SceneInfo> m_sceneInfos;
    int m_nextGroupNumber = 1;
    QSet<int> m_usedGroupNumbers;
    // Every number released since the last release of all, lowest on top;
    // one handed out again stays until it reaches the top.
    std::priority_queue<int, std::vector<int>, std::greater<int>> m_releasedGroupNumbers;
    // The highest number handed out since the last release of all (0: none).
    int m_highestGroupNumber = 0;
};

#endif // STOVIX_DEVICEINFOMANAGER_H
