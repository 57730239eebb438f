/*
 * Keeps the scene rectangle equal to the view's size on every resize, and stores each look value
 * in its property member before passing it on to the scene. The scene is held through a QPointer.
 * Once the scene is destroyed, the pointer reads null, so resizes and setters still run but only
 * update the view's own state.
 */
#include "TabWidget/TabView.h"

#include "TabWidget/TabScene.h"

#include <QResizeEvent>

namespace kivui {

TabView::TabView(TabScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
    , m_pScene(scene)
{
    // Lets drags that come from another strip reach the scene's drag handlers.
    setAcceptDrops(true);
    // Sends mouse moves to the scene even when no button is held.
    setMouseTracking(true);
    // Scroll bars stay off because the scene is never larger than the view; a view of 400 by 51
    // gets a scene rectangle of 0, 0, 400, 51.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TabView::~TabView() = default;

void TabView::resizeEvent(QResizeEvent* event)
{
    if (m_pScene)
        m_pScene->setSceneRect(0, 0, event->size().width(), event->size().height());
    QGraphicsView::resizeEvent(event);
}

void TabView::SetBkgroundPixmap(const QPixmap& pixmap)
{
    m_pmBackground = pixmap;
    // A pixmap brush tiles the image over the view's background.
    setBackgroundBrush(QBrush(pixmap));
}

void TabView::SetArrowPixmap(const QPixmap& pixmap)
{
    // The member keeps the value so that reading the property returns it, even when no scene is
    // left to receive it.
    m_pmArrow = pixmap;
    if (m_pScene)
        m_pScene->SetArrowPixmap(pixmap);
}

void TabView::SetArrowItemSelPixmap(const QPixmap& pixmap)
{
    m_pmSelArrowItem = pixmap;
    if (m_pScene)
        m_pScene->SetArrowItemSelPixmap(pixmap);
}

void TabView::SetArrowItemHoverPixmap(const QPixmap& pixmap)
{
    m_pmHoverArrowItem = pixmap;
    if (m_pScene)
        m_pScene->SetArrowItemHoverPixmap(pixmap);
}

void TabView::SetArrowItemUnselPixmap(const QPixmap& pixmap)
{
    m_pmUnSelArrowItem = pixmap;
    if (m_pScene)
        m_pScene->SetArrowItemUnselPixmap(pixmap);
}

void TabView::SetSelPixmap(const QPixmap& pixmap)
{
    m_pmSel = pixmap;
    if (m_pScene)
        m_pScene->SetSelPixmap(pixmap);
}

void TabView::SetUnSelPixmap(const QPixmap& pixmap)
{
    m_pmUnSel = pixmap;
    if (m_pScene)
        m_pScene->SetUnSelPixmap(pixmap);
}

void TabView::SetClosePixmap(const QPixmap& pixmap)
{
    m_pmClose = pixmap;
    if (m_pScene)
        m_pScene->SetClosePixmap(pixmap);
}

void TabView::SetCloseHoverPixmap(const QPixmap& pixmap)
{
    m_pmCloseHover = pixmap;
    if (m_pScene)
        m_pScene->SetCloseHoverPixmap(pixmap);
}

void TabView::SetTabLinePixmap(const QPixmap& pixmap)
{
    m_pmTabLine = pixmap;
    if (m_pScene)
        m_pScene->SetTabLinePixmap(pixmap);
}

void TabView::SetTabTextColor(const QColor& color)
{
    m_colorTabText = color;
    if (m_pScene)
        m_pScene->SetTabTextColor(color);
}

} // namespace kivui
