/*
 * Answers every size request with the height given at construction and draws nothing, so an index
 * widget on the row is all that shows.
 */
#include "StrangeControls/HeightItemDelegate.h"

#include <QSize>

namespace kivui {

HeightItemDelegate::HeightItemDelegate(int height, QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_height(height)
{
}

HeightItemDelegate::~HeightItemDelegate() = default;

void HeightItemDelegate::paint(
    QPainter* /*painter*/, const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
}

QSize HeightItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
    return QSize(1, m_height);
}

} // namespace kivui
