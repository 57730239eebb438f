/*
 * Qt Test suite for the kivui title bars. It covers dragging a frameless window by a FancyTitle,
 * double-click and maximise handling, BaseTitle button flags and signals, WindowTitle buttons and
 * its custom-button list, TitleLabel painting and eliding, and CCustomEvent payloads. Helpers in
 * the anonymous namespace build a frameless window around a title, send mouse events that carry
 * explicit global positions, find each bar's title label by object name, and read back what a
 * label painted or shows as its tip. Each test builds its own widgets. Tests that map positions to
 * the screen wait for their window to be exposed before sending input. Each `_data` slot adds rows
 * that the slot of the same name reads with QFETCH.
 */
#include "Dialogs/BaseDialog.h"
#include "PictureList/PictureGroup.h"
#include "Title/BaseTitle.h"
#include "Title/CCustomEvent.h"
#include "Title/FancyTitle.h"
#include "Title/TitleLabel.h"
#include "Title/TitleWidget.h"
#include "Title/WindowTitle.h"

#include "Label/Label.h"
#include "ShareTools/HBoxLayout.h"
#include "TestSupport/TestSupport.h"
#include "TestSupport/TextRecorder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Name of the dynamic window property these tests read and write. The tests expect 0 after a
// restore and 1 after a maximise through WindowTitle. They write 2 to make a press start no drag.
const char* const StateProperty = "_wym_WidgetSizeFactory_";
// Starting geometry of every TitledWindow. Drag tests compare against its top-left (100, 80) to
// tell whether the window moved.
const QRect WindowRect(100, 80, 400, 300);

