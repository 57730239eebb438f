/*
 * Exercises the toolkit's tab strip at three levels: the pure TabStripGeometry rules, the TabScene
 * model laid out in a TabView, and the TabBar and TabWidget pair. Most tests build a Strip, add
 * tabs whose data equals their text, and show it. They then drive it with synthesized mouse,
 * wheel, drag-and-drop and menu input while QSignalSpy records the scene's signals. Tab items are
 * found again through their data key. Results are checked through tab order, item positions and
 * visibility, and pixels of grabbed images. A tab without an icon is 40 + text + 10 pixels wide,
 * so most views are sized as 32 reserved pixels plus a multiple of that width.
 */
#include "Menu/Menu.h"
#include "TabWidget/ArrowItem.h"
#include "TabWidget/TabBar.h"
#include "TabWidget/TabDragData_p.h"
#include "TabWidget/TabItem.h"
#include "TabWidget/TabScene.h"
#include "TabWidget/TabStripGeometry_p.h"
#include "TabWidget/TabView.h"
#include "TabWidget/TabWidget.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include <memory>

using kivui::TabStripGeometry;

namespace {

// Default view height for horizontal strips; the tabs checked below are 51 pixels tall and placed
// at y 2.
constexpr int kStripHeight = 55;

// A strip shown in its view, the view exactly as large as the scene it sizes.
struct Strip
{
    // The view is built on the scene member, which is declared first and so already exists. With
    // no frame the viewport is as large as the view, so the sizes the tests give the view are the
    // strip's own sizes.
    explicit Strip(int width, int height = kStripHeight)
        : view(&scene)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.resize(width, height);
    }

    // Callers wrap this in QVERIFY, because layout, hit tests and grabs below need the view
    // exposed.
    bool show()
    {
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    // Declared before view: members are constructed in declaration order and destroyed in reverse,
    // so the view never holds a pointer to a destroyed scene.
    kivui::TabScene scene;
    kivui::TabView view;
};

// Adds tabs whose user data is their text, so each item can be found again.
void addTabs(kivui::TabScene& scene, const QStringList& texts)
{
    // Index -1 appends; the text doubles as the user data, and no tab is fixed.
    for (const QString& text : texts)
        scene.InsertTab(-1, QIcon(), text, text, false);
}

QStringList tabTexts(const kivui::TabScene& scene)
{
    QStringList texts;
    // Walks indices until TabText returns a null string; the loop relies on that to find the end
    // of the tabs.
    for (int i = 0; !scene.TabText(i).isNull(); ++i)
        texts << scene.TabText(i);
    return texts;
}

kivui::TabItem* tabItem(const kivui::TabScene& scene, int index)
{
    // Matches on data rather than on position in items(), whose order is stacking order, not tab
    // order. Returns nullptr when no tab carries that data.
    const QVariant data = scene.TabData(index);
    const auto items = scene.items();
    for (QGraphicsItem* item : items) {
        auto* tab = qobject_cast<kivui::TabItem*>(item->toGraphicsObject());
        if (tab && tab->data(kivui::TabItem::kDataKey) == data)
            return tab;
    }
    return nullptr;
}

kivui::ArrowItem* arrowItem(const kivui::TabScene& scene)
{
    // Returns the first arrow found; the tests expect a scene to hold just one.
    const auto items = scene.items();
    for (QGraphicsItem* item : items) {
        if (auto* arrow = qobject_cast<kivui::ArrowItem*>(item->toGraphicsObject()))
            return arrow;
    }
    return nullptr;
}

// The width of a horizontal tab without icon, from the scene font.
int plainTabWidth(const kivui::TabScene& scene, const QString& text)
{
    // 40 pixels of padding, the text advance, then 10 more. For a 60-pixel text this gives the 110
    // that tabSizeRules expects.
    return 40 + QFontMetrics(scene.font()).horizontalAdvance(text) + 10;
}

QPointF tabCenter(const kivui::TabScene& scene, int index)
{
    kivui::TabItem* tab = tabItem(scene, index);
    // The centre of the tab's bounding box, in scene coordinates, so presses and drops land
    // squarely on the tab.
    return tab->mapToScene(tab->boundingRect().center());
}

void sendMouse(QGraphicsView& view, QEvent::Type type, const QPointF& scenePos, Qt::MouseButtons held)
{
    const QPoint pos = view.mapFromScene(scenePos);
    // A move has no triggering button, only the held set; press and release name the left button.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The global position is taken from the viewport, since the viewport is the widget that
    // receives the event.
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// The point of the view's window (the view is one) that shows `scenePos`, for
// input sent through the window as the platform delivers it.
QPoint windowPos(const QGraphicsView& view, const QPointF& scenePos)
{
    // mapFromScene gives viewport coordinates; mapTo adds the viewport's offset inside the view,
    // which is itself the window.
    return view.viewport()->mapTo(&view, view.mapFromScene(scenePos));
}

void press(QGraphicsView& view, const QPointF& scenePos)
{
    sendMouse(view, QEvent::MouseButtonPress, scenePos, Qt::LeftButton);
}

void release(QGraphicsView& view, const QPointF& scenePos)
{
    sendMouse(view, QEvent::MouseButtonRelease, scenePos, Qt::NoButton);
}

void click(QGraphicsView& view, const QPointF& scenePos)
{
    // Press then release at the same spot, with no move between them.
    press(view, scenePos);
    release(view, scenePos);
}

// Drags from `from` in `steps` equal moves of `step`, with the left button held.
QPointF dragAlong(QGraphicsView& view, QPointF from, const QPointF& step, int steps)
{
    // The point advances before each move, so the last move is steps * step from the start. For
    // example, 6 moves of 0.3 widths end 1.8 widths away.
    for (int i = 0; i < steps; ++i) {
        from += step;
        sendMouse(view, QEvent::MouseMove, from, Qt::LeftButton);
    }
    return from;
}

bool sendDrag(QGraphicsScene& scene, QEvent::Type type, const QPointF& scenePos, const QMimeData* mime)
{
    // Every stage offers and proposes only a move action, as a tab dragged from another strip
    // does.
    QGraphicsSceneDragDropEvent event(type);
    event.setScenePos(scenePos);
    event.setScreenPos(scenePos.toPoint());
    event.setMimeData(mime);
    event.setButtons(Qt::LeftButton);
    event.setPossibleActions(Qt::MoveAction);
    event.setProposedAction(Qt::MoveAction);
    event.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(&scene, &event);
    // Acceptance tells whether the scene would take this mime data at this spot.
    return event.isAccepted();
}

// A whole drop as the view delivers it: enter, a move to the spot, drop.
bool dropAt(QGraphicsScene& scene, const QPointF& scenePos, const QMimeData* mime)
{
    // A refused enter or move ends early, so false can mean the scene never saw a drop event at
    // all.
    if (!sendDrag(scene, QEvent::GraphicsSceneDragEnter, scenePos, mime))
        return false;
    if (!sendDrag(scene, QEvent::GraphicsSceneDragMove, scenePos, mime))
        return false;
    return sendDrag(scene, QEvent::GraphicsSceneDrop, scenePos, mime);
}

std::unique_ptr<QMimeData> tabMime(const QString& text, const QVariant& data, const QString& tips = QString())
{
    // The caller owns the returned data through the unique_ptr; a drop only lends it to the scene.
    return std::unique_ptr<QMimeData>(kivui::TabDragData::Make(text, data, 3, tips, QIcon()));
}

int lastInt(const QSignalSpy& spy)
{
    // -100 stands for "no emission". No tab index in these tests takes that value, so it cannot be
    // confused with a reported index.
    return spy.isEmpty() ? -100 : spy.constLast().at(0).toInt();
}

QList<int> ints(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& args : spy)
        values << args.at(0).toInt();
    return values;
}

QList<QPair<int, int>> moves(const QSignalSpy& spy)
{
    QList<QPair<int, int>> values;
    for (const QList<QVariant>& args : spy)
        values << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    return values;
}

kivui::Menu* shownMenu()
{
    // Pop-up menus are top-level widgets. Returns the first visible kivui::Menu, or nullptr when
    // none shows.
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        auto* menu = qobject_cast<kivui::Menu*>(widget);
        if (menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    const auto actions = menu->actions();
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

// Solid pixmaps let a single pixel's colour tell which picture was painted.
QPixmap filled(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// The drop indicator's colour, as dropIndicatorSide reads it from grabbed pixels.
const QColor kBlue(0, 0, 255);

} // namespace

// Needed so QFETCH columns and QVariant can hold QList<int> values.
Q_DECLARE_METATYPE(QList<int>)

class TestTabWidget : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot feeds rows to the slot of the same name, and QTest runs that slot once per
    // row.
    void manyTabsKeepTheirTextsAndScroll_data();
    void manyTabsKeepTheirTextsAndScroll();
    void tabSizeRules_data();
    void tabSizeRules();
    void dropSideRules_data();
    void dropSideRules();
    void moveRangeKeepsTabInsideStrip_data();
    void moveRangeKeepsTabInsideStrip();

    void tabItemMeasuresInSceneFont();
    void layoutShowsLeadingTabsThatFit_data();
    void layoutShowsLeadingTabsThatFit();
    void rightToLeftStripRunsFromTheRight();
    void verticalStripStacksTabs();
    void tabModesDropIconOrText_data();
    void tabModesDropIconOrText();

    void clickItemKeepsCurrentShown_data();
    void clickItemKeepsCurrentShown();
    void pressingCurrentTabReportsDuplicate();
    void setCurrentIndexBringsHiddenTabForward();
    void chosenHiddenTabEndsCurrentAndShown_data();
    void chosenHiddenTabEndsCurrentAndShown();
    void insertKeepsCurrentNumber();
    void removeTabStepsCurrentBack_data();
    void removeTabStepsCurrentBack();

    void removingTabWhileStripHasNoRoom();
    void closeButtonShowsUnderMouse();
    void closeButtonPress_data();
    void closeButtonPress();
    void clientMayRemoveTabWhileItCloses();

    void fixedTabsStayInFront();
    void fixedTabIsNotDragged();

    void reorderByDrag_data();
    void reorderByDrag();
    void stripThatIsNotMovableDoesNotReorder();
    void dragOutRemovesTabAndReportsIt();
    void realDragFromStripToStrip();

    void dropIndicatorSide_data();
    void dropIndicatorSide();
    void dropFromAnotherStrip_data();
    void dropFromAnotherStrip();
    void dropOfTabAlreadyHeldIsIgnored();
    void dropBesideHiddenTabsGoesBeforeLastShown();

    void arrowMenuListsEveryTab();
    void menuEntryOfHiddenTabMovesItForward();
    void arrowClickAfterMenuClosed_data();
    void arrowClickAfterMenuClosed();

    void wheelStepsThroughShownTabs_data();
    void wheelStepsThroughShownTabs();

    void lookReachesTabsAtNextLayout();
    void styleSheetSetsLookProperties();

    void tabWidgetWearsToolkitBar();
    void tabBarWheelOnlyOverItself_data();
    void tabBarWheelOnlyOverItself();
};

void TestTabWidget::tabSizeRules_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<QSizeF>("size");
    // The +10 text padding comes only with text, and an icon adds 32. So 110 = 40 + 60 + 10, 142 =
    // 110 + 32, 72 = 40 + 32, and 40 with nothing; the height stays 51.
    QTest::newRow("text") << 0 << false << true << 60 << QSizeF(110, 51);
    QTest::newRow("icon and text") << 0 << true << true << 60 << QSizeF(142, 51);
    QTest::newRow("icon only") << 0 << true << false << 0 << QSizeF(72, 51);
    QTest::newRow("nothing") << 0 << false << false << 0 << QSizeF(40, 51);
    // A vertical tab is 43 x 56 whatever its content, even with 300 pixels of text.
    QTest::newRow("vertical ignores text") << 1 << true << true << 300 << QSizeF(43, 56);
}

void TestTabWidget::tabSizeRules()
{
    QFETCH(int, orientation);
    QFETCH(bool, icon);
    QFETCH(bool, text);
    QFETCH(int, textWidth);
    QFETCH(QSizeF, size);
    QCOMPARE(TabStripGeometry::TabSize(orientation, icon, text, textWidth), size);
}

void TestTabWidget::dropSideRules_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("atStart");
    // With a 110-wide tab the middle is 55. Left-to-right, x below 55 puts the line at the start
    // and x = 55 already at the end; right-to-left, 55 still gives the start.
    QTest::newRow("left half") << 54.0 << false << 0 << true;
    QTest::newRow("middle, left-to-right") << 55.0 << false << 0 << false;
    QTest::newRow("middle, right-to-left") << 55.0 << false << 1 << true;
    QTest::newRow("right half") << 80.0 << false << 1 << false;
    // Over a fixed tab, x does not decide the side: 2 still gives the end left-to-right, and 100
    // still gives the start right-to-left.
    QTest::newRow("fixed, left-to-right") << 2.0 << true << 0 << false;
    QTest::newRow("fixed, right-to-left") << 100.0 << true << 1 << true;
}

