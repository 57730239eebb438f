/*
 * Gives a QListWidget the toolkit's horizontal and vertical scroll bars, then polishes it straight
 * away.
 */
#include "ItemView/ListWidget.h"

#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"

namespace kivui {

ListWidget::ListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setHorizontalScrollBar(new HorScrollBar());
    setVerticalScrollBar(new VerScrollBar());
    ensurePolished();
}

ListWidget::~ListWidget() = default;

} // namespace kivui
