/*
 * Tests the toolkit's dialogs: the base dialog's buttons, bars, centre widget and margins, the
 * message, busy and progress boxes, the tag and layout-name dialogs, and the pure fitting
 * functions behind them. Most tests register an answerModal callback before calling exec() or a
 * static Show/Check helper; the callback runs once the dialog is modal, inspects it and clicks a
 * named button to end the run. Geometry tests share checkOnScreen, checkWholeText and settle: the
 * dialog is shown, given time to stop resizing, and then checked against its screen's free area.
 * Table rows switch the client's style sheets on or off through ClientLook, and FitTextBox,
 * FitDialogToArea and BreakLongWords are called directly with chosen sizes. The two focus and
 * pointer tests skip unless the platform is xcb, since they need a real window system and a second
 * program's window.
 */
#include "Core/ScreenGeometry_p.h"
#include "Dialogs/BaseDialog.h"
#include "Dialogs/ChaseDialog.h"
#include "Dialogs/ChaseImageDialog.h"
#include "Dialogs/CircleLabel.h"
#include "Dialogs/DialogScreenFit_p.h"
#include "Dialogs/MovieLabel.h"
#include "Dialogs/Progress.h"
#include "Dialogs/TextBoxFit_p.h"
#include "Dialogs/WarningDlg.h"
#include "Label/ElidedLabel_p.h"
#include "Schedule/ScheduleWidget.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/TestSupport.h"
#include "TimeLine/TagEditDialog.h"
#include "Title/BaseTitle.h"
#include "ToolTip/ToolLabel.h"
#include "ToolTip/ToolTip.h"
#include "WidgetLayout/CustomLayoutEdit.h"
#include "WidgetLayout/LayoutNameEdit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

using TestSupport::answerModal;

namespace {

// Finds any button, push or tool, by object name and clicks it with a synthesized left press. A
// QVERIFY2 failure returns from this helper only: the failure is recorded, but the caller goes on,
// so callers test the outcome of the click as well.
void clickNamed(QWidget* dialog, const char* name)
{
    // A missing name gives a null pointer, which the next line turns into a failure labelled with
    // the name.
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    // A hidden or disabled button would swallow the click silently, so both are required before it
    // is sent.
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The frame widget the dialog lays its centre into; null if the dialog has none by that name.
QWidget* mainBorder(QWidget* dialog)
{
    return dialog->findChild<QWidget*>(QStringLiteral("mainBorder"));
}

// The label a dialog shows while it has no centre; tests expect it to be deleted once a centre
// exists.
QLabel* placeholder(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("m_labelNULL"));
}

// Bounces back from every minimise, counting them, so that a second call of
// showMinimized() would show.
class MinimiseCounter : public kivui::BaseDialog
{
public:
    using kivui::BaseDialog::BaseDialog;
    // Each WindowStateChange that carried the minimised flag adds one; read by the tests after
    // clicking the minimise button.
    int minimised = 0;

protected:
    // Clears the minimised flag at once, so the dialog stays shown and a later minimise is again a
    // change of state; without this, a second minimise of an already minimised window would bring
    // no event and go uncounted.
    void changeEvent(QEvent* event) override
    {
        // Only state changes that leave the window minimised count; a maximise or a restore passes
        // through untouched.
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
            ++minimised;
            setWindowState(windowState() & ~Qt::WindowMinimized);
        }
        // The base class still sees every event, so the dialog's own handling of state changes
        // keeps working.
        kivui::BaseDialog::changeEvent(event);
    }
};

// Makes the protected titleBar() reachable and keeps the base constructors, so tests can build a
// warning box and ask its title bar which buttons it shows.
class ExposedWarning : public kivui::WarningDlg
{
public:
    using kivui::WarningDlg::titleBar;
    using kivui::WarningDlg::WarningDlg;
};

// The label that holds a message box's text; null where the box has none by that name.
QLabel* infoLabel(QWidget* box)
{
    return box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel"));
}

// U+200B, which BreakLongWords puts between the pieces of a word too long for a line;
// checkWholeText strips it before comparing, and the longWordsBreakAnywhere rows join their
// expected pieces with it.
const QChar ZeroWidthSpace(0x200B);

// Formats a rectangle for failure messages as "x,y wxh"; QRect(10, 20, 30, 40) gives "10,20
// 30x40".
QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// `widget`'s rectangle in `ancestor`'s coordinates.
QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    // Maps only the origin and keeps the size; `ancestor` has to be on the widget's parent chain
    // for mapTo to apply.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Checks that the text of `label` can be read whole: laid out in full (every
// line, no word past the side), and either all in view inside its window or
// in a scroll area whose scroll bars reach all of it; no character lost.
void checkWholeText(const QLabel* label, const QString& text)
{
    // A wrapping label needs at least its narrowest width and the height its text takes at its
    // present width; a label that does not wrap needs its full size hint in both directions.
    const QSize need = label->wordWrap()
        ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
        : label->sizeHint();
    // A label smaller than that would clip a line or the end of a line, which the message reports
    // as given size for needed size.
    QVERIFY2(label->width() >= need.width() && label->height() >= need.height(),
        qPrintable(QStringLiteral("%1x%2 for %3x%4")
                       .arg(label->width())
                       .arg(label->height())
                       .arg(need.width())
                       .arg(need.height())));
    // The copy is needed because remove() changes the string it is called on; stripping U+200B
    // lets a text broken by BreakLongWords compare equal to the text the caller set.
    QCOMPARE(QString(label->text()).remove(ZeroWidthSpace), text);
    const QWidget* window = label->window();
    // When the label is a QScrollArea's own widget, its parent is the viewport and the viewport's
    // parent is the area; any other nesting reads as no scroll area. The label must have a parent
    // widget.
    auto* area = qobject_cast<const QScrollArea*>(label->parentWidget()->parentWidget());
    if (!area) {
        // Without a scroll area the whole label has to lie inside its window.
        QVERIFY2(window->rect().contains(rectIn(label, window)), qPrintable(rectText(rectIn(label, window))));
        return;
    }
    const QWidget* viewport = area->viewport();
    // In a scroll area it is the viewport, not the label, that must be inside the window; the
    // label may run below it.
    QVERIFY2(window->rect().contains(rectIn(viewport, window)), qPrintable(rectText(rectIn(viewport, window))));
    // No part of the text may need sideways scrolling: the label is at most as wide as the
    // viewport.
    QVERIFY2(label->width() <= viewport->width(), qPrintable(QString::number(label->width())));
    // The vertical bar reaches exactly the overflow; a 900-pixel label in a 600-pixel viewport
    // needs a maximum of 300, and a label that fits needs 0.
    QCOMPARE(area->verticalScrollBar()->maximum(), qMax(0, label->height() - viewport->height()));
}

// Checks that `box` and every button it shows are inside the free area of
// its screen.
void checkOnScreen(const QWidget* box)
{
    // The free area excludes panels and docks, so a box that only fits the full screen can still
    // fail here.
    const QRect screen = kivui::ScreenAvailableArea(box);
    // The frame geometry includes any window frame, so the whole window, not just its client area,
    // has to fit.
    QVERIFY2(screen.contains(box->frameGeometry()), qPrintable(rectText(box->frameGeometry())));
    // Hidden buttons are skipped, since a box may keep buttons it does not show.
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            // The button's own rectangle in screen coordinates, compared with the free area that
            // is in the same coordinates.
            const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(screen.contains(global), qPrintable(button->text() + QLatin1Char(' ') + rectText(global)));
            // A button can be on the screen and still be clipped by its own window; this checks it
            // lies inside the box as well.
            QVERIFY2(box->rect().contains(rectIn(button, box)), qPrintable(button->text()));
            // A button narrower than its size hint would cut its text.
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }
}

// A report of `lines` lines, as a client writes one.
QString report(int lines)
{
    // Lines are numbered from 1 and joined with newlines without a trailing one; report(0) is an
    // empty string and report(60) a text of 60 lines.
    QStringList report;
    for (int i = 1; i <= lines; ++i)
        report << QStringLiteral("Channel %1: the recorder at the north gate reported no disk").arg(i);
    return report.join(QLatin1Char('\n'));
}

// Lets `window`'s layouts pass their new needs up, one event loop turn at a
// time, until its size has stayed the same for a few turns; a loaded X
// server takes more turns than an idle one.
void settle(QWidget* window)
{
    // Stops after three turns in a row with an unchanged size, or after 200 turns; a window that
    // never settles ends the wait without a failure, leaving the later checks to catch it.
    QSize last = window->size();
    // `still` counts unchanged turns and resets to 0 on any change; sizes A, B, B, B, B give still
    // 0, 1, 2, 3 and stop.
    for (int still = 0, turn = 0; still < 3 && turn < 200; ++turn) {
        QTest::qWait(10);
        still = window->size() == last ? still + 1 : 0;
        last = window->size();
    }
}

// A dialog that refuses an empty name on Confirm, as a client shows it over
// `client`: the tag dialog with its time set, or the layout-name dialog.
// `field` is the name field, `tip` the refusal it explains.
std::unique_ptr<kivui::BaseDialog> refusingDialog(const QString& kind, QWidget* client, QWidget** field, QString* tip)
{
    // Any kind other than "tag" gives the layout-name dialog.
    if (kind == QLatin1String("tag")) {
        auto dialog = std::make_unique<kivui::TagEditDialog>(client);
        // The time is set so the name is the only thing Confirm can refuse.
        dialog->SetTagTime(QStringLiteral("2026-12-16 00:00:00"));
        // The tag dialog's name field is found as its editable line edit; with several, the last
        // one found is kept, and with none `*field` keeps what the caller put there.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (!edit->isReadOnly())
                *field = edit;
        }
        *tip = QStringLiteral("Tag name cannot be empty.");
        // Ownership of the dialog passes to the caller; `client` is only its parent widget.
        return dialog;
    }
    // One name already in the list and the add mode, so the dialog is in the state where an empty
    // name is refused on Confirm.
    auto dialog = std::make_unique<kivui::LayoutNameEdit>(
        QStringList { QStringLiteral("Lobby") }, kivui::LayoutNameEdit::EditAdd, client);
    *field = dialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
    *tip = QStringLiteral("Name cannot be empty.");
    // `*tip` holds the text the tests then compare with the shown tool tip.
    return dialog;
}

QPoint globalCentre(const QWidget* widget)
{
    // The widget's centre in screen coordinates, used both for real pointer moves and for help
    // events.
    return widget->mapToGlobal(widget->rect().center());
}

