#ifndef KIVUI_CHOOSERGEOMETRY_H
#define KIVUI_CHOOSERGEOMETRY_H

// How the layout chooser keeps to its screen. Pure functions over the
// available areas of the screens (in screen order, global coordinates), so
// that layouts with several screens can be checked without them.

#include "Core/LumoraGlobal.h"

#include <QRect>
#include <QVector>

namespace kivui {

// The width the chooser's rows of user-defined layouts may take: the width
// of the screen area that holds the chooser's centre less `chrome` (its
// frame and margins); unbounded without areas. The rows are filled with
// WrapRows, the buttons side by side without a gap.
LUMORA_EXPORT int ChooserRowWidth(const QRect& chooser, int chrome, const QVector<QRect>& areas);

} // namespace kivui

#endif // KIVUI_CHOOSERGEOMETRY_H
