/*
 * Resizes and moves a frameless window by intercepting, in an application-wide filter, the mouse
 * events of every widget in that window. A left press picks a drag: Resize when the press falls in
 * the edge band and not on a control, or Move when the press reached the window itself. The press
 * position and start geometry are stored at that point. Each move then sets a geometry computed
 * from the start geometry and the total delta, and the release ends the drag. When no button is
 * held, moves update the edge cursor instead. The static edgesAt and resized hold the geometry
 * arithmetic.
 */
#include "MainWindow/WindowResizeHandler_p.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace kivui {

namespace {

// A corner gets a diagonal cursor, a left or right edge a horizontal one, and otherwise the cursor
// is vertical. An empty value never arrives, because showEdgeCursor handles that case itself.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

// Whether `widget` is, or lies inside, a control the user works with by the
// mouse (below `window`). Such a control keeps its presses even in the edge
// band: the last pixels of a scroll bar scroll, those of a button click.
bool isInteractive(const QWidget* widget, const QWidget* window)
{
    // The walk tests `widget` and each of its parents up to, but not including, the window.
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w)
            || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
            || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
            || qobject_cast<const QGraphicsView*>(w) || qobject_cast<const QTabBar*>(w)
            || qobject_cast<const QMenuBar*>(w))
            return true;
    }
    return false;
}

// One side's new extent: the dragged edge moves, the opposite one stays.
void resizeSide(int& low, int& high, bool lowDragged, bool highDragged, int delta, int minimum, int maximum)
{
    // Only one end of an axis is ever dragged. For example, with low 100 and high 500, a minimum
    // of 150 and the high end dragged by -350, high becomes 100 + qBound(150, 50, max) = 250.
    if (highDragged)
        high = low + qBound(minimum, high - low + delta, maximum);
    else if (lowDragged)
        low = high - qBound(minimum, high - low - delta, maximum);
}

} // namespace

WindowResizeHandler::WindowResizeHandler(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Mouse tracking delivers moves with no button held, and these drive the hover cursor.
    window->setMouseTracking(true);
    // Children take the window's mouse events before it does; the
    // application's filter sees them first.
    qApp->installEventFilter(this);
}

WindowResizeHandler::~WindowResizeHandler()
{
    qApp->removeEventFilter(this);
}

void WindowResizeHandler::setMovingEnabled(bool enabled)
{
    m_movingEnabled = enabled;
}

bool WindowResizeHandler::isMovingEnabled() const
{
    return m_movingEnabled;
}

void WindowResizeHandler::setResizingEnabled(bool enabled)
{
    m_resizingEnabled = enabled;
    // Turning resizing off also clears any edge cursor that is showing.
    if (!enabled)
        showEdgeCursor(Qt::Edges());
}

bool WindowResizeHandler::isResizingEnabled() const
{
    return m_resizingEnabled;
}

Qt::Edges WindowResizeHandler::edgesAt(const QRect& rect, const QPoint& point, int margin)
{
    Qt::Edges edges;
    if (!rect.contains(point))
        return edges;
    // With left 0, width 400 and margin 4, x values 0 to 3 are the left edge and 396 to 399 the
    // right edge (QRect's right() is 399). In a rectangle narrower than twice the margin, the left
    // edge wins.
    if (point.x() < rect.left() + margin)
        edges |= Qt::LeftEdge;
    else if (point.x() > rect.right() - margin)
        edges |= Qt::RightEdge;
    if (point.y() < rect.top() + margin)
        edges |= Qt::TopEdge;
    else if (point.y() > rect.bottom() - margin)
        edges |= Qt::BottomEdge;
    return edges;
}

QRect WindowResizeHandler::resized(
    const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& minimum, const QSize& maximum)
{
    // Right and bottom as one past the last pixel, so that width = right - left.
    int left = start.left();
    // Here right is one past the last pixel, unlike QRect::right(), which is the last pixel.
    int right = start.left() + start.width();
    int top = start.top();
    int bottom = start.top() + start.height();
    resizeSide(left, right, edges & Qt::LeftEdge, edges & Qt::RightEdge, delta.x(), minimum.width(), maximum.width());
    resizeSide(top, bottom, edges & Qt::TopEdge, edges & Qt::BottomEdge, delta.y(), minimum.height(), maximum.height());
    return QRect(left, top, right - left, bottom - top);
}

bool WindowResizeHandler::resizable() const
{
    return m_resizingEnabled && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

QSize WindowResizeHandler::minimumSize() const
{
    // An explicit minimum wins, else the layout's hint, as Qt's layouts do.
    const QSize hint = m_window->minimumSizeHint();
    // Without an explicit minimum or a layout, the hint is (-1, -1), and qMax turns this into 1
    // pixel.
    return QSize(m_window->minimumWidth() > 0 ? m_window->minimumWidth() : qMax(hint.width(), 1),
        m_window->minimumHeight() > 0 ? m_window->minimumHeight() : qMax(hint.height(), 1));
}

bool WindowResizeHandler::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Returning false lets the event continue to its receiver unchanged.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // Events for other windows pass through untouched.
    if (receiver->window() != m_window)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        return pressed(receiver, mouse);
    case QEvent::MouseMove:
        return moved(mouse);
    default:
        // A release ends a drag and is swallowed; a release with no drag passes through.
        if (m_drag == Drag::None)
            return false;
        m_drag = Drag::None;
        return true;
    }
}

Qt::Edges WindowResizeHandler::resizeEdgesAt(const QWidget* widget, const QPoint& global) const
{
    if (!resizable() || isInteractive(widget, m_window))
        return Qt::Edges();
    return edgesAt(m_window->geometry(), global);
}

bool WindowResizeHandler::pressed(QWidget* receiver, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const Qt::Edges edges = resizeEdgesAt(receiver, event->globalPos());
    // Resizing takes precedence over moving. Returning true swallows the press, so the child under
    // it never sees it.
    if (edges)
        m_drag = Drag::Resize;
    else if (m_movingEnabled && receiver == m_window && !m_window->isMaximized())
        m_drag = Drag::Move;
    else
        return false;
    m_edges = edges;
    m_pressPos = event->globalPos();
    m_startGeometry = m_window->geometry();
    return true;
}

bool WindowResizeHandler::moved(QMouseEvent* event)
{
    // The delta is always measured from the press and applied to the start geometry, so repeated
    // moves do not add up errors.
    const QPoint delta = event->globalPos() - m_pressPos;
    switch (m_drag) {
    case Drag::Resize:
        m_window->setGeometry(resized(m_startGeometry, m_edges, delta, minimumSize(), m_window->maximumSize()));
        return true;
    case Drag::Move:
        // This shifts pos(), which includes any frame, by the distance between the client area's
        // current top-left and the point the drag aims for.
        m_window->move(m_window->pos() + (m_startGeometry.topLeft() + delta - m_window->geometry().topLeft()));
        return true;
    case Drag::None:
        // Moves reach only widgets that track the mouse: ask for the one under it.
        if (event->buttons() == Qt::NoButton) {
            // childAt returns the deepest child under the point, or null over the window's own
            // area.
            const QWidget* under = m_window->childAt(m_window->mapFromGlobal(event->globalPos()));
            showEdgeCursor(resizeEdgesAt(under ? under : m_window, event->globalPos()));
        }
        return false;
    }
    return false;
}

void WindowResizeHandler::showEdgeCursor(Qt::Edges edges)
{
    if (edges) {
        m_window->setCursor(cursorFor(edges));
        m_cursorSet = true;
    } else if (m_cursorSet) {
        m_window->unsetCursor();
        m_cursorSet = false;
    }
}

} // namespace kivui
