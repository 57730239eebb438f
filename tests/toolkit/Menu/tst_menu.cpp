/*
 * Tests for the kivui menu toolkit, built with Qt Test. They check that an Action copies its state
 * onto one linked QToolButton and copes with either side being destroyed. They check that
 * LanguageMenu pads its entries to the width of a picture, and that PlaneMenu and its CCustomStyle
 * use fixed metrics and colours. They also check that _DrawNinePatch keeps the edges of a picture
 * while it stretches the middle. The helpers in the anonymous namespace build solid pixmaps,
 * synchronous mouse events and one-item style options, so most checks read exact pixels or
 * properties. Each test builds its own widgets and destroys them when its scope ends.
 */
#include "Menu/Action.h"
#include "Menu/BaseWidgetAction.h"
#include "Menu/CLanguageAction.h"
#include "Menu/FixedIconStyle.h"
#include "Menu/LanguageMenu.h"
#include "Menu/Menu.h"
#include "Menu/MenuBar.h"
#include "Menu/PlaneMenu.h"
#include "Menu/TitleMenu.h"
#include "Menu/WidgetAction.h"
#include "Menu/WidgetMenu.h"

#include "Widgets/Widget.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Makes the protected initStyleOption public, so tests measure text with the same font metrics the
// menu uses. The inherited constructors keep construction the same as for a real LanguageMenu.
class ExposedLanguageMenu : public kivui::LanguageMenu
{
public:
    using kivui::LanguageMenu::initStyleOption;
    using kivui::LanguageMenu::LanguageMenu;
};

// Records the mouse events that reach it.
class MouseRecorder : public QWidget
{
public:
    // Holds the events in the order they arrived. Tests compare the whole list, so a missing,
    // extra or reordered event fails.
    QList<QEvent::Type> seen;

protected:
    void mousePressEvent(QMouseEvent*) override { seen << QEvent::MouseButtonPress; }
    void mouseMoveEvent(QMouseEvent*) override { seen << QEvent::MouseMove; }
    void mouseReleaseEvent(QMouseEvent*) override { seen << QEvent::MouseButtonRelease; }
};

// Delivers the event synchronously through sendEvent, so the widget's handlers have run before
// this returns. A move carries no button but keeps the left button held, and a release reports
// nothing held, which together imitate a drag from press to release.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// fill paints every pixel, so pixel checks can compare exact colour values.
QPixmap solid(int width, int height, const QColor& colour)
{
    QPixmap picture(width, height);
    picture.fill(colour);
    return picture;
}

// Draws one menu item with the custom style on a white picture.
QImage drawItem(const QStyleOptionMenuItem& item)
{
    // The widget argument is null, so drawControl can only use what the option carries.
    kivui::PlaneMenu::CCustomStyle style;
    QImage image(item.rect.size(), QImage::Format_ARGB32);
    // The white ground lets a check tell unpainted pixels from the style's grey background.
    image.fill(Qt::white);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_MenuItem, &item, &painter, nullptr);
    return image;
}

// The 200 x 30 rectangle is assumed by the pixel positions in customStyleDrawsItems. The font
// metrics come from the application font, just as the menu's own would.
QStyleOptionMenuItem menuItem(QStyleOptionMenuItem::MenuItemType type, QStyle::State state)
{
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 200, 30);
    item.menuItemType = type;
    item.state = state;
    item.font = QApplication::font();
    item.fontMetrics = QFontMetrics(item.font);
    item.palette = QApplication::palette();
    return item;
}

} // namespace

// QtTest runs each private slot as a test; every *_data slot supplies the rows for the slot of the
// same name without the suffix.
class tst_Menu : public QObject
{
    Q_OBJECT

private slots:
    void actionMirrorsOntoLinkedButton();
    void hiddenOrDisabledActionHidesItsSubMenu();
    void linkedButtonTriggersAction();
    void secondLinkReplacesFirst();
    void destroyedButtonUnlinks();
    void destroyedActionLeavesButtonHarmless();
    void actionCarriesPairData();

    void languageEntryIsAsWideAsPicture_data();
    void languageEntryIsAsWideAsPicture();
    void languagePictureIsPaintedAfterIconColumn();

    void widgetMenuSizesByLayout();
    void titleMenuHooks();

    void planeMenuIsFramelessTranslucentPopup();
    void planeMenuSubMenusArePlaneMenus();