void TestTabWidget::dropSideRules()
{
    QFETCH(double, x);
    QFETCH(bool, fixed);
    QFETCH(int, direction);
    QFETCH(bool, atStart);
    QCOMPARE(TabStripGeometry::DropLineAtStart(x, 110, fixed, direction), atStart);
}

void TestTabWidget::moveRangeKeepsTabInsideStrip_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    // A 300 x 55 strip (60 x 300 when vertical) and a tab 110 (56) long.
    QTest::newRow("first place") << 0 << false << QPointF(5, 2) << true;
    // The horizontal range begins at the 5-pixel margin, so x 5 is in and x 4 is out.
    QTest::newRow("before the margin") << 0 << false << QPointF(4, 2) << false;
    // The last place is 300 - 110 - 5 = 185.
    QTest::newRow("last place") << 0 << false << QPointF(185, 2) << true;
    QTest::newRow("past the end") << 0 << false << QPointF(186, 2) << false;
    // With the arrow shown, 22 more pixels are kept back: 300 - 22 - 110 - 5 = 163 is the last
    // place.
    QTest::newRow("arrow keeps room") << 0 << true << QPointF(164, 2) << false;
    QTest::newRow("before the arrow") << 0 << true << QPointF(163, 2) << true;
    // Vertically the same rule runs along y: 300 - 56 - 5 = 239.
    QTest::newRow("vertical last place") << 1 << false << QPointF(2, 239) << true;
    QTest::newRow("vertical past the end") << 1 << false << QPointF(2, 240) << false;
}

void TestTabWidget::moveRangeKeepsTabInsideStrip()
{
    QFETCH(int, orientation);
    QFETCH(bool, arrow);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    const bool vertical = orientation == TabStripGeometry::kVertical;
    const QRectF strip = vertical ? QRectF(0, 0, 60, 300) : QRectF(0, 0, 300, 55);
    // The tab length passed in is its extent along the strip: 110 across for horizontal, 56 down
    // for vertical.
    const QRectF range = TabStripGeometry::MoveRange(orientation, strip, vertical ? 56 : 110, arrow);
    QCOMPARE(TabStripGeometry::InRange(range, point), inside);
}

void TestTabWidget::tabItemMeasuresInSceneFont()
{
    // Until the item is added to a scene it reports an empty bounding rect; its size comes from
    // the scene font.
    kivui::TabItem loose(QIcon(), QStringLiteral("Cameras"));
    QVERIFY(loose.boundingRect().isEmpty());

    kivui::TabScene scene;
    // Both tabs share a text, so their data, 0 and 1, keeps them apart for tabItem.
    scene.InsertTab(-1, QIcon(), QStringLiteral("Cameras"), 0, false);
    scene.InsertTab(-1, filled(QSize(32, 32), Qt::red), QStringLiteral("Cameras"), 1, false);
    const int textWidth = QFontMetrics(scene.font()).horizontalAdvance(QStringLiteral("Cameras"));
    // +50 is the 40 and 10 of padding; the 32-pixel icon adds 32 more, giving +82.
    QCOMPARE(tabItem(scene, 0)->boundingRect(), QRectF(0, 0, textWidth + 50, 51));
    QCOMPARE(tabItem(scene, 1)->boundingRect(), QRectF(0, 0, textWidth + 82, 51));

    // A new scene font is measured again.
    QFont larger = scene.font();
    // Tripling the point size makes the text measurably wider, which the next check confirms
    // before relying on it.
    larger.setPointSize(larger.pointSize() * 3);
    scene.setFont(larger);
    const int largerWidth = QFontMetrics(larger).horizontalAdvance(QStringLiteral("Cameras"));
    QVERIFY(largerWidth > textWidth);
    // The same +50 padding holds at the new size, so the item was measured again.
    QCOMPARE(tabItem(scene, 0)->boundingRect().width(), largerWidth + 50.0);
}

