/*
 * Qt Test cases that drive the toolkit's main windows through real widgets and synthetic mouse
 * input, and check cover handling, edge resizing, window moving, tool window layout and the about
 * menu. Edge detection and resize clamping are tested directly through the static
 * WindowResizeHandler functions. Mouse-driven cases either send press, move and release straight
 * to the widget under the point through drag(), or go through the window handle with QTest so Qt's
 * normal delivery and hover apply. Each case builds its own window. One case sets an
 * application-wide style sheet and clears it after its mouse sequence, so later cases run without
 * it.
 */
#include "About/DialogAbout.h"
#include "MainWindow/MainWindow.h"
#include "MainWindow/ScrollArea.h"
#include "MainWindow/ToolMainWindow.h"
#include "MainWindow/WindowResizeHandler_p.h"
#include "Menu/PlaneMenu.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"
#include "Title/WindowTitle.h"
#include "Widgets/CoverWidget.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Walks the parent chain starting at child itself, so a widget counts as under itself and a null
// child gives false; childAt returns the deepest widget, which may be a descendant of the one
// being checked.
bool isUnder(QWidget* child, QWidget* ancestor)
{
    for (QWidget* w = child; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// A left-button drag from `from` to `to` (window coordinates), delivered as
// the window system would: to the widget under the press, then to it again
// while the button is held.
void drag(QWidget* window, const QPoint& from, const QPoint& to)
{
    // childAt picks the deepest visible child at the point; a point on no child sends the whole
    // drag to the window itself.
    QWidget* target = window->childAt(from);
    if (!target)
        target = window;
    // Both ends go through global coordinates so each event carries the target's local position as
    // well as the screen position, even when the target is a nested child.
    const QPoint globalFrom = window->mapToGlobal(from);
    const QPoint globalTo = window->mapToGlobal(to);
    QMouseEvent press(QEvent::MouseButtonPress, target->mapFromGlobal(globalFrom), globalFrom, Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // As with Qt's own move events, the changing button is NoButton while the held-buttons state
    // stays LeftButton; all three events go to the press target, as an implicit grab would.
    QMouseEvent move(
        QEvent::MouseMove, target->mapFromGlobal(globalTo), globalTo, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(globalTo), globalTo, Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, but callers still poll or wait before reading geometry.
    QApplication::sendEvent(target, &release);
}

// Counts the presses that reach the widget it watches.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    // Returns the base result so the press is only counted, never consumed, and still reaches the
    // widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

// Any unrecognised kind, including "frame", yields a boxed frame of at least 40 x 40, so it has a
// size with no content; labels and frames are the non-interactive cases.
QWidget* edgeChild(const QString& kind)
{
    if (kind == "button")
        return new QPushButton("Apply");
    if (kind == "edit")
        return new QLineEdit("text");
    if (kind == "view")
        return new QListWidget;
    if (kind == "label")
        return new QLabel("Note");
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setMinimumSize(40, 40);
    return frame;
}

// The toolkit's sheets for bars and plain widgets, as a client applies them.
QString barAndWidgetSheets()
{
    QString sheets;
    // A resource that fails to open is skipped silently, so the result may hold one sheet or none.
    for (const char* name : { ":/Lumora/Qss/Lumora/Bar.qss", ":/Lumora/Qss/Lumora/Widget.qss" }) {
        QFile file { QString::fromLatin1(name) };
        if (file.open(QIODevice::ReadOnly))
            sheets += QString::fromUtf8(file.readAll());
    }
    return sheets;
}

} // namespace

using Edges = Qt::Edges;
// Registers the alias so Qt::Edges can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Edges)

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void autoCoverLastsForItsBlock();
    void coverFollowsWindowSize();
    void coverIsRaisedAndLowered();
    void edgesAtPoint_data();
    void edgesAtPoint();
    void resizedGeometry_data();
    void resizedGeometry();
    void toolWindowResizesFromEveryEdge_data();
    void toolWindowResizesFromEveryEdge();
    void switchesOffResizingAndMoving();
    void movesByItsInsideWhenEnabled();
    void edgeBandLeavesInteractiveChildren_data();
    void edgeBandLeavesInteractiveChildren();
    void edgeBandLeavesScrollBarItsPresses();
    void toolWindowParts();
    void gripSitsInTheCorner();
    void specialWidgets_data();
    void specialWidgets();
    void aboutDialogIsSetOnce();
    void aboutMenuDropsBelowTitle();
    void scrollAreaUsesToolkitBars();
};

void tst_MainWindow::autoCoverLastsForItsBlock()
{
    kivui::MainWindow window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto work = [&](bool leaveEarly) {
        // The guard covers the window while it lives; leaving the lambda by either path must
        // uncover it.
        kivui::MainWindow::AutoCoverIt cover(&window, true);
        QVERIFY(window.covered());
        QVERIFY(window.coverWidget()->isVisible());
        if (leaveEarly)
            return;
        QVERIFY(window.covered());
    };
    work(true);
    QVERIFY(!window.covered());
    QVERIFY(!window.coverWidget()->isVisible());
    work(false);
    QVERIFY(!window.covered());
    // A trait check, not a runtime one: the guard type must not be copy-constructible.
    QVERIFY(!std::is_copy_constructible<kivui::MainWindow::AutoCoverIt>::value);
}

void tst_MainWindow::coverFollowsWindowSize()
{
    kivui::MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    kivui::CoverWidget* cover = window.coverWidget();
    QCOMPARE(cover->objectName(), QString("MainWindow__CoverWidget"));
    window.resize(250, 120);
    // The cover tracks the window size even while hidden, and enableCover places it at the origin
    // over the whole window.
    QTRY_COMPARE(cover->size(), QSize(250, 120));
    QVERIFY(cover->isHidden());
    window.enableCover();
    window.resize(310, 170);
    QTRY_COMPARE(cover->geometry(), QRect(0, 0, 310, 170));
    window.disableCover();
    QVERIFY(cover->isHidden());
}

void tst_MainWindow::coverIsRaisedAndLowered()
{
    kivui::MainWindow window;
    auto* content = new QLabel("content");
    window.setCentralWidget(content);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint middle(100, 50);
    window.setCover(true);
    // childAt at the centre reaching the cover shows it sits above the central widget; after
    // setCover(false) the same hit test reaches the content again.
    QVERIFY(isUnder(window.childAt(middle), window.coverWidget()));
    window.setCover(false);
    QVERIFY(isUnder(window.childAt(middle), content));
}

void tst_MainWindow::edgesAtPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Edges>("edges");
    // The window (100, 50) 400 x 300: right edge column 499, bottom row 349.
    QTest::newRow("inside") << QPoint(300, 200) << Edges();
    QTest::newRow("left") << QPoint(100, 200) << Edges(Qt::LeftEdge);
    // The band is four pixels deep: x 100..103 counts as left and 104 is inside; likewise rows
    // 346..349 count as bottom and 496..499 as right.
    QTest::newRow("left band end") << QPoint(103, 200) << Edges(Qt::LeftEdge);
    QTest::newRow("past the band") << QPoint(104, 200) << Edges();
    QTest::newRow("right") << QPoint(499, 200) << Edges(Qt::RightEdge);
    QTest::newRow("top") << QPoint(300, 50) << Edges(Qt::TopEdge);
    QTest::newRow("bottom") << QPoint(300, 346) << Edges(Qt::BottomEdge);
    // Corners combine both flags when the point lies in both bands.
    QTest::newRow("top-left") << QPoint(101, 52) << (Qt::LeftEdge | Qt::TopEdge);
    QTest::newRow("bottom-right") << QPoint(499, 349) << (Qt::RightEdge | Qt::BottomEdge);
    QTest::newRow("outside") << QPoint(99, 200) << Edges();
}

void tst_MainWindow::edgesAtPoint()
{
    QFETCH(QPoint, point);
    QFETCH(Edges, edges);
    // The rectangle and the point share one coordinate space, so the function needs no widget.
    QCOMPARE(kivui::WindowResizeHandler::edgesAt(QRect(100, 50, 400, 300), point), edges);
}

void tst_MainWindow::resizedGeometry_data()
{
    QTest::addColumn<Edges>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    // Only the component along the moving edge is used: (30, 99) on the right edge widens 400 to
    // 430 and leaves the height at 300.
    QTest::newRow("right wider") << Edges(Qt::RightEdge) << QPoint(30, 99) << QRect(100, 50, 430, 300);
    // Moving the left edge shifts x and shrinks the width by the same amount: -30 gives x 70 and
    // width 430.
    QTest::newRow("left wider") << Edges(Qt::LeftEdge) << QPoint(-30, 9) << QRect(70, 50, 430, 300);
    QTest::newRow("top lower") << Edges(Qt::TopEdge) << QPoint(5, 40) << QRect(100, 90, 400, 260);
    QTest::newRow("bottom taller") << Edges(Qt::BottomEdge) << QPoint(0, 25) << QRect(100, 50, 400, 325);
    // Both edges move: x 110 with width 390, y 40 with height 310.
    QTest::newRow("top-left") << (Qt::TopEdge | Qt::LeftEdge) << QPoint(10, -10) << QRect(110, 40, 390, 310);
    QTest::newRow("bottom-right") << (Qt::BottomEdge | Qt::RightEdge) << QPoint(-10, 10) << QRect(100, 50, 390, 310);
    // Kept between 150 x 100 and 600 x 500; the opposite edge stays put.
    QTest::newRow("left at the minimum") << Edges(Qt::LeftEdge) << QPoint(390, 0) << QRect(350, 50, 150, 300);
    // Height would reach 1200; clamped to 500 with the bottom kept at row 349, y becomes 350 - 500
    // = -150.
    QTest::newRow("top at the maximum") << Edges(Qt::TopEdge) << QPoint(0, -900) << QRect(100, -150, 400, 500);
    // Width would reach 1300 and is clamped to 600, with x unchanged.
    QTest::newRow("right at the maximum") << Edges(Qt::RightEdge) << QPoint(900, 0) << QRect(100, 50, 600, 300);
}

void tst_MainWindow::resizedGeometry()
{
    QFETCH(Edges, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    QCOMPARE(
        kivui::WindowResizeHandler::resized(QRect(100, 50, 400, 300), edges, delta, QSize(150, 100), QSize(600, 500)),
        expected);
}

void tst_MainWindow::toolWindowResizesFromEveryEdge_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    // The window at (100, 80), 400 x 300. Each press lies on a child: the
    // title bar, the scroll area's border, the grip.
    QTest::newRow("left") << QPoint(1, 150) << QPoint(-20, 0) << QRect(80, 80, 420, 300);
    // Press points are window-local; x 398 lies in the right band 396..399, and +25 gives width
    // 425.
    QTest::newRow("right") << QPoint(398, 150) << QPoint(25, 0) << QRect(100, 80, 425, 300);
    QTest::newRow("top, on the title bar") << QPoint(200, 2) << QPoint(0, -15) << QRect(100, 65, 400, 315);
    QTest::newRow("bottom") << QPoint(200, 298) << QPoint(0, 30) << QRect(100, 80, 400, 330);
    // (10, 10) from the top-left corner moves the origin to (110, 90) and shrinks both sides by
    // 10.
    QTest::newRow("top-left") << QPoint(1, 1) << QPoint(10, 10) << QRect(110, 90, 390, 290);
    QTest::newRow("top-right") << QPoint(398, 1) << QPoint(10, -10) << QRect(100, 70, 410, 310);
    QTest::newRow("bottom-left") << QPoint(2, 297) << QPoint(-10, 10) << QRect(90, 80, 410, 310);
    // A press on the size grip resizes like the corner band: +40 and +20 give 440 x 320.
    QTest::newRow("bottom-right, on the grip") << QPoint(398, 298) << QPoint(40, 20) << QRect(100, 80, 440, 320);
}

void tst_MainWindow::toolWindowResizesFromEveryEdge()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    kivui::ToolMainWindow window;
    window.setGeometry(100, 80, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Confirms the platform placed the window where asked, since every expected rectangle is
    // relative to (100, 80).
    QCOMPARE(window.geometry(), QRect(100, 80, 400, 300));
    drag(&window, press, press + delta);
    QTRY_COMPARE(window.geometry(), expected);
}

void tst_MainWindow::switchesOffResizingAndMoving()
{
    kivui::MainWindow window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 80, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With both arguments false, neither an edge drag nor an inside drag may change the geometry.
    window.setWindowAtrrib(false, false);
    drag(&window, QPoint(299, 100), QPoint(340, 100));
    drag(&window, QPoint(150, 100), QPoint(190, 140));
    // A short wait gives any queued geometry change time to apply, since polling cannot prove that
    // nothing happened.
    QTest::qWait(20);
    QCOMPARE(window.geometry(), QRect(100, 80, 300, 200));
    window.setWindowAtrrib(false, true);
    drag(&window, QPoint(299, 100), QPoint(340, 100));
    // With the second argument true the edge drag resizes: 299 to 340 is +41, so width 341.
    QTRY_COMPARE(window.geometry(), QRect(100, 80, 341, 200));
}

void tst_MainWindow::movesByItsInsideWhenEnabled()
{
    kivui::MainWindow window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 80, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Off by default.
    drag(&window, QPoint(150, 100), QPoint(170, 130));
    QTest::qWait(20);
    // Inside drags do not move the window until the first argument is true.
    QCOMPARE(window.pos(), QPoint(100, 80));
    window.setWindowAtrrib(true, true);
    drag(&window, QPoint(150, 100), QPoint(170, 130));
    // The drag of (20, 30) moves the window from (100, 80) to (120, 110) without resizing it.
    QTRY_COMPARE(window.pos(), QPoint(120, 110));
    QCOMPARE(window.size(), QSize(300, 200));
}

void tst_MainWindow::edgeBandLeavesInteractiveChildren_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("resizes");
    QTest::newRow("push button") << "button" << false;
    QTest::newRow("line edit") << "edit" << false;
    QTest::newRow("item view") << "view" << false;
    QTest::newRow("label") << "label" << true;
    QTest::newRow("frame") << "frame" << true;
}

