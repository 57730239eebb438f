#ifndef STOVIX_CCALCULATE_H
#define STOVIX_CCALCULATE_H

#include <QString>

#include <memory>

namespace KIV_SVX {

class BitrateCalculate;

enum DeviceType {
    DeviceIPC = 1,
    DeviceDVR = 2,
};

enum VideoStandard {
    StandardPAL = 0,
    StandardNTSC = 1,
};

// Row index of FULLMAXBITRATEOFIPC.
enum ImageQuality {
    ImageQuality0 = 0,
    ImageQuality1,
    ImageQuality2,
    ImageQuality3,
    ImageQuality4,
    ImageQuality5,
    ImageQualityCount,
};

// Column index of FULLMAXBITRATEOFIPC.
enum Resolution {
    Resolution0 = 0,
    Resolution1,
    Resolution2,
    Resolution3,
    Resolution4,
    Resolution5,
    Resolution6,
    Resolution7,
    Resolution8,
    Resolution9,
    Resolution10,
    Resolution11,
    Resolution12,
    ResolutionCount,
};

// Maximum bitrate in kbps at the full frame rate, by image quality and resolution.
extern const double FULLMAXBITRATEOFIPC[ImageQualityCount][ResolutionCount];

// The storage calculator: recording hours of a disk, disk size of a recording
// period, and a few bitrate estimates. Bitrates in kbps, sizes in GB, time in hours.
class CCalculate
{
public:
    CCalculate();
    ~CCalculate();

    // Hours that `gigabytes` last at `kbps`; infinite for a zero rate.
    double CalTime(double kbps, double gigabytes) const;
    // Gigabytes that `hours` of recording at `kbps` take.
    double CalDiskSize(double kbps, int hours) const;
    double CalBandWidth(double kbps, int channels) const;
    // The table bitrate of the current encoding: IPC tables for DeviceIPC, DVR tables otherwise.
    double CalConstantBitRate(DeviceType type, const QString& resolution, double fps);
    // An estimate from FULLMAXBITRATEOFIPC; 0 for a quality or resolution outside the table.
    double CalBestBitRate(DeviceType type, Resolution resolution, double fps, ImageQuality quality) const;
    // The devices' frame-rate code of `fps`; 0 for a rate without one.
    int GetFramerate(double fps) const;

    void SetVideoStandard(VideoStandard standard);
    void SetDeviceType(DeviceType type);

    QString m_strEncoding;

private:
    CCalculate(const CCalculate&) = delete;
    CCalculate& operator=(const CCalculate&) = delete;

    DeviceType m_deviceType = DeviceIPC;
    VideoStandard m_videoStandard = StandardPAL;
    std::unique_ptr<BitrateCalculate> m_pBitrateCalculate;
};

} // namespace KIV_SVX

#endif // STOVIX_CCALCULATE_H