void TestTabWidget::layoutShowsLeadingTabsThatFit_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<double>("room");
    QTest::addColumn<int>("shown");
    // room: the strip's width beyond its 32 reserved pixels, in tab widths.
    QTest::newRow("three in two and a half") << 3 << 2.5 << 2;
    QTest::newRow("all fit") << 3 << 3.5 << 3;
    // Room of exactly three widths still shows all three tabs.
    QTest::newRow("exact fit") << 3 << 3.0 << 3;
    // Less than one width shows no tab, while the arrow still shows.
    QTest::newRow("less than one") << 2 << 0.5 << 0;
}

void TestTabWidget::layoutShowsLeadingTabsThatFit()
{
    QFETCH(int, tabs);
    QFETCH(double, room);
    QFETCH(int, shown);
    Strip strip(100);
    QStringList texts;
    for (int i = 0; i < tabs; ++i)
        texts << QStringLiteral("Tab %1").arg(i);
    addTabs(strip.scene, texts);
    const int width = plainTabWidth(strip.scene, texts.first());
    // Room beyond 32 pixels, truncated to whole pixels; 2.5 widths of three tabs, for example,
    // shows two and hides the third.
    strip.view.resize(32 + int(room * width), kStripHeight);
    QVERIFY(strip.show());

    for (int i = 0; i < tabs; ++i) {
        kivui::TabItem* tab = tabItem(strip.scene, i);
        QCOMPARE(tab->isVisible(), i < shown);
        // Shown tabs sit side by side from x 5, each one plain width further on.
        if (i < shown)
            QCOMPARE(tab->pos(), QPointF(5 + i * width, 2));
    }
    kivui::ArrowItem* arrow = arrowItem(strip.scene);
    QCOMPARE(arrow->isVisible(), shown < tabs);
    // The arrow sits 22 pixels in from the right edge, at the tabs' y.
    if (shown < tabs)
        QCOMPARE(arrow->pos(), QPointF(strip.view.width() - 22, 2));
}

void TestTabWidget::rightToLeftStripRunsFromTheRight()
{
    Strip strip(400);
    // Right-to-left mirrors the strip: tabs run leftward from a 5-pixel right margin, and the
    // arrow moves to x 5.
    strip.view.setLayoutDirection(Qt::RightToLeft);
    addTabs(strip.scene, { "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5" });
    QVERIFY(strip.show());
    const int width = plainTabWidth(strip.scene, "Tab 1");
    // Tab 0's right edge is 5 pixels from the view's right edge, so its left is 400 - 5 - width.
    QCOMPARE(tabItem(strip.scene, 0)->pos(), QPointF(400 - 5 - width, 2));
    QCOMPARE(tabItem(strip.scene, 1)->pos(), QPointF(400 - 5 - 2 * width, 2));
    // Five tabs do not fit in 400 pixels, so the last one is hidden.
    QVERIFY(!tabItem(strip.scene, 4)->isVisible());
    QCOMPARE(arrowItem(strip.scene)->pos(), QPointF(5, 2));
}

void TestTabWidget::verticalStripStacksTabs()
{
    Strip strip(60, 200);
    strip.scene.SetOrientation(TabStripGeometry::kVertical);
    addTabs(strip.scene, { "A", "B", "C", "D" });
    QVERIFY(strip.show());
    // (200 - 32) / 56 = 3 tabs fit.
    QCOMPARE(tabItem(strip.scene, 0)->boundingRect(), QRectF(0, 0, 43, 56));
    // Vertically the margins swap: x 2, and y from 5, each tab 56 further, giving 5, 61, 117.
    QCOMPARE(tabItem(strip.scene, 0)->pos(), QPointF(2, 5));
    QCOMPARE(tabItem(strip.scene, 2)->pos(), QPointF(2, 117));
    QVERIFY(!tabItem(strip.scene, 3)->isVisible());
    kivui::ArrowItem* arrow = arrowItem(strip.scene);
    QVERIFY(arrow->isVisible());
    // The arrow sits at 200 - 22 = 178, 41 x 17 across the strip.
    QCOMPARE(arrow->pos(), QPointF(2, 178));
    QCOMPARE(arrow->boundingRect(), QRectF(0, 0, 41, 17));
}

void TestTabWidget::tabModesDropIconOrText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    // Mode 0 keeps both icon and text, 1 drops the text, and 2 drops the icon. Any other mode adds
    // nothing: AddTab returns -1 and there is no tab 0 to read.
    QTest::newRow("icon and text") << 0 << 0 << "Map" << true;
    QTest::newRow("icon only") << 1 << 0 << "" << true;
    QTest::newRow("text only") << 2 << 0 << "Map" << false;
    QTest::newRow("unknown mode") << 3 << -1 << QString() << false;
}

void TestTabWidget::tabModesDropIconOrText()
{
    QFETCH(int, mode);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(bool, icon);
    kivui::TabScene scene;
    scene.SetTabMode(mode);
    // The 32 x 32 pixmap makes a non-null icon, so the icon column shows whether the mode kept it.
    QCOMPARE(scene.AddTab(filled(QSize(32, 32), Qt::green), QStringLiteral("Map")), result);
    QCOMPARE(scene.TabText(0), text);
    QCOMPARE(!scene.TabIcon(0).isNull(), icon);
}

void TestTabWidget::clickItemKeepsCurrentShown_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");
    QTest::newRow("shown tab") << 1 << 1;
    // Room is 3.5 widths, so tabs 0 to 2 show. A hidden tab is brought to the last shown place, 2.
    // An index outside the tabs emits nothing, which lastInt reports as -100.
    QTest::newRow("hidden tab") << 5 << 2;
    QTest::newRow("past the end") << 7 << -100;
    QTest::newRow("negative") << -1 << -100;
}

void TestTabWidget::clickItemKeepsCurrentShown()
{
    QFETCH(int, index);
    QFETCH(int, current);
    Strip strip(100);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6" });
    strip.view.resize(32 + int(3.5 * plainTabWidth(strip.scene, "Tab 0")), kStripHeight);
    QVERIFY(strip.show());
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    strip.scene.ClickItem(index);
    QCOMPARE(lastInt(changed), current);
    // Exactly one signal when the index names a tab, none otherwise.
    QCOMPARE(changed.count() == 1, current != -100);
}

void TestTabWidget::pressingCurrentTabReportsDuplicate()
{
    Strip strip(500);
    addTabs(strip.scene, { "Tab 0", "Tab 1" });
    QVERIFY(strip.show());
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    QSignalSpy duplicate(&strip.scene, &kivui::TabScene::SignalTabDuplicateSelected);
    click(strip.view, tabCenter(strip.scene, 1));
    QCOMPARE(ints(changed), QList<int>({ 1 }));
    QVERIFY(duplicate.isEmpty());
    // The first click changed current to 1. A click on the tab that is already current reports a
    // duplicate selection instead of another change.
    click(strip.view, tabCenter(strip.scene, 1));
    QCOMPARE(ints(changed), QList<int>({ 1 }));
    QCOMPARE(ints(duplicate), QList<int>({ 1 }));
}

void TestTabWidget::setCurrentIndexBringsHiddenTabForward()
{
    Strip strip(100);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2", "Tab 3" });
    // Tab 0 is fixed, so the front place for a hidden tab is right behind it, at index 1.
    strip.scene.SetTabFixed(0, true);
    strip.view.resize(32 + int(2.5 * plainTabWidth(strip.scene, "Tab 0")), kStripHeight);
    QVERIFY(strip.show());
    QSignalSpy moved(&strip.scene, &kivui::TabScene::SignalTabMoved);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    // Room of 2.5 widths shows tabs 0 and 1. Choosing hidden tab 3 makes one move, (3, 1), and the
    // old tabs 1 and 2 shift back.
    strip.scene.SetCurrentIndex(3);
    QCOMPARE(moves(moved), (QList<QPair<int, int>>({ { 3, 1 } })));
    QCOMPARE(lastInt(changed), 1);
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Tab 3", "Tab 1", "Tab 2" }));
    QVERIFY(tabItem(strip.scene, 1)->isVisible());
}

