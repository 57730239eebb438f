/*
 * Exercises the window helpers through Qt Test: a size factory that maximises top-level widgets,
 * puts them in full screen and restores them, a process-wide maximise-mode manager, and a widget
 * that leaves its parent to become a frameless window and later returns. The factory keeps a
 * window's state number and the rectangle to return to as dynamic properties on that window. The
 * tests therefore read those properties directly, and they also write them to steer the factory.
 * Most tests build their own window at NormalRect, so geometry checks have a fixed reference. In
 * the data-driven rows, state 1 stands for maximised and state 2 for full screen.
 */
#include "Window/FullScreenWidget.h"
#include "Window/WidgetMaximizeManager.h"
#include "Window/WidgetSizeFactory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// These are the property names the factory uses for the state number and the saved rectangle.
// enteringTheSameStateChangesNothing writes them to fake an earlier state.
const char* const StateProperty = "_wym_WidgetSizeFactory_";
const char* const GeometryProperty = "_wym_WidgetGeometry_";

// Every restore check compares against this rectangle, so it must differ from both screen areas or
// a restore could not be told apart from no change.
const QRect NormalRect(50, 40, 300, 200);

// This is the area a maximised window is expected to fill: the primary screen minus space the
// system reserves.
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// This is the whole primary screen, which full screen is expected to cover.
QRect screenArea()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// A frameless top-level window at NormalRect, on screen.
struct ShownWindow
{
    ShownWindow()
    {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(NormalRect);
        // The window is shown so the factory acts on a visible window.
        // restoreOfNeverMaximisedWindowOnlyLoosensBounds uses a hidden one instead.
        window.show();
    }
    QWidget window;
};

// Equal minimum and maximum sizes are how these tests detect that the factory fixed the size.
bool sizeIsFixed(const QWidget& widget)
{
    return widget.minimumSize() == widget.maximumSize();
}

} // namespace

class tst_Window : public QObject
{
    Q_OBJECT

private slots:
    void stateFillsItsAreaAndSavesRectangle_data();
    void stateFillsItsAreaAndSavesRectangle();
    void enteringTheSameStateChangesNothing_data();
    void enteringTheSameStateChangesNothing();
    void restoreAfterMaximiseGivesBackRectangle();
    void restoreOfNeverMaximisedWindowOnlyLoosensBounds();
    void restoreChoosesSize_data();
    void restoreChoosesSize();
    void restoreWithoutFixedFlagResizes();
    void restoreSizeBoundsAreConfigurable();
    void stateIsSharedThroughTheWindow();
    void fullScreenOfMaximisedWindowSavesMaximisedRectangle();
    void unfixedFullScreenNeedsParent();
    void geometryAndSizeIgnoreInvalidValues();
    void nullWindowIsIgnored();
    void maximizeManagerIsOneInstance();
    void fullScreenWidgetLeavesAndReturnsToParent();
    void fullScreenWidgetDirectChildOfWindowReturnsVisible();
    void fullScreenWidgetSignalsEvenWithoutChange();
    void escapeLeavesFullScreen_data();
    void escapeLeavesFullScreen();
};

namespace {

// The two states a factory puts a window in: 1 maximised, 2 full screen.
void enterState(kivui::WidgetSizeFactory& factory, QWidget* window, int state)
{
    // Any value other than 1 selects full screen.
    if (state == 1)
        factory.ShowMaximized(window);
    else
        factory.ShowFullScreen(window);
}

} // namespace

void tst_Window::stateFillsItsAreaAndSavesRectangle_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QRect>("area");
    QTest::newRow("maximised") << 1 << availableArea();
    QTest::newRow("full screen") << 2 << screenArea();
}

void tst_Window::stateFillsItsAreaAndSavesRectangle()
{
    QFETCH(int, state);
    QFETCH(QRect, area);
    ShownWindow w;
    kivui::WidgetSizeFactory factory;
    enterState(factory, &w.window, state);

    // Entering a state moves the window onto its target area, locks its size, records the row's
    // state number and saves the earlier NormalRect.
    QCOMPARE(w.window.geometry(), area);
    QVERIFY(sizeIsFixed(w.window));
    QCOMPARE(w.window.property(StateProperty).toInt(), state);
    QCOMPARE(w.window.property(GeometryProperty).toRect(), NormalRect);
    QCOMPARE(factory.IsMaximized(&w.window), state == 1);
    QCOMPARE(factory.IsFullScreen(&w.window), state == 2);

    // Restoring with QSize(-1, -1) uses the saved size, as the rows of restoreChoosesSize show.
    factory.ShowNormal(&w.window, QSize(-1, -1));
    QCOMPARE(w.window.geometry(), NormalRect);
    QVERIFY(!factory.IsMaximized(&w.window));
    QVERIFY(!factory.IsFullScreen(&w.window));
}

void tst_Window::enteringTheSameStateChangesNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("maximised") << 1;
    QTest::newRow("full screen") << 2;
}

void tst_Window::enteringTheSameStateChangesNothing()
{
    QFETCH(int, state);
    ShownWindow w;
    const QRect marker(1, 2, 3, 4);
    // The properties are seeded as if the window were already in this state with a marker as its
    // saved rectangle. The factory must then skip both the move and the save, so the geometry
    // stays at NormalRect and the marker survives.
    w.window.setProperty(StateProperty, state);
    w.window.setProperty(GeometryProperty, marker);

    kivui::WidgetSizeFactory factory;
    enterState(factory, &w.window, state);

    QCOMPARE(w.window.geometry(), NormalRect);
    QCOMPARE(w.window.property(GeometryProperty).toRect(), marker);
}

void tst_Window::restoreAfterMaximiseGivesBackRectangle()
{
    ShownWindow w;
    kivui::WidgetSizeFactory factory;
    factory.ShowMaximized(&w.window);
    factory.ShowNormal(&w.window, QSize(-1, -1));

    QCOMPARE(w.window.geometry(), NormalRect);
    // After a restore the size bounds loosen to these defaults and the state returns to 0. The
    // geometry property stays set, but it now holds an empty QRect.
    QCOMPARE(w.window.minimumSize(), QSize(0, 0));
    QCOMPARE(w.window.maximumSize(), QSize(10000, 10000));
    QCOMPARE(w.window.property(StateProperty).toInt(), 0);
    QVERIFY(w.window.property(GeometryProperty).isValid());
    QCOMPARE(w.window.property(GeometryProperty).toRect(), QRect());
    QVERIFY(!factory.IsMaximized(&w.window));
}

void tst_Window::restoreOfNeverMaximisedWindowOnlyLoosensBounds()
{
    // This window is hidden, has a fixed size and has no saved rectangle.
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(NormalRect);
    window.setFixedSize(NormalRect.size());

    // A temporary factory is enough here because the state lives on the window, not in the
    // factory.
    kivui::WidgetSizeFactory().ShowNormal(&window, QSize(-1, -1));

    QCOMPARE(window.geometry(), NormalRect);
    // A restore does not show a window that was hidden.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.property(StateProperty).toInt(), 0);
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    QCOMPARE(window.maximumSize(), QSize(10000, 10000));
}

void tst_Window::restoreChoosesSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected"); // invalid: the maximised size stays

    // A single negative side is enough to use the whole saved size, 300x200, and not only the
    // saved width. A zero side applies no size at all, so the window keeps its maximised size.
    QTest::newRow("negative side stands for the saved size") << QSize(-1, 300) << NormalRect.size();
    QTest::newRow("zero side applies no size") << QSize(0, 300) << QSize();
    QTest::newRow("positive size applied") << QSize(420, 260) << QSize(420, 260);
}

void tst_Window::restoreChoosesSize()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    ShownWindow w;
    kivui::WidgetSizeFactory factory;
    factory.ShowMaximized(&w.window);
    factory.ShowNormal(&w.window, requested);

    QCOMPARE(w.window.pos(), NormalRect.topLeft());
    // Only the position is restored in the zero-side row, which is why an invalid expected size
    // maps to the available area.
    QCOMPARE(w.window.size(), expected.isValid() ? expected : availableArea().size());
    QVERIFY(!sizeIsFixed(w.window));
}

void tst_Window::restoreWithoutFixedFlagResizes()
{
    QWidget window;
    window.resize(100, 100);
    // With the fixed flag false, the size is applied without locking it, so the minimum stays 0x0.
    kivui::WidgetSizeFactory().ShowNormal(&window, QSize(220, 140), false);
    QCOMPARE(window.size(), QSize(220, 140));
    QCOMPARE(window.minimumSize(), QSize(0, 0));
}

