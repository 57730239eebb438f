#ifndef KIVUI_SCHEDULEGEOMETRY_P_H
#define KIVUI_SCHEDULEGEOMETRY_P_H

#include "Core/LumoraGlobal.h"
#include "Schedule/ScheduleGeometry.h"

#include <QList>
#include <QTime>

class QGraphicsItem;

namespace kivui {

// The pixel and time arithmetic of a day strip, shared by the day scene and
// its segments. `dayWidth` is the pixel width of 24 hours.

// qRound((hour * 60 + minute) * dayWidth / 1440); seconds are ignored.
LUMORA_AUTOTEST_EXPORT int ScheduleTimeToPixel(const QTime& time, double dayWidth);

// The time of a pixel, floored to the minute; the day's last pixel reads
// 23:59:59. A day narrower than one pixel maps everything to 00:00.
LUMORA_AUTOTEST_EXPORT QTime SchedulePixelToTime(int x, double dayWidth);

// True when start2 equals start1, or start1 lies strictly inside
// (start2, stop2), or start2 strictly inside (start1, stop1). Periods that
// only touch do not overlap.
LUMORA_AUTOTEST_EXPORT bool ScheduleTimesOverlap(
    const QTime& start1, const QTime& stop1, const QTime& start2, const QTime& stop2);

// One pass over the list, so a move on a crowded day costs no sort.
LUMORA_AUTOTEST_EXPORT ScheduleNeighbours FindScheduleNeighbours(
    const QList<QGraphicsItem*>& items, const QGraphicsItem* item);

} // namespace kivui

#endif // KIVUI_SCHEDULEGEOMETRY_P_H
