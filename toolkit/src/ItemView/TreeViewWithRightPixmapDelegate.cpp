/*
 * Places the cell pictures at the trailing edge of the cell and shows them only in the hover
 * state; which edge that is follows the option's layout direction.
 */
#include "ItemView/TreeViewWithRightPixmapDelegate.h"

#include <QStyle>

namespace kivui {

TreeViewWithRightPixmapDelegate::TreeViewWithRightPixmapDelegate(AbstractItemView* view)
    : TableDelegate(view)
{
}

TreeViewWithRightPixmapDelegate::~TreeViewWithRightPixmapDelegate() = default;

Qt::Alignment TreeViewWithRightPixmapDelegate::ItemPixmapAlignment(
    const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // In a right-to-left layout the trailing edge is the left one.
    return option.direction == Qt::LeftToRight ? Qt::AlignRight : Qt::AlignLeft;
}

int TreeViewWithRightPixmapDelegate::ItemPixmapShowStateFlag(const QModelIndex&) const
{
    return QStyle::State_MouseOver;
}

} // namespace kivui
