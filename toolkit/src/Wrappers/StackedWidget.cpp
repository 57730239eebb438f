/*
 * Constructs a plain QStackedWidget; the subclass adds no state or behaviour.
 */
#include "Wrappers/StackedWidget.h"

namespace kivui {

StackedWidget::StackedWidget(QWidget* parent)
    : QStackedWidget(parent)
{
}

StackedWidget::~StackedWidget() = default;

} // namespace kivui
