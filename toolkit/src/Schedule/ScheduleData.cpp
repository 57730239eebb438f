#include "Schedule/ScheduleData.h"

namespace kivui {

ScheduleData::ScheduleData(const QTime& start, const QTime& stop, ScheduleItemType type)
    : timeStart(start)
    , timeStop(stop)
    , itemType(type)
{
}

ScheduleData::~ScheduleData() = default;

bool ScheduleData::operator==(const ScheduleData& other) const
{
    return timeStart == other.timeStart && timeStop == other.timeStop && itemType == other.itemType;
}

} // namespace kivui
