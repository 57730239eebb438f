/*
 * Lays out a strip of TabItems, keeps track of the current tab, and handles reordering, dragging
 * tabs out and dropping tabs in. m_listTabs holds every tab in order, with the m_iFixedCount fixed
 * ones first. layoutAlong shows as many tabs as fit from the front and records them in
 * m_listVisibleOrder and m_iVisibleCount. When some tabs do not fit it shows an arrow whose menu
 * lists every tab. Most changes end in LayoutItems, which re-selects through ClickItem. A mouse
 * drag reorders m_listVisibleOrder until release applies it; leaving the scene rect starts a QDrag
 * instead.
 */
#include "TabWidget/TabScene.h"

#include "Core/LumoraLogging_p.h"
#include "Menu/Menu.h"
#include "TabWidget/ArrowItem.h"
#include "TabWidget/TabBarBackgroundItem.h"
#include "TabWidget/TabDragData_p.h"
#include "TabWidget/TabItem.h"
#include "TabWidget/TabStripGeometry_p.h"

#include <QAction>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPointer>

namespace kivui {

namespace {

// These are the height of the background drop area and the offset of tabs and arrow across the
// strip.
constexpr double kBackgroundHeight = 39;
constexpr double kTabTop = 2;
// A dragged tab floats above all others.
constexpr double kDraggedZ = 65535;
// The arrow keeps its margin from the strip's end.
constexpr double kArrowEndGap = TabStripGeometry::kArrowWidth + TabStripGeometry::kStripMargin;

} // namespace

TabScene::TabScene(QObject* parent)
    : QGraphicsScene(parent)
{
    InitScene();
}

TabScene::~TabScene() = default;

void TabScene::InitScene()
{
    // The background lies behind the tabs, so drags and drops over free strip space reach it and
    // are handled as drops at the strip's end.
    m_pBackground = new TabBarBackgroundItem(m_rectScene.width(), kBackgroundHeight);
    addItem(m_pBackground);
    connect(m_pBackground, &TabBarBackgroundItem::SignalDragEnter, this, &TabScene::OnDragEnterHideItem);
    connect(m_pBackground, &TabBarBackgroundItem::SignalDrop, this, &TabScene::OnDropAtHideItem);
    m_pArrow = new ArrowItem;
    addItem(m_pArrow);
    connect(m_pArrow, &ArrowItem::SignalArrowClicked, this, &TabScene::OnArrowClicked);
    m_pArrow->hide();
    m_pMenu = std::make_unique<Menu>();
    connect(m_pMenu.get(), &QMenu::aboutToHide, m_pArrow, &ArrowItem::OnMenuHide);
    // The filter lets eventFilter see presses that reach the menu.
    m_pMenu->installEventFilter(this);
    // The rect is set before the connection, so OnSceneRectChanged first runs on a later change.
    setSceneRect(0, 0, 1, 1);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &TabScene::OnSceneRectChanged);
}

int TabScene::AddTab(const QString& text)
{
    return InsertTab(-1, QIcon(), text, QVariant(), false);
}

int TabScene::InsertTab(int index, const QString& text)
{
    return InsertTab(index, QIcon(), text, QVariant(), false);
}

int TabScene::AddTab(const QIcon& icon, const QString& text)
{
    return InsertTab(-1, icon, text, QVariant(), false);
}

int TabScene::InsertTab(int index, const QIcon& icon, const QString& text)
{
    return InsertTab(index, icon, text, QVariant(), false);
}