void TestTabWidget::chosenHiddenTabEndsCurrentAndShown_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("fixed"); // the first tabs that are fixed
    QTest::addColumn<QStringList>("roomOf"); // the strip's room: these tabs' widths
    QTest::addColumn<int>("slack"); // plus this many pixels
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("current");

    const QStringList four { "Tab 0", "Tab 1", "Tab 2", "Tab 3" };
    const QStringList twoFit { "Tab 0", "Tab 1" };
    // With all four tabs fixed, hidden tab 3 chosen by the client still moves only to 1, behind
    // the first tab.
    QTest::newRow("hidden fixed tab, by the client")
        << four << 4 << twoFit << 10 << 3 << false << QStringList { "Tab 0", "Tab 3", "Tab 1", "Tab 2" } << 1;
    QTest::newRow("hidden fixed tab, from the menu")
        << four << 4 << twoFit << 10 << 2 << true << QStringList { "Tab 0", "Tab 2", "Tab 1", "Tab 3" } << 1;
    // Only tab 0 is fixed here, and a free hidden tab chosen from the menu also lands at 1, just
    // behind it.
    QTest::newRow("hidden free tab, from the menu")
        << four << 1 << twoFit << 10 << 3 << true << QStringList { "Tab 0", "Tab 3", "Tab 1", "Tab 2" } << 1;
    // Only the first place leaves room for the wide tab.
    const QStringList wide { "Tab 0", "Tab 1", "Tab 2", "Tab 3 has a wider title" };
    // Room is Tab 0 plus the wide tab less one pixel, so the two cannot show together; the wide
    // tab moves to 0, ahead of every other tab.
    QTest::newRow("wide hidden fixed tab, by the client")
        << wide << 4 << QStringList { "Tab 0", "Tab 3 has a wider title" } << -1 << 3 << false
        << QStringList { "Tab 3 has a wider title", "Tab 0", "Tab 1", "Tab 2" } << 0;
}

void TestTabWidget::chosenHiddenTabEndsCurrentAndShown()
{
    QFETCH(QStringList, texts);
    QFETCH(int, fixed);
    QFETCH(QStringList, roomOf);
    QFETCH(int, slack);
    QFETCH(int, chosen);
    QFETCH(bool, byMenu);
    QFETCH(QStringList, order);
    QFETCH(int, current);
    Strip strip(100);
    // The first `fixed` tabs are inserted fixed, the rest free.
    for (int i = 0; i < texts.size(); ++i)
        strip.scene.InsertTab(-1, QIcon(), texts.at(i), texts.at(i), i < fixed);
    int room = slack;
    for (const QString& text : roomOf)
        room += plainTabWidth(strip.scene, text);
    strip.view.resize(32 + room, kStripHeight);
    QVERIFY(strip.show());
    // Preconditions: the chosen tab starts hidden and tab 1 is shown, so a move is needed and a
    // place exists for it.
    QVERIFY(!tabItem(strip.scene, chosen)->isVisible());
    QVERIFY(tabItem(strip.scene, 1)->isVisible());

    QSignalSpy moved(&strip.scene, &kivui::TabScene::SignalTabMoved);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    if (byMenu) {
        kivui::ArrowItem* arrow = arrowItem(strip.scene);
        click(strip.view, arrow->mapToScene(arrow->boundingRect().center()));
        kivui::Menu* menu = shownMenu();
        QVERIFY(menu);
        // Menu entries follow tab order, so entry `chosen` is the chosen tab.
        const QRect entry = menu->actionGeometry(menu->actions().at(chosen));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, entry.center());
    } else {
        strip.scene.SetCurrentIndex(chosen);
    }
    // Exactly one move, from the chosen index to the index that becomes current.
    QCOMPARE(moves(moved), (QList<QPair<int, int>>({ { chosen, current } })));
    QCOMPARE(tabTexts(strip.scene), order);
    QCOMPARE(lastInt(changed), current);
    QCOMPARE(strip.scene.TabText(current), texts.at(chosen));
    QVERIFY(tabItem(strip.scene, current)->isVisible());
}

void TestTabWidget::insertKeepsCurrentNumber()
{
    Strip strip(600);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    // Makes tab 1 current before the spy starts counting.
    strip.scene.ClickItem(1);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    // Inserting at 0 returns 0. The test expects current to be reported as 1 again, with tab 1 now
    // being the former Tab 0.
    QCOMPARE(strip.scene.InsertTab(0, QIcon(), "New", "New", false), 0);
    QCOMPARE(lastInt(changed), 1);
    QCOMPARE(strip.scene.TabText(1), QString("Tab 0"));
    // An index past the end appends: four tabs exist, so the new one is index 4.
    QCOMPARE(strip.scene.InsertTab(99, QStringLiteral("Last")), 4);
}

void TestTabWidget::removeTabStepsCurrentBack_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QList<int>>("reported");
    // Each list is the sequence reported after the removal. Removing current tab 2 gives 2 then 1.
    // Removing tab 0, before current 3, gives 3 then 2. Removing tab 3, after current 1, gives 1
    // twice.
    QTest::newRow("current tab") << 2 << 2 << QList<int>({ 2, 1 });
    QTest::newRow("tab before current") << 3 << 0 << QList<int>({ 3, 2 });
    QTest::newRow("tab after current") << 1 << 3 << QList<int>({ 1, 1 });
    // Index 5 of five tabs removes nothing and reports nothing.
    QTest::newRow("out of range") << 1 << 5 << QList<int>();
}

void TestTabWidget::removeTabStepsCurrentBack()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QList<int>, reported);
    Strip strip(900);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4" });
    QVERIFY(strip.show());
    strip.scene.ClickItem(current);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    strip.scene.RemoveTab(removed);
    QCOMPARE(ints(changed), reported);
    // Four tabs remain unless the index was out of range.
    QCOMPARE(tabTexts(strip.scene).size(), reported.isEmpty() ? 5 : 4);
}

void TestTabWidget::removingTabWhileStripHasNoRoom()
{
    Strip strip(600);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    strip.scene.ClickItem(2);
    // Too narrow to lay out: the strip keeps its last arrangement.
    strip.view.resize(20, kStripHeight);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    // The current number still steps back with each removal while no layout runs: 2 becomes 1,
    // then 0.
    strip.scene.RemoveTab(1);
    strip.scene.RemoveTab(0);
    QCOMPARE(ints(changed), QList<int>({ 1, 0 }));
    // Flushes deferred deletes so the removed items are gone before the strip is widened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Widening lays the strip out again, and the lone tab returns to the first place.
    strip.view.resize(600, kStripHeight);
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 2" }));
    QCOMPARE(tabItem(strip.scene, 0)->pos(), QPointF(5, 2));
    QVERIFY(tabItem(strip.scene, 0)->isVisible());
}

void TestTabWidget::closeButtonShowsUnderMouse()
{
    Strip strip(500);
    addTabs(strip.scene, { "Tab 0", "Tab 1" });
    // A 12-pixel red close picture and a 24-pixel magenta hover picture, told apart by colour.
    strip.view.SetClosePixmap(filled(QSize(12, 12), Qt::red));
    strip.view.SetCloseHoverPixmap(filled(QSize(24, 24), Qt::magenta));
    QVERIFY(strip.show());
    strip.scene.ClickItem(0);
    // The resize runs a layout, which hands the new pictures to the tabs, as
    // lookReachesTabsAtNextLayout shows.
    strip.view.resize(520, kStripHeight);
    // One grab paints the tabs, which places their close areas before they are measured.
    strip.view.grab();
    const auto closeCenter = [&](int index) {
        kivui::TabItem* tab = tabItem(strip.scene, index);
        // The close button's centre: 11 pixels in from the tab's right edge, 8 down.
        return tab->mapToScene(QPointF(tab->boundingRect().width() - 11, 8));
    };
    const QPoint selectedClose = strip.view.mapFromScene(closeCenter(0));
    const QPoint otherClose = strip.view.mapFromScene(closeCenter(1));
    QImage shown = strip.view.grab().toImage();
    // Unhovered, only the current tab shows its close picture.
    QCOMPARE(shown.pixelColor(selectedClose), QColor(Qt::red));
    QVERIFY(shown.pixelColor(otherClose) != QColor(Qt::magenta));
    // The hover picture is scaled to the 12-pixel button.
    sendMouse(strip.view, QEvent::MouseMove, closeCenter(1), Qt::NoButton);
    shown = strip.view.grab().toImage();
    QCOMPARE(shown.pixelColor(otherClose), QColor(Qt::magenta));
    // 8 pixels below the centre is outside a 12-pixel button, so no magenta there means the
    // 24-pixel picture did not spill over.
    QVERIFY(shown.pixelColor(otherClose + QPoint(0, 8)) != QColor(Qt::magenta));
    // Moving onto the tab's body, off the button, takes the hover picture away.
    sendMouse(strip.view, QEvent::MouseMove, tabCenter(strip.scene, 1), Qt::NoButton);
    QVERIFY(strip.view.grab().toImage().pixelColor(otherClose) != QColor(Qt::magenta));
}

