#ifndef KIVUI_POPUPPLACEMENT_P_H
#define KIVUI_POPUPPLACEMENT_P_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>

class QWidget;

namespace kivui {

// Where the date fields open their pickers: below `field` (or above it when
// there is no room below), kept inside the available area of the screen that
// holds the field's centre. The areas come from the screens Qt knows unless
// a program (or a test) installs its own source; an empty function restores
// the screens.
using ScreenAreasSource = std::function<QVector<QRect>()>;
LUMORA_AUTOTEST_EXPORT void SetPopupScreenAreasSource(const ScreenAreasSource& source);
LUMORA_AUTOTEST_EXPORT QPoint PopupTopLeft(const QWidget* field, const QWidget* popup);

} // namespace kivui

#endif // KIVUI_POPUPPLACEMENT_P_H
