/*
 * Qt Test cases for the kivui tool tip: ToolTip::ShowText and ShowTextBelow put text in one
 * ToolLabel window, and the tests check when that label is reused, moved, hidden after a delay,
 * expired or destroyed, and where it lands. The placement rules are also checked without any
 * window, by calling TipLabel::TipPosition, FieldTipPosition and ScreenIndexAt on tables of
 * rectangles and by sweeping points across several areas. ToolTipForStatus, with its own
 * CToolLabelForStatus, is checked to run beside the tool tip without sharing its text, palette,
 * font or style. Before each test, init makes and activates a host window and shortens the delays;
 * afterwards, cleanup deletes the host and both labels and puts back 300 ms and 8000 ms. Timing
 * checks compare which of two timers fires first, using EndsFirst, and move the clock on with
 * qSleep while the event loop cannot run.
 */
#include "CheckRadio/RadioEditComb.h"
#include "LineEdit/ValidateLineEdit.h"
#include "LineEdit/ValidateLineEditEx.h"
#include "TestSupport/TestSupport.h"
#include "TestSupport/TextRecorder.h"
#include "TimeLine/TagEditDialog.h"
#include "ToolTip/CToolLabelForStatus.h"
#include "ToolTip/ToolLabel.h"
#include "ToolTip/ToolTip.h"
#include "ToolTip/ToolTipForStatus.h"
#include "WidgetLayout/LayoutNameEdit.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Hide delay that init gives both tips. The tests set reference timers at fractions or multiples
// of it (4/5, 17/20, three times) so that a hide lands on a known side of each reference.
const int kHideDelay = 60;
// For the tests of the expiry. The others keep their tips for ten minutes,
// however slowly a loaded machine runs their steps.
const int kDisplayTime = 400;
// Passed by init with 40 as the per-character step, as in displayTime's rows.
const int kLongDisplayTime = 600000;

// Records when a label is destroyed, on the test's clock.
struct DeathWatch
{
    // The lambda holds `this` and `clock`, so both must stay alive until the label is destroyed.
    // expiresAfterDisplayTime keeps both alive by waiting for that death before returning.
    explicit DeathWatch(QObject* label, const QElapsedTimer& clock)
    {
        QObject::connect(label, &QObject::destroyed, [this, &clock] { diedAt = clock.elapsed(); });
    }
    // Stays -1 until the label's destroyed signal fires; callers poll for a value of zero or more.
    qint64 diedAt = -1;
};

// Which ends first: `label`, closed by one of its timers, or a reference
// timer of `referenceMs` started now. Qt fires due timers in the order they
// fall due however late a loaded machine runs them, so this order holds
// where elapsed times do not.
class EndsFirst : public QObject
{
public:
    // Make it just before the action whose timing is judged: the reference timer counts from
    // construction, not from that action.
    EndsFirst(QWidget* label, int referenceMs)
    {
        // A null pointer means the label is already gone, so the label is recorded as ending
        // first, before the reference timer is even started.
        if (!label)
            note(QStringLiteral("label"));
        else
            label->installEventFilter(this);
        // PreciseTimer keeps the reference to the millisecond, where a coarse timer could drift
        // enough to swap two close deadlines. With `this` as context, the callback cannot run
        // after the EndsFirst is destroyed.
        QTimer::singleShot(referenceMs, Qt::PreciseTimer, this, [this] { note(QStringLiteral("reference")); });
    }
    // A Close event on the label marks its end. Returning false lets the label still handle the
    // close itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            note(QStringLiteral("label"));
        return false;
    }
    // Empty until either end is noted; "label" or "reference" after that. The first value is never
    // overwritten.
    QString first;

private:
    void note(const QString& who)
    {
        if (first.isEmpty())
            first = who;
    }
};

// Only a hang guard: the label's timers run far shorter.
const int kHangGuard = 20000;

} // namespace

// QTest runs the private slots in declaration order, calling init before and cleanup after every
// one of them.
class tst_ToolTip : public QObject
{
    Q_OBJECT

private slots:
    // Declared first, so it runs before any other test has shown a tip. init runs before it as
    // well, but shows none.
    void noTipBeforeFirstShow();
    void init();
    void cleanup();

    void showsOneLabelWindow();
    void requestWhileShowingUpdatesShownLabel();
    void emptyTextWithoutTipDoesNothing();
    void emptyTextHidesAfterDelayNotPostponed();
    void sameTextForSameWidgetChangesNothing();
    void differentTextMovesAndRestartsExpiry();
    void expiresAfterDisplayTime();
    void displayTime_data();
    void displayTime();
    void typingClickingAndFocusKeepTip();
    void leavingAnyWidgetHidesAfterDelay();
    void leavingWidgetsKeepsFieldTip();
    void windowActivationRemovesTipAtOnce_data();
    void windowActivationRemovesTipAtOnce();
    void tipPosition_data();
    void tipPosition();
    void tipNeverLeavesAvailableArea();
    void fieldTipPosition_data();
    void fieldTipPosition();
    void fieldTipStaysClearOfItsField();
    void fieldTipsSitBelowTheirFields_data();
    void fieldTipsSitBelowTheirFields();
    void fieldTipFollowsItsField_data();
    void fieldTipFollowsItsField();
    void refusalTipShowsHoweverConfirmed_data();
    void refusalTipShowsHoweverConfirmed();
    void screenIndexAt_data();
    void screenIndexAt();
    void shownTipIsPlacedOnScreen();
    void rectangleKeepsTipForPointsInside();
    void mouseMoveOverTipOutsideRectangleHides();
    void nullWidgetWithRectangleWarnsAndKeepsOld();
    void hideImmediatelyKeepsLabelAndText();
    void tipDiesWithItsWidget();
    void paletteAppliesToNewAndCurrentTip();
    void registeredFontIsUsed();
    void statusTipIsIndependent();
    void styleSheetSelectsLabelClass();
    void longTipsStayOnTheirScreen_data();
    void longTipsStayOnTheirScreen();
    void fieldTipGoesWhenMendedOrLeft_data();
    void fieldTipGoesWhenMendedOrLeft();

private:
    // Top-level window made by init and deleted by cleanup. Most tips are shown for it, and
    // showsOneLabelWindow finds the label among its children.
    QWidget* m_host = nullptr;
};

void tst_ToolTip::noTipBeforeFirstShow()
{
    // With no tip ever shown, neither tip reports visible or text, and no ToolLabel exists yet.
    QVERIFY(!kivui::ToolTip::IsVisible());
    QVERIFY(kivui::ToolTip::Text().isEmpty());
    QVERIFY(!kivui::ToolLabel::instance());
    QVERIFY(!kivui::ToolTipForStatus::IsVisible());
    QVERIFY(kivui::ToolTipForStatus::Text().isEmpty());
}

void tst_ToolTip::init()
{
    // A short hide delay keeps waits for hides brief. A ten-minute display time keeps tips from
    // expiring in the middle of a test.
    kivui::ToolTip::SetHideDelay(kHideDelay);
    kivui::ToolTip::SetDisplayTime(kLongDisplayTime, 40);
    kivui::ToolTipForStatus::SetHideDelay(kHideDelay);

    // The global point (150, 150) used by many tests lies inside this 200×150 window placed at
    // (100, 100).
    m_host = new QWidget;
    m_host->setGeometry(100, 100, 200, 150);
    m_host->show();
    m_host->activateWindow();
    // Activation removes tips: let it happen before the test shows one.
    QVERIFY(QTest::qWaitForWindowActive(m_host));
}

void tst_ToolTip::cleanup()
{
    // The host is deleted first, which also deletes any label parented to it. Both label instances
    // are then deleted, so the next test's first ShowText makes a fresh label.
    delete m_host;
    m_host = nullptr;
    delete kivui::ToolLabel::instance();
    delete kivui::CToolLabelForStatus::instance();
    // Puts back a 300 ms hide delay and an 8000 ms display time with 40 ms per character for
    // anything that runs after the tests.
    kivui::ToolTip::SetHideDelay(300);
    kivui::ToolTip::SetDisplayTime(8000, 40);
    kivui::ToolTipForStatus::SetHideDelay(300);
}

void tst_ToolTip::showsOneLabelWindow()
{
    // The first ShowText with text and no label creates the ToolLabel and shows it.
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("first"), m_host);
    kivui::ToolLabel* first = kivui::ToolLabel::instance();
    QVERIFY(first);
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("first"));
    // The status label carries the same object name (see statusTipIsIndependent), so only the
    // class tells the two labels apart.
    QCOMPARE(first->objectName(), QStringLiteral("ctooltip_label"));
    QCOMPARE(first->windowType(), Qt::ToolTip);
    // The label is parented to the widget the tip is shown for, which is why deleting the host in
    // cleanup takes the label with it.
    QCOMPARE(first->parentWidget(), m_host);
    QVERIFY(first->inherits("kivui::ToolLabel"));

    // A hidden label is replaced by a new one; never two at a time.
    first->hide();
    // A QPointer turns null when its object is destroyed. This shows the hidden label was deleted
    // by the next ShowText, not merely reused.
    QPointer<kivui::ToolLabel> old(first);
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("second"), m_host);
    QVERIFY(!old);
    QVERIFY(kivui::ToolLabel::instance());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("second"));
    // Counting the host's ToolLabel children proves no second label was left behind.
    QCOMPARE(m_host->findChildren<kivui::ToolLabel*>().size(), 1);
}

