#ifndef KIVUI_CHOOSERGEOMETRY_P_H
#define KIVUI_CHOOSERGEOMETRY_P_H

// How the layout chooser keeps to its screen. Pure functions over the
// available areas of the screens (in screen order, global coordinates), so
// that layouts with several screens can be checked without them.

#include "Core/LumoraGlobal.h"

#include <QRect>
#include <QVector>

namespace kivui {

// The screen area the chooser belongs to: the one that holds the point it
// was opened at, its top-left (else the nearest). Its centre would do only
// once it fits: a chooser not yet wrapped may reach far into the next screen.
LUMORA_AUTOTEST_EXPORT QRect ChooserArea(const QRect& chooser, const QVector<QRect>& areas);

// The width the chooser's rows of user-defined layouts may take: the width
// of its area less `chrome` (its frame and margins); unbounded without
// areas. The rows are filled with WrapRows, the buttons side by side
// without a gap.
LUMORA_AUTOTEST_EXPORT int ChooserRowWidth(const QRect& chooser, int chrome, const QVector<QRect>& areas);

// Where the chooser goes: moved as little as it can into its area.
LUMORA_AUTOTEST_EXPORT QRect ChooserGeometry(const QRect& chooser, const QVector<QRect>& areas);

} // namespace kivui

#endif // KIVUI_CHOOSERGEOMETRY_P_H
