/*
 * Converts between times and pixels of a day strip, tests two periods for overlap and finds a
 * segment's nearest items by x. Each function stands alone; the day scene and its segments call
 * them with the width of their day.
 */
#include "Schedule/ScheduleGeometry_p.h"

#include <QGraphicsItem>
#include <QtMath>

#include <cmath>

namespace kivui {

namespace {

const int SecondsPerDay = 86400;

// Position of an item in the x order: x first, then its place in the list.
struct OrderKey
{
    qreal x;
    int index;

    bool operator<(const OrderKey& other) const { return x < other.x || (x == other.x && index < other.index); }
};

} // namespace

int ScheduleTimeToPixel(const QTime& time, double dayWidth)
{
    // At a 576-pixel day, 12:30 is 750 minutes, and 750 * 576 / 1440 gives pixel 300.
    return qRound((time.hour() * 60 + time.minute()) * dayWidth / 1440.0);
}

QTime SchedulePixelToTime(int x, double dayWidth)
{
    const qint64 pixelsPerDay = static_cast<qint64>(std::trunc(dayWidth));
    if (pixelsPerDay <= 0)
        return QTime(0, 0);
    // At a 576-pixel day, x = 288 gives 43200 seconds (12:00), and x = 576 reaches 86400, which
    // reads 23:59:59.
    const qint64 seconds = static_cast<qint64>(x) * SecondsPerDay / pixelsPerDay;
    if (seconds >= SecondsPerDay)
        return QTime(23, 59, 59);
    if (seconds <= 0)
        return QTime(0, 0);
    return QTime(0, 0).addSecs(static_cast<int>(seconds / 60 * 60));
}

bool ScheduleTimesOverlap(const QTime& start1, const QTime& stop1, const QTime& start2, const QTime& stop2)
{
    // The equal-start test catches two periods that start together, even when one of them has no
    // length.
    return start2 == start1 || (start2 < start1 && start1 < stop2) || (start1 < start2 && start2 < stop1);
}

ScheduleNeighbours FindScheduleNeighbours(const QList<QGraphicsItem*>& items, const QGraphicsItem* item)
{
    ScheduleNeighbours result;
    const int self = items.indexOf(const_cast<QGraphicsItem*>(item));
    if (self < 0)
        return result;
    result.found = true;
    const OrderKey selfKey { item->x(), self };
    OrderKey leftKey {};
    OrderKey rightKey {};
    for (int i = 0; i < items.size(); ++i) {
        if (i == self)
            continue;
        const OrderKey key { items.at(i)->x(), i };
        if (key < selfKey) {
            // Keeps the greatest key below the segment's; the else branch keeps the least key
            // above it.
            if (!result.left || leftKey < key) {
                result.left = items.at(i);
                leftKey = key;
            }
        } else if (!result.right || key < rightKey) {
            result.right = items.at(i);
            rightKey = key;
        }
    }
    return result;
}

} // namespace kivui
