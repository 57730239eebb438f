#ifndef KIVUI_STYLEOPTIONVIEWITEMV5_H
#define KIVUI_STYLEOPTIONVIEWITEMV5_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QStyleOptionViewItem>

namespace kivui {

// The item option handed to a delegate's PaintOther after a row is painted:
// the row's option with the view's grid-line settings. The view that fills
// it sets `version` to 5.
class LUMORA_EXPORT StyleOptionViewItemV5 : public QStyleOptionViewItem
{
public:
    StyleOptionViewItemV5(const QStyleOptionViewItem& other);

    bool showGridLine = true;
    QColor gridLineColor = QColor(214, 214, 214);
};

} // namespace kivui

#endif // KIVUI_STYLEOPTIONVIEWITEMV5_H