namespace {
// Asks for another tip while the first label is being shown, as an enter
// handler does when showing the tip window delivers an enter event.
class NestedRequest : public QObject
{
public:
    // The host given here is the widget the nested request is shown for.
    explicit NestedRequest(QWidget* host)
        : m_host(host)
    {
    }
    // Installed on the application, so it sees the events of every object, including the label
    // being created inside ShowText.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The label's native window is made inside show(), before the label
        // counts as visible: the earliest point a platform can call back.
        if (event->type() == QEvent::PlatformSurface && watched->inherits("kivui::ToolLabel") && !m_done) {
            // Set before the nested ShowText, so any PlatformSurface event that call causes does
            // not start a third request.
            m_done = true;
            // Uses a different point and text than the outer call, so the result shows which
            // request won.
            kivui::ToolTip::ShowText(QPoint(160, 160), QStringLiteral("nested"), m_host);
        }
        return false;
    }

private:
    QWidget* m_host;
    bool m_done = false;
};
} // namespace

void tst_ToolTip::requestWhileShowingUpdatesShownLabel()
{
    // Lives on the stack and is removed right after the outer ShowText returns, so the filter
    // never outlives it.
    NestedRequest nested(m_host);
    qApp->installEventFilter(&nested);
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("outer"), m_host);
    qApp->removeEventFilter(&nested);

    // After the outer call finishes, the nested text must still be the one shown, in a single
    // visible label: the outer call must not override the nested one or build a second label.
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("nested"));
    QCOMPARE(m_host->findChildren<kivui::ToolLabel*>().size(), 1);
}

void tst_ToolTip::emptyTextWithoutTipDoesNothing()
{
    // An empty text with no tip showing creates no label at all.
    kivui::ToolTip::ShowText(QPoint(10, 10), QString(), m_host);
    QVERIFY(!kivui::ToolLabel::instance());
    QVERIFY(!kivui::ToolTip::IsVisible());
}

void tst_ToolTip::emptyTextHidesAfterDelayNotPostponed()
{
    // Shown with the ten-minute display time from init, so only the hide delay can close this
    // label.
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("going"), m_host);
    QPointer<kivui::ToolLabel> label = kivui::ToolLabel::instance();
    // Made before the empty request: the label waits for the hide delay
    // beyond it...
    EndsFirst waited(label, kHideDelay * 4 / 5);
    // The first empty request starts the 60 ms hide delay. The label is still visible right after
    // it, as the next check shows.
    kivui::ToolTip::ShowText(QPoint(150, 150), QString(), m_host);
    QVERIFY(kivui::ToolTip::IsVisible());
    // ...counted from the first empty request: a second one halfway does not
    // start it again, so the label goes before a delay counted from there.
    // The event loop stands still in between, so the label cannot go first.
    QTest::qSleep(kHideDelay / 2);
    QVERIFY(kivui::ToolTip::IsVisible());
    // About 30 ms after the first empty request, during which no events ran, a second empty
    // request arrives.
    kivui::ToolTip::ShowText(QPoint(150, 150), QString(), m_host);
    // Trace: this reference fires 51 ms after the second request, about 81 ms after the first. A
    // delay counted from the first request ends at 60 ms, so the label closes first. Had the
    // second request restarted the delay, it would end at about 90 ms, after the reference.
    EndsFirst notPostponed(label, kHideDelay * 17 / 20);

    // Waits both for the label's destruction and for notPostponed to record something. By then
    // `waited`, whose reference fires at 48 ms, has also been decided.
    QTRY_VERIFY_WITH_TIMEOUT(label.isNull() && !notPostponed.first.isEmpty(), kHangGuard);
    QVERIFY(!kivui::ToolTip::IsVisible());
    // The label outlasted 4/5 of the hide delay, so the first empty request did not hide it at
    // once.
    QCOMPARE(waited.first, QStringLiteral("reference"));
    QCOMPARE(notPostponed.first, QStringLiteral("label"));
}

void tst_ToolTip::sameTextForSameWidgetChangesNothing()
{
    // A 400 ms display time here, so that expiry can be timed against the reference.
    kivui::ToolTip::SetDisplayTime(kDisplayTime, 40);
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("same"), m_host);
    QPointer<kivui::ToolLabel> label = kivui::ToolLabel::instance();
    // Kept so the second request can be shown to leave the label where it was.
    const QPoint placed = label->pos();

    // Half the display time passes while the event loop stands still: the
    // label cannot expire before the second request.
    QTest::qSleep(kDisplayTime / 2);
    // Same text and same widget at a far point: no new label, no move, and, as the reference below
    // shows, no restart of the expiry.
    kivui::ToolTip::ShowText(QPoint(300, 250), QStringLiteral("same"), m_host);
    QCOMPARE(kivui::ToolLabel::instance(), label.data());
    QCOMPARE(label->pos(), placed);
    // Had the request restarted the display time, the label would outlast this.
    EndsFirst notExtended(label, kDisplayTime * 17 / 20);

    // Trace: the reference starts after the 200 ms sleep and fires 340 ms later, about 540 ms
    // after the show. An expiry counted from the show ends at 400 ms, so the label closes first; a
    // restarted one would end near 600 ms.
    QTRY_VERIFY_WITH_TIMEOUT(label.isNull() && !notExtended.first.isEmpty(), kHangGuard);
    QCOMPARE(notExtended.first, QStringLiteral("label"));
}

void tst_ToolTip::differentTextMovesAndRestartsExpiry()
{
    // A 400 ms display time, as in sameTextForSameWidgetChangesNothing.
    kivui::ToolTip::SetDisplayTime(kDisplayTime, 40);
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("before"), m_host);
    QPointer<kivui::ToolLabel> label = kivui::ToolLabel::instance();
    const QPoint placed = label->pos();

    // Half the display time passes while the event loop stands still: the
    // label cannot expire before the new text.
    QTest::qSleep(kDisplayTime / 2);
    // Made before the request: a display time restarted by it keeps the label past this.
    EndsFirst restarted(label, kDisplayTime * 17 / 20);
    // New text for the same widget keeps the label but changes its text and position and restarts
    // the expiry.
    kivui::ToolTip::ShowText(QPoint(300, 250), QStringLiteral("after"), m_host);
    QCOMPARE(kivui::ToolLabel::instance(), label.data());
    QCOMPARE(label->text(), QStringLiteral("after"));
    QVERIFY(label->pos() != placed);
    // 300 + 2 and 250 + 16: the below-right offset from the point that TipPosition uses when the
    // tip fits, as in its "below right" row.
    QCOMPARE(label->pos(), QPoint(302, 266));

    // Trace: the reference was made about 200 ms after the show and fires 340 ms later, near 540
    // ms. An expiry restarted at about 200 ms ends near 600 ms, so the reference wins; an
    // unrestarted one would end at 400 ms.
    QTRY_VERIFY_WITH_TIMEOUT(label.isNull() && !restarted.first.isEmpty(), kHangGuard);
    QCOMPARE(restarted.first, QStringLiteral("reference"));
}

void tst_ToolTip::expiresAfterDisplayTime()
{
    QElapsedTimer clock;
    clock.start();
    // A 50 ms display time makes the expiry quick to observe.
    kivui::ToolTip::SetDisplayTime(50, 40);
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("short"), m_host);
    // Made right after ShowText, so diedAt counts from about the moment of the show.
    DeathWatch watch(kivui::ToolLabel::instance(), clock);
    QTRY_VERIFY(watch.diedAt >= 0);
    // The label must not die well before its 50 ms display time; 5 ms is allowed for timer
    // rounding.
    QVERIFY(watch.diedAt >= 45);
    QVERIFY(!kivui::ToolLabel::instance());
    QVERIFY(!kivui::ToolTip::IsVisible());
    // Expiry clears the text as well. HideTipImmediately, by contrast, keeps it.
    QVERIFY(kivui::ToolTip::Text().isEmpty());
}

void tst_ToolTip::displayTime_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("toolTime");
    QTest::addColumn<int>("statusTime");

    // Base 8000 ms up to 100 characters, then 40 ms for each character beyond. For example, 101
    // gives 8000 + 40 = 8040, and 150 gives 8000 + 50 × 40 = 10000. The status tip adds the same
    // steps to its own base.
    QTest::newRow("empty") << 0 << 8000 << 31536000;
    QTest::newRow("100 characters") << 100 << 8000 << 31536000;
    QTest::newRow("101 characters") << 101 << 8040 << 31536040;
    QTest::newRow("150 characters") << 150 << 10000 << 31538000;
}

