#ifndef KIVUI_FITSIZE_H
#define KIVUI_FITSIZE_H

#include "Core/LumoraGlobal.h"

#include <QSize>

class QPushButton;

namespace kivui {

// What the style keeps of a push button's rectangle for its label (border,
// padding, frame), whatever the button's size. Client programs measure their
// own buttons with it; the library fits its widgets with Core/FitSize_p.h.
LUMORA_EXPORT QSize PushButtonChrome(const QPushButton* button);

} // namespace kivui

#endif // KIVUI_FITSIZE_H
