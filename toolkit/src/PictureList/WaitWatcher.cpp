/*
 * Out-of-line constructor and destructor for the process-wide marker singleton.
 */
#include "PictureList/WaitWatcher.h"

namespace kivui {

WaitWatcher::WaitWatcher() = default;

WaitWatcher::~WaitWatcher() = default;

} // namespace kivui
