#ifndef KIVUI_DIALOGSCREENFIT_P_H
#define KIVUI_DIALOGSCREENFIT_P_H

#include "Core/LumoraGlobal.h"

#include <QRect>
#include <QSize>

namespace kivui {

// Where a dialog that wants `wanted` (its global frame geometry) goes on the
// screen whose free area is `area`: no larger than the area and moved inside
// it, so that its title bar and its buttons stay in sight. What the area cuts
// off scrolls: a dialog that must scroll down grows across by
// `scrollBars.width()` for the bar, one that must scroll across grows down
// by `scrollBars.height()`, each as far as the area allows. Without an area
// (no screen) the wanted geometry stays.
LUMORA_AUTOTEST_EXPORT QRect FitDialogToArea(const QRect& wanted, const QRect& area, const QSize& scrollBars);

} // namespace kivui

#endif // KIVUI_DIALOGSCREENFIT_P_H