int TabScene::InsertTab(int index, const QIcon& icon, const QString& text, const QVariant& data, bool fixed)
{
    QIcon tabIcon = icon;
    QString tabText = text;
    // Mode 1 keeps only the icon and mode 2 only the text. Any other mode refuses the insert and
    // returns -1.
    switch (m_iTabMode) {
    case 0:
        break;
    case 1:
        tabText = QString();
        break;
    case 2:
        tabIcon = QIcon();
        break;
    default:
        qCWarning(lcTabs) << "TabScene: no tab inserted in tab mode" << m_iTabMode;
        return -1;
    }
    auto* tab = new TabItem(tabIcon, tabText);
    // Shown by the layout once it has a place.
    tab->hide();
    addItem(tab);
    connect(tab, &TabItem::SignalItemSelected, this, &TabScene::OnItemSelected);
    connect(tab, &TabItem::SignalCloseTabItem, this, &TabScene::OnTabItemClosed);
    connect(tab, &TabItem::SignalDragDropItem, this, &TabScene::OnDragDropItem);
    tab->setData(TabItem::kDataKey, data);
    if (isValidIndex(index)) {
        m_listTabs.insert(index, tab);
    } else {
        index = m_listTabs.size();
        m_listTabs.append(tab);
    }
    // A fixed tab is moved to the end of the fixed block, which can change its index; the next
    // lines find where it ended up.
    SetTabFixed(index, fixed);
    LayoutItems();
    // Where the tab now stands: the asked place, or the end of the fixed block.
    if (isValidIndex(index) && m_listTabs.at(index) == tab)
        return index;
    if (isValidIndex(m_iFixedCount - 1) && m_listTabs.at(m_iFixedCount - 1) == tab)
        return m_iFixedCount - 1;
    return m_listTabs.indexOf(tab);
}

void TabScene::RemoveTab(int index)
{
    if (!isValidIndex(index))
        return;
    // The tab also leaves the shown list, so the next layout does not try to hide an item that is
    // no longer in the scene.
    TabItem* tab = m_listTabs.takeAt(index);
    m_listShownTabs.removeOne(tab);
    if (index < m_iFixedCount)
        --m_iFixedCount;
    // The tab may be the one whose press or drop is being handled (a client
    // closing it from SignalTabAboutToClose): take it out of the scene now
    // and free it once that handler has returned.
    removeItem(tab);
    tab->setParent(this);
    tab->deleteLater();
    LayoutItems();
    // The same tab stays current when an earlier one goes: current 3 with 1 removed gives 2.
    // Removing the current tab selects the one before it, or 0 if it was first.
    ClickItem(qMax(0, m_iCurIndex >= index ? m_iCurIndex - 1 : m_iCurIndex));
}

void TabScene::SetCurrentIndex(int index)
{
    if (!isValidIndex(index) || index == m_iCurIndex)
        return;
    // A tab that the layout could not fit is moved forward so it shows, rather than only being
    // selected.
    if (m_iVisibleCount > 0 && m_iVisibleCount < m_listTabs.size() && index >= m_iVisibleCount) {
        bringHiddenTabForward(index);
        return;
    }
    ClickItem(index);
}

void TabScene::ClickItem(int index)
{
    if (!isValidIndex(index))
        return;
    // An index past the shown tabs is clamped to the last shown one: 4 shown and index 6 gives 3.
    // With nothing shown the index is kept as it is.
    m_iCurIndex = (m_iVisibleCount > 0 && index >= m_iVisibleCount) ? m_iVisibleCount - 1 : index;
    // The visible count is stale when the last layout found no room.
    const int shown = qMin(m_iVisibleCount, m_listTabs.size());
    for (int i = 0; i < shown; ++i)
        m_listTabs.at(i)->SetSelected(i == m_iCurIndex);
    // This is emitted on every call, even when nothing changed, and every LayoutItems passes
    // through here.
    emit SignalCurrentChanged(m_iCurIndex);
}

void TabScene::SetTabFixed(int index, bool fixed)
{
    if (!isValidIndex(index))
        return;
    TabItem* tab = m_listTabs.at(index);
    if (tab->m_bFixed == fixed)
        return;
    m_iFixedCount += fixed ? 1 : -1;
    tab->m_bFixed = fixed;
    const int blockEnd = m_iFixedCount - 1;
    // A newly fixed tab that stands after the block moves to the block's last place. With two
    // fixed tabs, fixing tab 5 makes the count 3 and moves the tab from 5 to 2. Unfixing a tab
    // never moves it.
    if (fixed && index > blockEnd) {
        m_listTabs.move(index, blockEnd);
        emit SignalTabMoved(index, blockEnd);
        LayoutItems();
    }
}

void TabScene::LayoutItems()
{
    if (isVertical())
        LayoutItemsVertical();
    else
        LayoutItemsHorizontal();
    // Re-selecting after placement refreshes the selected look and clamps the current index to the
    // shown tabs.
    ClickItem(m_iCurIndex);
}