// Mouse events with the global position given, as the window system sends
// them; they go through QApplication so ignored events reach the parent.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButton button = Qt::LeftButton)
{
    // Buttons held during the event: none for a release, otherwise the one button. A left press
    // therefore reports Left both as the cause and as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move carries NoButton as its causing button, as Qt's mouse events do. The global position
    // comes from mapToGlobal, so handlers reading either position see consistent values.
    QMouseEvent event(type, local, widget->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button, held,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Moves to a screen point with Left held, as during a drag. The local position is taken from the
// widget's current place, so it changes as the window moves while the global target stays exactly
// what the test chose.
void sendMoveTo(QWidget* widget, const QPoint& global)
{
    QMouseEvent event(
        QEvent::MouseMove, widget->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A frameless window at WindowRect whose top holds `title` (which it takes).
struct TitledWindow
{
    // With `nested` false, the title is added only when non-null, so a bare window can be built.
    // Shown windows still need exposing before events are mapped to the screen.
    explicit TitledWindow(QWidget* title = nullptr, bool nested = false)
    {
        // Frameless, so pos() equals the client geometry's top-left, which the drag tests compare
        // directly against expected points.
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(WindowRect);
        auto* layout = new QVBoxLayout(&window);
        // Zero margins put the title's top-left on the window's top-left. A press at (10, 10) in
        // the title is then (10, 10) in the window, so a dragged window sits 10 pixels left of and
        // above the cursor.
        layout->setContentsMargins(0, 0, 0, 0);
        if (nested) {
            // The title sits in a container below a spacer row.
            auto* container = new QWidget(&window);
            auto* inner = new QVBoxLayout(container);
            // The 20-pixel top margin moves the title's origin away from the window's, which is
            // what the nested drag test relies on.
            inner->setContentsMargins(0, 20, 0, 0);
            inner->addWidget(title);
            layout->addWidget(container);
        } else if (title) {
            layout->addWidget(title);
        }
        // The stretch keeps the title at the top at its fixed height instead of spreading it over
        // the window.
        layout->addStretch();
        window.show();
    }
    // Held by value: destroying the struct destroys the window and, as its child, the title.
    QWidget window;
};

// Counts close requests and ignores them while `refuse` is set. This lets a test see that a close
// request came before a signal while the window itself decides whether to close.
class CloseRecorder : public QWidget
{
public:
    bool refuse = false;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        // An ignored close event keeps the window open. Left accepted, the close proceeds.
        if (refuse)
            event->ignore();
    }
};

// The title label of each kind of title bar.
QLabel* titleLabelOf(QWidget* bar)
{
    // Tries the label names used by BaseTitle, WindowTitle and TitleWidget in turn. findChild
    // searches recursively, so a label nested in inner containers is still found. The first match
    // wins.
    for (const char* name : { "labelTitle", "m_labelTitle", "pTitleLabel" }) {
        if (auto* label = bar->findChild<QLabel*>(QLatin1String(name)))
            return label;
    }
    // Callers check for null before using the label.
    return nullptr;
}

// Any kind other than the first two yields a TitleWidget. The data rows use only the three class
// names.
QWidget* makeTitleBar(const QString& kind)
{
    if (kind == QLatin1String("BaseTitle"))
        return new kivui::BaseTitle;
    if (kind == QLatin1String("WindowTitle"))
        return new kivui::WindowTitle;
    return new kivui::TitleWidget;
}

// Each bar kind has its own title setter. The last branch casts without checking, matching
// makeTitleBar's fallback to TitleWidget.
void setTitleOf(QWidget* bar, const QString& title)
{
    if (auto* base = qobject_cast<kivui::BaseTitle*>(bar))
        base->setTitle(title);
    else if (auto* window = qobject_cast<kivui::WindowTitle*>(bar))
        window->setAppTitle(title);
    else
        static_cast<kivui::TitleWidget*>(bar)->SetTitle(title);
}

// The text runs a label paints, with their boxes in the label.
QList<TestSupport::TextRecorder::Run> paintedRuns(QLabel* label)
{
    // A recording device the size of the label. render() paints the label into it, so the runs are
    // exactly the text pieces the label drew, with their boxes.
    TestSupport::TextRecorder device(label->size());
    label->render(&device);
    return device.runs();
}

// The tip a label shows where the pointer rests on it; empty for none.
QString tipOf(QLabel* label)
{
    // Hides any tip left from earlier, so the visibility check below reflects only this event.
    QToolTip::hideText();
    const QPoint centre = label->rect().center();
    // A ToolTip help event at the label's centre, as a resting pointer would produce. QWidget
    // shows the widget's toolTip() for it when that is not empty.
    QHelpEvent help(QEvent::ToolTip, centre, label->mapToGlobal(centre));
    QApplication::sendEvent(label, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    // Hidden again so the next check starts without a visible tip.
    QToolTip::hideText();
    return text;
}

// Shared long title. The eliding tests assert that it is wider than the room their bounded bars
// give it.
const QString LongTitle
    = QStringLiteral("Recording schedule for the north gate cameras on weekdays, weekends and holidays");

QToolButton* baseTitleButton(kivui::BaseTitle* title, const char* name)
{
    // Found by object name. Returns null when no such button exists, and callers dereference the
    // result directly.
    return title->findChild<QToolButton*>(QLatin1String(name));
}

// Leftmost and rightmost column holding a dark pixel; (-1, -1) without any.
QPair<int, int> inkSpan(const QImage& image)
{
    // Scans columns left to right and stops each column at its first dark pixel (grey below 128).
    // `first` keeps the first inked column and `last` the latest one. For example, ink only in
    // columns 5 and 9 gives (5, 9).
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return qMakePair(first, last);
}

} // namespace

// Each private slot is one test run by QTEST_MAIN. A `_data` slot feeds rows to the slot of the
// same name.
class tst_Title : public QObject
{
    Q_OBJECT

private slots:
    void dragMovesWindowByCursor();
    void dragKeepsCursorOnAvailableArea();
    void dragOfNestedTitleDoesNotJump();
    void dragNeedsLeftButtonAndMoveSwitch_data();
    void windowMayCloseFromTitleClick();
    void dragNeedsLeftButtonAndMoveSwitch();
    void pressOnFullScreenWindowStartsNoDrag();
    void dragOfMaximisedWindowKeepsState();
    void dragOfMaximisedWindowMinimisesWithDoubleClickSwitch();
    void doubleClickMinimisesOnlyWithSwitch_data();
    void doubleClickMinimisesOnlyWithSwitch();
    void imitatedDoubleClickFollowsSwitch();
    void resizeReportsSizeStatus();

    void baseTitleButtonsFollowFlags_data();
    void baseTitleButtonsFollowFlags();
    void baseTitleShowSettersAlwaysSignal();
    void baseTitleButtonsReadHiddenBeforeShown();
    void baseTitleClicksAreReported_data();
    void baseTitleClicksAreReported();
    void baseTitleTitleProperty();
    void baseTitleCustomButtonsStandBeforeOption();
    void baseTitleDoubleClickDoesNothing();

    void windowTitleIsBuiltAsBar();
    void windowTitleMaximiseButtonToggles();
    void windowTitleMaximisesWindowMaximisedByQt();
    void windowTitleMinimiseAndDoubleClickMinimise();
    void windowTitleCloseClosesThenSignals();
    void windowTitleSystemMenuOnlySignals();
    void windowTitleSetsWindowTitleAndIcon();
    void windowTitleCustomButtons();
    void windowTitleForgetsCustomButtonDeletedElsewhere();

    void titleLabelWithoutTitlePaintsNothing();
    void titleLabelCentresOnParent();
    void titleLabelAlignsRightWhenCentreWouldCrossEdge();
    void titleLabelShowsWholeTitleAsToolTip();
    void titleWidgetIconAndTitle();
    void longTitleEndsInEllipsisWithWholeTitleAsTip_data();
    void longTitleEndsInEllipsisWithWholeTitleAsTip();
    void longTitleNeverWidensItsWindow_data();
    void longTitleNeverWidensItsWindow();
    void titleWidgetAsksRoomForItsTitle();
    void fixedDialogKeepsItsWidthForALongTitle_data();
    void fixedDialogKeepsItsWidthForALongTitle();
    void pictureGroupTitleEndsInEllipsis_data();
    void pictureGroupTitleEndsInEllipsis();

    void customEventCarriesTypeAndPayload();
};

// The press at title (10, 10) is global (110, 90) for a window at (100, 80). Moving the cursor to
// (250, 200) keeps that 10-pixel offset, so the window lands at (240, 190). Moving on to (260,
// 230) puts it at (250, 220).
void tst_Title::dragMovesWindowByCursor()
{
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMoveTo(title, QPoint(250, 200));
    QCOMPARE(w.window.pos(), QPoint(240, 190));
    sendMoveTo(title, QPoint(260, 230));
    QCOMPARE(w.window.pos(), QPoint(250, 220));

    // The release point is mapped from the global cursor position because the title has moved with
    // its window. The old local point would lie elsewhere.
    sendMouse(title, QEvent::MouseButtonRelease, title->mapFromGlobal(QPoint(260, 230)));
    // Once released, moves no longer drag: the window stays at (250, 220).
    sendMoveTo(title, QPoint(400, 400));
    QCOMPARE(w.window.pos(), QPoint(250, 220));
}

// The cursor is held inside the screen's available area while dragging. Targets 50 and 70 pixels
// beyond the top-left corner leave the cursor on that corner, so the window sits at the corner
// minus the (10, 10) press offset. The same holds past the bottom-right corner.
void tst_Title::dragKeepsCursorOnAvailableArea()
{
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMoveTo(title, area.topLeft() - QPoint(50, 70));
    QCOMPARE(w.window.pos(), area.topLeft() - QPoint(10, 10));
    sendMoveTo(title, area.bottomRight() + QPoint(30, 30));
    QCOMPARE(w.window.pos(), area.bottomRight() - QPoint(10, 10));
}

// The window moves by the cursor's change, here (50, 40), and not by the cursor minus the
// title-local press point. Using that point would add the title's 20-pixel drop inside the window
// as a jump.
void tst_Title::dragOfNestedTitleDoesNotJump()
{
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    TitledWindow w(title, true);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Precondition: the layout really placed the title at least 20 pixels below the window's top.
    QVERIFY(title->mapTo(&w.window, QPoint(0, 0)).y() >= 20);

    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    // Taken right after the press, before any move, so it is where the cursor rests on the screen.
    const QPoint start = title->mapToGlobal(QPoint(10, 10));
    sendMoveTo(title, start + QPoint(50, 40));
    QCOMPARE(w.window.pos(), WindowRect.topLeft() + QPoint(50, 40));
}

// A client closes the window from the title's click signal: the press
// starts no drag on the deleted title.
void tst_Title::windowMayCloseFromTitleClick()
{
    // The QPointer turns null when the window is deleted, which lets the last check observe the
    // deletion. The title, as a child, is deleted with it.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* title = new kivui::FancyTitle(window);
    title->setFixedHeight(30);
    layout->addWidget(title);
    layout->addStretch();
    window->resize(300, 200);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The slot deletes the window, and with it the title, while the title is still handling the
    // press that emitted the signal.
    connect(title, &kivui::FancyTitle::SignalClicked, [&window] { delete window; });
    // Sent through the window handle, so the press travels the platform input path into the widget
    // tree. The position is in window coordinates.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, title->mapTo(window, QPoint(10, 10)));
    QVERIFY(!window);
}

// Only a left press with the move switch on drags. Every row still expects one click signal.
void tst_Title::dragNeedsLeftButtonAndMoveSwitch_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moveSwitch");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left, switch on") << int(Qt::LeftButton) << true << true;
    QTest::newRow("right, switch on") << int(Qt::RightButton) << true << false;
    QTest::newRow("left, switch off") << int(Qt::LeftButton) << false << false;
}

void tst_Title::dragNeedsLeftButtonAndMoveSwitch()
{
    QFETCH(int, button);
    QFETCH(bool, moveSwitch);
    QFETCH(bool, moves);
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    title->SetOpenWidgetMoveEnable(moveSwitch);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy clicked(title, &kivui::FancyTitle::SignalClicked);

    // The click signal fires for any button, so each row counts exactly one.
    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10), Qt::MouseButton(button));
    QCOMPARE(clicked.count(), 1);
    sendMoveTo(title, QPoint(300, 300));
    // Compares whether the window left its start, not where it went.
    QCOMPARE(w.window.pos() != WindowRect.topLeft(), moves);
}

