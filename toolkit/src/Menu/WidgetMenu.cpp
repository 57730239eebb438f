/*
 * Bypasses QMenu's size hint and painting; both go straight to the plain QWidget implementations.
 */
#include "Menu/WidgetMenu.h"

namespace kivui {

WidgetMenu::WidgetMenu(QWidget* parent)
    : Menu(parent)
{
}

WidgetMenu::~WidgetMenu() = default;

QSize WidgetMenu::sizeHint() const
{
    return QWidget::sizeHint();
}

void WidgetMenu::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

} // namespace kivui