void TabScene::LayoutItemsHorizontal()
{
    layoutAlong(false);
}

void TabScene::LayoutItemsVertical()
{
    layoutAlong(true);
}

bool TabScene::isVertical() const
{
    return m_iOrientation == TabStripGeometry::kVertical;
}

bool TabScene::isOverArrow(const QPoint& globalPos) const
{
    if (!m_pArrow->isVisible())
        return false;
    const QList<QGraphicsView*> shownIn = views();
    for (const QGraphicsView* view : shownIn) {
        // Each view is checked, and the point must lie inside that view's viewport before it is
        // mapped into the scene.
        const QPoint inViewport = view->viewport()->mapFromGlobal(globalPos);
        if (view->viewport()->rect().contains(inViewport)
            && m_pArrow->sceneBoundingRect().contains(view->mapToScene(inViewport)))
            return true;
    }
    return false;
}

double TabScene::lengthOf(const TabItem* tab) const
{
    const QRectF rect = tab->boundingRect();
    return isVertical() ? rect.height() : rect.width();
}

void TabScene::layoutAlong(bool vertical)
{
    // TabRoom gives the length left for tabs. A negative room leaves every tab, the arrow and the
    // counts as the previous layout left them.
    int room = TabStripGeometry::TabRoom(vertical ? m_rectScene.height() : m_rectScene.width());
    if (room < 0)
        return;
    // An open menu is rebuilt now; otherwise it is rebuilt when the arrow is next clicked.
    m_bMenuStale = true;
    if (m_pMenu->isVisible())
        rebuildMenu();
    m_listVisibleOrder.clear();
    const QList<QGraphicsView*> shownIn = views();
    const bool rightToLeft = !vertical && !shownIn.isEmpty() && shownIn.first()->layoutDirection() == Qt::RightToLeft;
    // edge is the next free coordinate. It grows from the start margin, or in right-to-left it
    // shrinks from the right margin with each tab placed to its left.
    int edge = rightToLeft ? int(m_rectScene.width() - TabStripGeometry::kStripMargin) : TabStripGeometry::kStripMargin;
    QList<TabItem*> shown;
    for (int i = 0; i < m_listTabs.size(); ++i) {
        TabItem* tab = m_listTabs.at(i);
        // A tab shows only if it fits whole, and the first one that does not fit ends the loop.
        // With room 300 and tabs of 120, 120 and 80, the room goes 180, 60, -20, so two tabs show.
        room = int(room - lengthOf(tab));
        if (room < 0)
            break;
        handLookTo(tab, vertical, rightToLeft ? 1 : 0);
        // This resets the raised z of a tab that MoveCurItem lifted during an earlier drag.
        tab->setZValue(0);
        tab->show();
        const int length = int(lengthOf(tab));
        if (vertical) {
            tab->setPos(kTabTop, edge);
            edge += length;
        } else if (rightToLeft) {
            edge -= length;
            tab->setPos(edge, kTabTop);
        } else {
            tab->setPos(edge, kTabTop);
            edge += length;
        }
        tab->update();
        m_listVisibleOrder.append(i);
        shown.append(tab);
    }
    // Only tabs shown by the last layout can need hiding; the others were
    // hidden when they were made.
    for (TabItem* tab : qAsConst(m_listShownTabs)) {
        if (!shown.contains(tab))
            tab->hide();
    }
    m_listShownTabs = shown;
    m_iVisibleCount = m_listVisibleOrder.size();
    placeArrow(vertical, rightToLeft);
}

void TabScene::handLookTo(TabItem* tab, bool vertical, int direction) const
{
    tab->m_pmSelected = m_pmSel;
    tab->m_pmUnselected = m_pmUnSel;
    tab->m_pmClose = m_pmClose;
    tab->m_pmCloseHover = m_pmCloseHover;
    if (vertical)
        return;
    tab->m_pmTabLine = m_pmTabLine;
    tab->m_colorText = m_colorText;
    tab->m_iTextDirection = direction;
}

