#ifndef KIVUI_TABITEM_H
#define KIVUI_TABITEM_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QIcon>
#include <QPixmap>

namespace kivui {

class TabScene;

// One tab of the graphics-view tab strip: background, icon, text, a close
// button at the top corner and the blue drop indicator shown while another
// tab is dragged over it. Its size and look follow the orientation and font
// of its TabScene; outside one it has no size. The user data lives in item
// data key 32. The scene hands the strip's pictures, colour and direction to
// the tab at each layout.
class LUMORA_EXPORT TabItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // The item data key of the tab's user data.
    static constexpr int kDataKey = 32;

    TabItem(const QIcon& icon, const QString& text, QGraphicsItem* parent = nullptr);
    ~TabItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Repaints when the state changes.
    void SetSelected(bool selected);
    // Whether a scene point lies on the close button as last painted.
    bool IsClickCloseBtn(QPointF scenePos);
    // Shows or hides the drop indicator at the strip's visual end of this tab.
    void SetLineAtEnd(bool show);
    // A hidden close button neither paints nor takes presses.
    void SetCloseBtnVisiable(bool visible);

signals:
    void SignalItemSelected();
    void SignalCloseTabItem();
    // A tab drag was dropped here: the index it had in its strip, and whether
    // it goes before this tab (indicator at the start edge).
    void SignalDragDropItem(int iDragItemIndex, bool bPutFront);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // The scene writes the look, tool tip and fixed flag and tells the tab
    // when its size rules changed.
    friend class TabScene;

    const TabScene* tabScene() const;
    int orientation() const;
    int textWidth(const QFont& font) const;
    void geometryRulesChanged();
    void paintVertical(QPainter* painter, const QRectF& br, const QPixmap& background);
    void paintHorizontal(QPainter* painter, const QRectF& br, const QPixmap& background);
    void paintCloseButton(QPainter* painter);
    void paintTabLine(QPainter* painter, const QRectF& br);

    QString m_strText;
    QString m_strToolTip;
    QIcon m_icon;
    bool m_bSelected = false;
    bool m_bDropLine = false;
    bool m_bDropLineAtStart = false;
    bool m_bCloseHovered = false;
    bool m_bFixed = false;
    QRectF m_rectClose;
    QPixmap m_pmSelected;
    QPixmap m_pmUnselected;
    QPixmap m_pmClose;
    QPixmap m_pmCloseHover;
    bool m_bCloseVisible = true;
    QPixmap m_pmTabLine;
    QColor m_colorText;
    int m_iTextDirection = 0;

    // The text width is measured once per font: boundingRect runs on every
    // layout and paint.
    mutable QFont m_fontMeasured;
    mutable int m_iTextWidth = -1;
};

} // namespace kivui

#endif // KIVUI_TABITEM_H
