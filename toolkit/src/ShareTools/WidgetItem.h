#ifndef KIVUI_WIDGETITEM_H
#define KIVUI_WIDGETITEM_H

#include "Core/LumoraGlobal.h"

#include <QWidgetItem>

namespace kivui {

// A layout item that, with Qt::AlignHCenter, centres its widget on the parent
// widget's whole width rather than on its own cell (a window title stays in
// the middle of the bar whatever the buttons beside it). It never starts left
// of its cell. Any other alignment behaves as QWidgetItem. The item does not
// own the widget.
class LUMORA_EXPORT WidgetItem : public QWidgetItem
{
public:
    explicit WidgetItem(QWidget* widget, Qt::Alignment alignment = Qt::Alignment());

    void setGeometry(const QRect& rect) override;
};

} // namespace kivui

#endif // KIVUI_WIDGETITEM_H