void TabScene::placeArrow(bool vertical, bool rightToLeft)
{
    // When every tab fits there is no arrow. Otherwise it sits at the strip's end, which is the
    // left side in right-to-left.
    if (m_iVisibleCount == m_listTabs.size()) {
        m_pArrow->hide();
        return;
    }
    if (vertical)
        m_pArrow->setPos(kTabTop, m_rectScene.height() - kArrowEndGap);
    else if (rightToLeft)
        m_pArrow->setPos(m_rectScene.x() + TabStripGeometry::kStripMargin, kTabTop);
    else
        m_pArrow->setPos(m_rectScene.x() + m_rectScene.width() - kArrowEndGap, kTabTop);
    // The arrow receives its pictures each time it is shown, like tabs do at layout.
    m_pArrow->m_pmArrow = m_pmArrow;
    m_pArrow->m_pmSelected = m_pmArrowSel;
    m_pArrow->m_pmHover = m_pmArrowHover;
    m_pArrow->m_pmNormal = m_pmArrowNormal;
    m_pArrow->show();
    m_pArrow->update();
}

void TabScene::rebuildMenu()
{
    // Every tab gets an entry whether or not it is shown. An entry's data is its index in
    // m_listTabs, so the menu goes stale after any layout.
    m_pMenu->clear();
    for (int i = 0; i < m_listTabs.size(); ++i) {
        const TabItem* tab = m_listTabs.at(i);
        QAction* action = m_pMenu->addAction(tab->m_icon, tab->m_strText);
        action->setData(i);
        connect(action, &QAction::triggered, this, &TabScene::OnMenuItemClicked);
    }
    m_bMenuStale = false;
}

void TabScene::bringHiddenTabForward(int index)
{
    // A free tab goes right behind the fixed block; a fixed tab stays inside
    // it, at the last place where it shows.
    const int place = index < m_iFixedCount ? lastPlaceShowing(index) : m_iFixedCount;
    m_listTabs.move(index, place);
    m_iCurIndex = place;
    emit SignalTabMoved(index, place);
    // m_iCurIndex is set first so that the layout's ClickItem selects the moved tab.
    LayoutItems();
}

int TabScene::lastPlaceShowing(int index) const
{
    // The room left as the layout counts it, before each place in front of
    // the tab.
    int room = TabStripGeometry::TabRoom(isVertical() ? m_rectScene.height() : m_rectScene.width());
    const double length = lengthOf(m_listTabs.at(index));
    int place = 0;
    // The loop remembers the last place where the tab still fits after the tabs in front of it.
    // With room 300, tabs of 120 in front and a tab of 100, the room goes 300, 180, 60, so the
    // result is place 1.
    for (int p = 0; p <= qMin(index, m_iVisibleCount); ++p) {
        if (int(room - length) >= 0)
            place = p;
        if (p < index)
            room = int(room - lengthOf(m_listTabs.at(p)));
    }
    return place;
}

void TabScene::SetTabData(int index, const QVariant& data)
{
    if (isValidIndex(index))
        m_listTabs.at(index)->setData(TabItem::kDataKey, data);
}

QVariant TabScene::TabData(int index) const
{
    return isValidIndex(index) ? m_listTabs.at(index)->data(TabItem::kDataKey) : QVariant();
}

void TabScene::SetTabToolTip(int index, const QString& tips)
{
    if (isValidIndex(index))
        m_listTabs.at(index)->m_strToolTip = tips;
}

QString TabScene::TabText(int index) const
{
    return isValidIndex(index) ? m_listTabs.at(index)->m_strText : QString();
}

QIcon TabScene::TabIcon(int index) const
{
    return isValidIndex(index) ? m_listTabs.at(index)->m_icon : QIcon();
}

QString TabScene::TabToolTip(int index) const
{
    return isValidIndex(index) ? m_listTabs.at(index)->m_strToolTip : QString();
}

void TabScene::SetCloseBtnVisiable(int index, bool visible)
{
    if (isValidIndex(index))
        m_listTabs.at(index)->SetCloseBtnVisiable(visible);
}

// This is the user data of the last tab dragged out, kept after the tab itself was freed.
QVariant TabScene::GetDragOutTabData() const
{
    return m_varDragOutData;
}

TabItem* TabScene::GetDragOutTab() const
{
    // The tab built on drag enter; it is null before any tab drag enters and after DragDropItem.
    return m_pDragInTab.get();
}

