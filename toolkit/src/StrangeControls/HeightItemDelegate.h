#ifndef KIVUI_HEIGHTITEMDELEGATE_H
#define KIVUI_HEIGHTITEMDELEGATE_H

#include "Core/LumoraGlobal.h"

#include <QAbstractItemDelegate>

namespace kivui {

// Gives rows a fixed height and paints nothing, so that only a widget set on
// the row shows.
class LUMORA_EXPORT HeightItemDelegate : public QAbstractItemDelegate
{
public:
    explicit HeightItemDelegate(int height, QObject* parent = nullptr);
    ~HeightItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // 1 x the height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height;
};

} // namespace kivui

#endif // KIVUI_HEIGHTITEMDELEGATE_H
