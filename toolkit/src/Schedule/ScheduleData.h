#ifndef KIVUI_SCHEDULEDATA_H
#define KIVUI_SCHEDULEDATA_H

#include "Core/LumoraGlobal.h"

#include <QMap>
#include <QTime>

#include <vector>

namespace kivui {

// One recording segment of a day, as it goes into and out of the schedule
// editor. A value type: copied freely and kept in std::vector.
class LUMORA_EXPORT ScheduleData
{
public:
    // Record types; each has its own fill colour on the day strip.
    enum ScheduleItemType {
        Continuous = 1,
        Event = 2,
        Command = 3,
        IntellRecord = 16,
    };

    ScheduleData() = default;
    ScheduleData(const QTime& start, const QTime& stop, ScheduleItemType type);
    ScheduleData(const ScheduleData&) = default;
    ScheduleData& operator=(const ScheduleData&) = default;
    virtual ~ScheduleData();

    // Equal in start, stop (to the millisecond) and type.
    bool operator==(const ScheduleData& other) const;
    bool operator!=(const ScheduleData& other) const { return !(*this == other); }

    QTime timeStart;
    // A stop of 23:59 is held as 23:59:59 by the editor.
    QTime timeStop;
    ScheduleItemType itemType = Continuous;
};

// One week: day index (0 Monday .. 6 Sunday, 7 holiday) to that day's
// segments, in no particular order. A record whose start equals its stop
// stands for no segment.
using ScheduleTemplateData = QMap<int, std::vector<ScheduleData>>;

} // namespace kivui

#endif // KIVUI_SCHEDULEDATA_H
