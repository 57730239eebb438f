#include "TabWidget/TabBar.h"

#include <QWheelEvent>

namespace kivui {

TabBar::TabBar(QWidget* parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setElideMode(Qt::ElideRight);
}

TabBar::~TabBar() = default;

void TabBar::wheelEvent(QWheelEvent* event)
{
    if (QRect(0, 0, width(), height()).contains(event->position().toPoint()))
        QTabBar::wheelEvent(event);
}

} // namespace kivui