    void menuBarPassesEmptyAreaPressesToParent();
    void menuBarOpensMenuOnTitle();

    void fixedIconStyleReportsIconSize();
    void baseWidgetActionOwnsItsWidget();
    void widgetActionAssignmentCopiesNothing();

    void customStyleMetrics();
    void ninePatchKeepsEdgesAndStretchesMiddle_data();
    void ninePatchKeepsEdgesAndStretchesMiddle();
    void ninePatchEdgeCases();
    void customStyleDrawsItems();
};

// Linking copies text, icon, tool tip, status tip, What's This text and checked state to the
// button. Later changes to enabled state, text and visibility keep reaching it.
void tst_Menu::actionMirrorsOntoLinkedButton()
{
    kivui::Action action(QIcon(solid(8, 8, Qt::red)), QStringLiteral("Record"));
    action.setToolTip(QStringLiteral("Start recording"));
    action.setStatusTip(QStringLiteral("status"));
    action.setWhatsThis(QStringLiteral("what"));
    action.setCheckable(true);
    action.setChecked(true);
    QToolButton button;
    action.SetLinkButton(&button);

    QCOMPARE(button.text(), QStringLiteral("Record"));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.toolTip(), QStringLiteral("Start recording"));
    QCOMPARE(button.statusTip(), QStringLiteral("status"));
    QCOMPARE(button.whatsThis(), QStringLiteral("what"));
    QVERIFY(button.isCheckable());
    QVERIFY(button.isChecked());

    action.setEnabled(false);
    QVERIFY(!button.isEnabled());
    action.setText(QStringLiteral("Stop"));
    QCOMPARE(button.text(), QStringLiteral("Stop"));
    action.setVisible(false);
    // The button was never shown, so isVisible would be false in any case; isHidden checks the
    // explicit hidden flag the action set.
    QVERIFY(button.isHidden());
}

void tst_Menu::hiddenOrDisabledActionHidesItsSubMenu()
{
    // Both ways a submenu can become unavailable are tried. Each pass builds a fresh action and
    // menu, so the first pass leaves nothing behind for the second.
    for (const bool hide : { true, false }) {
        kivui::Action action(QStringLiteral("More"));
        kivui::Menu sub;
        sub.addAction(QStringLiteral("Entry"));
        action.setMenu(&sub);
        sub.popup(QPoint(10, 10));
        // Waits until the popup is really on screen, so the hide that follows acts on a shown
        // menu.
        QVERIFY(QTest::qWaitForWindowExposed(&sub));
        if (hide)
            action.setVisible(false);
        else
            action.setEnabled(false);
        QVERIFY(!sub.isVisible());
    }
}