bool TabScene::IsExistDragTab()
{
    if (!m_pDragInTab)
        return false;
    const QVariant data = m_pDragInTab->data(TabItem::kDataKey);
    // A tab counts as already present when its user data is equal and its text is the same; icons
    // and tips are not compared.
    for (const TabItem* tab : qAsConst(m_listTabs)) {
        if (tab->data(TabItem::kDataKey) == data && tab->m_strText == m_pDragInTab->m_strText)
            return true;
    }
    return false;
}

void TabScene::DragDropItem()
{
    // The press is marked as used so mouseMoveEvent stops reordering, even when there is nothing
    // to insert.
    m_bDropDone = true;
    m_bLeftPressed = false;
    if (!m_pDragInTab)
        return;
    const TabItem* dropped = m_pDragInTab.get();
    // The tab is inserted as a free tab at m_iCurIndex, which the caller set to the drop place;
    // InsertTab does not take the tip, so it is copied next.
    const int added
        = InsertTab(m_iCurIndex, dropped->m_icon, dropped->m_strText, dropped->data(TabItem::kDataKey), false);
    if (added >= 0) {
        m_listTabs.at(added)->m_strToolTip = dropped->m_strToolTip;
        emit SignalTabDragAdded(added);
        LayoutItems();
    }
    // The temporary tab was never added to the scene and is freed here.
    m_pDragInTab.reset();
}

void TabScene::MoveCurItem(int delta)
{
    if (!isValidIndex(m_iCurIndex))
        return;
    // The release checks this flag to apply m_listVisibleOrder to the list.
    m_bReordering = true;
    TabItem* tab = m_listTabs.at(m_iCurIndex);
    tab->setZValue(kDraggedZ);
    const QPointF candidate = tab->pos() + (isVertical() ? QPointF(0, delta) : QPointF(delta, 0));
    // The move is taken only if the tab stays inside the range TabStripGeometry allows, which
    // depends on whether the arrow shows; otherwise the tab stays put for this step.
    const QRectF range = TabStripGeometry::MoveRange(m_iOrientation, m_rectScene, lengthOf(tab), m_pArrow->isVisible());
    if (TabStripGeometry::InRange(range, candidate))
        tab->setPos(candidate);
}

int TabScene::GetNextMoveItemIndex(bool towardsStart)
{
    // The neighbour is looked up in visual order, because earlier swaps in this drag changed it.
    // Places inside the fixed block are never returned, so a free tab cannot pass into it; -1
    // means there is no neighbour.
    const int position = m_listVisibleOrder.indexOf(m_iCurIndex);
    const int next = towardsStart ? position - 1 : position + 1;
    if (next >= m_iFixedCount && next < m_iVisibleCount && next < m_listTabs.size() && next < m_listVisibleOrder.size())
        return m_listVisibleOrder.at(next);
    return -1;
}

void TabScene::refreshGeometryRules()
{
    for (TabItem* tab : qAsConst(m_listTabs))
        tab->geometryRulesChanged();
    m_pArrow->geometryRulesChanged();
}

void TabScene::SetOrientation(int orientation)
{
    if (orientation == m_iOrientation)
        return;
    // This runs before the orientation changes so prepareGeometryChange still sees the old bounds.
    refreshGeometryRules();
    m_iOrientation = orientation;
    LayoutItems();
}

void TabScene::SetTabMode(int mode)
{
    m_iTabMode = mode;
    LayoutItems();
}

void TabScene::SetMovable(bool movable)
{
    m_bMovable = movable;
    LayoutItems();
}

void TabScene::SetDragPixmap(const QPixmap& pixmap)
{
    m_pmDrag = pixmap;
    LayoutItems();
}

// Arrow and tab pictures, and the text colour below, cause no layout; they reach the items at the
// next layout.
void TabScene::SetArrowPixmap(const QPixmap& pixmap)
{
    m_pmArrow = pixmap;
}

void TabScene::SetArrowItemSelPixmap(const QPixmap& pixmap)
{
    m_pmArrowSel = pixmap;
}

void TabScene::SetArrowItemHoverPixmap(const QPixmap& pixmap)
{
    m_pmArrowHover = pixmap;
}