void tst_Window::restoreSizeBoundsAreConfigurable()
{
    ShownWindow w;
    kivui::WidgetSizeFactory factory;
    // These bounds are set before maximising. The restore then applies them as the minimum and
    // maximum in place of the defaults.
    factory.setRestoreSize(QSize(200, 150), QSize(640, 480));
    factory.ShowMaximized(&w.window);
    factory.ShowNormal(&w.window, QSize(-1, -1));
    QCOMPARE(w.window.minimumSize(), QSize(200, 150));
    QCOMPARE(w.window.maximumSize(), QSize(640, 480));
}

void tst_Window::stateIsSharedThroughTheWindow()
{
    ShownWindow w;
    // Two separate factories see the same state, because each one reads it from the window's
    // properties.
    kivui::WidgetSizeFactory first;
    kivui::WidgetSizeFactory second;
    first.ShowMaximized(&w.window);
    QVERIFY(second.IsMaximized(&w.window));
    second.ShowNormal(&w.window, QSize(-1, -1));
    QVERIFY(!first.IsMaximized(&w.window));
    QCOMPARE(w.window.geometry(), NormalRect);
}

void tst_Window::fullScreenOfMaximisedWindowSavesMaximisedRectangle()
{
    ShownWindow w;
    kivui::WidgetSizeFactory factory;
    factory.ShowMaximized(&w.window);
    // Going to full screen from maximised saves the maximised rectangle, not NormalRect.
    factory.ShowFullScreen(&w.window);
    QCOMPARE(w.window.property(GeometryProperty).toRect(), availableArea());
    QCOMPARE(w.window.property(StateProperty).toInt(), 2);
}

void tst_Window::unfixedFullScreenNeedsParent()
{
    QWidget orphan;
    orphan.setGeometry(NormalRect);
    kivui::WidgetSizeFactory factory;
    // A parentless widget in unfixed full screen is only shown. Its state is not set and its
    // geometry stays the same.
    factory.ShowFullScreen(&orphan, false);
    QVERIFY(orphan.isVisible());
    QVERIFY(!factory.IsFullScreen(&orphan));
    QCOMPARE(orphan.geometry(), NormalRect);

    QWidget parent;
    // With a parent, the same call fills the screen, leaves the size free and saves no rectangle,
    // so the geometry property stays invalid.
    auto* child = new QWidget(&parent, Qt::Window | Qt::FramelessWindowHint);
    child->setGeometry(NormalRect);
    factory.ShowFullScreen(child, false);
    QVERIFY(factory.IsFullScreen(child));
    QCOMPARE(child->geometry(), screenArea());
    QVERIFY(!sizeIsFixed(*child));
    QVERIFY(!child->property(GeometryProperty).isValid());
}

void tst_Window::geometryAndSizeIgnoreInvalidValues()
{
    QWidget window;
    window.setGeometry(NormalRect);
    kivui::WidgetSizeFactory factory;

    // A null rectangle, a zero width and a negative height are all rejected. Nothing moves, and
    // nothing is fixed even when the fixed flag is true.
    factory.SetWidgetGeometry(&window, QRect(), true);
    factory.SetWidgetSize(&window, QSize(0, 100), true);
    factory.SetWidgetSize(&window, QSize(100, -5), false);
    QCOMPARE(window.geometry(), NormalRect);
    QVERIFY(!sizeIsFixed(window));

    factory.SetWidgetGeometry(&window, QRect(10, 20, 200, 100), true);
    QCOMPARE(window.geometry(), QRect(10, 20, 200, 100));
    QVERIFY(sizeIsFixed(window));
    // Fixing a size also raises the minimum to that size.
    factory.SetWidgetSize(&window, QSize(150, 90), true);
    QCOMPARE(window.minimumSize(), QSize(150, 90));
}

void tst_Window::nullWindowIsIgnored()
{
    kivui::WidgetSizeFactory factory;
    // Every entry point is given nullptr here, and each query must answer false.
    factory.ShowMaximized(nullptr);
    factory.ShowNormal(nullptr, QSize(10, 10));
    factory.ShowFullScreen(nullptr);
    factory.SetWidgetGeometry(nullptr, QRect(0, 0, 10, 10), true);
    factory.SetWidgetSize(nullptr, QSize(10, 10), true);
    QVERIFY(!factory.IsMaximized(nullptr));
    QVERIFY(!factory.IsFullScreen(nullptr));
    QVERIFY(!factory.IsMinimized(nullptr));
}

