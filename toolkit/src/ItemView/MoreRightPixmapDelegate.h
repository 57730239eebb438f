#ifndef KIVUI_MORERIGHTPIXMAPDELEGATE_H
#define KIVUI_MORERIGHTPIXMAPDELEGATE_H

#include "ItemView/TableDelegate.h"

namespace kivui {

// A table delegate with two further pictures (roles 215 and 216, tool tips
// 245 and 246) after the last of the three standard ones; right-aligned
// standard pictures move left to make room for them.
class LUMORA_EXPORT MoreRightPixmapDelegate : public TableDelegate
{
    Q_OBJECT

public:
    explicit MoreRightPixmapDelegate(AbstractItemView* view);
    ~MoreRightPixmapDelegate() override;

    void DrawMoreRightPixmap(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
        Qt::Alignment align) const override;
    ItemDataRole CheckMousePos(
        const QPoint& point, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QRect GetItemPixmapRect(ItemDataRole role, const QStyleOptionViewItem& option, const QModelIndex& index,
        Qt::Alignment align) const override;

public slots:
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};

} // namespace kivui

#endif // KIVUI_MORERIGHTPIXMAPDELEGATE_H