void TabScene::SetArrowItemUnselPixmap(const QPixmap& pixmap)
{
    m_pmArrowNormal = pixmap;
}

void TabScene::SetSelPixmap(const QPixmap& pixmap)
{
    m_pmSel = pixmap;
}

void TabScene::SetUnSelPixmap(const QPixmap& pixmap)
{
    m_pmUnSel = pixmap;
}

void TabScene::SetClosePixmap(const QPixmap& pixmap)
{
    m_pmClose = pixmap;
}

void TabScene::SetCloseHoverPixmap(const QPixmap& pixmap)
{
    m_pmCloseHover = pixmap;
}

void TabScene::SetTabLinePixmap(const QPixmap& pixmap)
{
    m_pmTabLine = pixmap;
}

void TabScene::SetTabTextColor(const QColor& color)
{
    m_colorText = color;
}

void TabScene::setEndLineOnLastShownTab(bool show)
{
    // When no tab is shown, or the count exceeds the list, no tab is marked.
    if (m_iVisibleCount > 0 && m_iVisibleCount <= m_listTabs.size())
        m_listTabs.at(m_iVisibleCount - 1)->SetLineAtEnd(show);
}

bool TabScene::startsDragOut(const QGraphicsSceneMouseEvent* event) const
{
    // A drag-out starts on a left-button move outside the scene rect, only for a free current tab,
    // and only once per press.
    return m_bLeftPressed && m_iCurIndex >= m_iFixedCount && isValidIndex(m_iCurIndex) && !m_bDragOutStarted
        && !m_rectScene.contains(event->scenePos());
}

// Returns whether the move is handled: the tab was dropped nowhere.
bool TabScene::dragOut(QGraphicsSceneMouseEvent* event)
{
    setEndLineOnLastShownTab(false);
    m_bDragOutStarted = true;
    // The tab that was being reordered leaves the strip.
    m_bReordering = false;
    const TabItem* tab = m_listTabs.at(m_iCurIndex);
    m_varDragOutData = tab->data(TabItem::kDataKey);
    // The mime data is built before RemoveTab frees the tab, and the index is the tab's place at
    // that moment.
    QMimeData* mime = TabDragData::Make(tab->m_strText, m_varDragOutData, m_iCurIndex, tab->m_strToolTip, tab->m_icon);
    RemoveTab(m_iCurIndex);
    emit SignalDragLeaveTabBar();

    // QDrag needs a QObject parent: the view widget when there is one, the scene otherwise.
    QObject* source = event->widget() ? static_cast<QObject*>(event->widget()) : this;
    // QPointer lets the check after exec see whether the drag object was deleted during the drag.
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(mime);
    if (!m_pmDrag.isNull())
        drag->setPixmap(m_pmDrag);
    // The drag runs a nested event loop in which the strip may be destroyed.
    QPointer<TabScene> alive(this);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    if (!alive)
        return true;
    // The drop counts as nowhere when the drag was ignored, or when it was a move with no target
    // widget. Only then is SignalDragOutTabBar emitted.
    const bool droppedNowhere = action == Qt::IgnoreAction || (action == Qt::MoveAction && (!drag || !drag->target()));
    qCDebug(lcTabs) << "TabScene: tab dragged out, drop action" << action << "nowhere" << droppedNowhere;
    // When the drop landed somewhere, returning false lets the move reach the scene as usual.
    if (!droppedNowhere)
        return false;
    m_bLeftPressed = false;
    emit SignalDragOutTabBar();
    return true;
}

bool TabScene::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
        // A move that starts and finishes a drag-out is consumed; any other move goes on to
        // mouseMoveEvent.
        if (startsDragOut(static_cast<QGraphicsSceneMouseEvent*>(event))
            && dragOut(static_cast<QGraphicsSceneMouseEvent*>(event)))
            return true;
        break;
    case QEvent::GraphicsSceneDragLeave:
        // This clears the end-of-strip indicator that a drag over the background had set.
        setEndLineOnLastShownTab(false);
        break;
    case QEvent::FontChange:
        // Tabs measure their text in the scene font: re-place them without
        // touching the current tab.
        refreshGeometryRules();
        if (isVertical())
            LayoutItemsVertical();
        else
            LayoutItemsHorizontal();
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