// Interactive children keep presses inside the edge band: no resize cursor, the press reaches them
// and the geometry stays; labels and frames yield to the band, get no press, and the window widens
// by 30.
void tst_MainWindow::edgeBandLeavesInteractiveChildren()
{
    QFETCH(QString, kind);
    QFETCH(bool, resizes);
    kivui::ToolMainWindow window;
    window.setGeometry(100, 80, 400, 300);
    QWidget* child = edgeChild(kind);
    window.setSpecialWidget(child, Qt::AlignRight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The child ends one pixel inside the window's right edge, in the band.
    const QPoint press(397, child->mapTo(&window, child->rect().center()).y());
    QWidget* target = window.childAt(press);
    // An item view may hand the point to an inner widget, so the filter goes on whatever widget
    // childAt reports, where the press lands.
    QVERIFY(target == child || child->isAncestorOf(target));
    PressCounter counter;
    target->installEventFilter(&counter);
    QWindow* handle = window.windowHandle();
    // Moving in from the middle first gives the handler a hover onto the band, which is what sets
    // the cursor checked below.
    QTest::mouseMove(handle, QPoint(200, press.y()));
    QTest::mouseMove(handle, press);
    QCOMPARE(window.cursor().shape(), resizes ? Qt::SizeHorCursor : Qt::ArrowCursor);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(handle, press + QPoint(30, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, press + QPoint(30, 0));
    QCOMPARE(counter.presses, resizes ? 0 : 1);
    QCOMPARE(window.geometry(), resizes ? QRect(100, 80, 430, 300) : QRect(100, 80, 400, 300));
}

void tst_MainWindow::edgeBandLeavesScrollBarItsPresses()
{
    // Set before the window is built so its scroll bars are styled by the sheets.
    qApp->setStyleSheet(barAndWidgetSheets());
    kivui::ToolMainWindow window;
    window.setGeometry(100, 80, 400, 300);
    auto* tall = new QLabel("tall");
    // 2000 pixels exceeds the 300-pixel window, so the vertical bar must appear.
    tall->setMinimumHeight(2000);
    (new QVBoxLayout(window.getSetupUiWidget()))->addWidget(tall);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = window.findChild<QScrollBar*>("ToolMainWindow__VerticalScrollBar");
    QTRY_VERIFY(bar->isVisible());
    // An 8-pixel bar at the right puts its rightmost pixels in the band columns 396..399.
    QCOMPARE(bar->width(), 8);

    // On the track below the handle, in the bar's right pixels.
    const QPoint press(397, 280);
    QCOMPARE(window.childAt(press), bar);
    QWindow* handle = window.windowHandle();
    QTest::mouseMove(handle, QPoint(200, press.y()));
    QTest::mouseMove(handle, press);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(handle, press + QPoint(30, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, press + QPoint(30, 0));
    // Cleared once the mouse sequence ends so later cases run unstyled.
    qApp->setStyleSheet(QString());
    QCOMPARE(window.geometry(), QRect(100, 80, 400, 300));
    // A positive value shows the press went to the track and scrolled the content instead of
    // starting a resize.
    QVERIFY(bar->value() > 0);
}

void tst_MainWindow::toolWindowParts()
{
    kivui::ToolMainWindow window(nullptr, Qt::Tool);
    QCOMPARE(window.objectName(), QString("ToolMainWindow"));
    // Qt::Tool is passed in, yet the window ends up with exactly Window and FramelessWindowHint.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    QCOMPARE(window.size(), QSize(400, 300));
    QCOMPARE(window.centralWidget()->objectName(), QString("ToolMainWindow__centralWidget"));
    QCOMPARE(window.windowTitle()->objectName(), QString("winTitle"));
    QCOMPARE(window.getSetupUiWidget()->objectName(), QString("ToolMainWindow__scrollAreaWidgetContents"));
    auto* area = window.findChild<kivui::ScrollArea*>("ToolMainWindow__scrollArea");
    QVERIFY(area);
    QVERIFY(area->widgetResizable());
    QCOMPARE(area->widget(), window.getSetupUiWidget());
    QCOMPARE(window.aboutMenu()->objectName(), QString("ToolMainWindow__aboutMenu"));
    QVERIFY(!window.aboutMenu()->parent());
    QCOMPARE(int(window.aboutMenu()->windowFlags()), 2057);
    window.setAppTitle("Tool");
    // Qualified because ToolMainWindow's windowTitle() returns the title widget, hiding QWidget's
    // string getter.
    QCOMPARE(window.QWidget::windowTitle(), QString("Tool"));
}

void tst_MainWindow::gripSitsInTheCorner()
{
    kivui::ToolMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* grip = window.findChild<QStatusBar*>("ToolMainWindow__Statusbar");
    QVERIFY(grip);
    // The 16 x 16 grip sits 2 pixels in from the right and bottom: 400 - 2 - 16 = 382, and after
    // the resize 500 - 18 = 482, 350 - 18 = 332.
    QCOMPARE(grip->geometry(), QRect(382, 282, 16, 16));
    window.resize(500, 350);
    QTRY_COMPARE(grip->geometry(), QRect(482, 332, 16, 16));
}

void tst_MainWindow::specialWidgets_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("side");
    QTest::newRow("left") << int(Qt::AlignLeft) << -1;
    QTest::newRow("right") << int(Qt::AlignRight) << 1;
    QTest::newRow("left and top") << int(Qt::AlignLeft | Qt::AlignTop) << 0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << 0;
}

void tst_MainWindow::specialWidgets()
{
    QFETCH(int, alignment);
    QFETCH(int, side);
    kivui::ToolMainWindow window;
    auto* special = new QLabel("side");
    window.setSpecialWidget(special, Qt::Alignment(alignment));
    // Only plain left or right alignment places the widget; otherwise it stays unparented and the
    // test deletes it itself.
    if (side == 0) {
        QVERIFY(!special->parent());
        delete special;
        return;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* area = window.findChild<kivui::ScrollArea*>("ToolMainWindow__scrollArea");
    QVERIFY(special->isVisible());
    if (side < 0)
        QVERIFY(special->geometry().right() < area->geometry().left());
    else
        QVERIFY(special->geometry().left() > area->geometry().right());
}

void tst_MainWindow::aboutDialogIsSetOnce()
{
    kivui::ToolMainWindow window;
    auto* first = new kivui::DialogAbout;
    QPointer<kivui::DialogAbout> second = new kivui::DialogAbout;
    // A null dialog is accepted and leaves no dialog set.
    window.setAboutDialog(nullptr);
    QVERIFY(!window.aboutDialog());
    window.setAboutDialog(first);
    // While a dialog is set, a second one is ignored and the menu keeps a single action.
    window.setAboutDialog(second);
    QCOMPARE(window.aboutDialog(), first);
    QCOMPARE(window.aboutMenu()->actions().size(), 1);

    QPointer<kivui::DialogAbout> removed = first;
    window.removeAboutDialog();
    QVERIFY(!window.aboutDialog());
    QVERIFY(window.aboutMenu()->actions().isEmpty());
    // Flushing deferred deletes shows removeAboutDialog scheduled the old dialog for deletion,
    // since the guarded pointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed);
    // After removal a new dialog can be set again.
    window.setAboutDialog(second);
    QCOMPARE(window.aboutDialog(), second.data());
}

void tst_MainWindow::aboutMenuDropsBelowTitle()
{
    kivui::ToolMainWindow window;
    // Inside the 800 x 600 offscreen screen, so the menu is not pushed back.
    window.setGeometry(100, 50, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    emit window.windowTitle()->signalSystemMenu();
    // With no dialog, the system-menu signal shows no menu.
    QVERIFY(!window.aboutMenu()->isVisible());

    window.setAboutDialog(new kivui::DialogAbout);
    emit window.windowTitle()->signalSystemMenu();
    QTRY_VERIFY(window.aboutMenu()->isVisible());
    // 299 pixels left of the right edge, 19 below the top.
    QCOMPARE(window.aboutMenu()->pos(), QPoint(201, 69));
    window.aboutMenu()->hide();
}

void tst_MainWindow::scrollAreaUsesToolkitBars()
{
    kivui::ScrollArea area;
    // A plain ScrollArea installs the toolkit's own bar types.
    QVERIFY(qobject_cast<kivui::VerScrollBar*>(area.verticalScrollBar()));
    QVERIFY(qobject_cast<kivui::HorScrollBar*>(area.horizontalScrollBar()));
    kivui::ToolMainWindow window;
    auto* toolArea = window.findChild<kivui::ScrollArea*>("ToolMainWindow__scrollArea");
    // The tool window names its scroll area's bars so style sheets and lookups can find them.
    QCOMPARE(toolArea->verticalScrollBar()->objectName(), QString("ToolMainWindow__VerticalScrollBar"));
    QCOMPARE(toolArea->horizontalScrollBar()->objectName(), QString("ToolMainWindow__HorizontalScrollBar"));
}

// Runs the cases in declaration order under a widget application; the moc include is needed
// because the Q_OBJECT class lives in this file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
