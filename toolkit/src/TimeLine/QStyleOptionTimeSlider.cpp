/*
 * Constructs the time-line style option, tagged with its custom type and version.
 */
#include "TimeLine/QStyleOptionTimeSlider.h"

namespace kivui {

QStyleOptionTimeSlider::QStyleOptionTimeSlider()
    : QStyleOption(Version, Type)
{
}

} // namespace kivui
