#ifndef KIVUI_TREEVIEWWITHRIGHTPIXMAPDELEGATE_H
#define KIVUI_TREEVIEWWITHRIGHTPIXMAPDELEGATE_H

#include "ItemView/TableDelegate.h"

namespace kivui {

// Pictures at the cell's trailing edge, drawn only under the mouse.
class LUMORA_EXPORT TreeViewWithRightPixmapDelegate : public TableDelegate
{
    Q_OBJECT

public:
    explicit TreeViewWithRightPixmapDelegate(AbstractItemView* view);
    ~TreeViewWithRightPixmapDelegate() override;

    Qt::Alignment ItemPixmapAlignment(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int ItemPixmapShowStateFlag(const QModelIndex& index) const override;
};

} // namespace kivui

#endif // KIVUI_TREEVIEWWITHRIGHTPIXMAPDELEGATE_H