// A press and release of the first button at `widget`'s centre through the
// X server, as a mouse gives them: the window system activates the window.
void realClick(const QWidget* widget)
{
    // Synthetic QTest clicks are delivered inside the application and do not make the window
    // system activate a window; this click goes through the X server like a real mouse.
    const QPoint at = globalCentre(widget);
    // The command named by the macro is run with its arguments and must exit with 0; `--sync`
    // waits for the pointer to arrive before the click is sent.
    QCOMPARE(QProcess::execute(QStringLiteral(STOVIX_XDOTOOL),
                 { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1") }),
        0);
}

// The pointer moved for real through `widgets`' centres, the window system
// sending the enter and leave events of each edge it crosses.
void movePointerThrough(const QVector<const QWidget*>& widgets)
{
    // QCursor::setPos moves the real pointer, so the window system reports the enter and leave
    // events itself.
    for (const QWidget* widget : widgets) {
        QCursor::setPos(globalCentre(widget));
        // The 30 ms pause lets the window system deliver the crossing events of one move before
        // the next one starts.
        QTest::qWait(30);
    }
}

// The toolkit tip's place against `field`'s; none without a tip.
std::optional<QPoint> tipOffset(const QWidget* field)
{
    // The tip label is a single shared instance that may not exist yet; a hidden one counts as no
    // tip.
    const kivui::ToolLabel* tip = kivui::ToolLabel::instance();
    if (!tip || !tip->isVisible())
        return std::nullopt;
    // Both positions are global, so the offset stays the same as long as the tip moves with the
    // field's window.
    return tip->pos() - field->mapToGlobal(QPoint(0, 0));
}

} // namespace

// Qt Test runs the private slots in declared order; each `_data` slot fills the table of the slot
// with the same name, which then runs once per row.
class tst_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void buttonsAnswerTheModalRun_data();
    void buttonsAnswerTheModalRun();
    void cancelSignalsAfterTheDialogClosed();
    void confirmBehaviourOffOnlySignals();
    void cancelBehaviourOffOnlySignals();
    void closeBehaviourOffKeepsDialogOpen();
    void minimiseWiringIsMadeOnce();
    void defaultConnectionsSwitchTogether();
    void maximiseButtonUsesQtState();
    void constructionFlagsShowAndEnable();
    void titleAndButtonTexts();
    void placeholderTakesPlainOrRichText_data();
    void placeholderTakesPlainOrRichText();
    void placeholderGoesWithFirstCentre();
    void setupWidgetIsOneOwnedCentre();
    void replacingCentreDeletesPrevious();
    void fixedSizeGivesCentreWhatBarsLeave_data();
    void fixedSizeGivesCentreWhatBarsLeave();
    void centreMarginsAndTopLevelMargins();
    void extraButtonsJoinTheBars();

    void messageInfoIsClosedWithZero_data();
    void messageInfoIsClosedWithZero();
    void messageInfoHasMinimumSize();
    void messageInfoLaysLongTextOnOneLine();
    void messageInfoShowsEveryLine();
    void messageInfoJoinsTextList_data();
    void messageInfoJoinsTextList();
    void messageInfoShowsPicture();
    void checkMessageInfoAnswers_data();
    void checkMessageInfoAnswers();
    void boxWithoutButtonsShowsOnlyClose();
    void parentLookup();
    void noticeWindowFlags();

    void busyStopBeforeExecEndsAtFirstPoll_data();
    void busyStopBeforeExecEndsAtFirstPoll();
    void busyRejectEmitsCancel_data();
    void busyRejectEmitsCancel();
    void busyImmediateStopAccepts_data();
    void busyImmediateStopAccepts();
    void busyProgressValues_data();
    void busyProgressValues();
    void imageDialogShowsOnlyThePicture();
    void circleLabelTurnsBackAfter150Paints();
    void progressPercentages_data();
    void progressPercentages();
    void progressAcceptsOnce();
    void progressBarStaysInsideItsDialog_data();
    void progressBarStaysInsideItsDialog();
    void longMessageWrapsWithinTheScreen_data();
    void longMessageWrapsWithinTheScreen();
    void progressFinishedBeforeExecClosesAtFirstPoll();
    void textBoxFitsTheAvailableArea_data();
    void textBoxFitsTheAvailableArea();
    void longWordsBreakAnywhere_data();
    void longWordsBreakAnywhere();
    void messageStaysOnItsScreen_data();
    void messageStaysOnItsScreen();
    void messageBoxFitsWhatIsSetAfterShowing_data();
    void messageBoxFitsWhatIsSetAfterShowing();
    void progressShowsItsWholeText_data();
    void progressShowsItsWholeText();
    void fixedDialogsFitTextsSetAfterShowing_data();
    void fixedDialogsFitTextsSetAfterShowing();
    void fittingDialogsComeToRest_data();
    void fittingDialogsComeToRest();
    void fixedDialogsStayOnTheScreen_data();
    void fixedDialogsStayOnTheScreen();
    void pictureShrinksToLeaveTheTextRoom_data();
    void pictureShrinksToLeaveTheTextRoom();
    void messagePictureLeavesTheTextRoom_data();
    void messagePictureLeavesTheTextRoom();
    void refusalTipStaysWhileThePointerMoves_data();
    void refusalTipStaysWhileThePointerMoves();
    void fieldTipFollowsItsWindow_data();
    void fieldTipFollowsItsWindow();

    void dialogFitsItsScreenArea_data();
    void dialogFitsItsScreenArea();
    void dialogsLargerThanTheScreenScroll_data();
    void dialogsLargerThanTheScreenScroll();
    void keyboardFocusScrollsIntoTheCentre_data();
    void keyboardFocusScrollsIntoTheCentre();
};

// Each row names a button and expects exec()'s result together with how many times each of the
// three button signals fired.
void tst_Dialogs::buttonsAnswerTheModalRun_data()
{
    // The object name passed to clickNamed.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("confirmSignals");
    QTest::addColumn<int>("cancelSignals");
    QTest::addColumn<int>("closeSignals");
    QTest::newRow("Confirm") << "btnConfirm" << 1 << 0 << 0 << 0;
    QTest::newRow("Cancel") << "btnCancel" << 0 << 0 << 1 << 0;
    QTest::newRow("title close") << "btnClose" << 0 << 0 << 0 << 1;
}

// Confirm ends the modal run with 1, Cancel and the title's close button with 0; each fires only
// its own signal and the dialog is hidden afterwards.
void tst_Dialogs::buttonsAnswerTheModalRun()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(int, confirmSignals);
    QFETCH(int, cancelSignals);
    QFETCH(int, closeSignals);
    kivui::BaseDialog dialog;
    QSignalSpy confirm(&dialog, &kivui::BaseDialog::signalConfirmButtonClicked);
    QSignalSpy cancel(&dialog, &kivui::BaseDialog::signalCancelButtonClicked);
    QSignalSpy close(&dialog, &kivui::BaseDialog::signalCloseButtonClicked);

    // The callback runs once the dialog is modal, inside exec(); the row's button is captured by
    // value, and toLatin1() turns it into the char pointer clickNamed takes.
    answerModal([button](QDialog* d) { clickNamed(d, button.toLatin1().constData()); });
    // exec() returns only after the callback's click has ended the modal run.
    QCOMPARE(dialog.exec(), result);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(confirm.count(), confirmSignals);
    QCOMPARE(cancel.count(), cancelSignals);
    QCOMPARE(close.count(), closeSignals);
}

// The cancel signal is emitted once the dialog is already hidden, so a slot that opens something
// else does not find the dialog still shown.
void tst_Dialogs::cancelSignalsAfterTheDialogClosed()
{
    kivui::BaseDialog dialog;
    // Starts at true, so a cancel signal that never fires also fails the check below.
    bool visibleAtSignal = true;
    connect(
        &dialog, &kivui::BaseDialog::signalCancelButtonClicked, this, [&] { visibleAtSignal = dialog.isVisible(); });
    answerModal([](QDialog* d) { clickNamed(d, "btnCancel"); });
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(!visibleAtSignal);
}

// With the confirm behaviour off, Confirm only signals: the dialog stays open, and the following
// Cancel ends the run with 0.
void tst_Dialogs::confirmBehaviourOffOnlySignals()
{
    kivui::BaseDialog dialog;
    dialog.setConfirmButtonBehavior(false);
    QSignalSpy confirm(&dialog, &kivui::BaseDialog::signalConfirmButtonClicked);
    bool openAfterConfirm = false;
    answerModal([&](QDialog* d) {
        clickNamed(d, "btnConfirm");
        // Read between the two clicks, while the modal loop is still running.
        openAfterConfirm = d->isVisible();
        clickNamed(d, "btnCancel");
    });
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(openAfterConfirm);
    QCOMPARE(confirm.count(), 1);
}

// The mirror of the case above: Cancel only signals, and the following Confirm ends the run with
// 1.
void tst_Dialogs::cancelBehaviourOffOnlySignals()
{
    kivui::BaseDialog dialog;
    dialog.setCancelButtonBehavior(false);
    QSignalSpy cancel(&dialog, &kivui::BaseDialog::signalCancelButtonClicked);
    bool openAfterCancel = false;
    answerModal([&](QDialog* d) {
        clickNamed(d, "btnCancel");
        openAfterCancel = d->isVisible();
        clickNamed(d, "btnConfirm");
    });
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(openAfterCancel);
    QCOMPARE(cancel.count(), 1);
}

// The close behaviour is switched off and back on for the same dialog, which is run modally twice.
void tst_Dialogs::closeBehaviourOffKeepsDialogOpen()
{
    kivui::BaseDialog dialog;
    dialog.setCloseBtnBehavior(false);
    QSignalSpy close(&dialog, &kivui::BaseDialog::signalCloseButtonClicked);
    bool openAfterClose = false;
    answerModal([&](QDialog* d) {
        clickNamed(d, "btnClose");
        openAfterClose = d->isVisible();
        clickNamed(d, "btnConfirm");
    });
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(openAfterClose);
    QCOMPARE(close.count(), 1);

    // Once switched back on, the title's close button ends the next run with 0.
    dialog.setCloseBtnBehavior(true);
    answerModal([](QDialog* d) { clickNamed(d, "btnClose"); });
    QCOMPARE(dialog.exec(), 0);
}

