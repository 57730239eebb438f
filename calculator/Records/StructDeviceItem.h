#ifndef NM_STOVIX_STRUCTDEVICEITEM_H
#define NM_STOVIX_STRUCTDEVICEITEM_H

#include <QString>

namespace NM_Stovix {

// What a group's channels are used for: the codes StructDeviceItem::viewOrRecording
// holds. Recording groups (Recording, LiveViewAndRecording) count toward the
// storage total; live-view groups (LiveView, LiveViewAndRecording) toward the
// live-view count.
enum ViewOrRecording : int {
    NoViewNoRecording = 0,
    LiveView = 1,
    Recording = 2,
    LiveViewAndRecording = 3,
};

// One device group: a number of identical channels sharing name, type, encoding,
// resolution, frame rate or scene, bitrate and use. The entry form builds it; the
// device list keeps, totals, re-rates and prints copies of it.
//
// A non-empty sceneName marks a variable-rate group (its frameRate is empty); an
// empty sceneName marks a fixed-rate group.
struct StructDeviceItem
{
    QString deviceType;
    QString groupName; // channel name followed by "(" channelGroupNumber ")"
    QString reservedText; // kept for the record's layout; always empty
    bool reservedFlag = false; // kept for the record's layout; nothing reads it
    QString sceneName;
    QString encoding;
    int channelCount = 0;
    QString resolution;
    QString frameRate;
    double bitrate = 0.0; // per channel, kbps
    int channelGroupNumber = 0;
    int viewOrRecording = NoViewNoRecording; // a ViewOrRecording code
};

} // namespace NM_Stovix

#endif // NM_STOVIX_STRUCTDEVICEITEM_H
