#ifndef KIVUI_EVENT_H
#define KIVUI_EVENT_H

#include "Core/LumoraGlobal.h"

#include <QEvent>

namespace kivui {

// A plain user event (type QEvent::User, 1000) for client programs.
class LUMORA_EXPORT Event : public QEvent
{
public:
    Event();
    ~Event() override;
};

} // namespace kivui

#endif // KIVUI_EVENT_H
