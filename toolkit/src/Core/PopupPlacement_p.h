#ifndef KIVUI_POPUPPLACEMENT_P_H
#define KIVUI_POPUPPLACEMENT_P_H

#include "Core/LumoraGlobal.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <functional>

class QWidget;

namespace kivui {

// Where the toolkit's pop-ups open beside what opens them (a field, a button,
// the pointer): on one side of it, on the other side where the first has no
// room but the other has, moved sideways to stay on the screen that holds the
// anchor's centre; where it fits on neither side it is moved as little as it
// can to lie on that screen all the same (over its anchor), so that every part
// of it can be reached. Below first, it is GetBorderAvailableGeometry kept on
// the screen; above first, the same rule upside down.
enum class PopupSide { Below, Above };

// The pure rule over the available areas of the screens.
LUMORA_AUTOTEST_EXPORT QRect PopupGeometry(
    const QRect& anchor, const QSize& size, const QVector<QRect>& areas, PopupSide side = PopupSide::Below);

// The areas come from the screens Qt knows unless a program (or a test)
// installs its own source; an empty function restores the screens.
using ScreenAreasSource = std::function<QVector<QRect>()>;
LUMORA_AUTOTEST_EXPORT void SetPopupScreenAreasSource(const ScreenAreasSource& source);

// The top-left to move `popup` to before showing it, below `field` first. A
// pop-up never sized yet is given its size hint first, as showing it would;
// its layout is made current, so the size placed is the size shown.
LUMORA_AUTOTEST_EXPORT QPoint PopupTopLeft(const QWidget* field, QWidget* popup);
// The same beside `anchor`, in global coordinates.
LUMORA_AUTOTEST_EXPORT QPoint PopupTopLeft(const QRect& anchor, QWidget* popup, PopupSide side = PopupSide::Below);

} // namespace kivui

#endif // KIVUI_POPUPPLACEMENT_P_H
