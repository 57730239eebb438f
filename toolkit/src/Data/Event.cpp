/*
 * Builds a QEvent of type QEvent::User, with nothing added.
 */
#include "Data/Event.h"

namespace kivui {

Event::Event()
    : QEvent(QEvent::User)
{
}

Event::~Event() = default;

} // namespace kivui