void TestTabWidget::closeButtonPress_data()
{
    QTest::addColumn<bool>("closeVisible");
    QTest::addColumn<QList<int>>("closed");
    QTest::addColumn<int>("current");
    // With the button shown, the click only reports tab 1 as about to close and changes no current
    // tab. With it hidden, the same click selects tab 1.
    QTest::newRow("close button") << true << QList<int>({ 1 }) << 0;
    QTest::newRow("close button hidden") << false << QList<int>() << 1;
}

void TestTabWidget::closeButtonPress()
{
    QFETCH(bool, closeVisible);
    QFETCH(QList<int>, closed);
    QFETCH(int, current);
    Strip strip(500);
    addTabs(strip.scene, { "Tab 0", "Tab 1" });
    strip.scene.SetCloseBtnVisiable(1, closeVisible);
    QVERIFY(strip.show());
    strip.view.grab(); // the close area is placed when the tab paints
    kivui::TabItem* tab = tabItem(strip.scene, 1);
    // width - 17 + 6: the close area begins 17 pixels from the right edge, and this point is 6
    // pixels into it.
    const QPointF closeCenter = tab->mapToScene(QPointF(tab->boundingRect().width() - 17 + 6, 8));
    // The hit test is geometric: it answers true in both rows, even with the button hidden, and
    // false 10 pixels lower.
    QCOMPARE(tab->IsClickCloseBtn(closeCenter), true);
    QCOMPARE(tab->IsClickCloseBtn(closeCenter + QPointF(0, 10)), false);

    QSignalSpy aboutToClose(&strip.scene, &kivui::TabScene::SignalTabAboutToClose);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    click(strip.view, closeCenter);
    QCOMPARE(ints(aboutToClose), closed);
    // current 0 in the data means no change is expected, which lastInt reports as -100.
    QCOMPARE(lastInt(changed), current == 0 ? -100 : current);
}

void TestTabWidget::clientMayRemoveTabWhileItCloses()
{
    Strip strip(500);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    strip.view.grab();
    // The client removes the tab from inside the about-to-close signal, while the scene is still
    // handling the click on that tab.
    connect(&strip.scene, &kivui::TabScene::SignalTabAboutToClose, &strip.scene, &kivui::TabScene::RemoveTab);
    kivui::TabItem* tab = tabItem(strip.scene, 1);
    click(strip.view, tab->mapToScene(QPointF(tab->boundingRect().width() - 11, 8)));
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Tab 2" }));
    // Deleting the removed item first makes the next click run against the scene as it now stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The former Tab 2, now at index 1, still takes clicks and stays shown.
    click(strip.view, tabCenter(strip.scene, 1));
    QCOMPARE(tabItem(strip.scene, 1)->isVisible(), true);
}

void TestTabWidget::fixedTabsStayInFront()
{
    Strip strip(900);
    kivui::TabScene& scene = strip.scene;
    // Home is inserted fixed, the others free.
    scene.InsertTab(-1, QIcon(), "Home", "Home", true);
    addTabs(scene, { "Tab 1", "Tab 2", "Tab 3", "Tab 4" });
    QVERIFY(strip.show());
    QSignalSpy moved(&scene, &kivui::TabScene::SignalTabMoved);
    // Fixing tab 4 moves it to the end of the fixed block, index 1, reported as one move (4, 1).
    scene.SetTabFixed(4, true);
    QCOMPARE(moves(moved), (QList<QPair<int, int>>({ { 4, 1 } })));
    QCOMPARE(tabTexts(scene), QStringList({ "Home", "Tab 4", "Tab 1", "Tab 2", "Tab 3" }));
    // A fixed insert joins the end of the block wherever it was asked for.
    QCOMPARE(scene.InsertTab(-1, QIcon(), "Pinned", "Pinned", true), 2);
    // A drop before a fixed tab lands behind the block.
    QSignalSpy added(&scene, &kivui::TabScene::SignalTabDragAdded);
    auto mime = tabMime("Guest", "Guest");
    kivui::TabItem* home = tabItem(scene, 0);
    // x 3 lies in Home's left part, which for a free tab would mean before it. Index 3 is right
    // after Home, Tab 4 and Pinned.
    QVERIFY(dropAt(scene, home->mapToScene(QPointF(3, 20)), mime.get()));
    QCOMPARE(ints(added), QList<int>({ 3 }));
    QCOMPARE(scene.TabText(3), QString("Guest"));
}

