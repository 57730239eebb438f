/*
 * Builds the toolkit's user event, keeping which check-box state it reports.
 */
#include "Core/GUIToolkEvent.h"

namespace kivui {

GUIToolkEvent::GUIToolkEvent(UserEventType userType)
    : QEvent(EventType)
    , m_userType(userType)
{
}

GUIToolkEvent::~GUIToolkEvent() = default;

} // namespace kivui
