/*
 * Builds fixed records for tests. One is a device group that always has H.264 encoding and 1080P
 * resolution, with the rest taken from the arguments. Another is a scene entry with a type and a
 * name. The last is a calculator result filled with fixed texts and hour counts. Each call returns
 * a fresh value that the caller may change.
 */
#include "TestSupport/StovixRecords.h"

namespace TestSupport {

NM_Stovix::StructDeviceItem deviceGroup(
    const QString& name, int channels, double bitrate, int use, const QString& type, const QString& frameRate)
{
    NM_Stovix::StructDeviceItem item;
    item.deviceType = type;
    item.groupName = name;
    item.encoding = QStringLiteral("H.264");
    item.channelCount = channels;
    item.resolution = QStringLiteral("1080P");
    item.frameRate = frameRate;
    item.bitrate = bitrate;
    item.viewOrRecording = use;
    return item;
}

NM_Stovix::SCENCE_ITEM sceneItem(int type, const QString& name)
{
    NM_Stovix::SCENCE_ITEM item;
    item.Type = type;
    item.Name = name;
    return item;
}

Result sampleResult()
{
    Result result;
    result.diskSpace = QStringLiteral("4TB");
    result.spaceHoursPerDay = 24;
    result.timeByDay = QStringLiteral("12 Day(s)");
    result.timeByWeek = QStringLiteral("1 Week(s)");
    result.timeByMonth = QStringLiteral("0 Month(s)");
    result.recordingTime = QStringLiteral("30Day(s)");
    result.timeHoursPerDay = 24;
    result.requiredDiskSpace = QStringLiteral("7.5 TB");
    return result;
}

} // namespace TestSupport