void tst_ToolTip::displayTime()
{
    QFETCH(int, length);
    QFETCH(int, toolTime);
    QFETCH(int, statusTime);

    // Sets the base and step for the tool tip only; the status tip's base in the table is its own.
    kivui::ToolTip::SetDisplayTime(8000, 40);
    // Only the length matters to DisplayTime here, so the text is all 'x' characters.
    const QString text(length, QLatin1Char('x'));
    QCOMPARE(kivui::ToolTip::DisplayTime(text), toolTime);
    QCOMPARE(kivui::ToolTipForStatus::DisplayTime(text), statusTime);
}

void tst_ToolTip::typingClickingAndFocusKeepTip()
{
    // Two edits, so that moving focus from one to the other can be tested.
    auto* edit = new QLineEdit(m_host);
    auto* other = new QLineEdit(m_host);
    other->move(0, 50);
    edit->show();
    other->show();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    // Shown for the focused edit, at its top-left corner.
    kivui::ToolTip::ShowText(edit->mapToGlobal(QPoint()), QStringLiteral("Invalid character."), edit);
    // Typing, a click, a focus change and a wheel notch follow. The checks below require that none
    // of them hides the tip.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::mouseClick(edit, Qt::LeftButton);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // One notch (angle delta 120) at the edit's (5, 5), sent straight to the edit rather than
    // through the window system.
    QWheelEvent wheel(QPointF(5, 5), QPointF(edit->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit, &wheel);

    // Any hide delay those steps began ends before the mark.
    QVERIFY(TestSupport::TimerMark(kHideDelay * 3).reach());
    // After the mark, the tip is still up with its text unchanged.
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("Invalid character."));
}

void tst_ToolTip::leavingAnyWidgetHidesAfterDelay()
{
    auto* child = new QWidget(m_host);
    child->show();
    // Shown for the host, yet the Leave below goes to its child: leaving any widget starts the
    // hide, not only leaving the tip's own widget.
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("leave"), m_host);
    QPointer<kivui::ToolLabel> label(kivui::ToolLabel::instance());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(child, &leave);
    // Still visible right after the Leave: the label only goes after the hide delay.
    QVERIFY(kivui::ToolTip::IsVisible());
    // The label is destroyed once the delay runs out, not just hidden.
    QTRY_VERIFY(!label);
    QVERIFY(!kivui::ToolTip::IsVisible());
}

// A tip that explains a field stays while the pointer leaves widgets on its
// way to the field: the user goes there to mend what was refused.
void tst_ToolTip::leavingWidgetsKeepsFieldTip()
{
    auto* layout = new QHBoxLayout(m_host);
    auto* field = new QLineEdit(m_host);
    auto* button = new QPushButton(QStringLiteral("Confirm"), m_host);
    layout->addWidget(field);
    layout->addWidget(button);
    // A field tip: the field is both the widget the text sits below and the widget the tip is
    // shown for.
    kivui::ToolTip::ShowTextBelow(field, QStringLiteral("Name cannot be empty."), field);

    // Leave events for the button, the host and the field itself, the path a pointer takes toward
    // the field. None of them may hide a field tip.
    for (QWidget* left : std::initializer_list<QWidget*> { button, m_host, field }) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(left, &leave);
    }
    // Any hide delay those steps began ends before the mark.
    QVERIFY(TestSupport::TimerMark(kHideDelay * 3).reach());
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("Name cannot be empty."));
}

void tst_ToolTip::windowActivationRemovesTipAtOnce_data()
{
    // "field" rows use ShowTextBelow, "widget" rows ShowText for the host, and "nothing" rows
    // ShowText with no widget.
    QTest::addColumn<QString>("shownFor"); // "widget", "field" (a child of the host) or "nothing"
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stays");
    // Copies each literal into a QString so qPrintable and the data column take it.
    for (const QString shownFor : { "widget", "field", "nothing" }) {
        QTest::addRow("for %s, another window activated", qPrintable(shownFor)) << shownFor << "other" << false;
        QTest::addRow("for %s, its window deactivated", qPrintable(shownFor)) << shownFor << "none" << false;
        // The click that asked for the tip activated the window it was shown in.
        QTest::addRow("for %s, its window activated", qPrintable(shownFor))
            << shownFor << "host" << (shownFor != QLatin1String("nothing"));
    }
}

// The user turning to another window removes the tip at once; its own window
// becoming active does not: a click on a window that was not active shows the
// tip before the activation it brings arrives.
void tst_ToolTip::windowActivationRemovesTipAtOnce()
{
    QFETCH(QString, shownFor);
    QFETCH(QString, change);
    QFETCH(bool, stays);
    auto* field = new QLineEdit(m_host);
    field->show();
    // The returned window is the one that "other" rows activate. It is held until the test ends.
    std::unique_ptr<QWidget> other = TestSupport::turnToAnotherWindow();
    // Except in "host" rows, the host is made active again before the tip is shown, so the later
    // change moves activation away from it. "host" rows leave it as turnToAnotherWindow left it,
    // so activating it later is a real change.
    if (change != QLatin1String("host")) {
        QApplication::setActiveWindow(m_host);
        QVERIFY(QTest::qWaitForWindowActive(m_host));
    }

    // The field row passes no widget argument, unlike leavingWidgetsKeepsFieldTip.
    if (shownFor == QLatin1String("field"))
        kivui::ToolTip::ShowTextBelow(field, QStringLiteral("activate"));
    else
        kivui::ToolTip::ShowText(
            QPoint(150, 150), QStringLiteral("activate"), shownFor == QLatin1String("widget") ? m_host : nullptr);
    QPointer<kivui::ToolLabel> label(kivui::ToolLabel::instance());
    QVERIFY(label && label->isVisible());

    // "none" passes nullptr, which leaves the application with no active window.
    QWidget* activated = change == QLatin1String("other") ? other.get()
        : change == QLatin1String("host")                 ? m_host
                                                          : nullptr;
    // Checked straight after this call, with no event loop turn: the tip must be gone at once, not
    // after the hide delay.
    QApplication::setActiveWindow(activated);
    QCOMPARE(QApplication::activeWindow(), activated);
    QCOMPARE(kivui::ToolTip::IsVisible(), stays);
    // Runs any deleteLater queued for the label, so the QPointer shows whether it was destroyed
    // and not only hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(!label.isNull(), stays);
}

void tst_ToolTip::tipPosition_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1920, 1040);
    // Fits below right: 100 + 2 across and 100 + 16 down.
    QTest::newRow("below right") << screen << QPoint(100, 100) << QSize(80, 20) << QPoint(102, 116);
    // 1910 + 2 + 80 = 1992 passes the right edge at 1920, so the tip goes to the left of the
    // point: 1910 − 2 − 80 = 1828.
    QTest::newRow("10 px from right edge: left of the point")
        << screen << QPoint(1910, 100) << QSize(80, 20) << QPoint(1910 - 2 - 80, 116);
    // 1838 + 2 + 80 = 1920, which exactly meets the area's end, so the tip stays right of the
    // point.
    QTest::newRow("just fits at the right edge") << screen << QPoint(1838, 100) << QSize(80, 20) << QPoint(1840, 116);
    // 1839 + 2 + 80 = 1921 is one past the end, so the tip flips left: 1839 − 2 − 80 = 1757.
    QTest::newRow("one pixel too wide") << screen << QPoint(1839, 100) << QSize(80, 20) << QPoint(1757, 116);
    // 1030 + 16 + 20 passes 1040, so the tip goes above the point, 8 px up: 1030 − 8 − 20 = 1002.
    QTest::newRow("near bottom: above the point")
        << screen << QPoint(500, 1030) << QSize(80, 20) << QPoint(502, 1030 - 8 - 20);
    // Both flips: x = 1915 − 2 − 80 = 1833 and y = 1035 − 8 − 20 = 1007.
    QTest::newRow("bottom right corner") << screen << QPoint(1915, 1035) << QSize(80, 20) << QPoint(1833, 1007);
    // Below ends at 30 + 16 + 40 = 86, past 60; above starts at 30 − 8 − 40 = −18, above the top.
    // The tip is clamped to y = 0.
    QTest::newRow("above would leave the top: clamped to top")
        << QRect(0, 0, 400, 60) << QPoint(50, 30) << QSize(80, 40) << QPoint(52, 0);
    // 60 + 2 + 80 passes 100, and 60 − 2 − 80 = −22 is left of the area, so x is clamped to 0.
    QTest::newRow("left of point would leave the left: clamped")
        << QRect(0, 0, 100, 300) << QPoint(60, 10) << QSize(80, 20) << QPoint(0, 26);
    // The area starts at x = 1920. 3190 + 2 + 100 passes 3200, so x = 3088; 990 + 16 + 30 passes
    // 1000, so y = 990 − 8 − 30 = 952.
    QTest::newRow("second screen with offset")
        << QRect(1920, 0, 1280, 1000) << QPoint(3190, 990) << QSize(100, 30) << QPoint(3088, 952);
    // Negative coordinates take the plain below-right offset: −1279 + 2 = −1277 and 25 + 16 = 41.
    QTest::newRow("screen left of the primary")
        << QRect(-1280, 24, 1280, 776) << QPoint(-1279, 25) << QSize(60, 18) << QPoint(-1277, 41);
}