bool TabScene::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pMenu.get() && event->type() == QEvent::MouseButtonPress) {
        // A press on the arrow while the menu is up is the click that closes
        // it: most platforms hand the closing press on to what lies under
        // it, where it would open the menu again at once.
        const auto* press = static_cast<const QMouseEvent*>(event);
        // The attribute is set again on every press, so only presses over the arrow keep the press
        // from being replayed.
        m_pMenu->setAttribute(Qt::WA_NoMouseReplay, isOverArrow(press->globalPos()));
    }
    return QGraphicsScene::eventFilter(watched, event);
}

void TabScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!TabDragData::IsTabDrag(mime)) {
        event->ignore();
        return;
    }
    for (int i = 0; i < qMin(m_iVisibleCount, m_listTabs.size()); ++i)
        m_listTabs.at(i)->update();
    m_pBackground->update();
    // The incoming tab is rebuilt from the mime properties and kept outside the scene. It serves
    // the duplicate check and the insert on drop, and each new enter replaces it.
    m_pDragInTab
        = std::make_unique<TabItem>(TabDragData::Icon(mime), mime->property(TabDragData::TextKey()).toString());
    m_pDragInTab->m_strToolTip = mime->property(TabDragData::TipsKey()).toString();
    m_pDragInTab->setData(TabItem::kDataKey, mime->property(TabDragData::DataKey()));
    // The base call passes the enter on to the items under the pointer.
    QGraphicsScene::dragEnterEvent(event);
}

void TabScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_bMovable) {
        // Only a press on a tab arms dragging; presses on the background or arrow leave the flags
        // as they were.
        const QGraphicsItem* item = itemAt(event->scenePos(), QTransform());
        if (item && item != m_pBackground && item != m_pArrow) {
            // These are reset on each press, so every press allows one drag-out and one drop.
            m_bLeftPressed = event->buttons().testFlag(Qt::LeftButton);
            m_bDropDone = false;
            m_bDragOutStarted = false;
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void TabScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    // In these cases the move is consumed here and never reaches the items.
    if (!m_bLeftPressed || m_bDragOutStarted || m_bDropDone || m_listTabs.isEmpty() || !isValidIndex(m_iCurIndex)
        || m_iCurIndex < m_iFixedCount)
        return;
    const QPointF step = event->scenePos() - event->lastScenePos();
    // Only the movement along the strip counts, truncated to whole pixels; a negative delta looks
    // for the neighbour towards the start.
    const int delta = int(isVertical() ? step.y() : step.x());
    MoveCurItem(delta);
    const int next = GetNextMoveItemIndex(delta < 0);
    if (next < 0)
        return;
    TabItem* current = m_listTabs.at(m_iCurIndex);
    TabItem* neighbour = m_listTabs.at(next);
    const QPointF gap = current->pos() - neighbour->pos();
    // The tabs swap once the dragged tab is within half the neighbour's length of it: for a
    // neighbour 100 long, when they are less than 50 apart.
    if (qAbs(isVertical() ? gap.y() : gap.x()) < lengthOf(neighbour) / 2) {
        // The neighbour takes the place the dragged tab came from.
        const double shift = delta < 0 ? lengthOf(current) : -lengthOf(current);
        neighbour->setPos(neighbour->pos() + (isVertical() ? QPointF(0, shift) : QPointF(shift, 0)));
        // Only the visual order records the swap; m_listTabs changes on release.
        m_listVisibleOrder.move(m_listVisibleOrder.indexOf(m_iCurIndex), m_listVisibleOrder.indexOf(next));
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void TabScene::applyReorder()
{
    const int dragged = m_iCurIndex;
    for (int j = 0; j < m_listVisibleOrder.size(); ++j) {
        const int from = m_listVisibleOrder.at(j);
        // This moves tabs so that m_listTabs follows the visual order. If tab 0 was dragged two
        // places right, the order [1,2,0] moves 1 to 0 and then 2 to 1, which gives t1, t2, t0.
        if (from > j) {
            m_listTabs.move(from, j);
            emit SignalTabMoved(from, j);
        }
    }
    // The current index follows the dragged tab: with [1,2,0], tab 0 ends at index 2.
    m_iCurIndex = m_listVisibleOrder.indexOf(dragged);
    m_bReordering = false;
    LayoutItems();
}

void TabScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_bReordering)
        applyReorder();
    m_bLeftPressed = false;
    QGraphicsScene::mouseReleaseEvent(event);
}

void TabScene::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // Wheel up picks the previous tab and wheel down the next; an index past the shown tabs is
    // clamped to the last shown one.
    int target = event->delta() > 0 ? m_iCurIndex - 1 : m_iCurIndex + 1;
    if (target >= m_iVisibleCount)
        target = m_iVisibleCount - 1;
    ClickItem(target);
    QGraphicsScene::wheelEvent(event);
}

