#ifndef KIVUI_TABSCENE_H
#define KIVUI_TABSCENE_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QGraphicsScene>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QVariant>

#include <memory>

class QGraphicsSceneMouseEvent;

namespace kivui {

class ArrowItem;
class Menu;
class TabBarBackgroundItem;
class TabItem;

// The model and controller of the graphics-view tab strip. It owns its tabs
// (items of the scene), lays them out in a row, or a column, hides those that
// do not fit behind an arrow whose menu lists every tab, keeps the current
// tab and the "fixed" tabs at the front, and lets the user reorder tabs by
// dragging them along the strip, drag one out of the strip and drop tabs
// that come from another strip. A TabView shows the scene and sizes it;
// clients talk to the scene and listen to its signals.
class LUMORA_EXPORT TabScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit TabScene(QObject* parent = nullptr);
    // Deletes the menu and a pending dropped-in tab; the items go with the
    // scene.
    ~TabScene() override;

    // Each returns the new tab's index, or -1 when nothing was added.
    int AddTab(const QString& text);
    int InsertTab(int index, const QString& text);
    int AddTab(const QIcon& icon, const QString& text);
    int InsertTab(int index, const QIcon& icon, const QString& text);
    // Inserts at `index`, or appends when it lies outside the tabs. The
    // current index stays the same number, so inserting before the current
    // tab makes the tab now at that number current. A fixed tab joins the
    // end of the fixed block.
    int InsertTab(int index, const QIcon& icon, const QString& text, const QVariant& data, bool fixed);
    // Deletes the tab; the current index steps back when it lay at or behind
    // the removed tab.
    void RemoveTab(int index);
    // A hidden tab is first brought forward to the end of the fixed block.
    void SetCurrentIndex(int index);
    // Makes a tab current, the last shown one when `index` is hidden, and
    // reports it with SignalCurrentChanged even when it did not change.
    void ClickItem(int index);
    // Fixed tabs stay at the front: fixing a tab behind the block moves it
    // to the block's end. Unfixing does not move it.
    void SetTabFixed(int index, bool fixed);
    // Lays out by orientation, then clicks the current index again.
    void LayoutItems();
    void LayoutItemsHorizontal();
    void LayoutItemsVertical();

    // Per-tab values; setters ignore, getters answer null values outside the
    // tabs.
    void SetTabData(int index, const QVariant& data);
    QVariant TabData(int index) const;
    void SetTabToolTip(int index, const QString& tips);
    QString TabText(int index) const;
    QIcon TabIcon(int index) const;
    QString TabToolTip(int index) const;
    void SetCloseBtnVisiable(int index, bool visible);

    // The user data of the tab last dragged out of this strip.
    QVariant GetDragOutTabData() const;
    // The tab built from a drag that entered the strip, until it is dropped.
    TabItem* GetDragOutTab() const;
    // Whether the strip already holds a tab with the dragged-in tab's data
    // and text.
    bool IsExistDragTab();
    // Inserts the dragged-in tab at the current index and reports it.
    void DragDropItem();
    // Moves the current tab `delta` pixels along the strip while it is
    // dragged, as far as the strip allows.
    void MoveCurItem(int delta);
    // The shown tab next to the current one in that direction, or -1 (fixed
    // tabs are never passed).
    int GetNextMoveItemIndex(bool towardsStart);

    // 0 horizontal, 1 vertical; the tabs and the arrow size themselves by it.
    int GetOrientation() const { return m_iOrientation; }
    // Settings without a place in the strip's own interaction; each lays the
    // strip out again. Tab mode 0 shows icon and text, 1 the icon only, 2
    // the text only; other modes make inserts fail.
    void SetOrientation(int orientation);
    void SetTabMode(int mode);
    // A strip that is not movable neither reorders nor lets tabs out.
    void SetMovable(bool movable);
    // The picture under the cursor while a tab is dragged out; none when null.
    void SetDragPixmap(const QPixmap& pixmap);

    // The strip's look, handed to the arrow and the tabs at the next layout.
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

signals:
    void SignalCurrentChanged(int iIndex);
    void SignalTabDuplicateSelected(int iIndex);
    // Declared for clients; the strip never emits it.
    void SignalBeginDrag(int iIndex);
    void SignalDragLeaveTabBar();
    void SignalDragOutTabBar();
    // The close button was pressed; removing the tab is the client's choice.
    void SignalTabAboutToClose(int iIndex);
    void SignalTabMoved(int iFrom, int iTo);
    void SignalTabDragAdded(int iIndex);

protected:
    bool event(QEvent* event) override;
    // Watches the menu for the press that closes it over the arrow.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private slots:
    void OnItemSelected();
    void OnTabItemClosed();
    void OnDragDropItem(int iDragItemIndex, bool bPutFront);
    void OnDragEnterHideItem();
    void OnDropAtHideItem();
    void OnArrowClicked();
    void OnMenuItemClicked();
    void OnSceneRectChanged(const QRectF& rectScene);

private:
    void InitScene();
    bool isValidIndex(int index) const { return index >= 0 && index < m_listTabs.size(); }
    bool isVertical() const;
    bool isOverArrow(const QPoint& globalPos) const;
    double lengthOf(const TabItem* tab) const;
    void layoutAlong(bool vertical);
    void placeArrow(bool vertical, bool rightToLeft);
    void handLookTo(TabItem* tab, bool vertical, int direction) const;
    void rebuildMenu();
    void bringHiddenTabForward(int index);
    int lastPlaceShowing(int index) const;
    void setEndLineOnLastShownTab(bool show);
    bool startsDragOut(const QGraphicsSceneMouseEvent* event) const;
    bool dragOut(QGraphicsSceneMouseEvent* event);
    void applyReorder();
    void refreshGeometryRules();

    QRectF m_rectScene;
    QList<TabItem*> m_listTabs;
    QList<int> m_listVisibleOrder;
    // The tabs the last layout showed, so a layout hides without visiting
    // every hidden tab.
    QList<TabItem*> m_listShownTabs;
    std::unique_ptr<TabItem> m_pDragInTab;
    int m_iCurIndex = -1;
    int m_iVisibleCount = -1;
    int m_iFixedCount = 0;
    bool m_bDragOutStarted = false;
    bool m_bLeftPressed = false;
    bool m_bReordering = false;
    bool m_bDropDone = false;
    TabBarBackgroundItem* m_pBackground = nullptr;
    ArrowItem* m_pArrow = nullptr;
    std::unique_ptr<Menu> m_pMenu;
    // The menu is filled when it opens: every layout would otherwise make an
    // action per tab.
    bool m_bMenuStale = true;
    QPixmap m_pmDrag;
    QVariant m_varDragOutData;
    bool m_bMovable = true;
    int m_iOrientation = 0;
    int m_iTabMode = 0;
    QPixmap m_pmArrow;
    QPixmap m_pmArrowSel;
    QPixmap m_pmArrowHover;
    QPixmap m_pmArrowNormal;
    QPixmap m_pmSel;
    QPixmap m_pmUnSel;
    QPixmap m_pmClose;
    QPixmap m_pmCloseHover;
    QPixmap m_pmTabLine;
    QColor m_colorText;
};

} // namespace kivui

#endif // KIVUI_TABSCENE_H