void tst_Window::maximizeManagerIsOneInstance()
{
    kivui::WidgetMaximizeManager* manager = kivui::WidgetMaximizeManager::Instance();
    QCOMPARE(manager, kivui::WidgetMaximizeManager::Instance());
    // A fresh instance starts in mode 0.
    QCOMPARE(int(manager->GetWidgetMaximizeMode()), 0);
    manager->SetWidgetMaximizeMode(kivui::WidgetMaximizeToScreen);
    QCOMPARE(kivui::WidgetMaximizeManager::Instance()->GetWidgetMaximizeMode(), kivui::WidgetMaximizeToScreen);
    // The mode is set back because the single instance lasts for the whole test process.
    manager->SetWidgetMaximizeMode(kivui::WidgetMaximizeToAvailableArea);
}

void tst_Window::fullScreenWidgetLeavesAndReturnsToParent()
{
    QWidget host;
    host.setGeometry(NormalRect);
    // The video widget sits two levels below the top-level host. Entering full screen must hide
    // the host, and exiting must put the video back into its container.
    auto* layout = new QVBoxLayout(&host);
    auto* container = new QWidget(&host);
    layout->addWidget(container);
    auto* containerLayout = new QVBoxLayout(container);
    auto* video = new kivui::FullScreenWidget(container);
    containerLayout->addWidget(video);
    host.show();
    // The test waits until the host is exposed so the visibility checks reflect a real on-screen
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The spy counts one SignalScreenChanged for entering and one for exiting.
    QSignalSpy changed(video, &kivui::FullScreenWidget::SignalScreenChanged);

    video->EnterFullScreen();
    QVERIFY(video->IsFullScreen());
    QVERIFY(video->isWindow());
    // Qt 5 adds its default decoration hints to a new window; only the type
    // and the two hints set here matter.
    QCOMPARE(int(video->windowType()), int(Qt::Window | Qt::SubWindow));
    QVERIFY(video->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(video->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(video->geometry(), screenArea());
    QVERIFY(video->isVisible());
    QVERIFY(!host.isVisible());
    QCOMPARE(changed.count(), 1);

    video->ExitFullScreen();
    QVERIFY(!video->IsFullScreen());
    QVERIFY(!video->isWindow());
    // On exit the video goes back to the same parent as a plain widget. It keeps the frameless
    // hint but loses the stays-on-top hint.
    QCOMPARE(video->parentWidget(), container);
    QCOMPARE(video->windowType(), Qt::Widget);
    QVERIFY(video->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!video->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(host.isVisible());
    QVERIFY(video->isVisible());
    QCOMPARE(changed.count(), 2);
}

void tst_Window::fullScreenWidgetDirectChildOfWindowReturnsVisible()
{
    QWidget host;
    host.setGeometry(NormalRect);
    auto* video = new kivui::FullScreenWidget(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Each call to OnChangeScreen toggles the state: the first enters full screen and the second
    // leaves it.
    video->OnChangeScreen();
    QVERIFY(video->IsFullScreen());
    QVERIFY(host.isVisible()); // the nearest window above the top-level host: none
    video->OnChangeScreen();
    QVERIFY(!video->IsFullScreen());
    QVERIFY(video->isVisible());
}

void tst_Window::fullScreenWidgetSignalsEvenWithoutChange()
{
    QWidget host;
    auto* video = new kivui::FullScreenWidget(&host);
    QSignalSpy changed(video, &kivui::FullScreenWidget::SignalScreenChanged);
    // Asking for the state the widget is already in still emits the signal once and leaves the
    // widget unchanged.
    video->SetFullScreen(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!video->isWindow());
}

void tst_Window::escapeLeavesFullScreen_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("leaves");
    // Only an unmodified Escape leaves full screen. With Shift or Ctrl the widget stays full
    // screen and the host stays hidden.
    QTest::newRow("plain Escape") << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Escape") << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Escape") << int(Qt::ControlModifier) << false;
}

void tst_Window::escapeLeavesFullScreen()
{
    QFETCH(int, modifiers);
    QFETCH(bool, leaves);
    QWidget host;
    auto* container = new QWidget(&host);
    auto* video = new kivui::FullScreenWidget(container);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    video->EnterFullScreen();
    QVERIFY(video->IsFullScreen());

    // The key goes straight to the video widget, which is the window while it is in full screen.
    QTest::keyClick(video, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(!video->IsFullScreen(), leaves);
    // The host's visibility follows the result: it shows again only when full screen was left.
    QCOMPARE(host.isVisible(), leaves);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT test class is declared in this cpp file.
QTEST_MAIN(tst_Window)
#include "tst_window.moc"