// Switching the minimise behaviour on twice must not connect it twice: one click then minimises
// once, not twice.
void tst_Dialogs::minimiseWiringIsMadeOnce()
{
    MinimiseCounter dialog;
    // The second identical call is the case under test.
    dialog.setMinBtnBehavior(true);
    dialog.setMinBtnBehavior(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy forwarded(&dialog, &kivui::BaseDialog::signalMinButtonClicked);

    clickNamed(&dialog, "btnMin");
    QCOMPARE(dialog.minimised, 1);
    // The button's signal is forwarded once per click whatever the behaviour.
    QCOMPARE(forwarded.count(), 1);

    // With the behaviour off, the click is still forwarded (count 2) but no longer minimises
    // (count stays 1).
    dialog.setMinBtnBehavior(false);
    clickNamed(&dialog, "btnMin");
    QCOMPARE(dialog.minimised, 1);
    QCOMPARE(forwarded.count(), 2);
}

// One call switches off all five default connections; the clicks that follow only signal, and
// switching them on again restores the minimise.
void tst_Dialogs::defaultConnectionsSwitchTogether()
{
    MinimiseCounter dialog;
    // With every default connection off, the window state and visibility must not change below.
    dialog.setEnableDefaultConnections(false, false, false, false, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy confirm(&dialog, &kivui::BaseDialog::signalConfirmButtonClicked);

    clickNamed(&dialog, "btnMin");
    clickNamed(&dialog, "btnMax");
    clickNamed(&dialog, "btnClose");
    clickNamed(&dialog, "btnCancel");
    clickNamed(&dialog, "btnConfirm");
    // Because MinimiseCounter undoes each minimise, the dialog stays shown and the count alone
    // tells whether a minimise happened.
    QCOMPARE(dialog.minimised, 0);
    QVERIFY(!dialog.isMaximized());
    QVERIFY(dialog.isVisible());
    // Confirm still fires its signal once, though it closes nothing.
    QCOMPARE(confirm.count(), 1);

    dialog.setEnableDefaultConnections(true, true, true, true, true);
    clickNamed(&dialog, "btnMin");
    QCOMPARE(dialog.minimised, 1);
}

// The maximise button toggles Qt's own maximised state; the window system applies it
// asynchronously, hence QTRY.
void tst_Dialogs::maximiseButtonUsesQtState()
{
    kivui::BaseDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickNamed(&dialog, "btnMax");
    QTRY_VERIFY(dialog.isMaximized());
    // No size is kept in that dynamic property by the toggle.
    QVERIFY(!dialog.property("_wym_WidgetSizeFactory_").isValid());
    clickNamed(&dialog, "btnMax");
    QTRY_VERIFY(!dialog.isMaximized());
}

void tst_Dialogs::constructionFlagsShowAndEnable()
{
    // The seven construction flags decide which buttons are shown and enabled, as the checks below
    // read them.
    kivui::BaseDialog dialog(false, false, false, false, true, false, true);
    // Only the window type bits and the frameless hint are compared, so other flags the dialog
    // sets do not matter here.
    QCOMPARE(int(dialog.windowFlags() & (Qt::WindowType_Mask | Qt::FramelessWindowHint)),
        int(Qt::Dialog | Qt::FramelessWindowHint));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("btnConfirm"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    QVERIFY(!confirm->isVisible());
    QVERIFY(!confirm->isEnabled());
    QVERIFY(cancel->isVisible());
    QVERIFY(dialog.findChild<QToolButton*>(QStringLiteral("btnClose"))->isVisible());
    QVERIFY(!dialog.findChild<QToolButton*>(QStringLiteral("btnMax"))->isVisible());

    // Enabling Confirm does not show it; visibility is set separately.
    dialog.setConfirmButtonEnable(true);
    QVERIFY(confirm->isEnabled());
    QVERIFY(!confirm->isVisible());
    dialog.setConfirmButtonVisible(true);
    QVERIFY(confirm->isVisible());
    // Hiding Cancel also disables it.
    dialog.setCancelButtonVisible(false);
    QVERIFY(!cancel->isVisible());
    QVERIFY(!cancel->isEnabled());
    dialog.setCloseButtonVisible(false);
    QVERIFY(!dialog.findChild<QToolButton*>(QStringLiteral("btnClose"))->isVisible());
}

// The default object name, button texts and placeholder text, and the title set on both the window
// and the title bar.
void tst_Dialogs::titleAndButtonTexts()
{
    kivui::BaseDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("BaseDialog"));
    auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("btnConfirm"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    QCOMPARE(confirm->text(), QStringLiteral("Confirm"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(placeholder(&dialog)->text(), QStringLiteral("null content"));

    dialog.setTitle(QStringLiteral("Export"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export"));
    QCOMPARE(dialog.findChild<kivui::BaseTitle*>()->title(), QStringLiteral("Export"));
    dialog.setConfirmButtonText(QStringLiteral("Save"));
    dialog.setCancelButtonText(QStringLiteral("Close"));
    QCOMPARE(confirm->text(), QStringLiteral("Save"));
    QCOMPARE(cancel->text(), QStringLiteral("Close"));
}

// A font size of -1 selects the one-argument setter; other rows expect the rich form: a centred
// paragraph whose span carries the size in points and, for bold, a weight of 600.
void tst_Dialogs::placeholderTakesPlainOrRichText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontSize"); // -1: the plain form
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "No device" << -1 << false << "No device";
    QTest::newRow("rich") << "No device" << 14 << false
                          << "<html><head/><body><p align=\"center\"><span style=\" font-size:14pt;\">No "
                             "device</span></p></body></html>";
    QTest::newRow("rich bold") << "Done" << 12 << true
                               << "<html><head/><body><p align=\"center\"><span style=\" font-size:12pt; "
                                  "font-weight:600;\">Done</span></p></body></html>";
    // The text "50%2 off" has to show unchanged, so the text is not read as an argument
    // placeholder.
    QTest::newRow("percent sign kept") << "50%2 off" << 9 << false
                                       << "<html><head/><body><p align=\"center\"><span style=\" "
                                          "font-size:9pt;\">50%2 off</span></p></body></html>";
}

// Checks the exact text the placeholder label receives for each setter form.
void tst_Dialogs::placeholderTakesPlainOrRichText()
{
    QFETCH(QString, text);
    QFETCH(int, fontSize);
    QFETCH(bool, bold);
    QFETCH(QString, expected);
    kivui::BaseDialog dialog;
    if (fontSize < 0)
        dialog.setDefaultText(text);
    else
        dialog.setDefaultText(text, fontSize, bold);
    QCOMPARE(placeholder(&dialog)->text(), expected);
}

// The first getSetupUiWidget() call removes the placeholder; the QPointer turns null when the
// label is deleted.
void tst_Dialogs::placeholderGoesWithFirstCentre()
{
    kivui::BaseDialog dialog;
    QPointer<QLabel> label = placeholder(&dialog);
    dialog.getSetupUiWidget();
    QVERIFY(label.isNull());
    // Later calls of either setter do not bring the placeholder back.
    dialog.setDefaultText(QStringLiteral("late"));
    dialog.setDefaultText(QStringLiteral("late"), 12, true);
    QVERIFY(!placeholder(&dialog));
}

// getSetupUiWidget() returns the same widget on every call, parented to the main border, and the
// dialog owns it.
void tst_Dialogs::setupWidgetIsOneOwnedCentre()
{
    QPointer<QWidget> centre;
    {
        kivui::BaseDialog dialog;
        centre = dialog.getSetupUiWidget();
        QVERIFY(centre);
        QCOMPARE(dialog.getSetupUiWidget(), centre.data());
        QCOMPARE(centre->parentWidget(), mainBorder(&dialog));
        // A child added to the centre, to check that setCenterWidget() keeps it.
        auto* content = new QLabel(QStringLiteral("content"), centre);

        // Setting the centre to the widget it already is keeps it and its children, and leaves one
        // item in the border layout.
        dialog.setCenterWidget(centre);
        QCOMPARE(dialog.getSetupUiWidget(), centre.data());
        QCOMPARE(content->parentWidget(), centre.data());
        auto* layout = mainBorder(&dialog)->findChild<QVBoxLayout*>(QStringLiteral("BorderLayout"));
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), centre.data());
    }
    // Leaving the scope deletes the dialog and with it the centre.
    QVERIFY(centre.isNull());
}

// A new centre deletes the previous one; the QPointer shows the deletion.
void tst_Dialogs::replacingCentreDeletesPrevious()
{
    kivui::BaseDialog dialog;
    // Created without a parent; setCenterWidget() reparents it under the main border.
    QPointer<QWidget> first = new QWidget;
    dialog.setCenterWidget(first);
    QCOMPARE(first->parentWidget(), mainBorder(&dialog));
    QCOMPARE(dialog.getSetupUiWidget(), first.data());

    QPointer<QWidget> second = new QWidget;
    dialog.setCenterWidget(second);
    QVERIFY(first.isNull());
    QCOMPARE(dialog.getSetupUiWidget(), second.data());
}

// Rows hide the bottom bar, the title bar or neither.
void tst_Dialogs::fixedSizeGivesCentreWhatBarsLeave_data()
{
    QTest::addColumn<bool>("bottomVisible");
    QTest::addColumn<bool>("titleVisible");
    QTest::newRow("both bars") << true << true;
    QTest::newRow("no bottom bar") << false << true;
    QTest::newRow("no title bar") << true << false;
}

// A fixed size applies to the whole dialog; the main border gets what the visible bars leave, and
// the centre that less its side margins.
void tst_Dialogs::fixedSizeGivesCentreWhatBarsLeave()
{
    QFETCH(bool, bottomVisible);
    QFETCH(bool, titleVisible);
    kivui::BaseDialog dialog;
    QWidget* centre = dialog.getSetupUiWidget();
    dialog.setBottomVisible(bottomVisible);
    dialog.setTitleVisible(titleVisible);
    dialog.SetFixedSize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto* title = dialog.findChild<kivui::BaseTitle*>();
    auto* bottom = dialog.findChild<QWidget*>(QStringLiteral("m_BaseDialogBottom"));
    // With a 40-pixel title and a 60-pixel bottom bar both visible, bars is 100, the border 400 x
    // 200 and the centre 360 x 200.
    const int bars = (titleVisible ? title->height() : 0) + (bottomVisible ? bottom->height() : 0);
    QCOMPARE(dialog.size(), QSize(400, 300));
    QCOMPARE(mainBorder(&dialog)->size(), QSize(400, 300 - bars));
    // The 40 is the two 20-pixel side margins the border layout starts with.
    QCOMPARE(centre->size(), QSize(400 - 40, 300 - bars));
    // The border starts under the title, or at the top when the title is hidden.
    QCOMPARE(mainBorder(&dialog)->mapTo(&dialog, QPoint(0, 0)).y(), titleVisible ? title->height() : 0);
}

// The centre's margins are the border layout's contents margins; the dialog's own top-level
// margins are zero.
void tst_Dialogs::centreMarginsAndTopLevelMargins()
{
    kivui::BaseDialog dialog;
    QCOMPARE(dialog.toplevelContentsMargins(), QMargins(0, 0, 0, 0));
    auto* layout = dialog.findChild<QVBoxLayout*>(QStringLiteral("BorderLayout"));
    // By default 20 on the left and right and none above and below.
    QCOMPARE(layout->contentsMargins(), QMargins(20, 0, 20, 0));
    // One value sets all four sides.
    dialog.setCenterMargin(7);
    QCOMPARE(layout->contentsMargins(), QMargins(7, 7, 7, 7));
    // Left, top, right, bottom.
    dialog.setCenterMargins(1, 2, 3, 4);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 2, 3, 4));

    QWidget* centre = dialog.getSetupUiWidget();
    dialog.SetFixedSize(QSize(300, 250));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With a fixed width of 300, the left margin of 1 and right margin of 3 leave 296.
    QCOMPARE(centre->width(), 300 - 1 - 3);
    QCOMPARE(centre->height(), mainBorder(&dialog)->height() - 2 - 4);
}

// Extra buttons join the bars: a push button goes into the bottom bar to the left of Confirm, a
// tool button into the title bar.
void tst_Dialogs::extraButtonsJoinTheBars()
{
    kivui::BaseDialog dialog;
    auto* extra = new QPushButton(QStringLiteral("Apply"));
    dialog.addBottomBarButton(extra);
    auto* help = new QToolButton;
    dialog.addTitleButton(help);
    // The bottom bar then has exactly this height.
    dialog.setBottomBarHeight(60);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto* bottom = dialog.findChild<QWidget*>(QStringLiteral("m_BaseDialogBottom"));
    QCOMPARE(bottom->height(), 60);
    QCOMPARE(extra->parentWidget(), bottom);
    QVERIFY(extra->x() < dialog.findChild<QPushButton*>(QStringLiteral("btnConfirm"))->x());
    QCOMPARE(help->parentWidget(), dialog.findChild<kivui::BaseTitle*>());

    // A null layout is accepted by clearLayout.
    dialog.clearLayout(nullptr); // tolerated
}

// Both the box's Close button and the title's close button end a message box run.
void tst_Dialogs::messageInfoIsClosedWithZero_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Close") << "btnCancel";
    QTest::newRow("title close") << "btnClose";
}

// ShowMessageInfo() blocks until the box is closed and returns 0; the box reads the title in both
// the window and the bar, names its Cancel button "Close" and hides Confirm.
void tst_Dialogs::messageInfoIsClosedWithZero()
{
    QFETCH(QString, button);
    QString windowTitle;
    QString barTitle;
    QString closeText;
    // Starts at true, so a callback that never ran also fails the last check.
    bool confirmShown = true;
    answerModal([&](QDialog* d) {
        windowTitle = d->windowTitle();
        barTitle = d->findChild<kivui::BaseTitle*>()->title();
        closeText = d->findChild<QPushButton*>(QStringLiteral("btnCancel"))->text();
        confirmShown = d->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->isVisible();
        clickNamed(d, button.toLatin1().constData());
    });
    QCOMPARE(kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Hint"), QStringLiteral("Saved.")), 0);
    QCOMPARE(windowTitle, QStringLiteral("Hint"));
    QCOMPARE(barTitle, QStringLiteral("Hint"));
    QCOMPARE(closeText, QStringLiteral("Close"));
    QVERIFY(!confirmShown);
}

// A short message gets the box's minimum size of 302 x 227.
void tst_Dialogs::messageInfoHasMinimumSize()
{
    QSize size;
    answerModal([&](QDialog* d) {
        size = d->size();
        // reject() ends the run without any button.
        d->reject();
    });
    kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Hint"), QStringLiteral("Done"));
    QCOMPARE(size, QSize(302, 227));
}

// A text that fits the screen is laid out on one line, in a box wide enough for the text, the side
// margins and some room.
void tst_Dialogs::messageInfoLaysLongTextOnOneLine()
{
    // Long, and still narrower than the screen: longer texts wrap (see
    // longMessageWrapsWithinTheScreen).
    const QString text = QStringLiteral("The recording period is longer than the disk can hold at this bitrate");
    int width = 0;
    int textWidth = 0;
    int labelHeight = 0;
    int lineHeight = 0;
    answerModal([&](QDialog* d) {
        QLabel* label = infoLabel(d);
        width = d->width();
        textWidth = label->fontMetrics().horizontalAdvance(text);
        lineHeight = label->fontMetrics().height();
        // The height its text takes at the width it is given.
        labelHeight = label->heightForWidth(label->width());
        d->reject();
    });
    kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Hint"), text);
    // Under two line heights means a single line.
    QVERIFY(labelHeight < 2 * lineHeight);
    // The form's 52-pixel side margins, the text, and 50 pixels of room.
    QVERIFY2(width >= textWidth + 2 * 52 + 50, qPrintable(QString::number(width)));
}

// A list of 16 lines is shown in full: the label is at least as tall as its size hint.
void tst_Dialogs::messageInfoShowsEveryLine()
{
    QStringList lines;
    for (int i = 1; i <= 16; ++i)
        lines << QStringLiteral("Channel %1 has no disk").arg(i);
    int labelHeight = 0;
    int neededHeight = 0;
    answerModal([&](QDialog* d) {
        QLabel* label = infoLabel(d);
        labelHeight = label->height();
        neededHeight = label->sizeHint().height();
        d->reject();
    });
    kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Hint"), lines);
    // A zero hint would make the comparison below pass without checking anything.
    QVERIFY(neededHeight > 0);
    QVERIFY2(labelHeight >= neededHeight, qPrintable(QStringLiteral("%1 < %2").arg(labelHeight).arg(neededHeight)));
}

// An empty list shows an empty text; a list of two shows them on two lines.
void tst_Dialogs::messageInfoJoinsTextList_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("two lines") << QStringList { "First", "Second" } << "First\nSecond";
}

void tst_Dialogs::messageInfoJoinsTextList()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, shown);
    // A value no row expects, so a callback that never ran fails the comparison.
    QString seen = QStringLiteral("unset");
    answerModal([&](QDialog* d) {
        seen = infoLabel(d)->text();
        d->reject();
    });
    kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Hint"), texts);
    QCOMPARE(seen, shown);
}

// A small picture is shown at its own size in the icon label, and the box still returns 0.
void tst_Dialogs::messageInfoShowsPicture()
{
    QImage image(40, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QSize iconSize;
    answerModal([&](QDialog* d) {
        iconSize = d->findChild<QLabel*>(QStringLiteral("m_pIconLabel"))->size();
        d->reject();
    });
    QCOMPARE(kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Hint"), QStringLiteral("Text"), image), 0);
    QCOMPARE(iconSize, QSize(40, 32));
}

// Confirm answers 1; Cancel and the title's close button answer 0.
void tst_Dialogs::checkMessageInfoAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Confirm") << "btnConfirm" << 1;
    QTest::newRow("Cancel") << "btnCancel" << 0;
    QTest::newRow("title close") << "btnClose" << 0;
}

// CheckMessageInfo() puts the title into the bar but not into the window title, and shows both
// Confirm and Cancel with their default texts.
void tst_Dialogs::checkMessageInfoAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QString windowTitle;
    QString barTitle;
    QString text;
    QStringList buttonTexts;
    answerModal([&](QDialog* d) {
        windowTitle = d->windowTitle();
        barTitle = d->findChild<kivui::BaseTitle*>()->title();
        text = infoLabel(d)->text();
        buttonTexts << d->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->text()
                    << d->findChild<QPushButton*>(QStringLiteral("btnCancel"))->text();
        clickNamed(d, button.toLatin1().constData());
    });
    QCOMPARE(
        kivui::WarningDlg::CheckMessageInfo(QStringLiteral("Question"), QStringLiteral("Save the template?")), result);
    QCOMPARE(barTitle, QStringLiteral("Question"));
    QVERIFY(windowTitle != QStringLiteral("Question"));
    QCOMPARE(text, QStringLiteral("Save the template?"));
    QCOMPARE(buttonTexts, (QStringList { "Confirm", "Cancel" }));
}

