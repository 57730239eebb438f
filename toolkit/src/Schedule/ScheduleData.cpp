#include "Schedule/ScheduleData.h"

#include <QMetaType>

namespace kivui {

namespace {

// The schedule's signals carry the record type under this name: spies,
// queued connections and connections by name look it up before any
// schedule exists.
void registerSignalTypes()
{
    qRegisterMetaType<ScheduleData::ScheduleItemType>("ScheduleData::ScheduleItemType");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerSignalTypes)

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
