#include "TabWidget/ArrowItem.h"

#include "TabWidget/TabScene.h"
#include "TabWidget/TabStripGeometry.h"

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
    m_bMenuJustClosed = true;
    m_bSelected = false;
    update();
}

void ArrowItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    m_bPressed = true;
    update();
}

void ArrowItem::openMenu()
{
    emit SignalArrowClicked();
    m_bMenuOpen = true;
}

void ArrowItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    if (m_bMenuJustClosed) {
        // The press that closed the menu reaches the arrow too: swallow it.
        if (m_bMenuOpen) {
            m_bMenuOpen = false;
            m_bMenuJustClosed = false;
        } else if (m_bPressed) {
            openMenu();
        }
    } else if (!m_bMenuOpen && m_bPressed) {
        openMenu();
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
    prepareGeometryChange();
}

} // namespace kivui