void tst_Title::pressOnFullScreenWindowStartsNoDrag()
{
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // With the property at 2, a press followed by a move leaves the window at WindowRect.
    w.window.setProperty(StateProperty, 2);

    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMoveTo(title, QPoint(300, 300));
    QCOMPARE(w.window.pos(), WindowRect.topLeft());
}

// Dragging a window maximised through the title moves it but keeps its maximised size and state,
// and does not minimise it without the double-click switch.
void tst_Title::dragOfMaximisedWindowKeepsState()
{
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    title->ShowMaximized(&w.window);
    const QSize maximised = w.window.size();

    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    // The target is 30 right and 20 down of the press point, taken from where the title is now.
    // The test expects the window at (30, 20) afterwards.
    sendMoveTo(title, title->mapToGlobal(QPoint(40, 30)));
    QCOMPARE(w.window.pos(), QPoint(30, 20));
    QCOMPARE(w.window.size(), maximised);
    QVERIFY(title->IsMaximized(&w.window));
    QVERIFY(!w.window.isMinimized());
}

// With the double-click switch on, the same drag of a maximised window minimises it instead. The
// title still reports maximised, and at least one size-status signal is emitted.
void tst_Title::dragOfMaximisedWindowMinimisesWithDoubleClickSwitch()
{
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    title->SetOpenDoubleClickEnable(true);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    title->ShowMaximized(&w.window);
    QSignalSpy status(title, &kivui::FancyTitle::SignalWndSizeStatusChanged);

    sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMoveTo(title, title->mapToGlobal(QPoint(40, 30)));
    QVERIFY(w.window.isMinimized());
    QVERIFY(status.count() >= 1);
    QVERIFY(title->IsMaximized(&w.window)); // minimising leaves the state alone
}

// Only a left double-click with the switch on minimises. The switch is off unless set.
void tst_Title::doubleClickMinimisesOnlyWithSwitch_data()
{
    QTest::addColumn<bool>("doubleClickSwitch");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("minimises");
    QTest::newRow("switch off (default)") << false << int(Qt::LeftButton) << false;
    QTest::newRow("switch on, left") << true << int(Qt::LeftButton) << true;
    QTest::newRow("switch on, right") << true << int(Qt::RightButton) << false;
}

void tst_Title::doubleClickMinimisesOnlyWithSwitch()
{
    QFETCH(bool, doubleClickSwitch);
    QFETCH(int, button);
    QFETCH(bool, minimises);
    auto* title = new kivui::FancyTitle;
    title->setFixedHeight(30);
    if (doubleClickSwitch)
        title->SetOpenDoubleClickEnable(true);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy status(title, &kivui::FancyTitle::SignalWndSizeStatusChanged);

    // The double-click event is sent directly. No press/release pair precedes it.
    sendMouse(title, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::MouseButton(button));
    QCOMPARE(w.window.isMinimized(), minimises);
    // Exactly one size-status signal when it minimises, none otherwise.
    QCOMPARE(status.count(), minimises ? 1 : 0);
}

// The imitated double-click obeys the same switch as a real one. It acts here without waiting for
// the window to be exposed.
void tst_Title::imitatedDoubleClickFollowsSwitch()
{
    auto* title = new kivui::FancyTitle;
    TitledWindow w(title);
    title->OnImitateDoubleClick();
    QVERIFY(!w.window.isMinimized());
    title->SetOpenDoubleClickEnable(true);
    title->OnImitateDoubleClick();
    QVERIFY(w.window.isMinimized());

    // A title with no parent has no separate window to minimise, and it emits no size status.
    kivui::FancyTitle windowless;
    windowless.SetOpenDoubleClickEnable(true);
    QSignalSpy status(&windowless, &kivui::FancyTitle::SignalWndSizeStatusChanged);
    windowless.OnImitateDoubleClick();
    QCOMPARE(status.count(), 0);
}

// Resizing a shown title emits the size status. QTRY polls because the signal may arrive only
// after queued events run.
void tst_Title::resizeReportsSizeStatus()
{
    kivui::FancyTitle title;
    title.resize(100, 30);
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QSignalSpy status(&title, &kivui::FancyTitle::SignalWndSizeStatusChanged);
    title.resize(200, 30);
    QTRY_VERIFY(status.count() >= 1);
}

void tst_Title::baseTitleButtonsFollowFlags_data()
{
    // Flag order: app, option, min, max, close. This matches both the constructor's arguments and
    // the getter order below.
    QTest::addColumn<QVector<bool>>("flags");
    QTest::newRow("all") << QVector<bool> { true, true, true, true, true };
    QTest::newRow("none") << QVector<bool> { false, false, false, false, false };
    QTest::newRow("close only") << QVector<bool> { false, false, false, false, true };
    QTest::newRow("app and max") << QVector<bool> { true, false, false, true, false };
}

