#ifndef KIVUI_TABBARBACKGROUNDITEM_H
#define KIVUI_TABBARBACKGROUNDITEM_H

#include "Core/LumoraGlobal.h"

#include <QGraphicsObject>

namespace kivui {

class TabScene;

// The invisible drop area behind the tabs of a strip: a tab dragged over the
// free part of the strip, and dropped there, is reported to the scene.
class LUMORA_EXPORT TabBarBackgroundItem : public QGraphicsObject
{
    Q_OBJECT

public:
    TabBarBackgroundItem(double width, double height, QGraphicsItem* parent = nullptr);
    ~TabBarBackgroundItem() override;

    QRectF boundingRect() const override;
    // Draws nothing.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // A tab drag moves over the area (on every move).
    void SignalDragEnter();
    void SignalDrop(int iDragItemIndex);

protected:
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // The scene keeps the width equal to its own.
    friend class TabScene;

    void setWidth(double width);
    bool acceptsDrag(const QGraphicsSceneDragDropEvent* event) const;

    double m_dWidth;
    double m_dHeight;
};

} // namespace kivui

#endif // KIVUI_TABBARBACKGROUNDITEM_H
