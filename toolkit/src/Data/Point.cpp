/*
 * Adds sign tests to QPoint; assigning a QPoint copies just its coordinates.
 */
#include "Data/Point.h"

namespace kivui {

Point::Point() = default;

Point::Point(int x, int y)
    : QPoint(x, y)
{
}

Point& Point::operator=(const QPoint& point)
{
    setX(point.x());
    setY(point.y());
    return *this;
}

bool Point::IsPlusPoint() const
{
    // (3,0) fails: zero counts as neither sign.
    return x() > 0 && y() > 0;
}

bool Point::IsMinusPoint() const
{
    return x() < 0 && y() < 0;
}

} // namespace kivui