void tst_ToolTip::tipPosition()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);

    // A pure function of point, size and available area; no widget is involved.
    QCOMPARE(kivui::TipLabel::TipPosition(pos, size, available), expected);
}

void tst_ToolTip::tipNeverLeavesAvailableArea()
{
    // Areas at the origin, offset to the right, and at negative coordinates.
    const QVector<QRect> areas { QRect(0, 0, 800, 600), QRect(1920, 30, 1280, 994), QRect(-1024, -200, 1024, 768) };
    const QVector<QSize> sizes { QSize(1, 1), QSize(120, 24), QSize(300, 80) };
    for (const QRect& area : areas) {
        for (const QSize& size : sizes) {
            // Points reach 50 px beyond every edge, so points outside the area are tried too. The
            // steps of 37 and 29 keep the number of cases small.
            for (int x = area.left() - 50; x <= area.right() + 50; x += 37) {
                for (int y = area.top() - 50; y <= area.bottom() + 50; y += 29) {
                    const QRect tip(kivui::TipLabel::TipPosition(QPoint(x, y), size, area), size);
                    // Every size here fits in every area, so any tip not fully contained is a
                    // failure. The message names the first one found.
                    if (!area.contains(tip))
                        QFAIL(qPrintable(QStringLiteral("tip at %1,%2 size %3x%4 leaves the area")
                                             .arg(tip.x())
                                             .arg(tip.y())
                                             .arg(size.width())
                                             .arg(size.height())));
                }
            }
        }
    }
}

void tst_ToolTip::fieldTipPosition_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1280, 1024);
    // The field's last row is 129, so the tip at 132 leaves a 2 px gap: top + height + 2. It
    // starts at the field's left edge.
    QTest::newRow("below, from the left edge")
        << screen << QRect(100, 100, 200, 30) << QSize(150, 20) << QPoint(100, 132);
    // A tip wider than its field still starts at the field's left edge.
    QTest::newRow("tip wider than the field")
        << screen << QRect(100, 100, 120, 30) << QSize(300, 20) << QPoint(100, 132);
    // Moved left just enough, not flipped to the left of the field.
    QTest::newRow("near the right edge: shifted")
        << screen << QRect(1100, 100, 160, 30) << QSize(300, 20) << QPoint(1280 - 300, 132);
    // The row before moves a 300 px tip left to 1280 − 300 = 980. Here 980 + 300 = 1280 fits
    // exactly, so the tip is not moved.
    QTest::newRow("just fits at the right edge")
        << screen << QRect(980, 100, 160, 30) << QSize(300, 20) << QPoint(980, 132);
    // The tip is wider than the 200 px area, so it starts at the area's left edge.
    QTest::newRow("wider than the screen")
        << QRect(0, 0, 200, 600) << QRect(20, 100, 100, 30) << QSize(300, 20) << QPoint(0, 132);
    // The field starts at x = −40, and the tip is clamped to the area's left edge at 0.
    QTest::newRow("field partly left of the screen")
        << screen << QRect(-40, 100, 100, 30) << QSize(150, 20) << QPoint(0, 132);
    // Below would end at 990 + 32 + 20, past 1024, so the tip sits above with the same 2 px gap:
    // 990 − 2 − 20 = 968.
    QTest::newRow("near the bottom: above the field")
        << screen << QRect(100, 990, 200, 30) << QSize(150, 20) << QPoint(100, 990 - 2 - 20);
    // 970 + 32 = 1002, and 1002 + 22 = 1024, which exactly meets the area's end, so the tip fits
    // below.
    QTest::newRow("just fits below") << screen << QRect(100, 970, 200, 30) << QSize(150, 22) << QPoint(100, 1002);
    // x = 1280 − 150 = 1130 and y = 990 − 2 − 20 = 968.
    QTest::newRow("bottom right corner") << screen << QRect(1200, 990, 80, 30) << QSize(150, 20) << QPoint(1130, 968);
    // Below would end at 72, past 60, and above would start at −12, so the tip is pinned to the
    // area's bottom: 60 − 20 = 40.
    QTest::newRow("room neither below nor above: at the bottom")
        << QRect(0, 0, 400, 60) << QRect(10, 10, 100, 40) << QSize(80, 20) << QPoint(10, 40);
    // 3100 + 200 passes 3200, so x = 3000; y = 500 + 30 + 2 = 532.
    QTest::newRow("second screen with offset")
        << QRect(1920, 30, 1280, 994) << QRect(3100, 500, 100, 30) << QSize(200, 24) << QPoint(3000, 532);
    // The area's end is 24 + 776 = 800. 770 + 30 + 2 + 18 passes it, so the tip goes above: 770 −
    // 2 − 18 = 750.
    QTest::newRow("screen left of the primary")
        << QRect(-1280, 24, 1280, 776) << QRect(-1270, 770, 100, 28) << QSize(60, 18) << QPoint(-1270, 750);
}

void tst_ToolTip::fieldTipPosition()
{
    QFETCH(QRect, available);
    QFETCH(QRect, field);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);

    QCOMPARE(kivui::TipLabel::FieldTipPosition(field, size, available), expected);
}

// Wherever a field sits on its screen, its tip stays in the area and off the
// field whenever there is room below or above it, and moves sideways no
// further than the area asks.
void tst_ToolTip::fieldTipStaysClearOfItsField()
{
    const QVector<QRect> areas { QRect(0, 0, 800, 600), QRect(1920, 30, 1280, 994), QRect(-1024, -200, 1024, 768) };
    const QVector<QSize> sizes { QSize(1, 1), QSize(120, 24), QSize(300, 80) };
    const QSize fieldSize(160, 30);
    for (const QRect& area : areas) {
        for (const QSize& size : sizes) {
            // The field may begin 40 px left of the area but always reaches 20 px into it.
            for (int x = area.left() - 40; x <= area.right() - 20; x += 37) {
                // Only fields wholly inside the area vertically are tried.
                for (int y = area.top(); y + fieldSize.height() <= area.bottom() + 1; y += 29) {
                    const QRect field(QPoint(x, y), fieldSize);
                    const QRect tip(kivui::TipLabel::FieldTipPosition(field, size, area), size);
                    const QString where
                        = QStringLiteral("field %1,%2 tip %3x%4").arg(x).arg(y).arg(size.width()).arg(size.height());
                    QVERIFY2(area.contains(tip), qPrintable(where));
                    // Room means a tip-height plus the 2 px gap free above or below the field.
                    // Only then must the tip stay off the field.
                    const bool room = field.top() - area.top() >= size.height() + 2
                        || area.bottom() - field.bottom() >= size.height() + 2;
                    QVERIFY2(!room || !tip.intersects(field), qPrintable(where));
                    // The field's left edge, moved left just enough to end at the area's right
                    // edge, but never left of the area's left edge. For a tip wider than the area,
                    // the outer max wins.
                    const int expectedLeft
                        = std::max(area.left(), std::min(field.left(), area.right() + 1 - size.width()));
                    QVERIFY2(tip.left() == expectedLeft, qPrintable(where));
                }
            }
        }
    }
}

namespace {

// Kinds of field, stored as int in the data columns and mapped to windows by fieldWindow and to
// refusals by provokeRefusal.
enum FieldKind {
    ValidateField,
    ValidateFieldEx,
    RadioEditField,
    LayoutNameField,
    TagNameField,
};

// A client's window holding a field of `kind`, laid out by its layout.
std::unique_ptr<QWidget> fieldWindow(int kind, QWidget** field)
{
    // The returned window owns the field. An unknown kind returns nullptr and leaves *field unset,
    // so callers check both.
    switch (kind) {
    case ValidateField:
    case ValidateFieldEx: {
        auto window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        layout->addWidget(new QLabel(QStringLiteral("Camera name:"), window.get()));
        // Both kinds of validating edit, built into the same plain window. provokeRefusal types a
        // different refused character into each.
        kivui::ValidateLineEdit* edit = kind == ValidateField ? new kivui::ValidateLineEdit(window.get())
                                                              : new kivui::ValidateLineEditEx(window.get());
        layout->addWidget(edit);
        *field = edit;
        return window;
    }
    case RadioEditField: {
        auto window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        auto* comb = new kivui::RadioEditComb(QStringLiteral("Gate"), window.get());
        layout->addWidget(comb);
        *field = comb->findChild<QLineEdit*>();
        return window;
    }
    case LayoutNameField: {
        // The dialog is the window itself: made with an empty name list, in add mode.
        auto dialog = std::make_unique<kivui::LayoutNameEdit>(QStringList(), kivui::LayoutNameEdit::EditAdd);
        *field = dialog->findChild<QLineEdit*>();
        return dialog;
    }
    case TagNameField: {
        auto dialog = std::make_unique<kivui::TagEditDialog>();
        // The last line edit that is not read-only becomes the field.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (!edit->isReadOnly())
                *field = edit;
        }
        return dialog;
    }
    default:
        return nullptr;
    }
}

