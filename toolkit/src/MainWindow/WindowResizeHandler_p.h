#ifndef KIVUI_WINDOWRESIZEHANDLER_P_H
#define KIVUI_WINDOWRESIZEHANDLER_P_H

#include "Core/LumoraGlobal.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

namespace kivui {

// Lets the mouse resize a frameless window from its four edges and corners
// (a band of Margin pixels inside the window, over the window's own frame,
// its title bar and children that take no input such as labels and frames;
// buttons, scroll bars, edits and views keep their presses there) and, when
// moving is enabled, move it by a press that reaches the window itself (one
// no child took). It works on the window's own geometry, so it needs no help
// from a window manager. A maximised or full-screen window is left alone.
// Resizing starts enabled, moving disabled.
class LUMORA_AUTOTEST_EXPORT WindowResizeHandler : public QObject
{
    Q_OBJECT

public:
    static const int Margin = 4;

    // A child of `window`; it watches the application's mouse events for it.
    explicit WindowResizeHandler(QWidget* window);
    ~WindowResizeHandler() override;

    void setMovingEnabled(bool enabled);
    bool isMovingEnabled() const;
    void setResizingEnabled(bool enabled);
    bool isResizingEnabled() const;

    // The edges of `rect` within `margin` pixels of `point` (inside the rectangle).
    static Qt::Edges edgesAt(const QRect& rect, const QPoint& point, int margin = Margin);
    // `start` with the given edges dragged by `delta`, kept between the two
    // sizes; the opposite edges stay where they were.
    static QRect resized(
        const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& minimum, const QSize& maximum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Move, Resize };

    // The edges a press on `widget` at `global` would drag; none on a control.
    Qt::Edges resizeEdgesAt(const QWidget* widget, const QPoint& global) const;
    bool pressed(QWidget* receiver, QMouseEvent* event);
    bool moved(QMouseEvent* event);
    void showEdgeCursor(Qt::Edges edges);
    bool resizable() const;
    QSize minimumSize() const;

    QWidget* const m_window;
    bool m_movingEnabled = false;
    bool m_resizingEnabled = true;
    Drag m_drag = Drag::None;
    Qt::Edges m_edges;
    QPoint m_pressPos;
    QRect m_startGeometry;
    bool m_cursorSet = false;
};

} // namespace kivui

#endif // KIVUI_WINDOWRESIZEHANDLER_P_H
