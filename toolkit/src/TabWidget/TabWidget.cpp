#include "TabWidget/TabWidget.h"

#include "TabWidget/TabBar.h"

namespace kivui {

TabWidget::TabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new TabBar(this));
}

TabWidget::~TabWidget() = default;

} // namespace kivui
