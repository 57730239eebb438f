#ifndef KIVUI_BASEWIDGETACTION_H
#define KIVUI_BASEWIDGETACTION_H

#include "Core/LumoraGlobal.h"
#include "Menu/WidgetAction.h"

namespace kivui {

// A widget action that comes with its own content: a plain kivui::Widget as
// default widget (reach it through defaultWidget()), owned by the action.
class LUMORA_EXPORT BaseWidgetAction : public WidgetAction
{
public:
    explicit BaseWidgetAction(QObject* parent = nullptr);
    ~BaseWidgetAction() override;
};

} // namespace kivui

#endif // KIVUI_BASEWIDGETACTION_H