// What a user does that makes the field of `kind` explain a refusal.
void provokeRefusal(int kind, QWidget* window, QWidget* field)
{
    // The "/" typed for these kinds is the refused key. fieldTipGoesWhenMendedOrLeft types it
    // again to see the refusal repeated.
    switch (kind) {
    case ValidateField:
    case RadioEditField:
        QTest::keyClicks(field, QStringLiteral("Gate/"));
        break;
    case ValidateFieldEx:
        QTest::keyClicks(field, QStringLiteral("Gate'"));
        break;
    case LayoutNameField:
        // An emptied name, then a click on the button named btnConfirm, which is how this dialog
        // refuses.
        qobject_cast<QLineEdit*>(field)->clear();
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->objectName() == QLatin1String("btnConfirm"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
    case TagNameField:
        qobject_cast<QLineEdit*>(field)->clear();
        // Asks the dialog to accept with an empty tag name.
        static_cast<QDialog*>(window)->done(QDialog::Accepted);
        break;
    default:
        break;
    }
}

} // namespace

void tst_ToolTip::fieldTipsSitBelowTheirFields_data()
{
    QTest::addColumn<int>("kind");
    // 0 leaves the window 150 px in from the top-left corner; RightEdge and BottomEdge push it
    // against the matching edges of the primary screen.
    QTest::addColumn<int>("edges"); // Qt::Edges the window is moved against
    const QVector<QPair<const char*, int>> kinds { { "validating edit", ValidateField },
        { "validating edit, apostrophe", ValidateFieldEx }, { "radio and edit", RadioEditField },
        { "layout name dialog", LayoutNameField }, { "tag dialog", TagNameField } };
    for (const auto& kind : kinds) {
        QTest::addRow("%s", kind.first) << kind.second << 0;
        QTest::addRow("%s, right edge", kind.first) << kind.second << int(Qt::RightEdge);
        QTest::addRow("%s, bottom right", kind.first) << kind.second << int(Qt::RightEdge | Qt::BottomEdge);
    }
}

// Each field that explains a refusal in the tool tip shows it below itself
// (above at the screen's bottom), clear of the text being typed, and moved
// sideways only as far as the screen's edge asks.
void tst_ToolTip::fieldTipsSitBelowTheirFields()
{
    QFETCH(int, kind);
    QFETCH(int, edges);

    QWidget* field = nullptr;
    const std::unique_ptr<QWidget> window = fieldWindow(kind, &field);
    QVERIFY(window && field);
    // At least 240 px wide, so every field has some width.
    window->resize(window->sizeHint().expandedTo(QSize(240, 0)));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint at(available.left() + 150, available.top() + 150);
    window->show();
    // The frame geometry used below is only reliable once the window has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Places the window's frame so its right edge touches the available area's right edge.
    if (edges & Qt::RightEdge)
        at.rx() = available.right() + 1 - window->frameGeometry().width();
    if (edges & Qt::BottomEdge)
        at.ry() = available.bottom() + 1 - window->frameGeometry().height();
    window->move(at);
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);

    provokeRefusal(kind, window.get(), field);
    // The refusal must have shown the tool tip at once, with no event loop turn after
    // provokeRefusal.
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QVERIFY(label && label->isVisible());
    // Where it was put, at the size it was placed with (the offscreen
    // platform draws a frame around it that X11 does not).
    const QRect tip(label->pos(), label->size());
    // The field's rectangle in global coordinates, the same frame of reference as the tip's.
    const QRect placed(field->mapToGlobal(QPoint(0, 0)), field->size());
    QVERIFY2(available.contains(tip),
        qPrintable(QStringLiteral("tip %1,%2 %3x%4, geometry %5,%6 %7x%8, field %9,%10 %11x%12")
                       .arg(tip.x())
                       .arg(tip.y())
                       .arg(tip.width())
                       .arg(tip.height())
                       .arg(label->x())
                       .arg(label->y())
                       .arg(label->width())
                       .arg(label->height())
                       .arg(placed.x())
                       .arg(placed.y())
                       .arg(placed.width())
                       .arg(placed.height())));
    // placed.bottom() is the field's last row, so the +3 in the checks that follow leaves the same
    // 2 px gap that FieldTipPosition uses.
    QVERIFY2(!tip.intersects(placed), "the tip covers its field");
    // Below the field; above it where the screen ends first.
    if (placed.bottom() + 3 + tip.height() - 1 <= available.bottom())
        QCOMPARE(tip.top(), placed.bottom() + 3);
    else
        QCOMPARE(tip.bottom(), placed.top() - 3);
    // A plain window's field ends just above the window's bottom.
    if ((kind == ValidateField || kind == RadioEditField) && (edges & Qt::BottomEdge))
        QVERIFY(tip.bottom() < placed.top());
    // The field's left edge unless the screen's right edge pushes the tip further left. The window
    // is always on screen here, so no left clamp is needed.
    QCOMPARE(tip.left(), std::min(placed.left(), available.right() + 1 - tip.width()));
}

void tst_ToolTip::fieldTipFollowsItsField_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("stays");
    // Rows with stays true expect the tip to follow the field; rows with false expect it gone.
    // "sheets" rows repeat a change under the client look.
    QTest::newRow("scrolled a little") << "scrolled a little" << false << true;
    QTest::newRow("scrolled a little, sheets") << "scrolled a little" << true << true;
    QTest::newRow("half scrolled out below") << "half scrolled out below" << false << true;
    QTest::newRow("moved by its layout") << "moved by its layout" << false << true;
    QTest::newRow("window moved") << "window moved" << false << true;
    QTest::newRow("scrolled out of sight") << "scrolled out of sight" << false << false;
    QTest::newRow("scrolled out of sight, sheets") << "scrolled out of sight" << true << false;
    QTest::newRow("field hidden") << "field hidden" << false << false;
    QTest::newRow("field deleted") << "field deleted" << false << false;
    QTest::newRow("field deleted, sheets") << "field deleted" << true << false;
    QTest::newRow("its row hidden") << "its row hidden" << false << false;
    QTest::newRow("tab page switched") << "tab page switched" << false << false;
    QTest::newRow("tab page switched, sheets") << "tab page switched" << true << false;
}