void tst_Title::baseTitleButtonsFollowFlags()
{
    QFETCH(QVector<bool>, flags);
    auto* title = new kivui::BaseTitle(flags[0], flags[1], flags[2], flags[3], flags[4]);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    const QVector<bool> shown { title->appButtonShow(), title->optionButtonShow(), title->minButtonShow(),
        title->maxButtonShow(), title->closeButtonShow() };
    QCOMPARE(shown, flags);
    const char* names[] = { "btnApp", "btnOption", "btnMin", "btnMax", "btnClose" };
    // A button whose flag is off stays a child of the title but is disabled. Its enabled state
    // mirrors the flag in every row.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(baseTitleButton(title, names[i])->isEnabled(), flags[i]);
    // The title label stays visible in every row, even with every button off.
    QVERIFY(title->findChild<QLabel*>(QStringLiteral("labelTitle"))->isVisible());
}

// Each show setter emits its changed signal once, carrying the new value. Setting through the
// property system goes through the same path.
void tst_Title::baseTitleShowSettersAlwaysSignal()
{
    auto* title = new kivui::BaseTitle;
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy minShown(title, &kivui::BaseTitle::signalMinButtonShowChanged);
    QSignalSpy closeShown(title, &kivui::BaseTitle::signalCloseButtonShowChanged);

    title->setMinButtonShow(true);
    QCOMPARE(minShown.count(), 1);
    QCOMPARE(minShown.at(0).at(0).toBool(), true);

    title->setCloseButtonShow(false);
    QVERIFY(!title->closeButtonShow());
    QVERIFY(!baseTitleButton(title, "btnClose")->isEnabled());
    // takeFirst removes the recorded emission, so the count of 1 checked below comes from
    // setProperty alone.
    QCOMPARE(closeShown.takeFirst().at(0).toBool(), false);

    // QObject::setProperty returns true only for a declared Q_PROPERTY, so this also proves
    // closeButtonShow is one.
    QVERIFY(title->setProperty("closeButtonShow", true));
    QVERIFY(title->closeButtonShow());
    QCOMPARE(closeShown.count(), 1);
}

// A title never shown reports its min and close buttons as not shown. The other tests read these
// getters only after exposure.
void tst_Title::baseTitleButtonsReadHiddenBeforeShown()
{
    kivui::BaseTitle title;
    QVERIFY(!title.minButtonShow());
    QVERIFY(!title.closeButtonShow());
}

void tst_Title::baseTitleClicksAreReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("signalIndex");
    // Each row names a button's object name and the index of its spy in the array built below.
    QTest::newRow("app") << "btnApp" << 0;
    QTest::newRow("option") << "btnOption" << 1;
    QTest::newRow("min") << "btnMin" << 2;
    QTest::newRow("max") << "btnMax" << 3;
    QTest::newRow("close") << "btnClose" << 4;
}

void tst_Title::baseTitleClicksAreReported()
{
    QFETCH(QString, button);
    QFETCH(int, signalIndex);
    auto* title = new kivui::BaseTitle;
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy app(title, &kivui::BaseTitle::signalAppButtonClicked);
    QSignalSpy option(title, &kivui::BaseTitle::signalOptionButtonClicked);
    QSignalSpy min(title, &kivui::BaseTitle::signalMinButtonClicked);
    QSignalSpy max(title, &kivui::BaseTitle::signalMaxButtonClicked);
    QSignalSpy close(title, &kivui::BaseTitle::signalCloseButtonClicked);
    // The order must match the signalIndex column of the data rows.
    QSignalSpy* spies[] = { &app, &option, &min, &max, &close };

    // The temporary Latin-1 copy lives until the end of the full expression, which covers the
    // lookup.
    QTest::mouseClick(baseTitleButton(title, button.toLatin1().constData()), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(spies[i]->count(), i == signalIndex ? 1 : 0);
    // The title acts on nothing itself.
    QVERIFY(w.window.isVisible());
    QVERIFY(!w.window.isMinimized());
    QCOMPARE(w.window.geometry(), WindowRect);
}

// setTitle updates the label, stores the title and emits one change carrying the text. "title" is
// also a settable property, and the object name is fixed at construction.
void tst_Title::baseTitleTitleProperty()
{
    kivui::BaseTitle title;
    QSignalSpy changed(&title, &kivui::BaseTitle::signalTitleChanged);
    title.setTitle(QStringLiteral("Export"));
    QCOMPARE(title.title(), QStringLiteral("Export"));
    QCOMPARE(title.findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Export"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Export"));
    QVERIFY(title.setProperty("title", QStringLiteral("Import")));
    QCOMPARE(title.property("title").toString(), QStringLiteral("Import"));
    QCOMPARE(title.objectName(), QStringLiteral("BaseTitle"));
}

// Custom buttons are reparented into the title and placed, in the order added, to the right of the
// label and left of the option button.
void tst_Title::baseTitleCustomButtonsStandBeforeOption()
{
    auto* title = new kivui::BaseTitle;
    auto* first = new QToolButton;
    auto* second = new QToolButton;
    title->addCustomButton(first);
    title->addCustomButton(second);
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    QCOMPARE(first->parentWidget(), title);
    // Right edge of the label in title coordinates. The buttons share that parent, so their x
    // values compare directly.
    const int labelRight = title->findChild<QLabel*>(QStringLiteral("labelTitle"))->geometry().right();
    QVERIFY(first->x() > labelRight);
    QVERIFY(second->x() > first->x());
    QVERIFY(baseTitleButton(title, "btnOption")->x() > second->x());
}

void tst_Title::baseTitleDoubleClickDoesNothing()
{
    auto* title = new kivui::BaseTitle;
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // A double-click in the middle of a BaseTitle leaves the window as it was.
    sendMouse(title, QEvent::MouseButtonDblClick, QPoint(200, 10));
    QVERIFY(!w.window.isMinimized());
}

