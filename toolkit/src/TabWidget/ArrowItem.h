#ifndef KIVUI_ARROWITEM_H
#define KIVUI_ARROWITEM_H

#include "Core/LumoraGlobal.h"

#include <QGraphicsObject>
#include <QPixmap>

namespace kivui {

class TabScene;

// The strip's button for the tabs that do not fit: a click asks the scene
// to open the menu of all tabs. It knows whether that menu is open from the
// menu's own closing, so the click after a close opens it again.
class LUMORA_EXPORT ArrowItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit ArrowItem(QGraphicsItem* parent = nullptr);
    ~ArrowItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The menu was closed by choosing one of its entries.
    void SetMenuHide();

signals:
    void SignalArrowClicked();

public slots:
    // The menu is closing, however that happened.
    void OnMenuHide();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    // The scene hands over the pictures at layout and tells the arrow when
    // the strip turned.
    friend class TabScene;

    void geometryRulesChanged();

    bool m_bPressed = false;
    bool m_bSelected = false;
    bool m_bMenuOpen = false;
    bool m_bHovered = false;
    QPixmap m_pmArrow;
    QPixmap m_pmSelected;
    QPixmap m_pmHover;
    QPixmap m_pmNormal;
};

} // namespace kivui

#endif // KIVUI_ARROWITEM_H
