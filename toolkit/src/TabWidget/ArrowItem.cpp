/*
 * The strip's overflow arrow: it reads its TabScene's orientation to swap its width and length,
 * paints one of three pixmaps by state, and turns a press and release into one SignalArrowClicked
 * while its menu flag is clear.
 */
#include "TabWidget/ArrowItem.h"

#include "TabWidget/TabScene.h"
#include "TabWidget/TabStripGeometry_p.h"

#include <QPainter>

namespace kivui {

ArrowItem::ArrowItem(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
}

ArrowItem::~ArrowItem() = default;

QRectF ArrowItem::boundingRect() const
{
    const auto* strip = qobject_cast<const TabScene*>(scene());
    if (strip && strip->GetOrientation() == TabStripGeometry::kVertical)
        return QRectF(0, 0, TabStripGeometry::kArrowLength, TabStripGeometry::kArrowWidth);
    return QRectF(0, 0, TabStripGeometry::kArrowWidth, TabStripGeometry::kArrowLength);
}

void ArrowItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QPixmap& pixmap = m_bSelected ? m_pmSelected : (m_bHovered ? m_pmHover : m_pmNormal);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(pixmap));
    painter->drawRect(boundingRect());
    painter->restore();
}

void ArrowItem::SetMenuHide()
{
    m_bMenuOpen = false;
}

void ArrowItem::OnMenuHide()
{
    // However the menu closed: the press that closed it from the arrow never
    // reaches the arrow (the scene keeps it from being replayed), so the
    // next click opens the menu again.
    m_bMenuOpen = false;
    m_bSelected = false;
    update();
}

void ArrowItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Overriding the press without ignoring it keeps the event accepted, so the arrow becomes the
    // mouse grabber and the release comes back to it.
    Q_UNUSED(event)
    m_bPressed = true;
    update();
}

void ArrowItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    if (m_bPressed && !m_bMenuOpen) {
        emit SignalArrowClicked();
        m_bMenuOpen = true;
    }
    m_bPressed = false;
    m_bSelected = false;
}

void ArrowItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    Q_UNUSED(event)
    m_bHovered = true;
    update();
}

void ArrowItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    Q_UNUSED(event)
    m_bHovered = false;
    update();
}

void ArrowItem::geometryRulesChanged()
{
    // boundingRect depends on the scene's orientation, so the scene must be told when that
    // changes.
    prepareGeometryChange();
}

} // namespace kivui