// A box constructed with false as its second argument shows no bottom bar, only the close button
// in its title, its text in the widget named WarnDlgClass, and the minimum size.
void tst_Dialogs::boxWithoutButtonsShowsOnlyClose()
{
    ExposedWarning box(nullptr, false);
    box.SetText(QStringLiteral("Busy"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.findChild<QWidget*>(QStringLiteral("m_BaseDialogBottom"))->isVisible());
    QVERIFY(box.titleBar()->closeButtonShow());
    QVERIFY(!box.titleBar()->minButtonShow());
    QCOMPARE(box.findChild<QWidget*>(QStringLiteral("WarnDlgClass")), box.getSetupUiWidget());
    QCOMPARE(box.size(), QSize(302, 227));
}

// GetParent: null gives null, a widget its window, an application-modal dialog itself, a dialog
// that is not modal its parent's window, and a window without a parent null.
void tst_Dialogs::parentLookup()
{
    QCOMPARE(kivui::GetParent(nullptr), nullptr);

    QWidget window;
    auto* child = new QWidget(&window);
    QCOMPARE(kivui::GetParent(child), &window);

    // Application-modal, so it is returned itself rather than its parent.
    auto* modal = new QDialog(&window);
    modal->setWindowModality(Qt::ApplicationModal);
    QCOMPARE(kivui::GetParent(modal), modal);

    auto* tool = new QDialog(&window);
    QCOMPARE(kivui::GetParent(tool), &window);

    QWidget alone;
    QCOMPARE(kivui::GetParent(&alone), nullptr);
}

// Notice windows are frameless tool-tip windows.
void tst_Dialogs::noticeWindowFlags()
{
    QCOMPARE(int(kivui::GetWindowFlags()), int(Qt::ToolTip | Qt::FramelessWindowHint));
}

namespace {

// A busy dialog of either kind with a short poll; the label's shown value.
struct Busy
{
    // Owns the dialog; the lambdas below hold its raw pointer, which is valid as long as this
    // owner keeps the dialog.
    std::unique_ptr<kivui::BaseDialog> dialog;
    // The two busy dialog classes share no interface for these calls, so each is wrapped in a
    // std::function with the same shape.
    std::function<void()> stopByAccept;
    std::function<void()> stopByReject;
    std::function<void()> stopNow;
    std::function<void(int)> setValue;
    std::function<QString()> shownValue;
    std::function<void(int)> setPoll;
    // Owned by the dialog, see makeBusy.
    QSignalSpy* cancel = nullptr;
};

// Builds either busy dialog with a 20 ms poll, so the tests wait only briefly for a poll to act;
// the picture and movie paths do not have to exist.
Busy makeBusy(bool image)
{
    Busy busy;
    if (image) {
        auto* dialog = new kivui::ChaseImageDialog(nullptr, "missing.png", "Busy", true, true);
        dialog->setPollInterval(20);
        busy.dialog.reset(dialog);
        busy.stopByAccept = [dialog] { dialog->OnStopChaseByAccept(); };
        busy.stopByReject = [dialog] { dialog->OnStopChaseByReject(); };
        busy.stopNow = [dialog] { dialog->OnImmediatelyStopChase(); };
        busy.setValue = [dialog](int value) { dialog->OnSetProgressValue(value); };
        busy.shownValue = [dialog] { return dialog->circleLabel()->text(); };
        busy.setPoll = [dialog](int ms) { dialog->setPollInterval(ms); };
        // Each class has its own SignalCancel, so the spy is made in the branch that knows the
        // concrete type.
        busy.cancel = new QSignalSpy(dialog, &kivui::ChaseImageDialog::SignalCancel);
    } else {
        auto* dialog = new kivui::ChaseDialog(nullptr, "missing.gif", "Busy", true);
        dialog->setPollInterval(20);
        busy.dialog.reset(dialog);
        busy.stopByAccept = [dialog] { dialog->OnStopChaseByAccept(); };
        busy.stopByReject = [dialog] { dialog->OnStopChaseByReject(); };
        busy.stopNow = [dialog] { dialog->OnImmediatelyStopChase(); };
        busy.setValue = [dialog](int value) { dialog->OnSetProgressValue(value); };
        busy.shownValue = [dialog] { return dialog->movieLabel()->movieText(); };
        busy.setPoll = [dialog](int ms) { dialog->setPollInterval(ms); };
        busy.cancel = new QSignalSpy(dialog, &kivui::ChaseDialog::SignalCancel);
    }
    // Parented to the dialog, the spy is deleted with it when `busy` goes away.
    busy.cancel->setParent(busy.dialog.get());
    return busy;
}

// The dialog's own poll timer: its timer that runs every `interval` ms.
QTimer* pollTimer(QObject* dialog, int interval)
{
    // Only direct children are searched, and the first timer with the interval wins; the tests
    // give the poll an interval no other timer of the dialog uses. Null when none matches.
    for (QTimer* timer : dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == interval)
            return timer;
    }
    return nullptr;
}

// The shared table of the busy tests: one row per dialog kind.
void addBusyKinds()
{
    QTest::addColumn<bool>("image");
    QTest::newRow("movie") << false;
    QTest::newRow("picture") << true;
}

} // namespace

void tst_Dialogs::busyStopBeforeExecEndsAtFirstPoll_data()
{
    addBusyKinds();
}