// A WindowTitle is 35 pixels high and has a Label title and five named buttons. Only the close
// button takes focus, on click, and it carries Alt+F4.
void tst_Title::windowTitleIsBuiltAsBar()
{
    auto* title = new kivui::WindowTitle;
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    QCOMPARE(title->height(), 35);
    QCOMPARE(title->findChild<kivui::Label*>(QStringLiteral("m_labelTitle")) != nullptr, true);
    const QVector<QPair<kivui::WindowTitle::WindowTitleButton, QString>> buttons {
        { kivui::WindowTitle::IconButton, "m_btnIcon" },
        { kivui::WindowTitle::SystemMenuButton, "m_btnSystemMenu" },
        { kivui::WindowTitle::MinimizeButton, "m_btnMinimize" },
        { kivui::WindowTitle::MaximizeButton, "m_btnMaximize" },
        { kivui::WindowTitle::CloseButton, "m_btnClose" },
    };
    for (const auto& entry : buttons) {
        QToolButton* button = title->windowTitleButton(entry.first);
        QVERIFY(button);
        QCOMPARE(button->objectName(), entry.second);
    }
    QCOMPARE(title->windowTitleButton(kivui::WindowTitle::IconButton)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(title->windowTitleButton(kivui::WindowTitle::CloseButton)->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(title->windowTitleButton(kivui::WindowTitle::CloseButton)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));

    // Left to right: icon, title, system menu, minimise, maximise, close.
    QToolButton* menu = title->windowTitleButton(kivui::WindowTitle::SystemMenuButton);
    QToolButton* min = title->windowTitleButton(kivui::WindowTitle::MinimizeButton);
    QToolButton* max = title->windowTitleButton(kivui::WindowTitle::MaximizeButton);
    QToolButton* close = title->windowTitleButton(kivui::WindowTitle::CloseButton);
    // Global x lets buttons compare even when they sit in different inner containers.
    auto globalX = [](QWidget* widget) { return widget->mapToGlobal(QPoint(0, 0)).x(); };
    QVERIFY(globalX(menu) < globalX(min));
    QVERIFY(globalX(min) < globalX(max));
    QVERIFY(globalX(max) < globalX(close));
    // At least 12 pixels beyond the menu button's own width separate it from the minimise button.
    QVERIFY(globalX(min) - globalX(menu) >= menu->width() + 12);
}

// The maximise button toggles maximise and restore. The state property changes after the click
// returns. The button's object name switches between the two names as written, so style sheets can
// pick each look.
void tst_Title::windowTitleMaximiseButtonToggles()
{
    auto* title = new kivui::WindowTitle;
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QToolButton* max = title->windowTitleButton(kivui::WindowTitle::MaximizeButton);

    QTest::mouseClick(max, Qt::LeftButton);
    // Still 0 right after the click. QTRY then waits for the deferred change to 1.
    QCOMPARE(w.window.property(StateProperty).toInt(), 0); // queued: after the click
    QTRY_COMPARE(w.window.property(StateProperty).toInt(), 1);
    // A maximised window fills the primary screen's available area. A restore brings back
    // WindowRect.
    QCOMPARE(w.window.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(max->objectName(), QStringLiteral("m_btnResore"));

    QTest::mouseClick(max, Qt::LeftButton);
    QTRY_COMPARE(w.window.property(StateProperty).toInt(), 0);
    QCOMPARE(w.window.geometry(), WindowRect);
    QCOMPARE(max->objectName(), QStringLiteral("m_btnMaximize"));
}

// A window maximised by Qt's own showMaximized still has the property at 0, so a click on the
// button maximises through the title and sets it to 1.
void tst_Title::windowTitleMaximisesWindowMaximisedByQt()
{
    auto* title = new kivui::WindowTitle;
    TitledWindow w(title);
    w.window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::MaximizeButton), Qt::LeftButton);
    QTRY_COMPARE(w.window.property(StateProperty).toInt(), 1);
}

void tst_Title::windowTitleMinimiseAndDoubleClickMinimise()
{
    {
        auto* title = new kivui::WindowTitle;
        TitledWindow w(title);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::MinimizeButton), Qt::LeftButton);
        QVERIFY(w.window.isMinimized());
    }
    {
        auto* title = new kivui::WindowTitle;
        TitledWindow w(title);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The spy uses FancyTitle's signal on a WindowTitle, which requires WindowTitle to be a
        // FancyTitle.
        QSignalSpy status(title, &kivui::FancyTitle::SignalWndSizeStatusChanged);
        // A double-click on a WindowTitle minimises without setting any switch and emits one size
        // status.
        sendMouse(title, QEvent::MouseButtonDblClick, QPoint(150, 10));
        QVERIFY(w.window.isMinimized());
        QCOMPARE(status.count(), 1);
    }
}

// The close button first asks the window to close and only then emits signalCloseApp. While the
// window refuses, it stays open. Once it accepts, the same click hides it.
void tst_Title::windowTitleCloseClosesThenSignals()
{
    CloseRecorder window;
    window.refuse = true;
    // The title is a direct child of the window, with no layout, so the title finds the window
    // above it through its parent.
    auto* title = new kivui::WindowTitle(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int closeEventsAtSignal = -1;
    // Records how many close events had arrived when the signal fired. A value of 1 shows that the
    // close came first.
    connect(title, &kivui::WindowTitle::signalCloseApp, this, [&] { closeEventsAtSignal = window.closeEvents; });

    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::CloseButton), Qt::LeftButton);
    QCOMPARE(closeEventsAtSignal, 1);
    QVERIFY(window.isVisible()); // the window's own close handling decided

    window.refuse = false;
    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::CloseButton), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void tst_Title::windowTitleSystemMenuOnlySignals()
{
    auto* title = new kivui::WindowTitle;
    TitledWindow w(title);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The system menu button only emits its signal: no popup is opened.
    QSignalSpy menu(title, &kivui::WindowTitle::signalSystemMenu);
    QTest::mouseClick(title->windowTitleButton(kivui::WindowTitle::SystemMenuButton), Qt::LeftButton);
    QCOMPARE(menu.count(), 1);
    QVERIFY(!QApplication::activePopupWidget());
}

// setAppTitle and setAppIcon update the bar and also the window containing it. A WindowTitle that
// is itself top-level does not take the title as its own window title.
void tst_Title::windowTitleSetsWindowTitleAndIcon()
{
    auto* title = new kivui::WindowTitle;
    TitledWindow w(title);
    title->setAppTitle(QStringLiteral("Stovix"));
    QCOMPARE(title->findChild<kivui::Label*>(QStringLiteral("m_labelTitle"))->text(), QStringLiteral("Stovix"));
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Stovix"));

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    title->setAppIcon(QIcon(picture));
    QVERIFY(!title->windowTitleButton(kivui::WindowTitle::IconButton)->icon().isNull());
    QVERIFY(!w.window.windowIcon().isNull());

    kivui::WindowTitle windowless; // a top-level title has no window above it
    windowless.setAppTitle(QStringLiteral("Alone"));
    QVERIFY(windowless.windowTitle().isEmpty());
}

