#ifndef KIVUI_WIDGETMENU_H
#define KIVUI_WIDGETMENU_H

#include "Core/LumoraGlobal.h"
#include "Menu/Menu.h"

namespace kivui {

// A pop-up that hosts widgets rather than entries: it paints no menu frame
// or items (only its children show) and takes its size hint from its layout.
class LUMORA_EXPORT WidgetMenu : public Menu
{
    Q_OBJECT

public:
    explicit WidgetMenu(QWidget* parent = nullptr);
    ~WidgetMenu() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_WIDGETMENU_H
