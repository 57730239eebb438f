#include "ScrollBar/ScrollBar.h"

namespace kivui {

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(parent)
{
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::placePageButtons(QWidget* back, QWidget* forward)
{
    if (orientation() == Qt::Horizontal) {
        back->move(width() - back->width() - forward->width(), 0);
        forward->move(back->geometry().right() + 1, 0);
    } else {
        back->move(0, height() - back->height() - forward->height());
        forward->move(0, back->geometry().bottom() + 1);
    }
}

} // namespace kivui