// A click on the button triggers the action once and toggles the checked state on both sides.
// After ClearLinkButton the same click must no longer reach the action.
void tst_Menu::linkedButtonTriggersAction()
{
    QWidget window;
    auto* button = new QToolButton(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    kivui::Action action(QStringLiteral("Snap"));
    action.setCheckable(true);
    action.SetLinkButton(button);
    // The spy is attached after linking, so it counts only the clicks below.
    QSignalSpy triggered(&action, &QAction::triggered);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(action.isChecked());
    QVERIFY(button->isChecked());

    action.ClearLinkButton();
    QTest::mouseClick(button, Qt::LeftButton);
    // The count stays at 1: the click after unlinking was not forwarded.
    QCOMPARE(triggered.count(), 1);
}

// Only the latest link is live. The first button neither triggers the action nor receives its
// later changes.
void tst_Menu::secondLinkReplacesFirst()
{
    QWidget window;
    auto* first = new QToolButton(&window);
    auto* second = new QToolButton(&window);
    second->move(40, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    kivui::Action action(QStringLiteral("Snap"));
    QSignalSpy triggered(&action, &QAction::triggered);
    action.SetLinkButton(first);
    action.SetLinkButton(second);

    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(triggered.count(), 0);
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);

    action.setText(QStringLiteral("Changed"));
    QCOMPARE(second->text(), QStringLiteral("Changed"));
    // Replacing the link stops the mirroring but does not reset the old button.
    QCOMPARE(first->text(), QStringLiteral("Snap")); // keeps its last mirrored state
}

// Deleting the linked button must unlink it. After that, setText, ClearLinkButton and
// SetLinkButton(nullptr) must not reach the freed object, and the final check shows the action
// still works.
void tst_Menu::destroyedButtonUnlinks()
{
    kivui::Action action(QStringLiteral("Snap"));
    auto* button = new QToolButton;
    action.SetLinkButton(button);
    delete button;
    action.setText(QStringLiteral("after")); // must not touch the dead button
    action.ClearLinkButton();
    action.SetLinkButton(nullptr);
    QCOMPARE(action.text(), QStringLiteral("after"));
}

// This is the other direction. Once the action is deleted, a click on the button must not reach
// it, and the button keeps the text it was last given.
void tst_Menu::destroyedActionLeavesButtonHarmless()
{
    QWidget window;
    auto* button = new QToolButton(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* action = new kivui::Action(QStringLiteral("Snap"));
    action->SetLinkButton(button);
    delete action;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Snap"));
}

// Values can be stored under string keys and under int keys. Removing a key leaves an invalid
// QVariant. Calling through a MultiPairData pointer reaches the same store as the action itself.
void tst_Menu::actionCarriesPairData()
{
    kivui::Action action(nullptr);
    action.InsertPairData(QStringLiteral("channel"), 3);
    QCOMPARE(action.GetPairData(QStringLiteral("channel")).toInt(), 3);
    action.RemovePairData(QStringLiteral("channel"));
    QVERIFY(!action.GetPairData(QStringLiteral("channel")).isValid());
    kivui::MultiPairData* data = &action;
    data->InsertPairData(1, QStringLiteral("one"));
    QCOMPARE(action.GetPairData(1).toString(), QStringLiteral("one"));
}

// 0 stands for a null pixmap, 1 is the narrowest real picture, and 133 is an odd width that spaces
// rarely hit exactly.
void tst_Menu::languageEntryIsAsWideAsPicture_data()
{
    QTest::addColumn<int>("pictureWidth");
    QTest::newRow("0 pixels") << 0;
    QTest::newRow("1 pixel") << 1;
    QTest::newRow("60 pixels") << 60;
    QTest::newRow("133 pixels") << 133;
}

// The entry's text is only spaces, sized to be the shortest even-length text at least as wide as
// the picture. For a 60-pixel picture, n characters must measure 60 or more and n - 2 characters
// less than 60. The action is parented to the menu and added to it.
void tst_Menu::languageEntryIsAsWideAsPicture()
{
    QFETCH(int, pictureWidth);
    ExposedLanguageMenu menu;
    // Width 0 builds a null QPixmap rather than an empty-width one, so the null case is tested.
    const QPixmap picture = pictureWidth > 0 ? solid(pictureWidth, 12, Qt::red) : QPixmap();
    kivui::CLanguageAction* action = menu.AddLanguageAction(picture);
    QCOMPARE(action->parent(), &menu);
    QVERIFY(menu.actions().contains(action));
    QCOMPARE(action->GetBackgroundPixmap().width(), pictureWidth);

    const QString text = action->text();
    QCOMPARE(text.trimmed(), QString());
    // An even length with the two-character check below means padding grows two spaces at a time.
    QCOMPARE(text.size() % 2, 0);
    QStyleOptionMenuItem option;
    menu.initStyleOption(&option, action);
    auto widthOf = [&](const QString& s) {
        // Measures with the option's font metrics, so the result matches how the menu lays the
        // entry out.
        return option.fontMetrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, s).width();
    };
    if (pictureWidth == 0) {
        QVERIFY(text.isEmpty());
    } else {
        QVERIFY(widthOf(text) >= pictureWidth);
        QVERIFY(widthOf(text.left(text.size() - 2)) < pictureWidth);
    }

    const QIcon icon(solid(8, 8, Qt::blue));
    // The overload that also takes an icon must keep the icon on the action.
    QVERIFY(!menu.AddLanguageAction(icon, solid(20, 10, Qt::red))->icon().isNull());
}

// The picture is painted just after the icon column. Its left edge is the item's left +
// max(maxIconWidth, 12) + 5, which is 17 for an item at x = 0 with no icons. The 60 x 8 red block
// then spans columns left..left+59 and rows top..top+7, so the column before it and row top+8 must
// not be red.
void tst_Menu::languagePictureIsPaintedAfterIconColumn()
{
    ExposedLanguageMenu menu;
    kivui::CLanguageAction* action = menu.AddLanguageAction(solid(60, 8, QColor(255, 0, 0)));
    menu.popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    const QImage image = menu.grab().toImage();
    const QRect item = menu.actionGeometry(action);
    QStyleOptionMenuItem option;
    menu.initStyleOption(&option, action);
    const int left = item.left() + qMax(option.maxIconWidth, 12) + 5;
    auto isRed = [&](int x, int y) { return image.pixelColor(x, y) == QColor(255, 0, 0); };
    QVERIFY(isRed(left, item.top()));
    QVERIFY(isRed(left + 59, item.top() + 7));
    QVERIFY(!isRed(left - 1, item.top()));
    QVERIFY(!isRed(left, item.top() + 8));
}

// WidgetMenu ignores its actions when sizing: with no layout its size hint is invalid, and with
// one the hint equals the layout's hint.
void tst_Menu::widgetMenuSizesByLayout()
{
    kivui::WidgetMenu menu;
    menu.addAction(QStringLiteral("An entry that would widen a menu a lot"));
    QVERIFY(!menu.sizeHint().isValid());

    auto* layout = new QVBoxLayout(&menu);
    auto* content = new QWidget;
    content->setFixedSize(120, 80);
    layout->addWidget(content);
    QCOMPARE(menu.sizeHint(), layout->sizeHint());
}

// invokeMethod returns false when no such invokable member exists. Each of the four names must
// therefore exist and run with no arguments.
void tst_Menu::titleMenuHooks()
{
    kivui::TitleMenu menu;
    QVERIFY(menu.getHelp());
    QVERIFY(qobject_cast<kivui::Menu*>(&menu));
    for (const char* slot : { "openUserManual", "updateData", "settings", "about" })
        QVERIFY(QMetaObject::invokeMethod(&menu, slot));
}

// A PlaneMenu is a frameless, translucent popup named "Menu". It is not a kivui::Menu, and it has
// its own meta-object class name.
void tst_Menu::planeMenuIsFramelessTranslucentPopup()
{
    kivui::PlaneMenu menu;
    QCOMPARE(menu.windowFlags(), Qt::Popup | Qt::FramelessWindowHint);
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(menu.objectName(), QStringLiteral("Menu"));
    QVERIFY(!qobject_cast<kivui::Menu*>(&menu));
    QCOMPARE(QString::fromLatin1(menu.metaObject()->className()), QStringLiteral("kivui::PlaneMenu"));
}

// Each addMenu overload returns a PlaneMenu set up like its parent and owned by it, and appends
// that menu's action last. Adopting an existing menu returns its menuAction, which gives three
// actions in all.
void tst_Menu::planeMenuSubMenusArePlaneMenus()
{
    kivui::PlaneMenu menu(QStringLiteral("About"));
    kivui::PlaneMenu* sub = menu.addMenu(QStringLiteral("Help"));
    QCOMPARE(sub->parent(), &menu);
    QCOMPARE(sub->title(), QStringLiteral("Help"));
    QCOMPARE(sub->objectName(), QStringLiteral("Menu"));
    QCOMPARE(sub->windowFlags(), Qt::Popup | Qt::FramelessWindowHint);
    QVERIFY(sub->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(menu.actions().last(), sub->menuAction());

    kivui::PlaneMenu* withIcon = menu.addMenu(QIcon(solid(8, 8, Qt::red)), QStringLiteral("Tools"));
    QVERIFY(!withIcon->icon().isNull());
    QVERIFY(!menu.actions().last()->icon().isNull());

    kivui::PlaneMenu other;
    QCOMPARE(menu.addMenu(&other), other.menuAction());
    QCOMPARE(menu.actions().size(), 3);
}

void tst_Menu::menuBarPassesEmptyAreaPressesToParent()
{
    MouseRecorder parent;
    parent.resize(400, 60);
    auto* bar = new kivui::MenuBar(&parent);
    // A non-native bar is a real widget on every platform, so the synthetic events reach it.
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    bar->setGeometry(0, 0, 400, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QPoint empty(380, 15);
    // x = 380 lies past the "File" title, so this point hits no action.
    QVERIFY(!bar->actionAt(empty));

    // A press, move and release on the empty part of the bar must all reach the parent, in that
    // order, and open no menu.
    sendMouse(bar, QEvent::MouseButtonPress, empty);
    sendMouse(bar, QEvent::MouseMove, empty - QPoint(10, 0));
    sendMouse(bar, QEvent::MouseButtonRelease, empty - QPoint(10, 0));
    QCOMPARE(
        parent.seen, (QList<QEvent::Type> { QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease }));
    // The check passes if there is no active action, or if its menu is closed.
    QVERIFY(!bar->activeAction() || !bar->activeAction()->menu()->isVisible());
}

// A press on a title opens that menu and is not passed on, so the parent records nothing.
// QTRY_VERIFY polls because the popup may open after the press returns. Hiding the menu at the end
// keeps the open popup from carrying over into later tests.
void tst_Menu::menuBarOpensMenuOnTitle()
{
    MouseRecorder parent;
    parent.resize(400, 60);
    auto* bar = new kivui::MenuBar(&parent);
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open"));
    bar->setGeometry(0, 0, 400, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QPoint title = bar->actionGeometry(file->menuAction()).center();
    sendMouse(bar, QEvent::MouseButtonPress, title);
    QTRY_VERIFY(file->isVisible());
    QVERIFY(parent.seen.isEmpty());
    file->hide();
}

// Only the small icon size is overridden. Four sample metrics must equal the application style's
// values.
void tst_Menu::fixedIconStyleReportsIconSize()
{
    kivui::FixedIconStyle style(20);
    QStyle* application = QApplication::style();
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 20);
    for (const QStyle::PixelMetric metric :
        { QStyle::PM_LargeIconSize, QStyle::PM_ButtonMargin, QStyle::PM_ScrollBarExtent, QStyle::PM_MenuPanelWidth })
        QCOMPARE(style.pixelMetric(metric), application->pixelMetric(metric));
}

// The default widget is a kivui::Widget that dies with its action. The second part checks that
// this still holds while a shown menu holds the widget, and that the menu drops the deleted
// action.
void tst_Menu::baseWidgetActionOwnsItsWidget()
{
    QPointer<QWidget> content;
    {
        kivui::BaseWidgetAction action;
        content = action.defaultWidget();
        QVERIFY(qobject_cast<kivui::Widget*>(content));
    }
    QVERIFY(content.isNull());

    // In use by a shown menu when the action goes.
    auto* menu = new kivui::Menu;
    auto* action = new kivui::BaseWidgetAction(menu);
    content = action->defaultWidget();
    content->setFixedSize(80, 40);
    menu->addAction(action);
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Showing the menu reparents the default widget into the menu, so the action must delete the
    // widget itself rather than rely on its parent.
    QCOMPARE(content->parentWidget(), menu);
    delete action;
    QVERIFY(content.isNull());
    QVERIFY(menu->actions().isEmpty());
    delete menu;
}

void tst_Menu::widgetActionAssignmentCopiesNothing()
{
    kivui::WidgetAction left;
    left.setText(QStringLiteral("left"));
    kivui::WidgetAction right;
    right.setText(QStringLiteral("right"));
    // Assignment returns the left-hand object and leaves its text unchanged.
    QCOMPARE(&(left = right), &left);
    QCOMPARE(left.text(), QStringLiteral("left"));
}

void tst_Menu::customStyleMetrics()
{
    kivui::PlaneMenu::CCustomStyle style;
    // CCustomStyle fixes the icon size at 12 and the panel width at 6, and passes scroll bar
    // extents through. Its frame picture path is a Qt resource path, which starts with ":/".
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 12);
    QCOMPARE(style.pixelMetric(QStyle::PM_MenuPanelWidth), 6);
    QCOMPARE(
        style.pixelMetric(QStyle::PM_ScrollBarExtent), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QVERIFY(QString::fromLatin1(kivui::PlaneMenu::CCustomStyle::FramePicturePath).startsWith(QLatin1String(":/")));
}

// Each row pairs a pixel of the 100 x 60 result with the source pixel whose colour it must carry.
// The middle band is a single colour, so any stretched middle pixel, such as (50, 30), matches
// source (14, 14).
void tst_Menu::ninePatchKeepsEdgesAndStretchesMiddle_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("source"); // in the 30 x 30 source
    // Target 100 x 60: left column 0..9, right column 89..99 (30 - 19 = 11
    // pixels); top row 0..9, bottom row 49..59.
    QTest::newRow("top-left corner") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("top-left corner end") << QPoint(9, 9) << QPoint(9, 9);
    QTest::newRow("middle starts") << QPoint(10, 10) << QPoint(10, 10);
    QTest::newRow("middle centre") << QPoint(50, 30) << QPoint(14, 14);
    QTest::newRow("right column starts") << QPoint(89, 30) << QPoint(19, 14);
    QTest::newRow("bottom-right corner") << QPoint(99, 59) << QPoint(29, 29);
    QTest::newRow("bottom row") << QPoint(50, 49) << QPoint(14, 19);
}

void tst_Menu::ninePatchKeepsEdgesAndStretchesMiddle()
{
    QFETCH(QPoint, target);
    QFETCH(QPoint, source);
    // Nine regions of the source in nine colours.
    QImage image(30, 30, QImage::Format_ARGB32);
    // Columns and rows 0..9 form band 0, 10..18 band 1 and 19..29 band 2. This makes the left and
    // top edges 10 pixels wide and the right and bottom edges 11.
    auto band = [](int v) { return v < 10 ? 0 : v < 19 ? 1 : 2; };
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            image.setPixelColor(x, y, QColor(40 + 100 * band(x), 40 + 100 * band(y), 200));
    const QPixmap patch = kivui::_DrawNinePatch(QSize(100, 60), QPixmap::fromImage(image));
    QCOMPARE(patch.size(), QSize(100, 60));
    // Colours are compared exactly, so any blending at a sampled point fails the row.
    QCOMPARE(patch.toImage().pixelColor(target), image.pixelColor(source));
}

// An empty target size gives a null pixmap. A null source gives a pixmap of the requested size
// that is fully transparent.
void tst_Menu::ninePatchEdgeCases()
{
    QVERIFY(kivui::_DrawNinePatch(QSize(), solid(30, 30, Qt::red)).isNull());
    const QImage transparent = kivui::_DrawNinePatch(QSize(20, 20), QPixmap()).toImage();
    QCOMPARE(transparent.pixelColor(5, 5).alpha(), 0);
    // Smaller than the edges together: drawn without overlap trouble.
    const QImage tiny = kivui::_DrawNinePatch(QSize(8, 8), solid(30, 30, Qt::red)).toImage();
    // An 8 x 8 target is narrower than the 10 + 11 pixels of edges combined, yet its corner still
    // shows the source colour.
    QCOMPARE(tiny.pixelColor(0, 0), QColor(Qt::red));
}

// The custom style's colours: a grey ground, a blue highlight, a separator line and a grey submenu
// arrow. Pixel (1, 1) samples the item's ground.
void tst_Menu::customStyleDrawsItems()
{
    const QColor background(244, 244, 244);
    const QColor highlight(209, 230, 255);
    const QColor separator(223, 223, 223);
    const QColor arrow(156, 156, 156);

    const QImage normal = drawItem(menuItem(QStyleOptionMenuItem::Normal, QStyle::State_Enabled));
    QCOMPARE(normal.pixelColor(1, 1), background);

    const QImage selected
        = drawItem(menuItem(QStyleOptionMenuItem::Normal, QStyle::State_Enabled | QStyle::State_Selected));
    QCOMPARE(selected.pixelColor(1, 1), highlight);

    // Without State_Enabled, a selected item draws with the normal ground and no highlight.
    const QImage disabledSelected = drawItem(menuItem(QStyleOptionMenuItem::Normal, QStyle::State_Selected));
    QCOMPARE(disabledSelected.pixelColor(1, 1), background);

    const QImage line = drawItem(menuItem(QStyleOptionMenuItem::Separator, QStyle::State_Enabled));
    // Row 15 is the middle of the 30-pixel item. Row 14 stays ground, so the line is one pixel
    // thick, and x = 4 is ground, so the line is inset from the left.
    QCOMPARE(line.pixelColor(100, 15), separator);
    QCOMPARE(line.pixelColor(4, 15), background);
    QCOMPARE(line.pixelColor(100, 14), background);

    const QImage sub = drawItem(menuItem(QStyleOptionMenuItem::SubMenu, QStyle::State_Enabled));
    // Arrow square of side (30 - 4) / 2 = 13, 3 pixels in from the right edge.
    QCOMPARE(sub.pixelColor(200 - 3 - 13 + 2, 15), arrow);
    QCOMPARE(sub.pixelColor(199, 15), background);
}

// QTEST_MAIN builds the QApplication that widget tests need. The .moc include is required because
// a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_Menu)
#include "tst_menu.moc"
