/*
 * Replaces both of the area's default scroll bars with the toolkit's vertical and horizontal ones,
 * which the area then owns.
 */
#include "MainWindow/ScrollArea.h"

#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"

namespace kivui {

ScrollArea::ScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setVerticalScrollBar(new VerScrollBar(this));
    setHorizontalScrollBar(new HorScrollBar(this));
}

ScrollArea::~ScrollArea() = default;

} // namespace kivui
