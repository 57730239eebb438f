#ifndef KIVUI_WIDGETACTION_H
#define KIVUI_WIDGETACTION_H

#include "Core/LumoraGlobal.h"

#include <QWidgetAction>

namespace kivui {

// The toolkit's widget action, for menus that host widgets.
class LUMORA_EXPORT WidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit WidgetAction(QObject* parent = nullptr);
    ~WidgetAction() override;

    // Actions are not values: assignment copies nothing.
    WidgetAction& operator=(const WidgetAction& other);
};

} // namespace kivui

#endif // KIVUI_WIDGETACTION_H