// A field's refusal tip goes with the field in a client's window: it stays
// below the part of the field in sight when the field moves (scrolled, laid
// out anew, its window moved), and goes when the field goes out of sight.
void tst_ToolTip::fieldTipFollowsItsField()
{
    QFETCH(QString, change);
    QFETCH(bool, sheets);
    QFETCH(bool, stays);
    // Held for the whole test; the sheets flag picks which look the rows run under.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* outer = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    outer->addWidget(tabs);
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    tabs->addTab(area, QStringLiteral("Cameras"));
    tabs->addTab(new QLabel(QStringLiteral("No recorders yet.")), QStringLiteral("Recorders"));
    auto* contents = new QWidget;
    auto* column = new QVBoxLayout(contents);
    // Ten edits above and ten below the field's row make the list taller than the viewport and put
    // the field below the fold.
    for (int i = 1; i <= 10; ++i)
        column->addWidget(new QLineEdit(QStringLiteral("Camera %1").arg(i)));
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(QStringLiteral("Name:")));
    auto* field = new kivui::ValidateLineEdit;
    rowLayout->addWidget(field);
    column->addWidget(row);
    for (int i = 11; i <= 20; ++i)
        column->addWidget(new QLineEdit(QStringLiteral("Camera %1").arg(i)));
    area->setWidget(contents);
    window.setGeometry(100, 80, 420, 320);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The field in the middle of the viewport, below the fold of the list.
    QScrollBar* scroll = area->verticalScrollBar();
    // The field's top in the scrolled contents. Scrolling to fieldTop − viewportHeight/2 puts it
    // in the middle of the viewport.
    const int fieldTop = field->mapTo(contents, QPoint(0, 0)).y();
    const int viewportHeight = area->viewport()->height();
    QVERIFY(fieldTop > viewportHeight);
    const int middle = fieldTop - viewportHeight / 2;
    scroll->setValue(middle);
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);

    // Types "/" into the focused field, which makes it show its refusal.
    provokeRefusal(ValidateField, &window, field);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QVERIFY(label && label->isVisible());
    const QString refusal = kivui::ToolTip::Text();
    // Where it was put, relative to the field (the offscreen platform draws a
    // frame around it that X11 does not).
    const auto offset = [&] { return label->pos() - field->mapToGlobal(QPoint(0, 0)); };
    // Kept as a reference: after the field moves, the tip should be back at this same offset.
    const QPoint below = offset();
    // Height + 2: the tip starts 2 px below the field's last row.
    QCOMPARE(below.y(), field->height() + 2);

    // Used to wait until the change has actually moved the field.
    const QPoint before = field->mapToGlobal(QPoint(0, 0));
    // "half scrolled out below" sets fieldTop + height/2 − viewportHeight, which leaves the
    // field's top half in view at the viewport's bottom.
    if (change == QLatin1String("scrolled a little"))
        scroll->setValue(middle - 40);
    else if (change == QLatin1String("half scrolled out below"))
        scroll->setValue(fieldTop + field->height() / 2 - viewportHeight);
    else if (change == QLatin1String("moved by its layout"))
        column->insertWidget(0, new QLineEdit(QStringLiteral("Camera 0")));
    else if (change == QLatin1String("window moved"))
        window.move(window.pos() + QPoint(60, 40));
    else if (change == QLatin1String("scrolled out of sight"))
        scroll->setValue(0);
    else if (change == QLatin1String("field hidden"))
        field->hide();
    else if (change == QLatin1String("field deleted"))
        delete field;
    else if (change == QLatin1String("its row hidden"))
        row->hide();
    else
        tabs->setCurrentIndex(1);

    // Deleting the field must hide the tip without any event loop turn. The other vanishing cases
    // may wait for one, but must not wait for the display time.
    if (!stays) {
        // At once: a tip that waits for its time to run out points at
        // nothing, or at the field that took the place.
        if (change == QLatin1String("field deleted"))
            QVERIFY(!kivui::ToolTip::IsVisible());
        QTRY_VERIFY(!kivui::ToolTip::IsVisible());
        return;
    }
    // The field has moved (a layout moves it when the event loop turns).
    QTRY_VERIFY(field->mapToGlobal(QPoint(0, 0)) != before);
    const QPoint fieldAt = field->mapToGlobal(QPoint(0, 0));
    if (change == QLatin1String("half scrolled out below")) {
        // Below the half in sight: the viewport's last row.
        const int viewportBottom = area->viewport()->mapToGlobal(QPoint(0, viewportHeight - 1)).y();
        QTRY_COMPARE(label->pos(), QPoint(fieldAt.x(), viewportBottom + 3));
    } else {
        // Every other stays case keeps the tip at the offset it had before the change.
        QTRY_COMPARE(offset(), below);
    }
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), refusal);
}

void tst_ToolTip::refusalTipShowsHoweverConfirmed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("tip");
    const QVector<QPair<const char*, int>> kinds { { "layout name dialog", LayoutNameField },
        { "tag dialog", TagNameField } };
    for (const auto& kind : kinds) {
        const QString tip = kind.second == TagNameField ? QStringLiteral("Tag name cannot be empty.")
                                                        : QStringLiteral("Name cannot be empty.");
        // One row per confirm way that TestSupport supplies, for each dialog, with that dialog's
        // refusal text.
        for (const QString& way : TestSupport::confirmWays())
            QTest::addRow("%s, %s", kind.first, qPrintable(way)) << kind.second << way << tip;
    }
}

// A dialog that refuses an empty name on Confirm shows why below the field,
// whichever way the user confirms: also when the click on Confirm is the
// one that activates the dialog, as when the user comes back from another
// program by clicking it.
void tst_ToolTip::refusalTipShowsHoweverConfirmed()
{
    QFETCH(int, kind);
    QFETCH(QString, way);
    QFETCH(QString, tip);
    QWidget* field = nullptr;
    const std::unique_ptr<QWidget> window = fieldWindow(kind, &field);
    QVERIFY(window && field);
    if (auto* tagDialog = qobject_cast<kivui::TagEditDialog*>(window.get()))
        tagDialog->SetTagTime(QStringLiteral("2026-03-14 10:00:00"));
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* confirm = window->findChild<QAbstractButton*>(QStringLiteral("btnConfirm"));
    QVERIFY(confirm && confirm->isVisible());

    // Confirms in the row's way with the field empty. The returned window is held until the test
    // ends.
    const std::unique_ptr<QWidget> other = TestSupport::confirmBy(way, confirm, field);

    // The refusal keeps the dialog open and gives focus back to the field.
    QVERIFY(window->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), tip);
    // A band 40 px tall starting at the field's bottom. The tip only has to overlap it, which
    // leaves room for a platform frame.
    const QRect below(field->mapToGlobal(QPoint(0, field->height())), QSize(field->width(), 40));
    QVERIFY(below.intersects(QRect(kivui::ToolLabel::instance()->pos(), kivui::ToolLabel::instance()->size())));
}

void tst_ToolTip::screenIndexAt_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<int>("expected");

    QTest::newRow("first screen") << QPoint(10, 10) << 1 << 0;
    QTest::newRow("second screen") << QPoint(2000, 10) << 0 << 1;
    // (1930, 1100) is below both screens, which end at y = 1080 and y = 1024, so the fallback
    // index 1 is returned.
    QTest::newRow("gap between screens: the widget's") << QPoint(1930, 1100) << 1 << 1;
    // Outside every screen, so the fallback 0 is returned.
    QTest::newRow("outside every screen") << QPoint(-5, -5) << 0 << 0;
}

void tst_ToolTip::screenIndexAt()
{
    QFETCH(QPoint, pos);
    QFETCH(int, fallback);
    QFETCH(int, expected);

    const QVector<QRect> screens { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024) };
    // Indices are positions in the `screens` list passed in, not in the system's screens.
    QCOMPARE(kivui::TipLabel::ScreenIndexAt(pos, screens, fallback), expected);
}

void tst_ToolTip::shownTipIsPlacedOnScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // 10 px from the right edge, so TipPosition places the tip to the left of the point.
    const QPoint nearRight(available.right() - 10, available.top() + 100);
    kivui::ToolTip::ShowText(nearRight, QStringLiteral("near the right edge"), m_host);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QVERIFY(label);
    // Offscreen windows get a frame: the tip is moved by its frame's corner.
    const QRect placed(label->pos(), label->size());
    // Left = x − 2 − width, so the inclusive right edge is x − 3.
    QCOMPARE(placed.right(), nearRight.x() - 3);
    QVERIFY(available.contains(placed));

    const QPoint nearBottom(available.left() + 100, available.bottom() - 5);
    // Same label, new text: the tip moves to above the point near the bottom.
    kivui::ToolTip::ShowText(nearBottom, QStringLiteral("near the bottom"), m_host);
    const QRect above(label->pos(), label->size());
    // Top = y − 8 − height, so the inclusive bottom is y − 9.
    QCOMPARE(above.bottom(), nearBottom.y() - 9);
    QVERIFY(available.contains(above));
}

void tst_ToolTip::rectangleKeepsTipForPointsInside()
{
    const QRect area(0, 0, 50, 50);
    // The rectangle is in host coordinates: points inside it count as the same place.
    kivui::ToolTip::ShowText(m_host->mapToGlobal(QPoint(10, 10)), QStringLiteral("area"), m_host, area);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    const QPoint placed = label->pos();

    // (40, 40) is inside the rectangle and the text is the same, so the label does not move.
    kivui::ToolTip::ShowText(m_host->mapToGlobal(QPoint(40, 40)), QStringLiteral("area"), m_host, area);
    QCOMPARE(label->pos(), placed);

    const QPoint outside = m_host->mapToGlobal(QPoint(120, 100));
    // (120, 100) is outside the rectangle, so the same label moves to the usual below-right
    // offset.
    kivui::ToolTip::ShowText(outside, QStringLiteral("area"), m_host, area);
    QCOMPARE(kivui::ToolLabel::instance(), label);
    QCOMPARE(label->pos(), outside + QPoint(2, 16));
}