// A stop asked for before exec() ends the run at the first poll with Accepted: exactly one poll,
// and no cancel signal.
void tst_Dialogs::busyStopBeforeExecEndsAtFirstPoll()
{
    QFETCH(bool, image);
    Busy busy = makeBusy(image);
    busy.stopByAccept();
    // Looked up after the poll interval is set, by that interval.
    QTimer* poll = pollTimer(busy.dialog.get(), 20);
    QVERIFY(poll);
    QSignalSpy polls(poll, &QTimer::timeout);
    QCOMPARE(busy.dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(polls.count(), 1);
    QCOMPARE(busy.cancel->count(), 0);
}

void tst_Dialogs::busyRejectEmitsCancel_data()
{
    addBusyKinds();
}

// A reject posted with a zero delay runs inside exec()'s loop, ends it with Rejected and emits the
// cancel signal once.
void tst_Dialogs::busyRejectEmitsCancel()
{
    QFETCH(bool, image);
    Busy busy = makeBusy(image);
    QTimer::singleShot(0, busy.dialog.get(), busy.stopByReject);
    QCOMPARE(busy.dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(busy.cancel->count(), 1);
}

void tst_Dialogs::busyImmediateStopAccepts_data()
{
    addBusyKinds();
}

// An immediate stop accepts without waiting for the poll: with a 60-second poll, any poll would
// have made the run last far longer than the test.
void tst_Dialogs::busyImmediateStopAccepts()
{
    QFETCH(bool, image);
    Busy busy = makeBusy(image);
    // Far longer than the run needs: the stop does not wait for the poll.
    busy.setPoll(60000);
    // Counts accepts, to check below that the stop accepts once and nothing accepts later.
    QSignalSpy accepted(busy.dialog.get(), &QDialog::accepted);
    QTimer::singleShot(0, busy.dialog.get(), busy.stopNow);
    QTimer* poll = pollTimer(busy.dialog.get(), 60000);
    QVERIFY(poll);
    QSignalSpy polls(poll, &QTimer::timeout);
    QCOMPARE(busy.dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(polls.count(), 0);
    // Leaves time for a second accept to show up before counting.
    QTest::qWait(60);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(busy.cancel->count(), 0);
}

void tst_Dialogs::busyProgressValues_data()
{
    addBusyKinds();
}

// Values from 0 to 100 are shown as a percentage; 101 and -1 are ignored, leaving 42% on screen.
void tst_Dialogs::busyProgressValues()
{
    QFETCH(bool, image);
    Busy busy = makeBusy(image);
    busy.setValue(42);
    QCOMPARE(busy.shownValue(), QString("42%"));
    busy.setValue(101);
    busy.setValue(-1);
    QCOMPARE(busy.shownValue(), QString("42%"));
    busy.setValue(0);
    QCOMPARE(busy.shownValue(), QString("0%"));
    busy.setValue(100);
    QCOMPARE(busy.shownValue(), QString("100%"));
}

// A transparent 60 x 60 picture with a blue band across rows 20 to 39, saved to a temporary file
// for the image dialog to load.
void tst_Dialogs::imageDialogShowsOnlyThePicture()
{
    QTemporaryDir dir;
    QImage picture(60, 60, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(0, 20, 60, 20, QColor(0, 120, 215));
    const QString path = dir.filePath("turn.png");
    QVERIFY(picture.save(path));

    kivui::ChaseImageDialog dialog(nullptr, path, "Busy", false, false);
    // The dialog has this size from its construction.
    QCOMPARE(dialog.size(), QSize(290, 200));
    // Window systems keep opacity in 8 bits.
    QVERIFY(qAbs(dialog.windowOpacity() - 0.7) < 0.01);
    QCOMPARE(dialog.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The turning label fills the whole dialog from its top left corner.
    QCOMPARE(dialog.circleLabel()->size(), QSize(290, 200));
    QCOMPARE(dialog.circleLabel()->mapTo(&dialog, QPoint(0, 0)), QPoint(0, 0));
    // None of the dialog's buttons shows.
    const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        QVERIFY2(!button->isVisible(), qPrintable(button->objectName()));
    dialog.OnSetProgressValue(35);
    QCOMPARE(dialog.circleLabel()->text(), QStringLiteral("35%"));
    const QImage shown = dialog.grab().toImage();
    // When the environment variable is set, the grab is saved into the folder it names.
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        shown.save(qEnvironmentVariable("LUMORA_SHOTS") + "/chaseimage.png");
    // The bar of the picture crosses the centre, whatever the angle.
    QCOMPARE(shown.pixelColor(145, 100), QColor(0, 120, 215));
}

// Each grab() paints the label once, and each paint turns the picture a step; after a whole turn
// it looks as at the start.
void tst_Dialogs::circleLabelTurnsBackAfter150Paints()
{
    QTemporaryDir dir;
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // A black bar in one corner, so a turned picture differs from the start.
    QPainter(&picture).fillRect(0, 0, 20, 10, Qt::black);
    const QString path = dir.filePath("arrow.png");
    QVERIFY(picture.save(path));

    kivui::CircleLabel label;
    label.setCirclePic(path);
    label.resize(80, 80);
    // The 40 x 40 picture sweeps a circle of 57 pixels, centred.
    QCOMPARE(label.turningRect(), QRect(10, 10, 59, 59));
    // The first grab; `turned` below is the 151st, so 150 paints lie between them.
    const QImage start = label.grab().toImage();
    const QImage quarterOn = [&] {
        for (int i = 1; i < 37; ++i)
            label.grab();
        return label.grab().toImage();
    }();
    // A part of a turn already changes the picture, so the final equality does not come from no
    // turning at all.
    QVERIFY(quarterOn != start);
    for (int i = 38; i < 150; ++i)
        label.grab();
    const QImage turned = label.grab().toImage();
    // 150 paints of 2.4 degrees: a whole turn, up to rounding at the edges.
    int differing = 0;
    for (int y = 0; y < start.height(); ++y) {
        for (int x = 0; x < start.width(); ++x) {
            const QColor a = start.pixelColor(x, y);
            const QColor b = turned.pixelColor(x, y);
            // Red and alpha within 8 count as the same, absorbing the smoothing of a turned
            // picture.
            if (qAbs(a.red() - b.red()) > 8 || qAbs(a.alpha() - b.alpha()) > 8)
                ++differing;
        }
    }
    // Fewer than 8 pixels may differ more than that.
    QVERIFY2(differing < 8, qPrintable(QString::number(differing)));
}

// Each row moves a progress of a quarter to `fraction`; the rows expect 0.999 to show 99 rather
// than round up, any fraction of 1 or more, up to infinity, to show 100 and accept, and NaN or
// negative values to leave 25.
void tst_Dialogs::progressPercentages_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    // Every row starts from a quarter done.
    QTest::newRow("half") << 0.5f << 50 << false;
    QTest::newRow("0.999") << 0.999f << 99 << false;
    QTest::newRow("done") << 1.0f << 100 << true;
    QTest::newRow("more than done") << 1.7f << 100 << true;
    QTest::newRow("2e7") << 2e7f << 100 << true;
    QTest::newRow("3e7") << 3e7f << 100 << true;
    QTest::newRow("1e9") << 1e9f << 100 << true;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 100 << true;
    QTest::newRow("not a number: no progress") << std::numeric_limits<float>::quiet_NaN() << 25 << false;
    QTest::newRow("far below zero: ignored") << -1e9f << 25 << false;
    QTest::newRow("minus infinite: ignored") << -std::numeric_limits<float>::infinity() << 25 << false;
}

// Checks the bar's value right after the change and again after several polls, which must not
// change it or accept again.
void tst_Dialogs::progressPercentages()
{
    QFETCH(float, fraction);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    kivui::Progress progress;
    progress.setPollInterval(10);
    // The dialog's starting size.
    QCOMPARE(progress.size(), QSize(374, 184));
    auto* bar = progress.findChild<QProgressBar*>("pProgressBar");
    QVERIFY(bar);
    // The bar draws no text of its own.
    QVERIFY(!bar->isTextVisible());
    QSignalSpy acceptedSpy(&progress, &QDialog::accepted);
    progress.show();
    // Called by name through the meta-object, so the call also checks that a slot taking a float
    // exists under that name.
    QVERIFY(QMetaObject::invokeMethod(&progress, "OnProgressChanged", Q_ARG(float, 0.25f)));
    QCOMPARE(bar->value(), 25);
    QVERIFY(QMetaObject::invokeMethod(&progress, "OnProgressChanged", Q_ARG(float, fraction)));
    QCOMPARE(bar->value(), value);
    QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
    QCOMPARE(progress.isVisible(), !accepted);
    // The poll keeps to it.
    QTest::qWait(40);
    QCOMPARE(bar->value(), value);
    QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
}

// A finished progress accepts once, though the 5 ms poll keeps running after it.
void tst_Dialogs::progressAcceptsOnce()
{
    kivui::Progress progress;
    progress.setPollInterval(5);
    progress.SetProgressText("Copying");
    QCOMPARE(progress.findChild<QLabel*>("pProgressLabel")->text(), QString("Copying"));
    QSignalSpy accepted(&progress, &QDialog::accepted);
    QSignalSpy cancel(&progress, &kivui::Progress::SignalCancel);
    QTimer::singleShot(
        20, &progress, [&] { QMetaObject::invokeMethod(&progress, "OnProgressChanged", Q_ARG(float, 1.0f)); });
    QCOMPARE(progress.exec(), int(QDialog::Accepted));
    // Twelve more poll periods pass before counting accepts.
    QTest::qWait(60);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(cancel.count(), 0);
}

// A progress finished before exec() closes at the first poll; the same dialog then runs again and
// Cancel rejects it.
void tst_Dialogs::progressFinishedBeforeExecClosesAtFirstPoll()
{
    kivui::Progress progress;
    progress.setPollInterval(10);
    QMetaObject::invokeMethod(&progress, "OnProgressChanged", Q_ARG(float, 1.0f));
    QTimer* poll = pollTimer(&progress, 10);
    QVERIFY(poll);
    QSignalSpy polls(poll, &QTimer::timeout);
    QCOMPARE(progress.exec(), int(QDialog::Accepted));
    QCOMPARE(polls.count(), 1);
    // Cancel rejects and signals.
    QSignalSpy cancel(&progress, &kivui::Progress::SignalCancel);
    // Back under 100%, so the second run does not end at its first poll.
    QMetaObject::invokeMethod(&progress, "OnProgressChanged", Q_ARG(float, 0.2f));
    answerModal([](QDialog* dialog) { dialog->findChild<QPushButton*>("btnCancel")->click(); });
    QCOMPARE(progress.exec(), int(QDialog::Rejected));
    QCOMPARE(cancel.count(), 1);
}

void tst_Dialogs::progressBarStaysInsideItsDialog_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::newRow("bare") << false;
    QTest::newRow("sheets") << true;
}

// At the program's font, the bar and its text stay inside the dialog's
// centre, with the margin on the right the bar keeps on the left.
void tst_Dialogs::progressBarStaysInsideItsDialog()
{
    QFETCH(bool, sheets);
    // With `sheets` true the test runs under the client's style sheets.
    const TestSupport::ClientLook look(sheets);
    kivui::Progress dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetProgressText(QStringLiteral("Copying files..."));
    QCoreApplication::processEvents();
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("pProgressBar"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("pProgressLabel"));
    QVERIFY(bar && label);
    // The bar's parent is the centre both the bar and the label are checked against.
    const QWidget* centre = bar->parentWidget();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const QWidget* part : { static_cast<const QWidget*>(bar), static_cast<const QWidget*>(label) }) {
        QVERIFY2(centre->rect().contains(part->geometry()),
            qPrintable(text(part->geometry()) + " in " + text(centre->rect())));
        const QRect inDialog(part->mapTo(&dialog, QPoint(0, 0)), part->size());
        QVERIFY2(dialog.rect().contains(inDialog), qPrintable(text(inDialog)));
    }
    // The margin right of the bar equals its x; in a 334-pixel centre, a bar at 20 that is 294
    // wide ends at 313, leaving 334 - 313 - 1 = 20.
    QCOMPARE(centre->width() - bar->geometry().right() - 1, bar->x());
    // The label is wide enough for its whole text on one line.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
}

// Lengths longer than one line of the box, with and without the style sheets.
void tst_Dialogs::longMessageWrapsWithinTheScreen_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<int>("length");
    QTest::newRow("bare, 202 characters") << false << 202;
    QTest::newRow("sheets, 202 characters") << true << 202;
    QTest::newRow("sheets, 1000 characters") << true << 1000;
}

// A message too long for one line wraps: the box stays on its screen with
// its buttons, and shows every line of the text.
void tst_Dialogs::longMessageWrapsWithinTheScreen()
{
    QFETCH(bool, sheets);
    QFETCH(int, length);
    const TestSupport::ClientLook look(sheets);
    QString message;
    while (message.size() < length)
        message += QStringLiteral("The recorder at the north gate could not be reached; check its address. ");
    message.truncate(length);
    QWidget client;
    client.resize(400, 300);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    const QRect screen = kivui::ScreenAvailableArea(&client);
    bool checked = false;
    answerModal([&](QDialog* d) {
        // The guard clicks Cancel when the callback returns, also when a QVERIFY returns from it
        // early, so the modal run always ends.
        const auto cleanup = qScopeGuard([d] { clickNamed(d, "btnCancel"); });
        const QRect frame = d->frameGeometry();
        // The frame may not be wider than the free area, and has to lie within it.
        QVERIFY2(frame.width() <= screen.width(), qPrintable(QString::number(frame.width())));
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        QLabel* label = nullptr;
        // The label is found by its text; the last matching label wins.
        for (QLabel* candidate : d->findChildren<QLabel*>()) {
            if (candidate->text() == message)
                label = candidate;
        }
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        // At its width the wrapped text fits in the label's height.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
            qPrintable(QStringLiteral("%1 for %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        const QRect inBox(label->mapTo(d, QPoint(0, 0)), label->size());
        QVERIFY(d->rect().contains(inBox));
        // Every visible button lies in the free area.
        for (QPushButton* button : d->findChildren<QPushButton*>()) {
            if (button->isVisible())
                QVERIFY(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        }
        // Proves the callback ran to its end.
        checked = true;
    });
    kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Information"), message, &client);
    QVERIFY(checked);
}

// Each row gives the text's size, its longest word and the width it wraps at (0 for none), the
// box's minimum and the free area, and expects the box and whether its text wraps or scrolls
// either way.
void tst_Dialogs::textBoxFitsTheAvailableArea_data()
{
    // A text of `lines` lines, each `lineWidth` wide, that wraps into as many
    // 20-pixel lines as it needs; the box keeps 200 x 140 around it and 10
    // beside it; a scroll bar is 12 wide.
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("longestWord");
    QTest::addColumn<int>("wrapWidth");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("scrollsDown");
    QTest::addColumn<bool>("scrollsAcross");
    const QSize message(302, 227);
    const QSize screen(1024, 768);
    // A 40-wide word plus the 200 around and 10 beside is 250 x 160, under the minimum, so the box
    // is the minimum.
    QTest::newRow("one word: the least box")
        << 40 << 1 << 40 << 0 << message << screen << message << false << false << false;
    // 600 + 200 + 10 = 810 wide; 20 + 140 is under the minimum height of 227.
    QTest::newRow("a line the screen holds: one line")
        << 600 << 1 << 80 << 0 << message << screen << QSize(810, 227) << false << false << false;
    QTest::newRow("a line wider than the screen: wrapped")
        << 1500 << 1 << 80 << 0 << message << screen << QSize(1024, 227) << true << false << false;
    // 455 + 200 + 10 plus a 12-pixel scroll bar is 677; the 60 lines of 20 need 1200 + 140 in
    // height, so the box takes the screen's 768 and scrolls.
    QTest::newRow("60 lines: as tall as the screen, scrolled")
        << 455 << 60 << 80 << 0 << message << screen << QSize(677, 768) << false << true << false;
    QTest::newRow("60 long lines: wrapped and scrolled")
        << 1500 << 60 << 80 << 0 << message << screen << QSize(1024, 768) << true << true << false;
    QTest::newRow("a word wider than the screen")
        << 5000 << 1 << 5000 << 0 << message << screen << QSize(1024, 292) << true << false << true;
    // Wrapped at the box's own 374, the text gets 164 pixels: 600 / 164 rounds up to 4 lines, 80
    // pixels, and 80 + 140 = 220.
    QTest::newRow("wrapping at the box's own width")
        << 600 << 1 << 80 << 374 << QSize(374, 184) << screen << QSize(374, 220) << true << false << false;
    // The 500-pixel word plus the 200 around widens the box to 700; the text's two lines then fit
    // in the minimum height of 184.
    QTest::newRow("a word wider than that widens it")
        << 600 << 1 << 500 << 374 << QSize(374, 184) << screen << QSize(700, 184) << true << false << false;
    // The box is cut to the free area, even below its minimum.
    QTest::newRow("a screen smaller than the least box")
        << 40 << 1 << 40 << 0 << message << QSize(280, 200) << QSize(280, 200) << false << false << false;
}

// Calls the pure fitting function with the row's numbers and no widgets.
void tst_Dialogs::textBoxFitsTheAvailableArea()
{
    QFETCH(int, lineWidth);
    QFETCH(int, lines);
    QFETCH(int, longestWord);
    QFETCH(int, wrapWidth);
    QFETCH(QSize, minimum);
    QFETCH(QSize, available);
    QFETCH(QSize, box);
    QFETCH(bool, wraps);
    QFETCH(bool, scrollsDown);
    QFETCH(bool, scrollsAcross);
    kivui::TextBoxRoom room;
    room.text = QSize(lineWidth, lines * 20);
    room.longestWord = longestWord;
    // Every line wraps into ceil(lineWidth / width) lines of 20; 600 at a width of 164 gives 4
    // lines, 80 pixels. A width of 0 would divide by zero.
    room.heightForWidth = [=](int width) { return lines * ((lineWidth + width - 1) / width) * 20; };
    room.around = QSize(200, 140);
    room.room = 10;
    room.minimum = minimum;
    room.wrapWidth = wrapWidth;
    room.scrollBarExtent = 12;
    // The available size stands for the screen's free area.
    const kivui::TextBoxFit fit = kivui::FitTextBox(room, available);
    QCOMPARE(fit.box, box);
    QCOMPARE(fit.wraps, wraps);
    QCOMPARE(fit.scrollsDown, scrollsDown);
    QCOMPARE(fit.scrollsAcross, scrollsAcross);
}

// Words wider than 100 pixels come back with U+200B between their characters; a word that fits and
// the rest of the text stay as they were.
void tst_Dialogs::longWordsBreakAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString a300(300, QLatin1Char('a'));
    QStringList broken;
    for (int i = 0; i < 300; ++i)
        broken << QStringLiteral("a");
    QTest::newRow("words that fit stay") << "Save the layout?\nYes."
                                         << "Save the layout?\nYes.";
    QTest::newRow("a long word breaks, the rest stays") << "Path: " + a300 + "\nnext line"
                                                        << "Path: " + broken.join(ZeroWidthSpace) + "\nnext line";
    // Mathematical bold capital A, a letter outside the first plane.
    const QString bold = QString::fromUcs4(U"\U0001D400");
    QTest::newRow("surrogate pairs stay whole")
        << QString(bold).repeated(150) << QStringList(QVector<QString>(150, bold).toList()).join(ZeroWidthSpace);
    // A letter followed by a combining accent; the break keeps them together.
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("combining marks stay with their letter") << QString(accented).repeated(
        150) << QStringList(QVector<QString>(150, accented).toList()).join(ZeroWidthSpace);
}

void tst_Dialogs::longWordsBreakAnywhere()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The application font gives the measured widths.
    const QFontMetrics metrics(QApplication::font());
    QCOMPARE(kivui::BreakLongWords(text, metrics, 100), shown);
}

// Three texts too long for one screen, with and without the style sheets.
void tst_Dialogs::messageStaysOnItsScreen_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("text");
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        QTest::addRow("%s, a report of 60 lines", look) << sheets << report(60);
        QTest::addRow("%s, a word of 5000 characters", look)
            << sheets << QStringLiteral("Path: ") + QString(5000, QLatin1Char('W'));
        QTest::addRow("%s, 60 lines of 300 characters", look)
            << sheets << report(60).replace(QStringLiteral("no disk"), QString(240, QLatin1Char('x')));
    }
}

