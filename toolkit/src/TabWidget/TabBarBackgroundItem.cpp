#include "TabWidget/TabBarBackgroundItem.h"

#include "TabWidget/TabDragData_p.h"
#include "TabWidget/TabScene.h"
#include "TabWidget/TabStripGeometry_p.h"

#include <QGraphicsSceneDragDropEvent>

namespace kivui {

namespace {

// Drops this close to the strip's start would land before the first tab,
// which the strip does not offer.
constexpr double kDeadStart = 20;

} // namespace

TabBarBackgroundItem::TabBarBackgroundItem(double width, double height, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_dWidth(width)
    , m_dHeight(height)
{
    setAcceptDrops(true);
}

TabBarBackgroundItem::~TabBarBackgroundItem() = default;

QRectF TabBarBackgroundItem::boundingRect() const
{
    return QRectF(0, 0, m_dWidth, m_dHeight);
}

void TabBarBackgroundItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(painter)
    Q_UNUSED(option)
    Q_UNUSED(widget)
}

void TabBarBackgroundItem::setWidth(double width)
{
    if (qFuzzyCompare(width, m_dWidth))
        return;
    prepareGeometryChange();
    m_dWidth = width;
}

bool TabBarBackgroundItem::acceptsDrag(const QGraphicsSceneDragDropEvent* event) const
{
    if (const auto* strip = qobject_cast<const TabScene*>(scene())) {
        const bool vertical = strip->GetOrientation() == TabStripGeometry::kVertical;
        if ((vertical ? event->pos().y() : event->pos().x()) < kDeadStart)
            return false;
    }
    return TabDragData::IsTabDrag(event->mimeData());
}

void TabBarBackgroundItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    emit SignalDragEnter();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// The scene hands the drop to the item that took the drag's enter even when
// the last move was refused, so the start of the strip is checked again.
void TabBarBackgroundItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit SignalDrop(event->mimeData()->property(TabDragData::IndexKey()).toInt());
}

} // namespace kivui
