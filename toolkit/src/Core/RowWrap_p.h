#ifndef KIVUI_ROWWRAP_P_H
#define KIVUI_ROWWRAP_P_H

#include "Core/LumoraGlobal.h"

#include <QList>

namespace kivui {

// How many of the items of `widths` each row takes, in order, when a row
// holds `chrome` plus, per item, its width plus `gap`, and may be `rowWidth`
// wide. An item wider than a row by itself still gets a row of its own:
// items are never squeezed. The pop-ups and choosers that row their buttons
// share it.
LUMORA_AUTOTEST_EXPORT QList<int> WrapRows(const QList<int>& widths, int rowWidth, int chrome, int gap);

} // namespace kivui

#endif // KIVUI_ROWWRAP_P_H