// The question a client asks with a report too long for the screen: the box
// fits the screen's free area, its text can be read whole by scrolling, and
// Confirm is on the screen and answers.
void tst_Dialogs::messageStaysOnItsScreen()
{
    QFETCH(bool, sheets);
    QFETCH(QString, text);
    const TestSupport::ClientLook look(sheets);
    QWidget client;
    client.resize(400, 300);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    bool checked = false;
    answerModal([&](QDialog* box) {
        // The guard clicks Confirm when the callback returns, so the run ends even after a failed
        // check.
        const auto answer = qScopeGuard([box] { clickNamed(box, "btnConfirm"); });
        checkOnScreen(box);
        checkWholeText(infoLabel(box), text);
        checked = true;
    });
    QCOMPARE(kivui::WarningDlg::CheckMessageInfo(QStringLiteral("Information"), text, &client), 1);
    QVERIFY(checked);
}

// Each change is tried with and without the style sheets.
void tst_Dialogs::messageBoxFitsWhatIsSetAfterShowing_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("change");
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        for (const char* change : { "text", "report", "title", "Confirm's text", "Cancel's text", "font", "picture" })
            QTest::addRow("%s, %s", look, change) << sheets << QString::fromLatin1(change);
    }
}

// A box shown with one text and then given another text, title, button text,
// font or picture fits what it was given, as it would have before showing.
void tst_Dialogs::messageBoxFitsWhatIsSetAfterShowing()
{
    QFETCH(bool, sheets);
    QFETCH(QString, change);
    const TestSupport::ClientLook look(sheets);
    const QFont font = QApplication::font();
    // The application font is global, so it is restored when the test ends, whatever row ran.
    const auto restoreFont = qScopeGuard([font] { QApplication::setFont(font); });
    ExposedWarning box(nullptr, true);
    box.setTitle(QStringLiteral("Information"));
    box.SetText(QStringLiteral("Done"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    settle(&box);
    // The width before the change, against which a title change is checked.
    const int shownWidth = box.width();

    QString text = QStringLiteral("Done");
    if (change == QLatin1String("text") || change == QLatin1String("font") || change == QLatin1String("picture"))
        text = QStringLiteral("Are you sure to delete the selected custom layout?");
    else if (change == QLatin1String("report"))
        text = report(60);
    box.SetText(text);
    if (change == QLatin1String("title"))
        box.setTitle(QStringLiteral("A title much longer than the question that the box asks its user"));
    else if (change == QLatin1String("Confirm's text"))
        box.setConfirmButtonText(QStringLiteral("Delete the layout and the windows in it"));
    else if (change == QLatin1String("Cancel's text"))
        box.setCancelButtonText(QStringLiteral("Keep the layout and the windows in it"));
    else if (change == QLatin1String("font"))
        QApplication::setFont(QFont(font.family(), 20));
    // Made for every row but set only in the picture row.
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    if (change == QLatin1String("picture"))
        box.SetImage(picture);
    settle(&box);

    checkOnScreen(&box);
    QLabel* label = infoLabel(&box);
    checkWholeText(label, text);
    if (change != QLatin1String("report")) {
        // A text the screen has room for stays on one line per line.
        QCOMPARE(label->heightForWidth(label->width()), label->heightForWidth(QWIDGETSIZE_MAX));
    }
    auto* title = box.titleBar()->findChild<kivui::ElidedLabel*>(QStringLiteral("labelTitle"));
    if (change == QLatin1String("title")) {
        // A title never widens its box: it ends in an ellipsis.
        QCOMPARE(box.width(), shownWidth);
        QVERIFY(title->isElided());
    } else {
        // Any other title is shown in full.
        QVERIFY2(title->width() >= title->sizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2").arg(title->width()).arg(title->sizeHint().width())));
    }
    QVERIFY(box.rect().contains(rectIn(title, &box)));
    if (change == QLatin1String("picture")) {
        auto* icon = box.findChild<QLabel*>(QStringLiteral("m_pIconLabel"));
        QCOMPARE(icon->size(), QSize(64, 64));
        // The picture does not overlap the text's container.
        QVERIFY(!rectIn(icon, &box).intersects(rectIn(label->parentWidget(), &box)));
    }
}

// Each text is set before or after showing, with and without the style sheets; `sameWidth` marks
// the text that wraps within the dialog's own 374 pixels.
void tst_Dialogs::progressShowsItsWholeText_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("afterShowing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sameWidth");
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            const QString when = QLatin1String(sheets ? "sheets" : "bare")
                + QLatin1String(after ? ", after showing" : ", before showing");
            QTest::addRow("%s, a sentence", qPrintable(when))
                << sheets << after
                << QStringLiteral("Copying files from the recorder at the north gate to the archive disk") << true;
            QTest::addRow("%s, a path", qPrintable(when))
                << sheets << after
                << QStringLiteral(
                       "Copying /media/archive/north-gate/recorder-02/2026-03-14/channel-07/segment-000123.mp4")
                << false;
            QTest::addRow("%s, a word of 2000 characters", qPrintable(when))
                << sheets << after << QString(2000, QLatin1Char('W')) << false;
        }
    }
}

// The progress text reads whole at the client's font, whenever it is set:
// wrapped at the dialog's width, the dialog widened only for a word wider
// than that and grown in height for the lines, the bar below the text, all
// on the screen.
void tst_Dialogs::progressShowsItsWholeText()
{
    QFETCH(bool, sheets);
    QFETCH(bool, afterShowing);
    QFETCH(QString, text);
    QFETCH(bool, sameWidth);
    const TestSupport::ClientLook look(sheets);
    kivui::Progress dialog;
    if (!afterShowing)
        dialog.SetProgressText(text);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (afterShowing)
        dialog.SetProgressText(text);
    // One pass of events for the new text to reach the layout.
    QCoreApplication::processEvents();

    auto* label = dialog.findChild<QLabel*>(QStringLiteral("pProgressLabel"));
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("pProgressBar"));
    QVERIFY(label && bar);
    checkWholeText(label, text);
    checkOnScreen(&dialog);
    // Below the text's area, or below the label where it has none.
    const QWidget* scroller = label->parentWidget()->parentWidget();
    const QWidget* textArea = qobject_cast<const QScrollArea*>(scroller) ? scroller : label;
    const QRect area = rectIn(textArea, &dialog);
    QVERIFY2(dialog.rect().contains(area), qPrintable(rectText(area)));
    // The bar starts below the bottom of that area.
    QVERIFY2(rectIn(bar, &dialog).top() > area.bottom(), qPrintable(rectText(rectIn(bar, &dialog))));
    QVERIFY(dialog.rect().contains(rectIn(bar, &dialog)));
    if (sameWidth)
        QCOMPARE(dialog.width(), 374);
    // Never lower than its starting height.
    QVERIFY(dialog.height() >= 184);
}

// Three dialog kinds, the texts set before or after showing, with and without the style sheets.
void tst_Dialogs::fixedDialogsFitTextsSetAfterShowing_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("afterShowing");
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            const QString when = QLatin1String(sheets ? "sheets" : "bare")
                + QLatin1String(after ? ", after showing" : ", before showing");
            for (const char* dialog : { "placeholder", "busy", "busy picture" })
                QTest::addRow("%s, %s", qPrintable(when), dialog) << sheets << QString::fromLatin1(dialog) << after;
        }
    }
}

// Dialogs of a fixed size grow to a placeholder text of several lines, also
// when they are given it after showing; a long title ends in an ellipsis.
void tst_Dialogs::fixedDialogsFitTextsSetAfterShowing()
{
    QFETCH(bool, sheets);
    QFETCH(QString, dialog);
    QFETCH(bool, afterShowing);
    const TestSupport::ClientLook look(sheets);
    const QString title = QStringLiteral("Searching the recorders on the network, please wait");
    const QString text = QStringLiteral("The recorder at the north gate could not be reached. Check its address and "
                                        "the network cable, then try again; the recordings of the last hour are "
                                        "kept on its disk.");
    // The busy dialogs get an empty picture path.
    std::unique_ptr<kivui::BaseDialog> shown;
    if (dialog == QLatin1String("busy"))
        shown = std::make_unique<kivui::ChaseDialog>(nullptr, QString(), QStringLiteral("Busy"), true);
    else if (dialog == QLatin1String("busy picture"))
        shown = std::make_unique<kivui::ChaseImageDialog>(nullptr, QString(), QStringLiteral("Busy"), true, true);
    else
        shown = std::make_unique<kivui::BaseDialog>();
    if (dialog == QLatin1String("placeholder"))
        shown->SetFixedSize(302, 180);
    // Title and text set together, at whichever point the row names.
    const auto give = [&] {
        shown->setTitle(title);
        shown->setDefaultText(text);
    };
    if (!afterShowing)
        give();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    if (afterShowing)
        give();
    settle(shown.get());

    checkOnScreen(shown.get());
    auto* titleLabel = shown->findChild<kivui::ElidedLabel*>(QStringLiteral("labelTitle"));
    // The title is shown in full or elided.
    QVERIFY(titleLabel->width() >= titleLabel->sizeHint().width() || titleLabel->isElided());
    QVERIFY(shown->rect().contains(rectIn(titleLabel, shown.get())));
    // Only a dialog that still has its placeholder label is checked for its text.
    if (auto* placeholder = shown->findChild<QLabel*>(QStringLiteral("m_labelNULL")))
        checkWholeText(placeholder, text);
}

// Five dialogs that fit themselves, with and without the style sheets.
void tst_Dialogs::fittingDialogsComeToRest_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("dialog");
    for (const bool sheets : { false, true }) {
        for (const char* dialog : { "message", "progress", "placeholder", "busy", "busy picture" })
            QTest::addRow("%s, %s", sheets ? "sheets" : "bare", dialog) << sheets << QString::fromLatin1(dialog);
    }
}

// The dialogs that fit themselves whenever their layout asks come to rest:
// once fitted, an idle dialog asks for no layout again.
void tst_Dialogs::fittingDialogsComeToRest()
{
    QFETCH(bool, sheets);
    QFETCH(QString, dialog);
    const TestSupport::ClientLook look(sheets);
    std::unique_ptr<kivui::BaseDialog> shown;
    if (dialog == QLatin1String("message")) {
        auto* box = new kivui::WarningDlg(nullptr, true);
        // Long texts make the message and progress dialogs fit themselves to the screen.
        box->SetText(report(60));
        shown.reset(box);
    } else if (dialog == QLatin1String("progress")) {
        auto* progress = new kivui::Progress;
        progress->SetProgressText(QString(2000, QLatin1Char('W')));
        shown.reset(progress);
    } else if (dialog == QLatin1String("busy")) {
        shown = std::make_unique<kivui::ChaseDialog>(nullptr, QString(), QStringLiteral("Busy"), true);
    } else if (dialog == QLatin1String("busy picture")) {
        shown = std::make_unique<kivui::ChaseImageDialog>(nullptr, QString(), QStringLiteral("Busy"), true, true);
    } else {
        shown = std::make_unique<kivui::BaseDialog>();
        shown->setDefaultText(QStringLiteral("Exit the Stovix software?"));
        shown->SetFixedSize(302, 180);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The title change after showing sets off the fit that must come to rest.
    shown->setTitle(QStringLiteral("Searching the recorders on the network, please wait"));
    // Each turn of the event loop handles what the turn before posted; the
    // new title's fit passes from layout to layout in a few turns. A dialog
    // that refits itself in a loop asks for a layout again on every turn.
    const auto turns = [] {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    };
    // Twenty turns let the fit pass from layout to layout.
    turns();
    const QSize fitted = shown->size();
    // Counts LayoutRequest events that reach the dialog from here on.
    const TestSupport::EventCounter requests(shown.get(), QEvent::LayoutRequest);
    // Twenty more turns, in which no request may come.
    turns();
    QCOMPARE(requests.count, 0);
    QCOMPARE(shown->size(), fitted);
}

// Titles far longer than the screen for the two busy dialogs, and a long title with a fixed 300 x
// 200 for the base dialog; an invalid size means no fixed size is asked.
void tst_Dialogs::fixedDialogsStayOnTheScreen_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("asked");
    const QString russian = QStringLiteral("Пожалуйста, подождите, пока программа копирует записи с "
                                           "видеорегистратора в выбранную папку на диске компьютера.");
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        QTest::addRow("%s, busy, a title of 3000 characters", look)
            << sheets << QStringLiteral("busy") << QString(3000, QChar(0x5B58)) << QSize();
        QTest::addRow("%s, busy, a Russian title", look) << sheets << QStringLiteral("busy") << russian << QSize();
        QTest::addRow("%s, busy picture, a Russian title", look)
            << sheets << QStringLiteral("busy picture") << russian << QSize();
        QTest::addRow("%s, 300 x 200, a title of 200 characters", look)
            << sheets << QStringLiteral("placeholder") << QString(200, QLatin1Char('T')) << QSize(300, 200);
    }
}

