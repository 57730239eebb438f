#ifndef KIVUI_POINT_H
#define KIVUI_POINT_H

#include "Core/LumoraGlobal.h"

#include <QPoint>

namespace kivui {

// A QPoint with sign tests.
class LUMORA_EXPORT Point : public QPoint
{
public:
    Point();
    Point(int x, int y);

    Point& operator=(const QPoint& point);

    // Both coordinates above zero (strict: a point on an axis is neither).
    bool IsPlusPoint() const;
    // Both coordinates below zero.
    bool IsMinusPoint() const;
};

} // namespace kivui

#endif // KIVUI_POINT_H
