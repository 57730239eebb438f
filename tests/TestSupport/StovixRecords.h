#ifndef TESTSUPPORT_STOVIXRECORDS_H
#define TESTSUPPORT_STOVIXRECORDS_H

#include "Records/Result.h"
#include "Records/StructDeviceItem.h"
#include "ShareFunction/SCENCE_ITEM.h"

#include <QString>

// Builders of the program's records for tests and benchmarks, from the
// library StovixTestSupport. Callers change the fields their case is about.
namespace TestSupport {

// A fixed-rate group of H.264 1080P channels.
NM_Stovix::StructDeviceItem deviceGroup(const QString& name, int channels, double bitrate,
    int use = NM_Stovix::LiveViewAndRecording, const QString& type = QStringLiteral("IPC"),
    const QString& frameRate = QStringLiteral("30"));

// A scene-list entry.
NM_Stovix::SCENCE_ITEM sceneItem(int type, const QString& name);

// The calculator's results for a 4 TB disk recording 24 hours a day and a
// 30-day period; channel count, live-view counts and bandwidth stay empty.
Result sampleResult();

} // namespace TestSupport

#endif // TESTSUPPORT_STOVIXRECORDS_H