void TabScene::OnItemSelected()
{
    const int index = m_listTabs.indexOf(qobject_cast<TabItem*>(sender()));
    // A press on the tab that is already current is reported separately instead of selecting it
    // again.
    if (index != m_iCurIndex)
        ClickItem(index);
    else
        emit SignalTabDuplicateSelected(index);
}

void TabScene::OnTabItemClosed()
{
    // The tab is not removed here; removal is left to whoever handles the signal, for example
    // through RemoveTab.
    emit SignalTabAboutToClose(m_listTabs.indexOf(qobject_cast<TabItem*>(sender())));
}

void TabScene::OnDragDropItem(int iDragItemIndex, bool bPutFront)
{
    Q_UNUSED(iDragItemIndex)
    const int target = m_listTabs.indexOf(qobject_cast<TabItem*>(sender()));
    // A drop reported by a tab that is not in this strip, or a drop of a tab that is already
    // present, is ignored.
    if (target < 0 || IsExistDragTab())
        return;
    // The new tab goes after the target unless the indicator was at its start, and never inside
    // the fixed block: with two fixed tabs, a drop before tab 0 lands at 2.
    m_iCurIndex = qMax(target + (bPutFront ? 0 : 1), m_iFixedCount);
    DragDropItem();
}

void TabScene::OnDragEnterHideItem()
{
    if (!m_listTabs.isEmpty() && m_iVisibleCount > 0)
        setEndLineOnLastShownTab(true);
}

void TabScene::OnDropAtHideItem()
{
    if (IsExistDragTab())
        return;
    setEndLineOnLastShownTab(false);
    const bool someHidden = m_iVisibleCount < m_listTabs.size();
    // A drop on free space goes after the last shown tab. When some tabs are hidden it takes the
    // last shown place instead, so the new tab shows; it never goes before the fixed block's end.
    m_iCurIndex = qMax(someHidden ? m_iVisibleCount - 1 : m_iVisibleCount, m_iFixedCount);
    DragDropItem();
}

void TabScene::OnArrowClicked()
{
    const QList<QGraphicsView*> shownIn = views();
    if (shownIn.isEmpty())
        return;
    if (m_bMenuStale)
        rebuildMenu();
    const QPointF arrow = m_pArrow->pos();
    // The menu opens beside a vertical strip, offset by the strip's width, or below the arrow on a
    // horizontal strip.
    const QPointF at = isVertical() ? QPointF(arrow.x() + int(m_rectScene.width()), arrow.y())
                                    : QPointF(arrow.x() + 2, arrow.y() + TabStripGeometry::kArrowLength);
    QGraphicsView* view = shownIn.first();
    m_pMenu->popup(view->viewport()->mapToGlobal(view->mapFromScene(at)));
}

void TabScene::OnMenuItemClicked()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    m_pArrow->SetMenuHide();
    const int index = action->data().toInt();
    if (!isValidIndex(index))
        return;
    // A menu index counts from the last rebuild; a hidden tab is brought forward and a shown one
    // is selected.
    if (index >= m_iVisibleCount)
        bringHiddenTabForward(index);
    else
        ClickItem(index);
}

void TabScene::OnSceneRectChanged(const QRectF& rectScene)
{
    m_rectScene = rectScene;
    // This keeps the background drop area as wide as the strip before the new layout.
    m_pBackground->setWidth(rectScene.width());
    LayoutItems();
}

} // namespace kivui
