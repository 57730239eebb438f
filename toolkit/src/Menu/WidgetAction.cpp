/*
 * Constructs the widget action and defines an assignment that returns the object unchanged.
 */
#include "Menu/WidgetAction.h"

namespace kivui {

WidgetAction::WidgetAction(QObject* parent)
    : QWidgetAction(parent)
{
}

WidgetAction::~WidgetAction() = default;

WidgetAction& WidgetAction::operator=(const WidgetAction&)
{
    return *this;
}

} // namespace kivui