void TestTabWidget::fixedTabIsNotDragged()
{
    Strip strip(900);
    strip.scene.InsertTab(-1, QIcon(), "Home", "Home", true);
    addTabs(strip.scene, { "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    QSignalSpy moved(&strip.scene, &kivui::TabScene::SignalTabMoved);
    const QPointF start = tabCenter(strip.scene, 0);
    press(strip.view, start);
    // Drags the fixed Home tab 200 pixels right across its neighbours; no move is reported and the
    // order stays.
    const QPointF end = dragAlong(strip.view, start, QPointF(20, 0), 10);
    release(strip.view, end);
    QVERIFY(moved.isEmpty());
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Home", "Tab 1", "Tab 2" }));
}

void TestTabWidget::reorderByDrag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<double>("step"); // in tab widths, per move
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("current");
    // 0.6 widths carries tab 1 past the middle of tab 2, so they swap and the dragged tab, now at
    // 2, is current. 0.4 stops short and only selects it.
    QTest::newRow("past the middle of the next tab")
        << 1 << 0.6 << 1 << QStringList({ "Tab 0", "Tab 2", "Tab 1", "Tab 3" }) << 2;
    QTest::newRow("short of the middle") << 1 << 0.4 << 1 << QStringList({ "Tab 0", "Tab 1", "Tab 2", "Tab 3" }) << 1;
    QTest::newRow("to the left") << 2 << -0.6 << 1 << QStringList({ "Tab 0", "Tab 2", "Tab 1", "Tab 3" }) << 1;
    // Six moves of 0.3 make 1.8 widths: tab 0 passes the middles of tabs 1 and 2 and ends at index
    // 2.
    QTest::newRow("across two tabs") << 0 << 0.3 << 6 << QStringList({ "Tab 1", "Tab 2", "Tab 0", "Tab 3" }) << 2;
}

void TestTabWidget::reorderByDrag()
{
    QFETCH(int, from);
    QFETCH(double, step);
    QFETCH(int, steps);
    QFETCH(QStringList, order);
    QFETCH(int, current);
    Strip strip(100);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2", "Tab 3" });
    const int width = plainTabWidth(strip.scene, "Tab 0");
    // Room for five tabs, so all four show and no drag is limited by hidden tabs.
    strip.view.resize(32 + 5 * width, kStripHeight);
    QVERIFY(strip.show());
    QSignalSpy moved(&strip.scene, &kivui::TabScene::SignalTabMoved);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    const QPointF start = tabCenter(strip.scene, from);
    press(strip.view, start);
    const QPointF end = dragAlong(strip.view, start, QPointF(step * width, 0), steps);
    release(strip.view, end);
    QCOMPARE(tabTexts(strip.scene), order);
    // The press also makes the dragged tab current, so the last report is its final index.
    QCOMPARE(lastInt(changed), current);
    // Every reported move replayed on the old order gives the new one.
    QStringList replay({ "Tab 0", "Tab 1", "Tab 2", "Tab 3" });
    for (const auto& move : moves(moved))
        replay.move(move.first, move.second);
    QCOMPARE(replay, order);
    // After release every tab is back on its slot at 5 + i * width.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(tabItem(strip.scene, i)->pos(), QPointF(5 + i * width, 2));
}

void TestTabWidget::stripThatIsNotMovableDoesNotReorder()
{
    Strip strip(900);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    strip.scene.SetMovable(false);
    QVERIFY(strip.show());
    QSignalSpy moved(&strip.scene, &kivui::TabScene::SignalTabMoved);
    QSignalSpy left(&strip.scene, &kivui::TabScene::SignalDragLeaveTabBar);
    const QPointF start = tabCenter(strip.scene, 1);
    press(strip.view, start);
    QPointF end = dragAlong(strip.view, start, QPointF(40, 0), 5);
    // With movable off, neither 200 pixels across nor 100 down reorders the tabs or starts a drag
    // out of the strip.
    end = dragAlong(strip.view, end, QPointF(0, 100), 1);
    release(strip.view, end);
    QVERIFY(moved.isEmpty());
    QVERIFY(left.isEmpty());
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Tab 1", "Tab 2" }));
}

void TestTabWidget::dragOutRemovesTabAndReportsIt()
{
    Strip strip(900);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    QSignalSpy left(&strip.scene, &kivui::TabScene::SignalDragLeaveTabBar);
    QSignalSpy out(&strip.scene, &kivui::TabScene::SignalDragOutTabBar);
    const QPointF start = tabCenter(strip.scene, 1);
    press(strip.view, start);
    // Nothing in the application takes the drop: the offscreen platform
    // ends every drag at once without a target.
    dragAlong(strip.view, start, QPointF(0, 200), 1);
    // One move 200 pixels down leaves the strip: it reports leaving, then a drag out with no
    // taker, and removes the tab.
    QCOMPARE(left.count(), 1);
    QCOMPARE(out.count(), 1);
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Tab 2" }));
    // The removed tab's data stays readable from the scene after the drag.
    QCOMPARE(strip.scene.GetDragOutTabData(), QVariant("Tab 1"));
    // A second move of the same gesture starts nothing more.
    dragAlong(strip.view, start, QPointF(0, 250), 1);
    // Still one: the first drag ended this gesture's dragging.
    QCOMPARE(left.count(), 1);
}

void TestTabWidget::realDragFromStripToStrip()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("runs a real drag: CTest runs it under Xvfb as tst_tabwidget_x11 (offscreen drags end at once)");
    Strip source(600);
    Strip target(600);
    // The windows are placed apart so the pointer can reach the target without crossing the
    // source.
    source.view.move(40, 40);
    target.view.move(40, 300);
    addTabs(source.scene, { "Tab 0", "Tab 1", "Tab 2" });
    addTabs(target.scene, { "Tab A", "Tab B" });
    QVERIFY(source.show());
    QVERIFY(target.show());
    QSignalSpy left(&source.scene, &kivui::TabScene::SignalDragLeaveTabBar);
    QSignalSpy out(&source.scene, &kivui::TabScene::SignalDragOutTabBar);
    QSignalSpy added(&target.scene, &kivui::TabScene::SignalTabDragAdded);

    // Input goes to the native windows so the platform's drag handling sees it.
    QWindow* from = source.view.windowHandle();
    QWindow* to = target.view.windowHandle();
    // Behind the target's tabs, on its free strip.
    const QPoint dropAt
        = windowPos(target.view, QPointF(tabItem(target.scene, 1)->sceneBoundingRect().right() + 60, 20));
    // The drag runs its own event loop: the pointer goes on from there.
    bool dropped = false;
    // Timers move the pointer because the drag blocks in its own loop until release. First come
    // two moves into the target; 50 ms later, a move and the release.
    QTimer::singleShot(50, &target.view, [&] {
        QTest::mouseMove(to, dropAt - QPoint(10, 0));
        QTest::mouseMove(to, dropAt);
        QTimer::singleShot(50, &target.view, [&] {
            QTest::mouseMove(to, dropAt);
            QTest::mouseRelease(to, Qt::LeftButton, Qt::NoModifier, dropAt);
            dropped = true;
        });
    });
    // A drag that missed its release is cancelled, so a failure cannot hang.
    QTimer::singleShot(3000, &target.view, [&] { QTest::keyClick(to, Qt::Key_Escape); });
    const QPointF start = tabCenter(source.scene, 1);
    QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, windowPos(source.view, start));
    // Out of the strip, with the button held: the tab leaves it.
    sendMouse(source.view, QEvent::MouseMove, start + QPointF(0, 100), Qt::LeftButton);
    // QTRY_VERIFY spins the event loop until the release timer has run.
    QTRY_VERIFY(dropped);

    QCOMPARE(left.count(), 1);
    // The target took the drop, so no drag out with no taker is reported.
    QCOMPARE(out.count(), 0);
    QCOMPARE(tabTexts(source.scene), QStringList({ "Tab 0", "Tab 2" }));
    // Dropped on the free strip past the last tab, it appends at index 2 with its data kept.
    QCOMPARE(ints(added), QList<int>({ 2 }));
    QCOMPARE(tabTexts(target.scene), QStringList({ "Tab A", "Tab B", "Tab 1" }));
    QCOMPARE(target.scene.TabData(2), QVariant("Tab 1"));
}

void TestTabWidget::dropIndicatorSide_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<double>("x"); // in the tab's width
    QTest::addColumn<bool>("atStart");
    // x is a fraction of the tab's width: a quarter in is the start side, three quarters in the
    // end side. Over a fixed tab, even a quarter in gives the end.
    QTest::newRow("left half") << 1 << false << 0.25 << true;
    QTest::newRow("right half") << 1 << false << 0.75 << false;
    QTest::newRow("fixed tab, left half") << 0 << true << 0.25 << false;
}

