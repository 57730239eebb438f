/*
 * Sets up one day strip's view and steers its mouse cursor. When read-only, enter, leave and scene
 * mouse moves end here with the cursor unset, and mouse moves never reach the scene. When
 * editable, the configured cursor shows when the pointer enters or moves over a spot with no item,
 * and is unset on leave. The background pixmap lives in a field and becomes the texture brush on
 * every change.
 */
#include "Schedule/GraphicsView.h"

#include <QEvent>
#include <QMouseEvent>

namespace kivui {

GraphicsView::GraphicsView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
    , m_cursor(Qt::ArrowCursor)
{
    // The pixmap field is still default-constructed here; SetBackground later replaces the brush.
    setBackgroundBrush(QBrush(m_pmBackground));
    setMouseTracking(true);
    // The frame sizes each view to its scene's own width and height, so there is nothing to
    // scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

GraphicsView::~GraphicsView() = default;

QPixmap GraphicsView::Background() const
{
    return m_pmBackground;
}

void GraphicsView::SetBackground(const QPixmap& pixmap)
{
    m_pmBackground = pixmap;
    setBackgroundBrush(QBrush(m_pmBackground));
}

bool GraphicsView::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Returning true marks these events handled without QGraphicsView seeing them, so the scene
    // gets no hover or move; presses still pass below.
    if (m_bReadOnly) {
        if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::GraphicsSceneMouseMove) {
            if (underMouse())
                unsetCursor();
            return true;
        }
    } else if (type == QEvent::Enter) {
        // Enter gives no position, so the global cursor position is mapped into the view; over an
        // item the cursor is left as it is.
        if (NoItemAt(mapFromGlobal(QCursor::pos())))
            setCursor(m_cursor);
    } else if (type == QEvent::Leave) {
        unsetCursor();
    }
    return QGraphicsView::event(event);
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    // Returning before the base call keeps the move from the scene, so no drawing or dragging
    // follows.
    if (m_bReadOnly)
        return;
    if (NoItemAt(event->pos()))
        setCursor(m_cursor);
    QGraphicsView::mouseMoveEvent(event);
}

bool GraphicsView::NoItemAt(const QPoint& viewPos) const
{
    return itemAt(viewPos) == nullptr;
}

} // namespace kivui