void tst_ToolTip::mouseMoveOverTipOutsideRectangleHides()
{
    const QRect area(0, 0, 50, 50);
    kivui::ToolTip::ShowText(m_host->mapToGlobal(QPoint(10, 10)), QStringLiteral("area"), m_host, area);
    QPointer<kivui::ToolLabel> label(kivui::ToolLabel::instance());

    // Sends a synthetic mouse move at a global point straight to the target, with the local
    // position mapped from that global point.
    auto moveOver = [](QWidget* target, const QPoint& global) {
        QMouseEvent move(
            QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    };

    // Over the widget alone, even outside the rectangle: nothing.
    moveOver(m_host, m_host->mapToGlobal(QPoint(150, 120)));
    // Over the tip, inside the rectangle: nothing.
    moveOver(label, m_host->mapToGlobal(QPoint(20, 20)));
    // Any hide delay those steps began ends before the mark.
    QVERIFY(TestSupport::TimerMark(kHideDelay * 3).reach());
    QVERIFY(label && label->isVisible());

    // Over the tip but outside the rectangle: the label stays visible for the hide delay, then is
    // destroyed.
    moveOver(label, m_host->mapToGlobal(QPoint(80, 20)));
    QVERIFY(label->isVisible());
    QTRY_VERIFY(!label);
}

void tst_ToolTip::nullWidgetWithRectangleWarnsAndKeepsOld()
{
    const QRect area(0, 0, 50, 50);
    kivui::ToolTip::ShowText(m_host->mapToGlobal(QPoint(10, 10)), QStringLiteral("first"), m_host, area);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();

    // QTest fails the test if this warning is not emitted before the test ends.
    QTest::ignoreMessage(QtWarningMsg, "CToolTip::setTipRect: Cannot pass null widget if rect is set");
    // A null widget while a rectangle is set: the text still changes, but the label keeps its old
    // widget and rectangle.
    kivui::ToolTip::ShowText(m_host->mapToGlobal(QPoint(20, 20)), QStringLiteral("second"), nullptr);
    QCOMPARE(label->text(), QStringLiteral("second"));
    const QPoint placed = label->pos();

    // Still bound to the host and its rectangle: a point inside leaves it put.
    kivui::ToolTip::ShowText(m_host->mapToGlobal(QPoint(45, 45)), QStringLiteral("second"), m_host);
    QCOMPARE(label->pos(), placed);
}

void tst_ToolTip::hideImmediatelyKeepsLabelAndText()
{
    // A 400 ms expiry, so the wait at the end is short.
    kivui::ToolTip::SetDisplayTime(kDisplayTime, 40);
    // With no label yet, the call makes none.
    kivui::ToolTip::HideTipImmediately();
    QVERIFY(!kivui::ToolLabel::instance());

    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("kept"), m_host);
    QPointer<kivui::ToolLabel> label(kivui::ToolLabel::instance());
    kivui::ToolTip::HideTipImmediately();
    QVERIFY(!kivui::ToolTip::IsVisible());
    // Runs any deleteLater queued for the label, so the check that follows shows the label really
    // survives a hide.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(label);
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("kept"));
    // Its expiry still runs while hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!label, kHangGuard);
    QVERIFY(kivui::ToolTip::Text().isEmpty());
}

void tst_ToolTip::tipDiesWithItsWidget()
{
    auto* field = new QWidget(m_host);
    field->show();
    kivui::ToolTip::ShowText(field->mapToGlobal(QPoint()), QStringLiteral("bye"), field);
    QVERIFY(kivui::ToolTip::IsVisible());
    // Deleting the tip's widget destroys the label right away and clears the text, with no event
    // loop turn.
    delete field;
    QVERIFY(!kivui::ToolLabel::instance());
    QVERIFY(!kivui::ToolTip::IsVisible());
    QVERIFY(kivui::ToolTip::Text().isEmpty());
    // A tip can be shown again after its widget is gone.
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("again"), m_host);
    QVERIFY(kivui::ToolTip::IsVisible());
}

void tst_ToolTip::paletteAppliesToNewAndCurrentTip()
{
    // Kept so the end of the test can put it back: new labels take the current palette, so a
    // colour left behind would reach later tests.
    const QPalette original = kivui::ToolTip::Palette();
    QPalette yellow = original;
    yellow.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    kivui::ToolTip::SetPalette(yellow);
    QCOMPARE(kivui::ToolTip::Palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));

    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("coloured"), m_host);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QCOMPARE(label->palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
    // The label draws with the tool tip roles, so ToolTipBase is its background.
    QCOMPARE(label->backgroundRole(), QPalette::ToolTipBase);
    QCOMPARE(label->foregroundRole(), QPalette::ToolTipText);

    QPalette blue = original;
    blue.setColor(QPalette::ToolTipBase, QColor(0, 0, 255));
    kivui::ToolTip::SetPalette(blue);
    // Setting the palette also changes the label already showing.
    QCOMPARE(label->palette().color(QPalette::ToolTipBase), QColor(0, 0, 255));
    // The status tip keeps a palette of its own.
    QVERIFY(kivui::ToolTipForStatus::Palette().color(QPalette::ToolTipBase) != QColor(0, 0, 255));

    kivui::ToolTip::SetPalette(original);
}

void tst_ToolTip::registeredFontIsUsed()
{
    QFont big = QApplication::font();
    // 9 points bigger, far enough to show in both the font and the label's width.
    big.setPointSize(big.pointSize() + 9);
    kivui::ToolTip::SetFont(big);
    QCOMPARE(kivui::ToolTip::Font(), big);
    // SetFont registers the font under the class name "CToolLabel" with QApplication.
    QCOMPARE(QApplication::font("CToolLabel"), big);
    QVERIFY(kivui::ToolTipForStatus::Font() != big);

    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("big"), m_host);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QCOMPARE(label->font().pointSize(), big.pointSize());
    // The label is sized for the big font, so it is wider than the text's advance in that font.
    QVERIFY(label->width() > QFontMetrics(big).horizontalAdvance(QStringLiteral("big")));

    // Puts back the application font so later tests' labels are not enlarged.
    kivui::ToolTip::SetFont(QApplication::font());
}

void tst_ToolTip::statusTipIsIndependent()
{
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("tool"), m_host);
    kivui::ToolTipForStatus::ShowText(QPoint(150, 200), QStringLiteral("status"), m_host);
    QVERIFY(kivui::ToolTip::IsVisible());
    QVERIFY(kivui::ToolTipForStatus::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("tool"));
    QCOMPARE(kivui::ToolTipForStatus::Text(), QStringLiteral("status"));
    kivui::CToolLabelForStatus* status = kivui::CToolLabelForStatus::instance();
    QVERIFY(status);
    // Same object name as the tool label, but a different class.
    QCOMPARE(status->objectName(), QStringLiteral("ctooltip_label"));
    QVERIFY(status->inherits("kivui::CToolLabelForStatus"));

    // Hiding the tool tip leaves the status tip showing.
    kivui::ToolTip::HideTipImmediately();
    QVERIFY(kivui::ToolTipForStatus::IsVisible());

    // Expected from the second status call: a rectangle is set for m_host, and then a null widget
    // is passed.
    QTest::ignoreMessage(QtWarningMsg, "CToolLabelForStatus::setTipRect: Cannot pass null widget if rect is set");
    kivui::ToolTipForStatus::ShowText(QPoint(150, 200), QStringLiteral("rect"), m_host, QRect(0, 0, 10, 10));
    kivui::ToolTipForStatus::ShowText(QPoint(150, 200), QStringLiteral("other"), nullptr);

    // Leaving a widget hides the status tip too, after its own delay.
    QPointer<kivui::CToolLabelForStatus> guard(status);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_host, &leave);
    QTRY_VERIFY(!guard);
}

void tst_ToolTip::styleSheetSelectsLabelClass()
{
    // Qt style sheets write a namespace's "::" as "--", so this rule matches only kivui::ToolLabel
    // and not the status label.
    qApp->setStyleSheet(
        QStringLiteral("kivui--ToolLabel { color: rgb(210, 64, 64); padding: 2px 4px; border: 4px solid red; }"));
    kivui::ToolTip::ShowText(QPoint(150, 150), QStringLiteral("styled"), m_host);
    kivui::ToolTipForStatus::ShowText(QPoint(150, 200), QStringLiteral("plain"), m_host);
    kivui::ToolLabel* label = kivui::ToolLabel::instance();
    QCOMPARE(label->palette().color(QPalette::ToolTipText), QColor(210, 64, 64));
    // Sized with the rule's border and padding, so the text is not clipped.
    QCOMPARE(label->contentsRect(), label->rect().adjusted(8, 6, -8, -6));
    // The contents inset checked before it, 8 px across and 6 px down, is the 4 px border plus 4
    // px side and 2 px top and bottom padding.
    QCOMPARE(label->width(), label->sizeHint().width() + 1);
    QVERIFY(label->height() >= label->sizeHint().height());
    // The status label's colour is untouched by the rule.
    QVERIFY(kivui::CToolLabelForStatus::instance()->palette().color(QPalette::ToolTipText) != QColor(210, 64, 64));
    qApp->setStyleSheet(QString());
}

