#ifndef KIVUI_BUILDDATE_H
#define KIVUI_BUILDDATE_H

#include "Core/LumoraGlobal.h"

#include <QString>

namespace kivui {

// The compiler's date of a build, in the form of __DATE__ ("Nov  1 2018":
// English month, the day padded with a blank to two characters, the year),
// as the number yyyymmdd (20181101). 0 when the text is not in that form.
LUMORA_EXPORT uint GetBuildDate(const QString& compilerDate);

// The date on which the library itself was built. A program that wants its
// own build date passes its own __DATE__ to the function above.
LUMORA_EXPORT uint GetBuildDate();

} // namespace kivui

#endif // KIVUI_BUILDDATE_H
