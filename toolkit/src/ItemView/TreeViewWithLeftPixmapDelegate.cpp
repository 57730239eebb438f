/*
 * Paints tree cells with their pictures at the left edge, shown only in the hover state. A
 * selected row is painted with its selected state swapped for the hover state, so it meets the
 * show flag below and shows its pictures too.
 */
#include "ItemView/TreeViewWithLeftPixmapDelegate.h"

#include <QStyle>

namespace kivui {

TreeViewWithLeftPixmapDelegate::TreeViewWithLeftPixmapDelegate(AbstractItemView* view)
    : TableDelegate(view)
{
}

TreeViewWithLeftPixmapDelegate::~TreeViewWithLeftPixmapDelegate() = default;

void TreeViewWithLeftPixmapDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!(option.state & QStyle::State_Selected)) {
        TableDelegate::paint(painter, option, index);
        return;
    }
    // A copy, so the caller's option keeps its selected state; only this one paint sees the swap.
    QStyleOptionViewItem hovered(option);
    hovered.state &= ~QStyle::State_Selected;
    hovered.state |= QStyle::State_MouseOver;
    TableDelegate::paint(painter, hovered, index);
}

Qt::Alignment TreeViewWithLeftPixmapDelegate::ItemPixmapAlignment(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return Qt::AlignLeft;
}

int TreeViewWithLeftPixmapDelegate::ItemPixmapShowStateFlag(const QModelIndex&) const
{
    return QStyle::State_MouseOver;
}

} // namespace kivui