// Adding a button already in the list is ignored, so the list and layout hold 2 entries for 3
// adds. Removing or clearing deletes the buttons.
void tst_Title::windowTitleCustomButtons()
{
    kivui::WindowTitle title;
    auto* first = new QToolButton;
    auto* second = new QToolButton;
    title.addCustomButton(first);
    title.addCustomButton(first);
    title.addCustomButton(second);
    QCOMPARE(title.customButtons(), (QList<QAbstractButton*> { first, second }));
    QCOMPARE(title.customLayout()->count(), 2);

    QPointer<QToolButton> stranger = new QToolButton;
    // A button never added is deleted by the removal all the same.
    title.removeCustomButton(stranger);
    QVERIFY(stranger.isNull());

    QPointer<QToolButton> firstGuard = first;
    title.removeCustomButton(first);
    QVERIFY(firstGuard.isNull());
    QCOMPARE(title.customButtons(), QList<QAbstractButton*> { second });

    QPointer<QToolButton> secondGuard = second;
    title.clearCustomButtons();
    QVERIFY(secondGuard.isNull());
    QVERIFY(title.customButtons().isEmpty());
    QCOMPARE(title.customLayout()->count(), 0);
}

// A button deleted elsewhere drops out of the list. Deleting the title deletes the buttons that
// remain.
void tst_Title::windowTitleForgetsCustomButtonDeletedElsewhere()
{
    auto* title = new kivui::WindowTitle;
    auto* gone = new QToolButton;
    auto* kept = new QToolButton;
    title->addCustomButton(gone);
    title->addCustomButton(kept);

    // After this, the list no longer holds the dead pointer.
    delete gone;
    QCOMPARE(title->customButtons(), QList<QAbstractButton*> { kept });
    // A new button may take the freed address; it is not taken for the old one.
    auto* late = new QToolButton;
    title->addCustomButton(late);
    QCOMPARE(title->customButtons(), (QList<QAbstractButton*> { kept, late }));

    QPointer<QToolButton> keptGuard = kept;
    // Only `kept` and `late` remain to be deleted with the title, and both are its children.
    delete title; // deletes the living buttons only
    QVERIFY(keptGuard.isNull());
}

// A TitleLabel paints nothing while it has no title text, not its QLabel text nor its Box frame.
// Once given a title, it paints ink.
void tst_Title::titleLabelWithoutTitlePaintsNothing()
{
    QWidget parent;
    parent.resize(200, 30);
    parent.setAutoFillBackground(true);
    auto* label = new kivui::TitleLabel(&parent);
    label->setFrameShape(QFrame::Box);
    label->setGeometry(0, 0, 200, 30);
    label->setText(QStringLiteral("QLabel text is never painted"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QImage empty = parent.grab().toImage();
    // -1 means not one dark pixel was found in the grabbed parent.
    QCOMPARE(inkSpan(empty).first, -1);

    label->SetTitleText(QStringLiteral("Title"));
    QVERIFY(inkSpan(parent.grab().toImage()).first >= 0);
}

// Black text on white is placed by the parent's centre, not the label's. The label spans x 40 to
// 339 with its centre near 189, while the parent's centre is (400 − 1) / 2 = 199. The middle of
// the ink must lie within 2 pixels of 199.
void tst_Title::titleLabelCentresOnParent()
{
    QWidget parent;
    parent.resize(400, 30);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::black, Qt::white));
    auto* label = new kivui::TitleLabel(&parent);
    label->setGeometry(40, 0, 300, 30); // off-centre in the parent
    label->SetTitleText(QStringLiteral("HHHH"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QPair<int, int> span = inkSpan(parent.grab().toImage());
    QVERIFY(span.first >= 0);
    const int parentCentre = (parent.width() - 1) / 2;
    QVERIFY2(qAbs((span.first + span.second) / 2 - parentCentre) <= 2,
        qPrintable(QStringLiteral("ink %1..%2").arg(span.first).arg(span.second)));
}

// When centring on the parent would push the title past the label's right edge, it is aligned
// right instead.
void tst_Title::titleLabelAlignsRightWhenCentreWouldCrossEdge()
{
    QWidget parent;
    parent.resize(400, 30);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::black, Qt::white));
    auto* label = new kivui::TitleLabel(&parent);
    const QString text = QStringLiteral("HHHHHHHH");
    // Measured with the label's font before showing, the same font it paints with.
    const int textWidth = label->fontMetrics().horizontalAdvance(text);
    // The label ends a little right of the parent's centre: centring the
    // title there would cross the label's right edge.
    const int right = (parent.width() - 1) / 2 + textWidth / 4;
    label->setGeometry(0, 0, right + 1, 30);
    label->SetTitleText(text);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QPair<int, int> span = inkSpan(parent.grab().toImage());
    QVERIFY(span.second >= right - 3);
    QVERIFY(span.second <= right);
}

// The title also becomes the tooltip, and the label is centre-aligned.
void tst_Title::titleLabelShowsWholeTitleAsToolTip()
{
    kivui::TitleLabel label;
    label.SetTitleText(QStringLiteral("A rather long window title"));
    QCOMPARE(label.GetTitleText(), QStringLiteral("A rather long window title"));
    QCOMPARE(label.toolTip(), QStringLiteral("A rather long window title"));
    QCOMPARE(label.alignment(), Qt::AlignCenter);
}

// The icon label is hidden until it gets a non-null pixmap and is hidden again by a null one. The
// title is mirrored into the label's tooltip. AddWidget reparents and places the widget after the
// label.
void tst_Title::titleWidgetIconAndTitle()
{
    kivui::TitleWidget title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    auto* icon = title.findChild<QLabel*>(QStringLiteral("pIconLabel"));
    auto* label = title.findChild<kivui::TitleLabel*>(QStringLiteral("pTitleLabel"));
    QVERIFY(icon && label);
    QVERIFY(!icon->isVisible());

    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    title.SetTitleIcon(picture);
    QVERIFY(icon->isVisible());
    title.SetTitleIcon(QPixmap());
    QVERIFY(!icon->isVisible());

    title.SetTitle(QStringLiteral("Snapshot"));
    QCOMPARE(title.GetTitle(), QStringLiteral("Snapshot"));
    QCOMPARE(label->toolTip(), QStringLiteral("Snapshot"));

    auto* extra = new QToolButton;
    title.AddWidget(extra);
    QCOMPARE(extra->parentWidget(), &title);
    // QTRY because the new widget's position is set when the pending layout runs.
    QTRY_VERIFY(extra->x() > label->x());
}

