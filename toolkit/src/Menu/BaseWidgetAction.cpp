#include "Menu/BaseWidgetAction.h"

#include "Widgets/Widget.h"

namespace kivui {

BaseWidgetAction::BaseWidgetAction(QObject* parent)
    : WidgetAction(parent)
{
    setDefaultWidget(new Widget);
}

BaseWidgetAction::~BaseWidgetAction()
{
    // QWidgetAction keeps the default widget in a guarded pointer, so it
    // forgets the widget as it goes.
    delete defaultWidget();
}

} // namespace kivui
