#ifndef KIVUI_LAYOUTFUNCTION_H
#define KIVUI_LAYOUTFUNCTION_H

#include "Core/LumoraGlobal.h"

class QLayout;
class QLayoutItem;
class QWidget;

namespace kivui {

// Layout operations shared by the toolkit's layouts. Null layouts are ignored.
class LUMORA_EXPORT LayoutFunction
{
public:
    // Position of `item` in `layout`, -1 when it is not there.
    static int IndexOfItem(const QLayout* layout, QLayoutItem* item);
    // Removes the item that holds `widget` and hands it to the caller; null when none.
    static QLayoutItem* TakeItem(QLayout* layout, const QWidget* widget);
    // Takes out and deletes every item; the widgets stay alive with their parent.
    static void RemoveAllItem(QLayout* layout);
};

} // namespace kivui

#endif // KIVUI_LAYOUTFUNCTION_H
