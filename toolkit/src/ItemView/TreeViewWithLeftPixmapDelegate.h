#ifndef KIVUI_TREEVIEWWITHLEFTPIXMAPDELEGATE_H
#define KIVUI_TREEVIEWWITHLEFTPIXMAPDELEGATE_H

#include "ItemView/TableDelegate.h"

namespace kivui {

// Pictures at the cell's left, drawn only under the mouse; a selected row
// is painted as a hovered one, so it shows its pictures too.
class LUMORA_EXPORT TreeViewWithLeftPixmapDelegate : public TableDelegate
{
    Q_OBJECT

public:
    explicit TreeViewWithLeftPixmapDelegate(AbstractItemView* view);
    ~TreeViewWithLeftPixmapDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    Qt::Alignment ItemPixmapAlignment(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int ItemPixmapShowStateFlag(const QModelIndex& index) const override;
};

} // namespace kivui

#endif // KIVUI_TREEVIEWWITHLEFTPIXMAPDELEGATE_H
