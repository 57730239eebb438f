#include "TabWidget/TabWidget.h"

#include "TabWidget/TabBar.h"

namespace kivui {

TabWidget::TabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    auto* bar = new TabBar(this);
    setTabBar(bar);
    // QTabWidget::setTabBar switches expanding on for every bar it installs.
    bar->setExpanding(false);
}

TabWidget::~TabWidget() = default;

} // namespace kivui