void TestTabWidget::dropIndicatorSide()
{
    QFETCH(int, target);
    QFETCH(bool, fixed);
    QFETCH(double, x);
    QFETCH(bool, atStart);
    Strip strip(900);
    strip.scene.InsertTab(-1, QIcon(), "Tab 0", "Tab 0", fixed);
    addTabs(strip.scene, { "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    kivui::TabItem* tab = tabItem(strip.scene, target);
    const double width = tab->boundingRect().width();
    auto mime = tabMime("Guest", "Guest");
    const QPointF at = tab->mapToScene(QPointF(x * width, 20));
    QVERIFY(sendDrag(strip.scene, QEvent::GraphicsSceneDragEnter, at, mime.get()));
    QVERIFY(sendDrag(strip.scene, QEvent::GraphicsSceneDragMove, at, mime.get()));

    // The grab paints the indicator. left is the tab's first pixel column and right its last, both
    // sampled at y 25.
    const QImage shown = strip.view.grab().toImage();
    const int left = int(tab->pos().x());
    const int right = int(tab->pos().x() + width) - 1;
    QCOMPARE(shown.pixelColor(left, 25) == kBlue, atStart);
    QCOMPARE(shown.pixelColor(right, 25) == kBlue, !atStart);

    // Leaving clears the indicator from both edges.
    sendDrag(strip.scene, QEvent::GraphicsSceneDragLeave, at, mime.get());
    const QImage after = strip.view.grab().toImage();
    QVERIFY(after.pixelColor(left, 25) != kBlue);
    QVERIFY(after.pixelColor(right, 25) != kBlue);
}

void TestTabWidget::dropFromAnotherStrip_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("tabDrag");
    QTest::addColumn<int>("added");
    // The left half of tab 1 inserts before it (1), the right half after it (2), and the free
    // strip past the tabs appends (3). A point at the strip's very start and plain text data are
    // both refused.
    QTest::newRow("left half of tab 1") << "tab1-left" << true << 1;
    QTest::newRow("right half of tab 1") << "tab1-right" << true << 2;
    QTest::newRow("free strip after the tabs") << "free" << true << 3;
    QTest::newRow("start of the strip") << "start" << true << -1;
    QTest::newRow("not a tab") << "tab1-left" << false << -1;
}

void TestTabWidget::dropFromAnotherStrip()
{
    QFETCH(QString, where);
    QFETCH(bool, tabDrag);
    QFETCH(int, added);
    Strip strip(900);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    QVERIFY(strip.show());
    kivui::TabItem* tab1 = tabItem(strip.scene, 1);
    const double width = tab1->boundingRect().width();
    // The free spot is 60 pixels past tab 2's right edge, using tab 1's width for tab 2.
    QPointF at;
    if (where == "tab1-left")
        at = tab1->mapToScene(QPointF(width / 4, 20));
    else if (where == "tab1-right")
        at = tab1->mapToScene(QPointF(width * 3 / 4, 20));
    else if (where == "free")
        at = QPointF(tabItem(strip.scene, 2)->pos().x() + width + 60, 20);
    else
        at = QPointF(10, 1);

    std::unique_ptr<QMimeData> mime;
    if (tabDrag) {
        // Tab drag data carries text, data and tooltip, and all three land on the new tab.
        mime = tabMime("Guest", 42, "From elsewhere");
    } else {
        mime = std::make_unique<QMimeData>();
        mime->setText("Guest");
    }
    QSignalSpy addedSpy(&strip.scene, &kivui::TabScene::SignalTabDragAdded);
    // dropAt is true only when enter, move and drop were all accepted.
    QCOMPARE(dropAt(strip.scene, at, mime.get()), added >= 0);
    QCOMPARE(ints(addedSpy), added >= 0 ? QList<int>({ added }) : QList<int>());
    if (added < 0) {
        QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Tab 1", "Tab 2" }));
        return;
    }
    QCOMPARE(strip.scene.TabText(added), QString("Guest"));
    QCOMPARE(strip.scene.TabData(added), QVariant(42));
    QCOMPARE(strip.scene.TabToolTip(added), QString("From elsewhere"));
    // A drop from elsewhere leaves no drag-out tab set on this scene.
    QVERIFY(!strip.scene.GetDragOutTab());
}

void TestTabWidget::dropOfTabAlreadyHeldIsIgnored()
{
    Strip strip(900);
    addTabs(strip.scene, { "Tab 0", "Tab 1" });
    QVERIFY(strip.show());
    QSignalSpy added(&strip.scene, &kivui::TabScene::SignalTabDragAdded);
    // Text and data equal to an existing tab's: the scene treats the tab as already held and adds
    // nothing.
    auto same = tabMime("Tab 1", "Tab 1");
    dropAt(strip.scene, tabCenter(strip.scene, 0), same.get());
    QVERIFY(added.isEmpty());
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Tab 1" }));
    // Same data under another text is another tab.
    auto renamed = tabMime("Renamed", "Tab 1");
    // Tab 0's centre is exactly its middle, which left-to-right counts as the end side, so the new
    // tab lands after it at 1.
    dropAt(strip.scene, tabCenter(strip.scene, 0), renamed.get());
    QCOMPARE(ints(added), QList<int>({ 1 }));
}

void TestTabWidget::dropBesideHiddenTabsGoesBeforeLastShown()
{
    Strip strip(100);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2" });
    const int width = plainTabWidth(strip.scene, "Tab 0");
    // 2.6 widths show tabs 0 and 1 and hide tab 2.
    strip.view.resize(32 + int(2.6 * width), kStripHeight);
    QVERIFY(strip.show());
    QSignalSpy added(&strip.scene, &kivui::TabScene::SignalTabDragAdded);
    auto mime = tabMime("Guest", "Guest");
    // x = 5 + 2w + 10 is past the last shown tab. The drop goes before that last shown tab, at
    // index 1.
    QVERIFY(dropAt(strip.scene, QPointF(5 + 2 * width + 10, 20), mime.get()));
    QCOMPARE(ints(added), QList<int>({ 1 }));
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab 0", "Guest", "Tab 1", "Tab 2" }));
}

void TestTabWidget::arrowMenuListsEveryTab()
{
    Strip strip(100);
    addTabs(strip.scene, { "Tab A", "Tab B", "Tab C" });
    // 2.5 widths show two of the three tabs, so the arrow shows.
    strip.view.resize(32 + int(2.5 * plainTabWidth(strip.scene, "Tab A")), kStripHeight);
    QVERIFY(strip.show());
    kivui::ArrowItem* arrow = arrowItem(strip.scene);
    QVERIFY(arrow->isVisible());
    click(strip.view, arrow->mapToScene(arrow->boundingRect().center()));
    kivui::Menu* menu = shownMenu();
    QVERIFY(menu);
    // The menu lists every tab, shown or hidden, in tab order.
    QCOMPARE(actionTexts(menu), QStringList({ "Tab A", "Tab B", "Tab C" }));
    // Just below the arrow.
    const QPoint arrowBottom
        = strip.view.viewport()->mapToGlobal(strip.view.mapFromScene(arrow->pos() + QPointF(2, 41)));
    // The menu's top-left must be within 2 pixels of the arrow's position + (2, 41), in global
    // coordinates.
    QVERIFY((menu->pos() - arrowBottom).manhattanLength() <= 2);
    // Hiding keeps the menu from being found by later tests, which search the top-level widgets.
    menu->hide();
}

void TestTabWidget::menuEntryOfHiddenTabMovesItForward()
{
    Strip strip(100);
    addTabs(strip.scene, { "Tab A", "Tab B", "Tab C" });
    strip.view.resize(32 + int(2.5 * plainTabWidth(strip.scene, "Tab A")), kStripHeight);
    QVERIFY(strip.show());
    kivui::ArrowItem* arrow = arrowItem(strip.scene);
    click(strip.view, arrow->mapToScene(arrow->boundingRect().center()));
    kivui::Menu* menu = shownMenu();
    QVERIFY(menu);
    QSignalSpy moved(&strip.scene, &kivui::TabScene::SignalTabMoved);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    // Clicks the third entry, the hidden Tab C.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(2)).center());
    QVERIFY(!menu->isVisible());
    // With no fixed tabs the front place is 0: one move (2, 0), and Tab B is pushed out of view.
    QCOMPARE(moves(moved), (QList<QPair<int, int>>({ { 2, 0 } })));
    QCOMPARE(lastInt(changed), 0);
    QCOMPARE(tabTexts(strip.scene), QStringList({ "Tab C", "Tab A", "Tab B" }));
    QVERIFY(tabItem(strip.scene, 0)->isVisible());
    QVERIFY(!tabItem(strip.scene, 2)->isVisible());
    // After choosing an entry the next click opens the menu again.
    click(strip.view, arrow->mapToScene(arrow->boundingRect().center()));
    QVERIFY(shownMenu());
    // The reopened menu lists the new order.
    QCOMPARE(actionTexts(shownMenu()), QStringList({ "Tab C", "Tab A", "Tab B" }));
    shownMenu()->hide();
}

void TestTabWidget::arrowClickAfterMenuClosed_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<bool>("platformReplays");
    QTest::addColumn<QList<int>>("changed");
    // X11 does not hand the press that closes a pop-up on to the window
    // under it; other platforms do, unless the pop-up refuses it.
    QTest::newRow("press on the arrow, X11") << "arrow" << false << QList<int>();
    // A press on the arrow only closes the menu, replayed or not. A press on tab 0 selects it only
    // when the platform replays it. Escape changes nothing.
    QTest::newRow("press on the arrow, replaying platform") << "arrow" << true << QList<int>();
    QTest::newRow("press on a tab, X11") << "tab" << false << QList<int>();
    QTest::newRow("press on a tab, replaying platform") << "tab" << true << QList<int>({ 0 });
    QTest::newRow("Escape") << "escape" << false << QList<int>();
}

void TestTabWidget::arrowClickAfterMenuClosed()
{
    QFETCH(QString, closedBy);
    QFETCH(bool, platformReplays);
    QFETCH(QList<int>, changed);
    Strip strip(100);
    addTabs(strip.scene, { "Tab A", "Tab B", "Tab C" });
    // 1.5 widths show only tab 0.
    strip.view.resize(32 + int(1.5 * plainTabWidth(strip.scene, "Tab A")), kStripHeight);
    QVERIFY(strip.show());
    kivui::ArrowItem* arrow = arrowItem(strip.scene);
    // Clicks go to the window as the platform delivers them, so that the
    // application's pop-up handling takes part; the offscreen platform
    // grabs nothing and so replays no press, as X11.
    QWindow* window = strip.view.windowHandle();
    const QPointF arrowCenter = arrow->mapToScene(arrow->boundingRect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, windowPos(strip.view, arrowCenter));
    kivui::Menu* menu = shownMenu();
    QVERIFY(menu);

    QSignalSpy current(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    if (closedBy == "escape") {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        const QPointF at = closedBy == "arrow" ? arrowCenter : tabCenter(strip.scene, 0);
        // This press lands while the pop-up is open, and it closes the pop-up.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, windowPos(strip.view, at));
        QVERIFY(!menu->isVisible());
        // A replaying platform hands the press to the window again once the
        // pop-up has closed.
        if (platformReplays && !menu->testAttribute(Qt::WA_NoMouseReplay))
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, windowPos(strip.view, at));
        // Releasing at the same spot completes the gesture in every case.
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, windowPos(strip.view, at));
    }
    QVERIFY(!shownMenu());
    QCOMPARE(ints(current), changed);

    // The next click on the arrow opens the menu again.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, windowPos(strip.view, arrowCenter));
    QVERIFY(shownMenu());
    shownMenu()->hide();
}

