#include "TabWidget/TabBar.h"

#include <QFontMetrics>
#include <QWheelEvent>

namespace kivui {

TabBar::TabBar(QWidget* parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setElideMode(Qt::ElideRight);
}

TabBar::~TabBar() = default;

QSize TabBar::tabSizeHint(int index) const
{
    QSize hint = QTabBar::tabSizeHint(index);
    QFont bold = font();
    bold.setBold(true);
    const QString text = tabText(index);
    const int plainWidth = fontMetrics().size(Qt::TextShowMnemonic, text).width();
    hint.rwidth() += qMax(0, QFontMetrics(bold).size(Qt::TextShowMnemonic, text).width() - plainWidth);
    return hint;
}

void TabBar::wheelEvent(QWheelEvent* event)
{
    if (QRect(0, 0, width(), height()).contains(event->position().toPoint()))
        QTabBar::wheelEvent(event);
}

} // namespace kivui