void tst_Title::longTitleEndsInEllipsisWithWholeTitleAsTip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("afterShowing");
    // 12 rows: three bar kinds, each with both looks and with the title set before or after
    // showing.
    for (const char* kind : { "BaseTitle", "WindowTitle", "TitleWidget" }) {
        for (const bool sheets : { false, true }) {
            for (const bool after : { false, true }) {
                QTest::addRow("%s, %s, set %s showing", kind, sheets ? "sheets" : "bare", after ? "after" : "before")
                    << QString::fromLatin1(kind) << sheets << after;
            }
        }
    }
}

// A title longer than its bar's room is cut at its end, on a whole character,
// with an ellipsis, inside its label, and the label's tip shows it whole;
// given room, it shows whole again.
void tst_Title::longTitleEndsInEllipsisWithWholeTitleAsTip()
{
    QFETCH(QString, kind);
    QFETCH(bool, sheets);
    QFETCH(bool, afterShowing);
    // Held for the whole test body, so the chosen look applies to every step.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* bar = makeTitleBar(kind);
    column->addWidget(bar);
    column->addWidget(new QLabel(QStringLiteral("Week 12")));
    // Bounded as a window that its screen or its client holds narrow.
    window.setFixedWidth(360);
    if (!afterShowing)
        setTitleOf(bar, LongTitle);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (afterShowing)
        setTitleOf(bar, LongTitle);
    QLabel* label = titleLabelOf(bar);
    QVERIFY(label);
    // Laid out anew for the title: the room beside the bar's buttons.
    QTRY_VERIFY(label->width() > 120 && label->width() < label->fontMetrics().horizontalAdvance(LongTitle));

    QList<TestSupport::TextRecorder::Run> runs = paintedRuns(label);
    // One run: the label paints the elided title in one piece.
    QCOMPARE(runs.size(), 1);
    const QString shown = runs.first().text;
    // U+2026 is the horizontal ellipsis character.
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // chopped(1) drops the ellipsis. What remains must be a non-empty leading part of the title.
    QVERIFY2(shown.size() > 1 && LongTitle.startsWith(shown.chopped(1)), qPrintable(shown));
    const QRectF box = runs.first().box;
    QVERIFY2(box.left() >= 0 && box.right() <= label->width(),
        qPrintable(QStringLiteral("%1..%2 in %3").arg(box.left()).arg(box.right()).arg(label->width())));
    QCOMPARE(tipOf(label), LongTitle);

    // Wider than the title plus 300 pixels for the buttons. Given that room, the label must grow
    // and paint the title whole, with no ellipsis.
    window.setFixedWidth(label->fontMetrics().horizontalAdvance(LongTitle) + 300);
    QTRY_VERIFY(label->width() >= label->fontMetrics().horizontalAdvance(LongTitle));
    runs = paintedRuns(label);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().text, LongTitle);
}

void tst_Title::longTitleNeverWidensItsWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("afterShowing");
    // The same 12 rows as the test above.
    for (const char* kind : { "BaseTitle", "WindowTitle", "TitleWidget" }) {
        for (const bool sheets : { false, true }) {
            for (const bool after : { false, true }) {
                QTest::addRow("%s, %s, set %s showing", kind, sheets ? "sheets" : "bare", after ? "after" : "before")
                    << QString::fromLatin1(kind) << sheets << after;
            }
        }
    }
}

// A long title, set before or after showing, is cut to the window's width
// with an ellipsis; the window keeps its width (on a 1024-pixel screen it
// would otherwise run off it).
void tst_Title::longTitleNeverWidensItsWindow()
{
    QFETCH(QString, kind);
    QFETCH(bool, sheets);
    QFETCH(bool, afterShowing);
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* bar = makeTitleBar(kind);
    column->addWidget(bar);
    column->addStretch();
    window.resize(420, 200);
    // The doubled title is far wider than the 420-pixel window.
    if (!afterShowing)
        setTitleOf(bar, LongTitle + LongTitle);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (afterShowing)
        setTitleOf(bar, LongTitle + LongTitle);
    // A short wait lets deferred layout and resizing run, so a widening would show up before the
    // width is checked.
    QTest::qWait(50);
    QCOMPARE(window.width(), 420);
    QLabel* label = titleLabelOf(bar);
    // The label ends inside the bar instead of overhanging it.
    QVERIFY(label->geometry().right() < bar->width());
    const QList<TestSupport::TextRecorder::Run> runs = paintedRuns(label);
    QCOMPARE(runs.size(), 1);
    QVERIFY2(runs.first().text.endsWith(QChar(0x2026)), qPrintable(runs.first().text));
    QVERIFY(runs.first().box.right() <= label->width());
    QCOMPARE(tipOf(label), LongTitle + LongTitle);
}

// A window laid out at its size hint gives a title widget room for its whole
// title, as it does a window or dialog title bar.
void tst_Title::titleWidgetAsksRoomForItsTitle()
{
    // Sized to the layout's hint by adjustSize, so the title widget's hint must cover the whole
    // text. The painted run is the full title inside the label.
    const TestSupport::ClientLook look(true);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* title = new kivui::TitleWidget;
    const QString text = QStringLiteral("Recording schedule for the north gate");
    title->SetTitle(text);
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("Week 12")));
    window.adjustSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel* label = titleLabelOf(title);
    const QList<TestSupport::TextRecorder::Run> runs = paintedRuns(label);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().text, text);
    QVERIFY(runs.first().box.left() >= 0 && runs.first().box.right() <= label->width());
}