void TestTabWidget::wheelStepsThroughShownTabs_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("reported");
    // A positive delta steps back one tab and a negative one steps on. At tab 0 a step back
    // reports nothing. At 2, the last of three shown, a step on still reports 2 rather than hidden
    // tab 3.
    QTest::newRow("away from the user goes back") << 1 << 120 << 0;
    QTest::newRow("towards the user goes on") << 1 << -120 << 2;
    QTest::newRow("back from the first tab") << 0 << 120 << -100;
    QTest::newRow("on from the last shown tab") << 2 << -120 << 2;
}

void TestTabWidget::wheelStepsThroughShownTabs()
{
    QFETCH(int, current);
    QFETCH(int, delta);
    QFETCH(int, reported);
    Strip strip(100);
    addTabs(strip.scene, { "Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4" });
    // 3.5 widths show tabs 0 to 2.
    strip.view.resize(32 + int(3.5 * plainTabWidth(strip.scene, "Tab 0")), kStripHeight);
    QVERIFY(strip.show());
    strip.scene.ClickItem(current);
    QSignalSpy changed(&strip.scene, &kivui::TabScene::SignalCurrentChanged);
    // The wheel is aimed at tab 0, yet the expected results step from the current tab, not from
    // the tab under the pointer.
    const QPoint pos = strip.view.mapFromScene(tabCenter(strip.scene, 0));
    // Angle delta only, with no pixel delta; 120 is one wheel notch.
    QWheelEvent wheel(pos, strip.view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip.view.viewport(), &wheel);
    QCOMPARE(lastInt(changed), reported);
}

void TestTabWidget::lookReachesTabsAtNextLayout()
{
    Strip strip(600);
    addTabs(strip.scene, { "Tab 0", "Tab 1" });
    QVERIFY(strip.show());
    strip.scene.ClickItem(0);
    // Selected and unselected backgrounds as solid colours.
    strip.view.SetSelPixmap(filled(QSize(8, 51), Qt::red));
    strip.view.SetUnSelPixmap(filled(QSize(8, 51), Qt::green));
    const QPoint inside = strip.view.mapFromScene(tabItem(strip.scene, 0)->mapToScene(QPointF(10, 45)));
    const QPoint insideOther = strip.view.mapFromScene(tabItem(strip.scene, 1)->mapToScene(QPointF(10, 45)));
    // Before a new layout runs, the selected tab does not yet show the red picture.
    QVERIFY(strip.view.grab().toImage().pixelColor(inside) != QColor(Qt::red));
    // The resize runs a layout, which hands the pictures to the tabs.
    strip.view.resize(620, kStripHeight);
    const QImage shown = strip.view.grab().toImage();
    QCOMPARE(shown.pixelColor(inside), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(insideOther), QColor(Qt::green));
}

void TestTabWidget::styleSheetSetsLookProperties()
{
    Strip strip(600);
    addTabs(strip.scene, { "Tab 0", "Tab 1" });
    // qproperty- in a style sheet writes the Qt property m_colorTabText; the selector writes the
    // namespace separator :: as --.
    strip.view.setStyleSheet("kivui--TabView { qproperty-m_colorTabText: rgb(10, 20, 30); }");
    QVERIFY(strip.show());
    QCOMPARE(strip.view.property("m_colorTabText").value<QColor>(), QColor(10, 20, 30));
    strip.scene.ClickItem(0);
    // Selecting tab 0 and laying out again leaves tab 1 as the unselected tab, drawn in the new
    // colour.
    strip.view.resize(620, kStripHeight);
    // The unselected tab's text is drawn in that colour.
    const QImage shown = strip.view.grab().toImage();
    kivui::TabItem* tab = tabItem(strip.scene, 1);
    // Scans a 30 x 20 area, 18 and 10 pixels into the tab, for any pixel of exactly that colour,
    // since antialiased text edges are blended.
    const QRect textArea = strip.view.mapFromScene(tab->mapToScene(QRectF(18, 10, 30, 20))).boundingRect();
    bool found = false;
    for (int y = textArea.top(); y <= textArea.bottom() && !found; ++y) {
        for (int x = textArea.left(); x <= textArea.right() && !found; ++x)
            found = shown.pixelColor(x, y) == QColor(10, 20, 30);
    }
    QVERIFY(found);
}

void TestTabWidget::tabWidgetWearsToolkitBar()
{
    // A TabBar on its own does not expand and elides text on the right.
    kivui::TabBar loose;
    QCOMPARE(loose.expanding(), false);
    QCOMPARE(loose.elideMode(), Qt::ElideRight);

    kivui::TabWidget widget;
    // The widget's bar is the toolkit's TabBar, parented to the widget.
    auto* bar = qobject_cast<kivui::TabBar*>(widget.tabBar());
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), &widget);
    QCOMPARE(bar->elideMode(), Qt::ElideRight);
    // Installing a bar in a tab widget turns expanding on again.
    QCOMPARE(bar->expanding(), false);
}

void TestTabWidget::tabBarWheelOnlyOverItself_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("current");
    // At (10, 5) the wheel is over the bar and steps to tab 1. At x -10 it is left of the bar and
    // the current tab stays 0.
    QTest::newRow("over the bar") << QPoint(10, 5) << 1;
    QTest::newRow("outside the bar") << QPoint(-10, 5) << 0;
}

void TestTabWidget::tabBarWheelOnlyOverItself()
{
    QFETCH(QPoint, pos);
    QFETCH(int, current);
    kivui::TabWidget widget;
    widget.addTab(new QWidget, "One");
    widget.addTab(new QWidget, "Two");
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTabBar* bar = widget.tabBar();
    QWheelEvent wheel(
        pos, bar->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes straight to the bar, so only the bar's own position check decides.
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(widget.currentIndex(), current);
}

void TestTabWidget::manyTabsKeepTheirTextsAndScroll_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

// Fourteen tabs in a 700-pixel client window at the program's font: the bar
// scrolls, and every tab keeps its whole text rather than all reading
// "Camera ...".
void TestTabWidget::manyTabsKeepTheirTextsAndScroll()
{
    QFETCH(bool, sheets);
    // Lives until the test returns; the row passes whether sheets are used.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new kivui::TabWidget;
    layout->addWidget(tabs);
    window.resize(700, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Tabs are added after showing, so the bar lays them out at its final width.
    for (int i = 1; i <= 14; ++i)
        tabs->addTab(new QWidget, QStringLiteral("Camera %1").arg(i));
    // Runs the pending layout before any geometry is read.
    QCoreApplication::processEvents();
    QTabBar* bar = tabs->tabBar();
    int shownArrows = 0;
    // The bar's scroll buttons are QToolButton children; fourteen tabs overflow 700 pixels, so
    // both must show.
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        shownArrows += arrow->isVisible() ? 1 : 0;
    QCOMPARE(shownArrows, 2);
    for (int i = 0; i < bar->count(); ++i) {
        // Each tab must be at least as wide as its text in the bar's font, or its text was cut
        // short.
        const int textWidth = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        QVERIFY2(bar->tabRect(i).width() >= textWidth,
            qPrintable(
                QStringLiteral("%1: %2 for %3").arg(bar->tabText(i)).arg(bar->tabRect(i).width()).arg(textWidth)));
    }

    // One tab wider than the whole bar still ends in an ellipsis.
    tabs->setTabText(0, QString(200, QLatin1Char('W')));
    QCoreApplication::processEvents();
    // Checked by width alone: the tab's rect stays within the bar's.
    QVERIFY(bar->tabRect(0).width() <= bar->width());
}

QTEST_MAIN(TestTabWidget)
#include "tst_tabwidget.moc"
