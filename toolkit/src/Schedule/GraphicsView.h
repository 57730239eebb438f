#ifndef KIVUI_GRAPHICSVIEW_H
#define KIVUI_GRAPHICSVIEW_H

#include "Core/LumoraGlobal.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>

namespace kivui {

// The view of one schedule day. While read-only it swallows mouse moves and
// enter/leave, so nothing can be drawn, moved or resized (presses still
// select segments). Over empty parts of an editable day it shows m_cursor.
class LUMORA_EXPORT GraphicsView : public QGraphicsView
{
    Q_OBJECT
    // The strip's background; the style sheet sets it.
    Q_PROPERTY(QPixmap m_pmBackground READ Background WRITE SetBackground)

public:
    // The caller keeps `scene`.
    explicit GraphicsView(QGraphicsScene* scene, QWidget* parent = nullptr);
    ~GraphicsView() override;

    QPixmap Background() const;
    // Also becomes the view's background brush, as a texture.
    void SetBackground(const QPixmap& pixmap);

    // True after construction.
    bool m_bReadOnly = true;
    // Shown over empty space of an editable day; the arrow at first.
    QCursor m_cursor;

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool NoItemAt(const QPoint& viewPos) const;

    QPixmap m_pmBackground;
};

} // namespace kivui

#endif // KIVUI_GRAPHICSVIEW_H
