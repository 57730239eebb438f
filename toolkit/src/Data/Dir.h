#ifndef KIVUI_DIR_H
#define KIVUI_DIR_H

#include "Core/LumoraGlobal.h"

#include <QString>

namespace kivui {

// Folder creation for client programs.
class LUMORA_EXPORT Dir
{
public:
    // Creates the last folder of `path` (absolute, or relative to the working
    // directory) with the default permissions; false when it exists already,
    // its parent is missing or it cannot be made.
    static bool MkDir(const QString& path);
    // Creates every missing folder along `path`, one after the other; false at
    // the first one that cannot be made (those made before it stay).
    static bool MkPath(const QString& path);
};

} // namespace kivui

#endif // KIVUI_DIR_H
