#include "Engine/DeviceInfoManager.h"

#include "Engine/BitrateCalculate.h"
#include "StovixLogging.h"

#include <QWidget>

#include <algorithm>

DeviceInfoManager::DeviceInfoManager(QWidget* parent)
    : QObject(parent)
{
    m_pBitrateConfig = std::make_unique<KIV_SVX::BitrateConfig>();
    m_pBitrateCalculate = std::make_unique<KIV_SVX::BitrateCalculate>();

    m_deviceTypes << tr("IPC") << tr("DVR");

    QStringList ipc;
    QStringList dvr;
    m_pBitrateCalculate->getConstantResolution(ipc, 1);
    m_pBitrateCalculate->getConstantResolution(dvr, 2);
    m_resolutions = { ipc, dvr };

    loadScenes();
}

DeviceInfoManager::~DeviceInfoManager()
{
    m_pBitrateConfig.reset();
    m_pBitrateCalculate.reset();
}

void DeviceInfoManager::loadScenes()
{
    m_pBitrateConfig->getScene(m_sceneNames);
    for (const QString& scene : qAsConst(m_sceneNames)) {
        KIV_SVX::SceneInfo info;
        m_pBitrateConfig->getSceneInfo(scene, info);
        m_sceneInfos.insert(scene, info);
    }
}

QStringList DeviceInfoManager::getDeviceType() const
{
    return m_deviceTypes;
}

QStringList DeviceInfoManager::getResolutionFixedRate(int type) const
{
    return m_resolutions.value(type - 1);
}

QStringList DeviceInfoManager::getResolutionFixedRate(int type, QString encoding)
{
    m_resolutions.clear();
    QStringList ipc;
    QStringList dvr;
    m_pBitrateCalculate->getConstantResolution(ipc, 1, encoding);
    m_pBitrateCalculate->getConstantResolution(dvr, 2, encoding);
    m_resolutions = { ipc, dvr };
    return m_resolutions.value(type - 1);
}

QVector<KIV_SVX::UnusableTable> DeviceInfoManager::getUnusableTables(int type) const
{
    return m_pBitrateCalculate->unusableTables(type);
}

QVector<QString> DeviceInfoManager::getAllScene() const
{
    return m_sceneNames;
}

QString DeviceInfoManager::getSceneName(int index) const
{
    return m_sceneNames.value(index);
}

KIV_SVX::SceneInfo DeviceInfoManager::getSceneInfo(const QString& scene) const
{
    return m_sceneInfos.value(scene);
}

QString DeviceInfoManager::getScenePicture(const QString& scene, const QString& encoding, const QString& resolution)
{
    return m_pBitrateConfig->getScenePic(scene, encoding, resolution);
}

int DeviceInfoManager::getSceneBitrate(const QString& scene, const QString& encoding, const QString& resolution)
{
    return m_pBitrateConfig->getSceneBitrate(scene, encoding, resolution);
}

void DeviceInfoManager::getFrameRate(QStringList& list, int flag) const
{
    m_pBitrateConfig->getConstantFrame(list, flag);
}

QString DeviceInfoManager::getFrameRateUnreadFile() const
{
    return m_pBitrateConfig->unreadFile();
}

void DeviceInfoManager::setVideoStandard(PublicData::VideoStandard standard)
{
    m_pBitrateCalculate->SetVideoStandard(standard);
}

int DeviceInfoManager::getChanelGroupNumber()
{
    int candidate = m_nextGroupNumber;
    int lookUps = 1;
    // Below 1 only after a caller released such a number: walked one by one.
    while (candidate < 1 && m_usedGroupNumbers.contains(candidate)) {
        ++candidate;
        ++lookUps;
    }
    if (m_usedGroupNumbers.contains(candidate))
        candidate = lowestFreeAbove(candidate, lookUps);
    m_usedGroupNumbers.insert(candidate);
    m_highestGroupNumber = std::max(m_highestGroupNumber, candidate);
    m_nextGroupNumber = candidate + 1;
    qCDebug(lcStovixEngine) << "group number" << candidate << "after" << lookUps << "look-ups";
    return candidate;
}

int DeviceInfoManager::lowestFreeAbove(int used, int& lookUps)
{
    // Every positive number up to the highest one handed out was handed out
    // at some time, since the next candidate only rises past numbers in use;
    // so the free ones among them are released ones, and none of those lies
    // below the next candidate, which a release lowers to the number
    // released. Asking the used numbers one by one instead made the next
    // number after a release cost a walk over all groups.
    while (!m_releasedGroupNumbers.empty() && m_usedGroupNumbers.contains(m_releasedGroupNumbers.top())) {
        m_releasedGroupNumbers.pop();
        ++lookUps;
    }
    const int aboveAll = std::max(m_highestGroupNumber, used) + 1;
    if (m_releasedGroupNumbers.empty())
        return aboveAll;
    return std::min(m_releasedGroupNumbers.top(), aboveAll);
}

void DeviceInfoManager::deleteChannelGroupNumber(int number)
{
    if (number == 0) {
        m_usedGroupNumbers.clear();
        m_releasedGroupNumbers = {};
        m_highestGroupNumber = 0;
        m_nextGroupNumber = 1;
        return;
    }
    if (m_usedGroupNumbers.remove(number))
        m_releasedGroupNumbers.push(number);
    // Freed numbers are handed out again lowest first.
    if (m_nextGroupNumber >= number)
        m_nextGroupNumber = number;
}

void DeviceInfoManager::upDateScence()
{
    m_sceneNames.clear();
    m_sceneInfos.clear();
    loadScenes();
}