// A dialog of a fixed size grows for its title and centre only as far as
// its screen's free area: a longer title is cut, whole in its tool tip, and
// the dialog, its title buttons and its bottom buttons stay on the screen.
void tst_Dialogs::fixedDialogsStayOnTheScreen()
{
    QFETCH(bool, sheets);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QSize, asked);
    const TestSupport::ClientLook look(sheets);
    QWidget client;
    client.resize(400, 300);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    std::unique_ptr<kivui::BaseDialog> shown;
    if (dialog == QLatin1String("busy"))
        shown = std::make_unique<kivui::ChaseDialog>(&client, QString(), title, true);
    else if (dialog == QLatin1String("busy picture"))
        shown = std::make_unique<kivui::ChaseImageDialog>(&client, QString(), title, true, true);
    else
        shown = std::make_unique<kivui::BaseDialog>(&client);
    // Only the placeholder row sets its title and fixed size here; the busy dialogs take their
    // title from the constructor.
    if (asked.isValid()) {
        shown->setTitle(title);
        shown->SetFixedSize(asked);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    settle(shown.get());

    checkOnScreen(shown.get());
    // Every visible tool button, the title bar's among them, lies inside the dialog.
    for (const QToolButton* button : shown->findChildren<QToolButton*>()) {
        if (button->isVisible())
            QVERIFY2(
                shown->rect().contains(rectIn(button, shown.get())), qPrintable(rectText(rectIn(button, shown.get()))));
    }
    auto* titleLabel = shown->findChild<kivui::ElidedLabel*>(QStringLiteral("labelTitle"));
    QVERIFY(titleLabel);
    // The label keeps the full title, whatever it draws.
    QCOMPARE(titleLabel->text(), title);
    QVERIFY(shown->rect().contains(rectIn(titleLabel, shown.get())));
    // A title label narrower than its hint has to be elided and give the full title in its tool
    // tip.
    if (titleLabel->width() < titleLabel->sizeHint().width()) {
        QVERIFY(titleLabel->isElided());
        // A tool tip help event is sent straight to the label at its centre, as the pointer
        // resting there would.
        QHelpEvent help(QEvent::ToolTip, titleLabel->rect().center(), globalCentre(titleLabel));
        QApplication::sendEvent(titleLabel, &help);
        QTRY_COMPARE(QToolTip::text(), title);
        // Hides the tip so it does not stay for the next row.
        QToolTip::hideText();
    }
}

// 1024 x 768 free; with 100 x 80 around the text and a gap of 6, the picture may be 918 wide
// beside the text and 688 high.
void tst_Dialogs::pictureShrinksToLeaveTheTextRoom_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");
    // 1024 x 768 free; 100 x 80 around the text, 50 beside it, a gap of 6:
    // 918 beside the picture.
    QTest::newRow("small: its own size") << 400 << QSize(200, 150) << QSize(200, 150);
    // The text's 400 plus 50 leaves 918 - 450 = 468; 1200 x 900 scaled to 468 wide is 468 x 351.
    QTest::newRow("larger than the screen: the text keeps its line") << 400 << QSize(1200, 900) << QSize(468, 351);
    // A 2000-pixel text keeps half of the 918: 459 wide, and 459 x 900 / 1200 = 344.25 rounds down
    // to 344.
    QTest::newRow("larger than the screen: a long text keeps half") << 2000 << QSize(1200, 900) << QSize(459, 344);
    // 2000 high cut to the free 688; 300 x 688 / 2000 = 103.2 gives 103.
    QTest::newRow("taller than the screen: the free height") << 400 << QSize(300, 2000) << QSize(103, 688);
    // 468 wide, and 468 x 100 / 3000 = 15.6 gives 15.
    QTest::newRow("a wide strip") << 400 << QSize(3000, 100) << QSize(468, 15);
}

// Checks the picture's size and that the box, which holds the picture with the gap and what is
// around, stays within 1024 x 768.
void tst_Dialogs::pictureShrinksToLeaveTheTextRoom()
{
    QFETCH(int, textWidth);
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);
    kivui::TextBoxRoom room;
    room.text = QSize(textWidth, 20);
    room.longestWord = 80;
    room.around = QSize(100, 80);
    room.room = 50;
    room.picture = picture;
    room.pictureGap = 6;
    room.minimum = QSize(302, 227);
    const kivui::TextBoxFit fit = kivui::FitTextBox(room, QSize(1024, 768));
    QCOMPARE(fit.picture, expected);
    QVERIFY(fit.box.width() <= 1024 && fit.box.height() <= 768);
    QVERIFY(fit.box.width() >= room.around.width() + fit.picture.width() + room.pictureGap);
    QVERIFY(fit.box.height() >= room.around.height() + fit.picture.height());
}

// Pictures larger than the screen in both directions, in one, and a small one, with and without
// the style sheets.
void tst_Dialogs::messagePictureLeavesTheTextRoom_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<QSize>("picture");
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        QTest::addRow("%s, a snapshot larger than the screen", look) << sheets << QSize(1200, 900);
        QTest::addRow("%s, a tall strip", look) << sheets << QSize(300, 2000);
        QTest::addRow("%s, a wide strip", look) << sheets << QSize(3000, 100);
        QTest::addRow("%s, a small picture", look) << sheets << QSize(64, 64);
    }
}

// A message box's picture larger than its screen shrinks, keeping its shape,
// so that the box stays on the screen and its text is read whole beside it.
void tst_Dialogs::messagePictureLeavesTheTextRoom()
{
    QFETCH(bool, sheets);
    QFETCH(QSize, picture);
    const TestSupport::ClientLook look(sheets);
    QWidget client;
    client.resize(400, 300);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    const QString text = QStringLiteral("The snapshot of the north gate camera was saved.");
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    bool checked = false;
    answerModal([&](QDialog* box) {
        // The guard clicks Cancel, so the run ends with 0 even after a failed check.
        const auto answer = qScopeGuard([box] { clickNamed(box, "btnCancel"); });
        checkOnScreen(box);
        checkWholeText(infoLabel(box), text);
        QLabel* info = infoLabel(box);
        // Its line, or a good part of the box where the line is longer.
        QVERIFY2(info->width() >= qMin(info->fontMetrics().horizontalAdvance(text), box->width() / 3),
            qPrintable(QString::number(info->width())));
        auto* icon = box->findChild<QLabel*>(QStringLiteral("m_pIconLabel"));
        QVERIFY(box->rect().contains(rectIn(icon, box)));
        const QSize shownSize = icon->pixmap(Qt::ReturnByValue).size();
        // The label is exactly the size of the pixmap it shows.
        QCOMPARE(icon->size(), shownSize);
        QVERIFY(shownSize.width() <= picture.width() && shownSize.height() <= picture.height());
        // The same shape, to a pixel's rounding.
        QVERIFY2(qAbs(shownSize.width() * picture.height() - shownSize.height() * picture.width())
                <= qMax(picture.width(), picture.height()),
            qPrintable(QStringLiteral("%1x%2").arg(shownSize.width()).arg(shownSize.height())));
        checked = true;
    });
    QCOMPARE(kivui::WarningDlg::ShowMessageInfo(QStringLiteral("Snapshot"), text, image, &client), 0);
    QVERIFY(checked);
}

// Both refusing dialogs, each reached by a real click from another program's window and by keypad
// Enter in the field.
void tst_Dialogs::refusalTipStaysWhileThePointerMoves_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");
    for (const char* dialog : { "tag", "layout name" }) {
        for (const char* way : { "click coming back from another program", "keypad Enter" })
            QTest::addRow("%s, %s", dialog, way) << QString::fromLatin1(dialog) << QString::fromLatin1(way);
    }
}

// The tip that says why Confirm was refused stays while the user moves the
// pointer to the field to mend it, also when the click on Confirm was the
// one that brought the dialog back from another program's window.
void tst_Dialogs::refusalTipStaysWhileThePointerMoves()
{
    // Needs the X11 platform for real activation and pointer moves.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the window system's focus and pointer: tst_dialogs_x11 runs it");
    QFETCH(QString, dialog);
    QFETCH(QString, way);
    // A 20 ms hide delay makes a tip that hides too early show up within the 200 ms wait below.
    kivui::ToolTip::SetHideDelay(20);
    // Restores the delay and deletes the shared tip label, so the next test starts without a tip.
    const auto restore = qScopeGuard([] {
        kivui::ToolTip::SetHideDelay(300);
        delete kivui::ToolLabel::instance();
    });
    QWidget client;
    // The client is at 0,0 and 700 x 500; the other program's window below goes to 720,560, clear
    // of it.
    client.setGeometry(0, 0, 700, 500);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    QWidget* field = nullptr;
    QString tip;
    const std::unique_ptr<kivui::BaseDialog> shown = refusingDialog(dialog, &client, &field, &tip);
    auto* confirm = shown->findChild<QPushButton*>(QStringLiteral("btnConfirm"));
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    QProcess other;
    // Closing the other program's standard input ends it; the guard waits up to 5 seconds for it
    // to finish.
    const auto closeOther = qScopeGuard([&other] {
        other.closeWriteChannel();
        other.waitForFinished(5000);
    });
    if (way.startsWith(QLatin1String("click"))) {
        // The program named by the macro is given its window's x, y, width and height.
        other.start(QStringLiteral(STOVIX_OTHER_PROGRAM),
            { QStringLiteral("720"), QStringLiteral("560"), QStringLiteral("300"), QStringLiteral("200") });
        // Its "shown" line arrives once its window has taken the focus.
        QVERIFY(other.waitForReadyRead(TestSupport::ProcessTimeout));
        QTRY_VERIFY(!shown->isActiveWindow());
        // The same real click brings the dialog back and presses Confirm.
        realClick(confirm);
        QTRY_VERIFY(shown->isActiveWindow());
    } else {
        // In the keypad row a real click activates the dialog and puts the focus in the field
        // before Enter.
        realClick(field);
        QTRY_VERIFY(shown->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Enter with the keypad modifier is the keypad's Enter key.
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    }
    QTRY_VERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), tip);

    // Over Confirm, the dialog's body and the field, with real crossing events at each edge.
    movePointerThrough({ confirm, shown.get(), field });
    // Many times the hide delay.
    QTest::qWait(200);
    QVERIFY(shown->isActiveWindow());
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), tip);
    QCOMPARE(QApplication::focusWidget(), field);
}

// Both refusing dialogs, moved, hidden, or closed with Escape.
void tst_Dialogs::fieldTipFollowsItsWindow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("change");
    for (const char* dialog : { "tag", "layout name" }) {
        for (const char* change : { "moved", "hidden", "Escape" })
            QTest::addRow("%s, %s", dialog, change) << QString::fromLatin1(dialog) << QString::fromLatin1(change);
    }
}

// The refusal tip below a dialog's field goes with the dialog: it stays
// below the field when the dialog moves, and goes when the dialog does.
void tst_Dialogs::fieldTipFollowsItsWindow()
{
    QFETCH(QString, dialog);
    QFETCH(QString, change);
    // Deletes the shared tip label whatever the row did.
    const auto restore = qScopeGuard([] { delete kivui::ToolLabel::instance(); });
    QWidget client;
    client.setGeometry(0, 0, 700, 500);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    QWidget* field = nullptr;
    QString tip;
    const std::unique_ptr<kivui::BaseDialog> shown = refusingDialog(dialog, &client, &field, &tip);
    shown->show();
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    // An empty name is refused on Confirm, which shows the tip.
    QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("btnConfirm")), Qt::LeftButton);
    QTRY_VERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), tip);
    // Without a tip this is the origin, which then fails the check below.
    const QPoint offset = tipOffset(field).value_or(QPoint());
    // The tip starts below the field, within 12 pixels of its bottom.
    QVERIFY2(
        offset.y() >= field->height() && offset.y() < field->height() + 12, qPrintable(QString::number(offset.y())));

    if (change == QLatin1String("moved")) {
        shown->move(shown->pos() + QPoint(-120, 90));
        // Waits until the field's global position reflects the move, which the window system may
        // apply later.
        QTRY_COMPARE(field->mapToGlobal(QPoint(0, 0)), shown->mapToGlobal(field->mapTo(shown.get(), QPoint(0, 0))));
        // The tip keeps its offset to the field.
        QTRY_VERIFY(tipOffset(field) == offset);
        QVERIFY(kivui::ToolTip::IsVisible());
    } else {
        if (change == QLatin1String("hidden"))
            shown->hide();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        QTRY_VERIFY(!kivui::ToolTip::IsVisible());
    }
}