void tst_Title::fixedDialogKeepsItsWidthForALongTitle_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<bool>("qtFixed");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("afterShowing");
    // For each look and timing: two sizes set through the dialog's own SetFixedSize and one
    // through Qt's setFixedSize, 12 rows in all.
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            const char* look = sheets ? "sheets" : "bare";
            const char* when = after ? "after" : "before";
            QTest::addRow("320 x 200, %s, set %s showing", look, when) << QSize(320, 200) << false << sheets << after;
            QTest::addRow("400 x 300, %s, set %s showing", look, when) << QSize(400, 300) << false << sheets << after;
            QTest::addRow("Qt's fixed 400 x 300, %s, set %s showing", look, when)
                << QSize(400, 300) << true << sheets << after;
        }
    }
}

// A dialog of a fixed size keeps the width it has with a short title when
// its title is long: the title ends in an ellipsis inside the dialog and
// shows whole in its tip.
void tst_Title::fixedDialogKeepsItsWidthForALongTitle()
{
    QFETCH(QSize, asked);
    QFETCH(bool, qtFixed);
    QFETCH(bool, sheets);
    QFETCH(bool, afterShowing);
    const TestSupport::ClientLook look(sheets);
    const QString title = LongTitle + QStringLiteral(" (") + LongTitle + QLatin1Char(')');
    // Builds a dialog of the asked size, sets the given title before or after showing, and returns
    // its width with its title label. It returns -1 if the dialog never exposes, which leaves the
    // label null so the caller's check fails. WA_DeleteOnClose makes a later close() delete the
    // dialog.
    const auto widthFor = [&](const QString& given, QLabel** label) {
        auto* dialog = new kivui::BaseDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (qtFixed)
            dialog->setFixedSize(asked);
        else
            dialog->SetFixedSize(asked.width(), asked.height());
        if (!afterShowing)
            dialog->setTitle(given);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return -1;
        if (afterShowing)
            dialog->setTitle(given);
        // Twenty event rounds let posted layout and resize events settle without a timed wait.
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        *label = dialog->findChild<QLabel*>(QStringLiteral("labelTitle"));
        return dialog->width();
    };
    QLabel* shortLabel = nullptr;
    // The width with a short title is the reference the long title must keep.
    const int shortWidth = widthFor(QStringLiteral("Export"), &shortLabel);
    QVERIFY(shortLabel);
    // Closing deletes the first dialog (delete on close) before the second is built.
    shortLabel->window()->close();
    QLabel* label = nullptr;
    const int width = widthFor(title, &label);
    QVERIFY(label);
    // Closes the second dialog however the test leaves, including the early return of a failed
    // check.
    const auto closing = qScopeGuard([label] { label->window()->close(); });
    QCOMPARE(width, shortWidth);
    QVERIFY(width <= QGuiApplication::primaryScreen()->availableGeometry().width());
    // The label's rectangle in dialog coordinates, which must lie wholly inside the dialog.
    const QRect inDialog(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    QVERIFY(label->window()->rect().contains(inDialog));
    const QList<TestSupport::TextRecorder::Run> runs = paintedRuns(label);
    QCOMPARE(runs.size(), 1);
    QVERIFY2(runs.first().text.endsWith(QChar(0x2026)), qPrintable(runs.first().text));
    // The painted text without its ellipsis must be a leading part of the full title.
    QVERIFY(title.startsWith(runs.first().text.chopped(1)));
    QVERIFY(runs.first().box.right() <= label->width());
    QCOMPARE(tipOf(label), title);
}

void tst_Title::pictureGroupTitleEndsInEllipsis_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("afterShowing");
    // Four rows: each look with the group added before or after showing.
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            QTest::addRow("%s, added %s showing", sheets ? "sheets" : "bare", after ? "after" : "before")
                << sheets << after;
        }
    }
}

// A picture group's title longer than the group's width ends in an ellipsis
// on a whole character, and shows whole in its tip.
void tst_Title::pictureGroupTitleEndsInEllipsis()
{
    QFETCH(bool, sheets);
    QFETCH(bool, afterShowing);
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* group = new kivui::PictureGroup;
    group->Init(28, 100, 80, 8);
    column->addWidget(group);
    window.resize(360, 300);
    if (!afterShowing)
        group->AddPicGroup(LongTitle, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (afterShowing)
        group->AddPicGroup(LongTitle, {});
    QLabel* label = nullptr;
    // The assignment runs on each poll until a child named "label" exists and is visible.
    QTRY_VERIFY((label = group->findChild<QLabel*>(QStringLiteral("label"))) && label->isVisible());
    // The label's own text stays whole. Only what it paints is elided.
    QCOMPARE(label->text(), LongTitle);
    const QRect inGroup(label->mapTo(group, QPoint(0, 0)), label->size());
    // The label lies wholly inside the group's rectangle.
    QVERIFY(group->rect().contains(inGroup));
    const QList<TestSupport::TextRecorder::Run> runs = paintedRuns(label);
    QCOMPARE(runs.size(), 1);
    QVERIFY2(runs.first().text.endsWith(QChar(0x2026)), qPrintable(runs.first().text));
    QVERIFY(LongTitle.startsWith(runs.first().text.chopped(1)));
    QVERIFY(runs.first().box.left() >= 0 && runs.first().box.right() <= label->width());
    QCOMPARE(tipOf(label), LongTitle);
}

void tst_Title::customEventCarriesTypeAndPayload()
{
    kivui::CCustomEvent plain;
    // A default-built event has type 1000, Qt's QEvent::User. Looking up a key never inserted
    // gives an invalid QVariant.
    QCOMPARE(int(plain.type()), 1000);
    QVERIFY(!plain.GetPairData(QStringLiteral("key")).isValid());

    kivui::CCustomEvent minimise(1105);
    minimise.InsertPairData(QStringLiteral("key"), 7);
    // The copy keeps both the event type and the inserted key/value pair.
    const kivui::CCustomEvent copy(minimise);
    QCOMPARE(int(copy.type()), 1105);
    QCOMPARE(copy.GetPairData(QStringLiteral("key")).toInt(), 7);

    // Delivered to a widget that does not know the type: ignored, no harm.
    QWidget receiver;
    kivui::CCustomEvent event(1105);
    // A plain QWidget does not handle this event type. The send must simply return without effect.
    QApplication::sendEvent(&receiver, &event);
}

// Creates the QApplication the widget tests need and runs every private slot. The moc include
// supplies the Q_OBJECT code for the class declared in this file.
QTEST_MAIN(tst_Title)
#include "tst_title.moc"
