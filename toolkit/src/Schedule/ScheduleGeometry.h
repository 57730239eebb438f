#ifndef KIVUI_SCHEDULEGEOMETRY_H
#define KIVUI_SCHEDULEGEOMETRY_H

class QGraphicsItem;

namespace kivui {

// The items just before and just after a segment when the items of its day
// are ordered by their x position (ties keep the list's order), as
// FindScheduleNeighbours (ScheduleGeometry_p.h) finds them. `found` is false
// when the segment is not among the items.
struct ScheduleNeighbours
{
    QGraphicsItem* left = nullptr;
    QGraphicsItem* right = nullptr;
    bool found = false;
};

} // namespace kivui

#endif // KIVUI_SCHEDULEGEOMETRY_H
