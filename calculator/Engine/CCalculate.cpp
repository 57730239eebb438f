#include "Engine/CCalculate.h"

#include "Engine/BitrateCalculate.h"
#include "Engine/BitrateConfig.h"
#include "Engine/ReferenceFiles.h"
#include "StovixLogging.h"

#include <QDebug>

#include <cmath>

namespace KIV_SVX {
namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr double kKilobitsPerGigabyte = 8000000.0;
// Two allowances that enlarge the data written per hour: 1 / 0.997 (as a
// double) and 1.024. Pages and reports rely on these exact figures.
constexpr double kOverheadFactor = 1.0030090270812437;
constexpr double kBinaryFactor = 1.024;
// 0.9 to the 9th: the step below 1 fps.
constexpr double kBelowOneFpsFactor = 0.3874204890000001;

// The optional constant-table import, looked for in the program folder (the
// original named it at a drive root).
const char kImportFile[] = "DVRBitrateConfig.csv";

} // namespace

const double FULLMAXBITRATEOFIPC[ImageQualityCount][ResolutionCount] = {
    { 6144, 6144, 6144, 6144, 6144, 6144, 5120, 2048, 3072, 1792, 1024, 512, 3840 },
    { 5120, 5120, 5120, 4096, 5120, 0, 3584, 1792, 2048, 1280, 768, 384, 2560 },
    { 12288, 8192, 6144, 5688, 4864, 4096, 3072, 1280, 1536, 1024, 512, 256, 1920 },
    { 3072, 3072, 3072, 3072, 3072, 0, 2048, 1280, 1536, 896, 448, 192, 1920 },
    { 2560, 2560, 2560, 2560, 2560, 0, 1792, 1024, 1280, 768, 384, 128, 1600 },
    { 2048, 2048, 2048, 2048, 2048, 0, 1536, 896, 1024, 512, 256, 96, 1280 },
};

CCalculate::CCalculate()
{
    m_videoStandard = StandardPAL;
    const QString importFile = DataFilePath(QLatin1String(kImportFile));
    // Whatever stands there, a link that leads nowhere too, is tried and,
    // when it cannot be read, named in the log.
    if (IsTaken(importFile)) {
        BitrateConfig config;
        config.importConstantConfig(importFile, DeviceDVR);
    }
    m_strEncoding = QStringLiteral("H.264");
    m_pBitrateCalculate = std::make_unique<BitrateCalculate>();
}

CCalculate::~CCalculate() = default;

double CCalculate::CalTime(double kbps, double gigabytes) const
{
    double rate = kbps * kSecondsPerHour;
    rate = rate / kKilobitsPerGigabyte;
    rate = rate * kOverheadFactor;
    rate = rate * kBinaryFactor;
    rate = rate + 0.0;
    return gigabytes / rate;
}

double CCalculate::CalDiskSize(double kbps, int hours) const
{
    double size = kbps * kSecondsPerHour;
    size = size * hours;
    size = size * kOverheadFactor;
    size = size / kKilobitsPerGigabyte;
    size = size * kBinaryFactor;
    return size + 0.0;
}

double CCalculate::CalBandWidth(double kbps, int channels) const
{
    return channels * kbps;
}

double CCalculate::CalConstantBitRate(DeviceType type, const QString& resolution, double fps)
{
    m_pBitrateCalculate->m_strEncoding = m_strEncoding;
    return m_pBitrateCalculate->constantbitrate(resolution, type == DeviceIPC ? DeviceIPC : DeviceDVR, fps);
}

double CCalculate::CalBestBitRate(DeviceType type, Resolution resolution, double fps, ImageQuality quality) const
{
    Q_UNUSED(type)
    if (quality < 0 || quality >= ImageQualityCount || resolution < 0 || resolution >= ResolutionCount) {
        qCWarning(lcStovixEngine) << "no maximum bitrate for quality" << quality << "and resolution" << resolution;
        return 0.0;
    }
    const double full = m_videoStandard != StandardPAL ? 30.0 : 25.0;
    const double max = FULLMAXBITRATEOFIPC[quality][resolution];
    if (fps >= 10)
        return fps * max / full;
    const double base = max * 10 / full;
    if (fps >= 1)
        return base * std::pow(0.9, 10 - fps);
    return base * kBelowOneFpsFactor;
}

int CCalculate::GetFramerate(double fps) const
{
    // The devices' codes of the exact fractional rates win over the table.
    if (fps == 12.5)
        return 5;
    if (fps == 0.5)
        return 12;
    if (fps == 0.25)
        return 13;
    if (fps == 0.125)
        return 14;
    if (fps == 0.0625)
        return 15;
    // Codes by the whole part of fps; the whole parts between 1 and 30 that
    // are not listed have none.
    static const int codes[31]
        = { 0, 11, 10, 0, 9, 0, 8, 0, 7, 0, 6, 0, 0, 0, 0, 4, 0, 0, 3, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 };
    if (!(fps >= 1 && fps < 31))
        return 0;
    return codes[static_cast<int>(fps)];
}

void CCalculate::SetVideoStandard(VideoStandard standard)
{
    m_videoStandard = standard;
}

void CCalculate::SetDeviceType(DeviceType type)
{
    m_deviceType = type;
}

} // namespace KIV_SVX
