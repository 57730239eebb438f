#ifndef KIVUI_WAITWATCHER_H
#define KIVUI_WAITWATCHER_H

#include "Core/LumoraGlobal.h"
#include "Core/UiSingleton.h"

namespace kivui {

// A process-wide marker object without data or operations of its own.
class LUMORA_EXPORT WaitWatcher : public UiSingleton<WaitWatcher>
{
public:
    WaitWatcher();
    ~WaitWatcher() override;
};

} // namespace kivui

#endif // KIVUI_WAITWATCHER_H