// Vertical scroll bars are 12 wide and horizontal ones 14 high; each row gives the wanted
// rectangle, the free area and the fitted result.
void tst_Dialogs::dialogFitsItsScreenArea_data()
{
    // Scroll bars 12 wide and 14 high.
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits: stays") << QRect(100, 100, 400, 300) << screen << QRect(100, 100, 400, 300);
    QTest::newRow("fits exactly") << QRect(0, 0, 1024, 768) << screen << QRect(0, 0, 1024, 768);
    // Moved in until its bottom right meets the area's: 1024 - 400 = 624 and 768 - 300 = 468.
    QTest::newRow("fits, but off the bottom right: moved in")
        << QRect(900, 700, 400, 300) << screen << QRect(624, 468, 400, 300);
    QTest::newRow("larger both ways: the area") << QRect(-200, -66, 1400, 900) << screen << screen;
    // Cut to the area's 600 high, it gains a 12-pixel bar: 900 + 12 = 912, which at x 62 still
    // fits.
    QTest::newRow("too high: as high, wider by the bar")
        << QRect(62, 0, 900, 621) << QRect(0, 0, 1024, 600) << QRect(62, 0, 912, 600);
    // 1020 + 12 would pass 1024, so the dialog takes the whole area.
    QTest::newRow("too high, no room for the bar") << QRect(0, 0, 1020, 900) << screen << QRect(0, 0, 1024, 768);
    // Cut to 1024 wide, it gains a 14-pixel bar: 500 + 14 = 514.
    QTest::newRow("too wide: as wide, higher by the bar")
        << QRect(0, 100, 1100, 500) << screen << QRect(0, 100, 1024, 514);
    // 760 + 14 would pass 768, so it takes the whole area.
    QTest::newRow("too wide, the bar then too high") << QRect(0, 0, 1100, 760) << screen << QRect(0, 0, 1024, 768);
    // The area spans x 1024 to 2304 and y 30 to 800: 770 high, 912 wide, and moved left to 2304 -
    // 912 = 1392.
    QTest::newRow("second screen under a panel")
        << QRect(1500, 10, 900, 800) << QRect(1024, 30, 1280, 770) << QRect(1392, 30, 912, 770);
    // A null area leaves the rectangle as wanted.
    QTest::newRow("no screen: as wanted") << QRect(5, 5, 1400, 900) << QRect() << QRect(5, 5, 1400, 900);
}

// The rule every dialog follows on its screen, as a pure function of the
// free area.
void tst_Dialogs::dialogFitsItsScreenArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(kivui::FitDialogToArea(wanted, area, QSize(12, 14)), fitted);
}

// Eight dialogs, each with and without the style sheets and sized before or after showing.
void tst_Dialogs::dialogsLargerThanTheScreenScroll_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("afterShowing");
    const QStringList dialogs { QStringLiteral("SetFixedSize 1400 x 900"),
        QStringLiteral("Qt's setFixedSize 1400 x 900"), QStringLiteral("resized to 1400 x 900"),
        QStringLiteral("SetFixedSize 1400 x 300"), QStringLiteral("SetFixedSize 600 x 900"), QStringLiteral("schedule"),
        QStringLiteral("holiday schedule"), QStringLiteral("layout editor") };
    for (const QString& dialog : dialogs) {
        for (const bool sheets : { false, true }) {
            for (const bool after : { false, true }) {
                QTest::addRow("%s, %s, %s", qPrintable(dialog), sheets ? "sheets" : "bare",
                    after ? "sized after showing" : "sized before showing")
                    << dialog << sheets << after;
            }
        }
    }
}

// A dialog never passes the free area of its screen, whatever a client
// fixes or resizes it to, before or after showing it: its title's close
// button and its bottom buttons stay in sight and answer a click, and what
// the screen cuts off of the centre scrolls into view.
void tst_Dialogs::dialogsLargerThanTheScreenScroll()
{
    QFETCH(QString, dialog);
    QFETCH(bool, sheets);
    QFETCH(bool, afterShowing);
    const TestSupport::ClientLook look(sheets);
    QTemporaryDir target;
    QWidget client;
    client.resize(400, 300);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));

    // The schedule and layout editor rows size themselves and keep this empty sizer.
    std::function<void(kivui::BaseDialog*)> size = [](kivui::BaseDialog*) {};
    std::unique_ptr<kivui::BaseDialog> shown;
    if (dialog == QLatin1String("schedule") || dialog == QLatin1String("holiday schedule")) {
        shown = std::make_unique<kivui::ScheduleWidget>(
            kivui::ScheduleWidget::RecordSchedule, dialog != QLatin1String("schedule"), &client);
    } else if (dialog == QLatin1String("layout editor")) {
        shown = std::make_unique<kivui::CustomLayoutEdit>(&client);
    } else {
        shown = std::make_unique<kivui::BaseDialog>(&client);
        // A client label aligned to the bottom right, so its corner is the last part to scroll
        // into view.
        auto* centre = new QLabel(QStringLiteral("Camera settings"));
        centre->setObjectName(QStringLiteral("clientText"));
        centre->setAlignment(Qt::AlignBottom | Qt::AlignRight);
        shown->setCenterWidget(centre);
        // The last three words: "SetFixedSize 1400 x 900" has 3 spaces, so mid(1) gives "1400",
        // "x", "900"; the two rows with 4 spaces use mid(2).
        const QStringList numbers = dialog.split(QLatin1Char(' ')).mid(dialog.count(QLatin1Char(' ')) - 2);
        const QSize asked(numbers.first().toInt(), numbers.last().toInt());
        // Three ways a client can size it: the dialog's own SetFixedSize, Qt's setFixedSize, or
        // resize.
        if (dialog.startsWith(QLatin1String("SetFixedSize")))
            size = [asked](kivui::BaseDialog* d) { d->SetFixedSize(asked); };
        else if (dialog.startsWith(QLatin1String("Qt's")))
            size = [asked](kivui::BaseDialog* d) { d->setFixedSize(asked); };
        else
            size = [asked](kivui::BaseDialog* d) { d->resize(asked); };
    }
    if (!afterShowing)
        size(shown.get());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    if (afterShowing)
        size(shown.get());
    // Lets the dialog's fit reach its final size before the checks.
    settle(shown.get());

    const QRect area = kivui::ScreenAvailableArea(shown.get());
    QVERIFY2(area.contains(shown->frameGeometry()), qPrintable(rectText(shown->frameGeometry())));
    auto* close = shown->findChild<QToolButton*>(QStringLiteral("btnClose"));
    QVERIFY(close && close->isVisible());
    // The title's and the bottom bar's buttons: whole, on the screen.
    QList<QAbstractButton*> barButtons { close };
    for (QAbstractButton* button : shown->findChildren<QPushButton*>()) {
        if (button->isVisible()
            && (button->objectName() == QLatin1String("btnConfirm")
                || button->objectName() == QLatin1String("btnCancel")))
            barButtons << button;
    }
    for (const QAbstractButton* button : qAsConst(barButtons)) {
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(area.contains(global), qPrintable(button->objectName() + QLatin1Char(' ') + rectText(global)));
        QVERIFY(shown->rect().contains(rectIn(button, shown.get())));
    }
    // What the centre needs and does not show scrolls into view.
    auto* scroller = shown->findChild<QScrollArea*>(QStringLiteral("BaseDialog__centreScrollArea"));
    QVERIFY(scroller);
    const QWidget* centre = scroller->widget();
    // The part of the centre the viewport does not show; each scroll bar reaches it exactly.
    const QSize hidden = centre->size() - scroller->viewport()->size();
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), qMax(0, hidden.width()));
    QCOMPARE(scroller->verticalScrollBar()->maximum(), qMax(0, hidden.height()));
    // A bar with something to scroll shows.
    QVERIFY(scroller->horizontalScrollBar()->maximum() == 0 || scroller->horizontalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->maximum() == 0 || scroller->verticalScrollBar()->isVisible());
    // The cut-off part is there to scroll to: the client's text sits in the
    // centre's bottom right corner.
    if (auto* label = centre->findChild<QLabel*>(QStringLiteral("clientText"))) {
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        // The label's bottom right pixel, after scrolling to both ends, has to be inside the
        // viewport.
        const QRect corner(label->mapTo(scroller->viewport(), label->rect().bottomRight()), QSize(1, 1));
        QVERIFY2(scroller->viewport()->rect().contains(corner), qPrintable(rectText(corner)));
    }
    // A click on the title's close button closes it.
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!shown->isVisible());
}

// Four ways the focus reaches a field cut off by the screen, with and without the style sheets.
void tst_Dialogs::keyboardFocusScrollsIntoTheCentre_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("sheets");
    for (const bool sheets : { false, true }) {
        const char* look = sheets ? "sheets" : "bare";
        QTest::addRow("Shift+Tab from Confirm, %s", look) << "backtab" << sheets;
        QTest::addRow("Tab round from the bottom bar, %s", look) << "tab" << sheets;
        QTest::addRow("a client's setFocus, %s", look) << "setFocus" << sheets;
        QTest::addRow("a click on a field the edge cuts, %s", look) << "click" << sheets;
    }
}

// The field that takes the focus in a dialog cut off by its screen scrolls
// into view also where the focus comes from outside the centre: from the
// bottom bar or the title with the keyboard, or from the client's code; a
// click scrolls nothing.
void tst_Dialogs::keyboardFocusScrollsIntoTheCentre()
{
    QFETCH(QString, how);
    QFETCH(bool, sheets);
    const TestSupport::ClientLook look(sheets);
    QWidget client;
    client.resize(400, 300);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    kivui::BaseDialog dialog(&client);
    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    // 30 rows of 8 fields at least 150 wide: well over 1200 pixels across and many rows high.
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 8; ++column) {
            auto* field = new QLineEdit(QStringLiteral("r%1c%2").arg(row).arg(column));
            field->setObjectName(QStringLiteral("field %1 %2").arg(row).arg(column));
            field->setMinimumWidth(150);
            grid->addWidget(field, row, column);
        }
    }
    dialog.setCenterWidget(fields);
    // Asked for 1400 x 900, which the screen cuts, so the centre scrolls.
    dialog.SetFixedSize(1400, 900);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    settle(&dialog);
    auto* scroller = dialog.findChild<QScrollArea*>(QStringLiteral("BaseDialog__centreScrollArea"));
    QVERIFY(scroller);
    // There is something to scroll, or the test proves nothing.
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("btnConfirm"));
    QVERIFY(confirm);

    QWidget* expected = nullptr;
    if (how == QLatin1String("backtab")) {
        // From the top left, Shift+Tab from Confirm goes to the last field.
        confirm->setFocus(Qt::TabFocusReason);
        QTest::keyClick(confirm, Qt::Key_Backtab);
        expected = fields->findChild<QWidget*>(QStringLiteral("field 29 7"));
    } else if (how == QLatin1String("tab")) {
        // At the bottom right, Tab goes round through the bars to the first.
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        confirm->setFocus(Qt::TabFocusReason);
        // Tab goes through the bars until the focus enters the grid, at most 20 presses.
        for (int press = 0; press < 20 && !fields->isAncestorOf(QApplication::focusWidget()); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        expected = fields->findChild<QWidget*>(QStringLiteral("field 0 0"));
    } else if (how == QLatin1String("click")) {
        // A click lands where it was aimed: nothing scrolls under the press,
        // though the field's text runs on past the edge.
        const QRect seen = scroller->viewport()->rect();
        // The last field found whose first 20 pixels are in sight but whose right edge is past the
        // viewport.
        for (QLineEdit* field : fields->findChildren<QLineEdit*>()) {
            const QRect place(field->mapTo(scroller->viewport(), QPoint(0, 0)), field->size());
            if (seen.contains(QRect(place.left(), place.top(), 20, place.height())) && place.right() > seen.right())
                expected = field;
        }
        QVERIFY(expected);
        auto* field = static_cast<QLineEdit*>(expected);
        // The longer text runs past the edge, where a text cursor at the end would pull the view
        // along.
        field->setText(field->text() + QStringLiteral(" and a note that runs on well past the edge"));
        const int across = scroller->horizontalScrollBar()->value();
        // A click 5 pixels into the field, in its visible part.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        QCoreApplication::processEvents();
        // The click leaves the horizontal scroll position where it was.
        QCOMPARE(scroller->horizontalScrollBar()->value(), across);
    } else {
        expected = fields->findChild<QWidget*>(QStringLiteral("field 29 7"));
        // A focus set by code, not by keyboard or mouse.
        expected->setFocus(Qt::OtherFocusReason);
    }
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), expected);
    // Where the user types is in sight: the field's text cursor.
    const QRect cursor = expected->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect seen(expected->mapTo(scroller->viewport(), cursor.topLeft()), cursor.size());
    QVERIFY2(scroller->viewport()->rect().contains(seen), qPrintable(rectText(seen)));
}

// Creates the application the widget tests need and runs every slot of the class.
QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
