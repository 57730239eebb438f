/*
 * Supplies the default behaviour of the toolkit's item delegate. It draws the grid line when a row
 * is finished and shows a cell's tool tip taken from the model. Hover events are ignored, and
 * mouse events report that no picture was hit. Subclasses extend PaintOther and replace the two
 * event slots.
 */
#include "ItemView/AbstractItemViewDelegate.h"

#include "ItemView/StyleOptionViewItemV5.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kivui {

AbstractItemViewDelegate::AbstractItemViewDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

AbstractItemViewDelegate::~AbstractItemViewDelegate() = default;

void AbstractItemViewDelegate::PaintOther(
    QPainter* painter, const StyleOptionViewItemV5& option, const QModelIndex& index) const
{
    DrawGridLine(painter, option, index);
}

void AbstractItemViewDelegate::DrawGridLine(
    QPainter* painter, const StyleOptionViewItemV5& option, const QModelIndex&) const
{
    if (!painter || !option.showGridLine)
        return;
    // The painter state is saved and restored so that the grid pen does not carry over into later
    // painting with the same painter.
    painter->save();
    painter->setPen(option.gridLineColor);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

bool AbstractItemViewDelegate::helpEvent(
    QHelpEvent* pEvent, QAbstractItemView* pView, const QStyleOptionViewItem& option, const QModelIndex& miIndex)
{
    if (!pEvent || !pView)
        return false;
    // Help events other than tool tips go to the base delegate.
    if (pEvent->type() != QEvent::ToolTip)
        return QAbstractItemDelegate::helpEvent(pEvent, pView, option, miIndex);
    // The tool tip role is tried first. A role whose value cannot be converted to text falls
    // through to the display text.
    for (int role : { int(Qt::ToolTipRole), int(Qt::DisplayRole) }) {
        const QVariant value = miIndex.data(role);
        if (value.canConvert<QString>()) {
            QToolTip::showText(pEvent->globalPos(), value.toString(), pView, option.rect);
            return true;
        }
    }
    // Neither role gave text, so the event stays unhandled.
    return false;
}

void AbstractItemViewDelegate::OnHoverEvent(
    QHoverEvent*, QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex&)
{
}

kivui::ItemDataRole AbstractItemViewDelegate::OnMouseEvent(
    QMouseEvent*, QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return static_cast<ItemDataRole>(Role::NoPixmapHit);
}

} // namespace kivui