namespace {

// Long messages as clients give them.
QString longTipText(const QString& kind)
{
    const QString sentence = QStringLiteral("The recorder at the north gate could not be reached: check its address, "
                                            "the network cable and the switch port, then try again. ");
    // Three sentences cut at 296 characters: one line far wider than the screen.
    if (kind == QLatin1String("one line"))
        return (sentence + sentence + sentence).left(296);
    if (kind == QLatin1String("Russian"))
        return QString(QStringLiteral("Регистратор у северных ворот недоступен: проверьте его адрес, сетевой "
                                      "кабель и порт коммутатора, затем повторите попытку. "))
            .repeated(3);
    if (kind == QLatin1String("Chinese"))
        return QString(QStringLiteral("无法连接北门的录像机，请检查其地址、网线和交换机端口，然后重试。")).repeated(8);
    // A 24-letter word repeated 14 times, giving 336 characters with no place to break.
    if (kind == QLatin1String("one long word"))
        return QStringLiteral("NorthGateRecorderChannel").repeated(14);
    // Starts with a tag, so Qt::mightBeRichText treats it as rich text.
    if (kind == QLatin1String("rich text"))
        return QStringLiteral("<b>Refused:</b> ") + sentence.repeated(3);
    // Any other kind, "many lines" included: 90 short lines, taller than the screen.
    QStringList lines;
    for (int line = 1; line <= 90; ++line)
        lines << QStringLiteral("Channel %1: no signal").arg(line);
    return lines.join(QLatin1Char('\n'));
}

QString withoutSpaces(QString text)
{
    // Zero-width spaces and all white space are removed, so texts compare equal wherever the label
    // broke or wrapped lines.
    text.remove(QChar(0x200B));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

} // namespace

void tst_ToolTip::longTipsStayOnTheirScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("sheets");
    // 6 texts × 5 routes × 2 looks = 60 rows.
    for (const char* text : { "one line", "Russian", "Chinese", "one long word", "rich text", "many lines" }) {
        for (const char* route : { "at a point", "status tip", "for a field", "validating edit", "radio and edit" }) {
            for (const bool sheets : { false, true }) {
                QTest::addRow("%s, %s, %s", text, route, sheets ? "sheets" : "bare")
                    << QString::fromLatin1(text) << QString::fromLatin1(route) << sheets;
            }
        }
    }
}

// Every route to a tip, given a text wider or taller than its screen, shows
// it inside the screen's available area: wrapped, inside a word where a word
// is wider than the area, all of it painted inside the tip; a text taller
// than the area is cut at the area's bottom.
void tst_ToolTip::longTipsStayOnTheirScreen()
{
    QFETCH(QString, text);
    QFETCH(QString, route);
    QFETCH(bool, sheets);
    const TestSupport::ClientLook look(sheets);
    const QString message = longTipText(text);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Camera name:"), &window));
    auto* edit = new kivui::ValidateLineEdit(&window);
    layout->addWidget(edit);
    auto* comb = new kivui::RadioEditComb(QStringLiteral("Gate"), &window);
    layout->addWidget(comb);
    window.move(available.topLeft() + QPoint(40, 60));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QLabel* label = nullptr;
    if (route == QLatin1String("at a point")) {
        // A point near the edit's right end, which TipPosition may move the tip away from.
        kivui::ToolTip::ShowText(edit->mapToGlobal(QPoint(edit->width() - 5, 0)), message, edit);
        label = kivui::ToolLabel::instance();
    } else if (route == QLatin1String("status tip")) {
        kivui::ToolTipForStatus::ShowText(edit->mapToGlobal(QPoint(5, 0)), message, edit);
        label = kivui::CToolLabelForStatus::instance();
    } else if (route == QLatin1String("for a field")) {
        kivui::ToolTip::ShowTextBelow(edit, message, edit);
        label = kivui::ToolLabel::instance();
    } else if (route == QLatin1String("validating edit")) {
        // The edit refuses "/" with the long message, so typing "Gate/" shows the message by the
        // edit's own path.
        edit->SetRegExp(QRegExp(QStringLiteral("/")), message);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("Gate/"));
        label = kivui::ToolLabel::instance();
    } else {
        comb->ShowTooltip(message);
        label = kivui::ToolLabel::instance();
    }
    QVERIFY(label && label->isVisible());
    const QRect tip(label->pos(), label->size());
    QVERIFY2(available.contains(tip),
        qPrintable(QStringLiteral("tip %1,%2 %3x%4 on %5x%6")
                       .arg(tip.x())
                       .arg(tip.y())
                       .arg(tip.width())
                       .arg(tip.height())
                       .arg(available.width())
                       .arg(available.height())));

    // A paint device that records each drawn text run with its box, filled by rendering the label
    // into it.
    TestSupport::TextRecorder device(label->size());
    label->render(&device);
    QString painted;
    for (const TestSupport::TextRecorder::Run& run : device.runs()) {
        // Each run must lie across the label's width, with half a pixel allowed for fractional
        // positions.
        QVERIFY2(run.box.left() >= 0 && run.box.right() <= label->width() + 0.5,
            qPrintable(QStringLiteral("%1 at %2..%3 in %4")
                           .arg(run.text)
                           .arg(run.box.left())
                           .arg(run.box.right())
                           .arg(label->width())));
        // Runs that start below the label are not counted as painted.
        if (run.box.top() < label->height())
            painted += run.text;
    }
    QTextDocument document;
    document.setHtml(message);
    // Rich text is compared through its plain text; plain messages are compared as they were
    // given.
    const QString whole = withoutSpaces(Qt::mightBeRichText(message) ? document.toPlainText() : message);
    if (text == QLatin1String("many lines")) {
        // Cut at the bottom of the area: its first lines, as many as fit.
        QCOMPARE(tip.height(), available.height());
        QVERIFY(whole.startsWith(withoutSpaces(painted)));
        QVERIFY(withoutSpaces(painted).size() > whole.size() / 10);
    } else {
        QCOMPARE(withoutSpaces(painted), whole);
    }
    // What the caller gave, whatever the label does to show it.
    QCOMPARE(route == QLatin1String("status tip") ? kivui::ToolTipForStatus::Text() : kivui::ToolTip::Text(), message);
}

void tst_ToolTip::fieldTipGoesWhenMendedOrLeft_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("stays");
    const QVector<QPair<const char*, int>> kinds { { "validating edit", ValidateField },
        { "validating edit, apostrophe", ValidateFieldEx }, { "radio and edit", RadioEditField },
        { "layout name dialog", LayoutNameField } };
    // The flag is whether the tip stays: only Shift alone and the refused key again keep it.
    const QVector<QPair<const char*, bool>> actions { { "allowed key typed", false }, { "Escape", false },
        { "Shift alone", true }, { "click into another field", false }, { "allowed text set by the client", false },
        { "refused key again", true } };
    for (const auto& kind : kinds) {
        for (const auto& action : actions) {
            // The layout dialog refuses on Confirm, not on a typed key, so the text-set and
            // refused-key actions do not apply to it.
            const bool typedRefusal = kind.second != LayoutNameField;
            if (!typedRefusal && QByteArray(action.first).contains("allowed text"))
                continue;
            if (!typedRefusal && QByteArray(action.first).contains("refused"))
                continue;
            for (const bool sheets : { false, true }) {
                QTest::addRow("%s, %s, %s", kind.first, action.first, sheets ? "sheets" : "bare")
                    << kind.second << QString::fromLatin1(action.first) << sheets << action.second;
            }
        }
    }
}

// A field's refusal tip goes once the user mends the field (an allowed key,
// an allowed text), presses Escape or any key as for Qt's own tip, or goes on
// to another control; a modifier alone keeps it, and a key the field refuses
// again explains itself again.
void tst_ToolTip::fieldTipGoesWhenMendedOrLeft()
{
    QFETCH(int, kind);
    QFETCH(QString, action);
    QFETCH(bool, sheets);
    QFETCH(bool, stays);
    const TestSupport::ClientLook look(sheets);
    QWidget* field = nullptr;
    const std::unique_ptr<QWidget> window = fieldWindow(kind, &field);
    QVERIFY(window && field);
    auto* other = new QLineEdit(window.get());
    window->layout()->addWidget(other);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    provokeRefusal(kind, window.get(), field);
    QVERIFY(kivui::ToolTip::IsVisible());
    // Clicking Confirm can take focus from the field; focus is put back, and the tip must survive
    // that.
    if (kind == LayoutNameField) {
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(kivui::ToolTip::IsVisible());
    }
    const QString refusal = kivui::ToolTip::Text();

    // All kinds used here give a QLineEdit, which the text-set action needs.
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (action == QLatin1String("allowed key typed")) {
        QTest::keyClick(field, Qt::Key_A);
    } else if (action == QLatin1String("Escape")) {
        QTest::keyClick(field, Qt::Key_Escape);
    } else if (action == QLatin1String("Shift alone")) {
        QTest::keyClick(field, Qt::Key_Shift);
    } else if (action == QLatin1String("click into another field")) {
        QTest::mouseClick(other, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), other);
    } else if (action == QLatin1String("allowed text set by the client")) {
        edit->setText(QStringLiteral("Gate 2"));
    } else {
        // The same refused character again: "'" for the apostrophe edit, "/" for the others.
        QTest::keyClick(field, kind == ValidateFieldEx ? '\'' : '/');
    }
    // One pass of pending events without waiting: a tip that goes must go at once, not after the
    // 60 ms hide delay.
    QCoreApplication::processEvents();
    QCOMPARE(kivui::ToolTip::IsVisible(), stays);
    if (stays)
        QCOMPARE(kivui::ToolTip::Text(), refusal);
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(tst_ToolTip)
#include "tst_tooltip.moc"
