#ifndef KIVUI_TABVIEW_H
#define KIVUI_TABVIEW_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QGraphicsView>
#include <QPixmap>
#include <QPointer>

namespace kivui {

class TabScene;

// Shows one tab strip, keeps its scene as large as itself and carries the
// strip's look as properties that style sheets set (kivui--TabView in
// "Tab.qss"). Each look setter keeps the value and hands it to the scene,
// whose tabs pick it up at their next layout.
class LUMORA_EXPORT TabView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(QPixmap m_pmBackground MEMBER m_pmBackground WRITE SetBkgroundPixmap)
    Q_PROPERTY(QPixmap m_pmArrow MEMBER m_pmArrow WRITE SetArrowPixmap)
    Q_PROPERTY(QPixmap m_pmSelArrowItem MEMBER m_pmSelArrowItem WRITE SetArrowItemSelPixmap)
    Q_PROPERTY(QPixmap m_pmHoverArrowItem MEMBER m_pmHoverArrowItem WRITE SetArrowItemHoverPixmap)
    Q_PROPERTY(QPixmap m_pmUnSelArrowItem MEMBER m_pmUnSelArrowItem WRITE SetArrowItemUnselPixmap)
    Q_PROPERTY(QPixmap m_pmSel MEMBER m_pmSel WRITE SetSelPixmap)
    Q_PROPERTY(QPixmap m_pmUnSel MEMBER m_pmUnSel WRITE SetUnSelPixmap)
    Q_PROPERTY(QPixmap m_pmClose MEMBER m_pmClose WRITE SetClosePixmap)
    Q_PROPERTY(QPixmap m_pmCloseHover MEMBER m_pmCloseHover WRITE SetCloseHoverPixmap)
    Q_PROPERTY(QPixmap m_pmTabLine MEMBER m_pmTabLine WRITE SetTabLinePixmap)
    Q_PROPERTY(QColor m_colorTabText MEMBER m_colorTabText WRITE SetTabTextColor)

public:
    // The caller keeps `scene`.
    explicit TabView(TabScene* scene, QWidget* parent = nullptr);
    ~TabView() override;

    // The view's own background brush.
    void SetBkgroundPixmap(const QPixmap& pixmap);
    void SetArrowPixmap(const QPixmap& pixmap);
    void SetArrowItemSelPixmap(const QPixmap& pixmap);
    void SetArrowItemHoverPixmap(const QPixmap& pixmap);
    void SetArrowItemUnselPixmap(const QPixmap& pixmap);
    void SetSelPixmap(const QPixmap& pixmap);
    void SetUnSelPixmap(const QPixmap& pixmap);
    void SetClosePixmap(const QPixmap& pixmap);
    void SetCloseHoverPixmap(const QPixmap& pixmap);
    void SetTabLinePixmap(const QPixmap& pixmap);
    void SetTabTextColor(const QColor& color);

protected:
    // The strip is laid out afresh for the new size.
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<TabScene> m_pScene;
    QPixmap m_pmBackground;
    QPixmap m_pmArrow;
    QPixmap m_pmSelArrowItem;
    QPixmap m_pmHoverArrowItem;
    QPixmap m_pmUnSelArrowItem;
    QPixmap m_pmSel;
    QPixmap m_pmUnSel;
    QPixmap m_pmClose;
    QPixmap m_pmCloseHover;
    QPixmap m_pmTabLine;
    QColor m_colorTabText;
};

} // namespace kivui

#endif // KIVUI_TABVIEW_H
