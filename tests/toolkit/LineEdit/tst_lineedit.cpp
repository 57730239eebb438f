/*
 * Tests the toolkit's line-edit widgets with Qt Test. It covers the plain, password, placeholder
 * and validating edits, the fancy edit's side buttons and its filter subclass, the multi-state
 * edit, both search rows, and the widget that locates items in a tree view from a filter field.
 * Most tests build their widgets on the stack, show and activate them when keys or focus matter,
 * and drive them with simulated clicks and keys. They then check texts, margins, geometry and the
 * signals recorded by QSignalSpy. Each data-driven test pairs a _data function, which fills rows,
 * with the test that fetches them, and cleanup hides the toolkit's tool tip after every test so no
 * tip outlives its test.
 */
#include "Button/IconButton.h"
#include "Button/PushButton.h"
#include "Button/ToolButton.h"
#include "LineEdit/FancyLineEdit.h"
#include "LineEdit/FilterLineEdit.h"
#include "LineEdit/LineEdit.h"
#include "LineEdit/LocationViewWidget.h"
#include "LineEdit/MultiStateLineEdit.h"
#include "LineEdit/PasswordLineEdit.h"
#include "LineEdit/PlaceholdLineEdit.h"
#include "LineEdit/SearchEdit.h"
#include "LineEdit/SearchLineEdit.h"
#include "LineEdit/ValidateLineEdit.h"
#include "LineEdit/ValidateLineEditEx.h"
#include "TestSupport/TestSupport.h"
#include "ToolTip/ToolTip.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

// Named like KDE's Oxygen style, which the fancy line edit gives wider margins.
class OxygenStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps Qt's Fusion style and overrides nothing, so the data rows that use it differ from the
    // plain rows only in the style object's class.
    OxygenStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
};

namespace {

// Builds a square picture of the given side for the side buttons; the tests read the side back
// through the text margins that the edit computes from it.
QPixmap squarePixmap(int side)
{
    // A new QPixmap holds undefined contents, so it is filled before use.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::darkGray);
    return pixmap;
}

// The icon button that sits at the right end of the edit.
kivui::IconButton* buttonAtRightEnd(QLineEdit* edit)
{
    // Searches every IconButton child, because the side buttons have no object names to find them
    // by.
    const auto buttons = edit->findChildren<kivui::IconButton*>();
    for (kivui::IconButton* button : buttons) {
        // The right edge must meet the edit's own right edge, and the button must start past x =
        // 0, so a button laid at the left end is not taken. Returns null when no such button
        // exists.
        if (button->geometry().right() == edit->rect().right() && button->x() > 0)
            return button;
    }
    return nullptr;
}

// The toolkit tool tip's window, while one exists.
QWidget* toolTipWindow()
{
    // Looks among top-level widgets because the tip is a separate window, not a child of the field
    // that refused the input.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Only a visible tip counts, so a hidden tip window left over from an earlier refusal
        // returns null.
        if (window->objectName() == QLatin1String("ctooltip_label") && window->isVisible())
            return window;
    }
    return nullptr;
}

// The refusal text that the tests expect from a default ValidateLineEdit; the extended edit's text
// adds the apostrophe.
const QString standardRefusal = QStringLiteral("Input cannot contain any of the following characters:\n"
                                               " / \\ : * ? \" < > |");

// Key clicks and focus changes only reach a widget in the active window, so the tests that type
// call this first and QVERIFY its result.
bool showAndActivate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    // Returns false if the window does not become active before QTest's timeout, which fails the
    // caller's QVERIFY instead of letting later keys go nowhere.
    return QTest::qWaitForWindowActive(window);
}

// A small tree for the item locator, in depth-first order:
// Alpha, alpha child, Beta one, Gamma, Delta, beta deep, Epsilon.
struct LocatorFixture
{
    // Builds the tree, gives it to the view and hands the view to the locator. The filter field is
    // then found as a child of the locator, so edit is null if the locator has no FilterLineEdit.
    LocatorFixture()
    {
        auto* alpha = new QStandardItem(QStringLiteral("Alpha"));
        alpha->appendRow(new QStandardItem(QStringLiteral("alpha child")));
        alpha->appendRow(new QStandardItem(QStringLiteral("Beta one")));
        auto* gamma = new QStandardItem(QStringLiteral("Gamma"));
        auto* delta = new QStandardItem(QStringLiteral("Delta"));
        delta->appendRow(new QStandardItem(QStringLiteral("beta deep")));
        gamma->appendRow(delta);
        // Alpha's row carries a second-column item, so the tests have an index in column 1 to use
        // as current.
        model.appendRow({ alpha, new QStandardItem(QStringLiteral("second column")) });
        model.appendRow(gamma);
        model.appendRow(new QStandardItem(QStringLiteral("Epsilon")));
        // Header labels make the model keep header data for column 0, where keywords() reads.
        model.setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Other") });
        view.setModel(&model);
        locator.SetView(&view);
        edit = locator.findChild<kivui::FilterLineEdit*>();
    }

    // Finds the first item at any depth whose display text is exactly text. Every name in the tree
    // is distinct, so one hit is enough.
    QModelIndex find(const QString& text) const
    {
        const QModelIndexList found
            = model.match(model.index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
        // QList::value returns a default QModelIndex when nothing matched, so callers get an
        // invalid index rather than a failure.
        return found.value(0);
    }

    QString currentText() const { return view.currentIndex().data().toString(); }
    // Reads column 0's horizontal header data at role 183 as a string list; the tests compare it
    // with SplitKeywords of the typed text.
    QStringList keywords() const { return model.headerData(0, Qt::Horizontal, 183).toStringList(); }

    // Types into the filter field, which emits the field's text changes one character at a time.
    void type(const QString& text) { QTest::keyClicks(edit, text); }
    void pressReturn() { QTest::keyClick(edit, Qt::Key_Return); }

    // Members are destroyed in reverse order: the locator goes before the view it watches, and the
    // view before the model it shows.
    QStandardItemModel model;
    QTreeView view;
    kivui::LocationViewWidget locator;
    kivui::FilterLineEdit* edit = nullptr;
};

// Turns indexes into their display texts so that lists of matches can be compared in tree order.
QStringList texts(const QModelIndexList& indexes)
{
    QStringList result;
    for (const QModelIndex& index : indexes)
        result << index.data().toString();
    return result;
}

} // namespace

// The test slots run in declaration order, each with fresh widgets. Rows of a _data slot run the
// matching test once per row.
class tst_LineEdit : public QObject
{
    Q_OBJECT

private slots:
    void stateLineEditSetState_data();
    void stateLineEditSetState();
    void stateLineEditReportsEveryCall();
    void stateLineEditStateRepolishesAtOnce();
    void stateLineEditSlotTakesRegisteredType();
    void searchEditButtonSide_data();
    void searchEditButtonSide();
    void searchEditDirectionReportedEveryTime();
    void searchEditForwardsSignals();
    void searchBoxReportsFilterAndSearch();
    void searchRowsHoldTheirFontsLine_data();
    void searchRowsHoldTheirFontsLine();
    void searchBoxByteLimit_data();
    void searchBoxByteLimit();
    void locatorKeywords_data();
    void locatorKeywords();
    void locatorMatchNextOrder();
    void locatorTypingLocatesFirstMatch_data();
    void locatorTypingLocatesFirstMatch();
    void locatorReturnSteps_data();
    void locatorReturnSteps();
    void locatorReturnWithEmptyFilterKeepsCurrent();
    void locatorSkipsNotLocationItems();
    void locatorIgnoresCurrentInOtherColumn();
    void locatorWritesKeywordsForEveryText();
    void locatorClearingBlankFilterRemovesCurrent();
    void locatorFollowsNewModelAndDeadView();
    void clipboardGuard_data();
    void clipboardGuard();
    void guardedPasswordFieldStillTypesAndSignals();
    void editingFinishedCarriesText();

    void filterEditFadesClearButtonWithText();
    void filterEditReportsEachNewText();
    void marginsFollowPictureAndStyle_data();
    void marginsFollowPictureAndStyle();
    void rightToLeftSwapsEnds();
    void onlyRightButtonGivesUpMarginWhenEmpty();
    void clickEmitsSideSignalsWithoutMenu();
    void windowMayCloseFromSideButton();
    void clickOpensMenuInstead();
    void sideSignalWorksByName();
    void deletedMenuCountsAsNone();
    void tabFocusOpensMenu();
    void buttonPixmapIsLastSet();

    void passwordEditNeverUsesClipboardKeys();
    void placeholdEditSwitchesToolTips();

    void validateEditUndoesForbiddenCharacter();
    void validateEditRefusesPastedAndSetText();
    void validateEditReportsEachAcceptedTextOnce();
    void validateEditKeepsTipForRepeatedRefusal();
    void validateEditRefusedCharacters_data();
    void validateEditRefusedCharacters();
    void validateEditShowsCallersMessage();

private slots:
    // Qt Test calls this after every test function and every data row.
    void cleanup();
};

// Each row sends one clipboard key chord to a field holding a fully selected "secret" and says
// whether the text must survive it.
void tst_LineEdit::clipboardGuard_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("guard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("blocked");

    // Modifiers are stored as int because QTest columns need a registered type; the test converts
    // them back to Qt::KeyboardModifiers.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // With the guard on in password mode, paste, cut and their Shift+Insert and Shift+Delete forms
    // are all expected to leave the text alone.
    QTest::newRow("password ctrl+v") << true << true << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("password shift+ins") << true << true << int(Qt::Key_Insert) << shift << true;
    QTest::newRow("password ctrl+x") << true << true << int(Qt::Key_X) << ctrl << true;
    QTest::newRow("password shift+del") << true << true << int(Qt::Key_Delete) << shift << true;
    // Turning the guard off, or using normal echo, lets the same keys work as in a plain
    // QLineEdit.
    QTest::newRow("password unguarded ctrl+v") << true << false << int(Qt::Key_V) << ctrl << false;
    QTest::newRow("password unguarded ctrl+x") << true << false << int(Qt::Key_X) << ctrl << false;
    QTest::newRow("normal ctrl+v") << false << true << int(Qt::Key_V) << ctrl << false;
    QTest::newRow("normal ctrl+x") << false << true << int(Qt::Key_X) << ctrl << false;
}

void tst_LineEdit::clipboardGuard()
{
    QFETCH(bool, password);
    QFETCH(bool, guard);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, blocked);

    kivui::LineEdit edit;
    // The guard is expected on by default, before the row's setting is applied.
    QVERIFY(edit.autoRejectClip());
    edit.setAutoRejectClip(guard);
    edit.setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    QVERIFY(showAndActivate(&edit));
    edit.setText(QStringLiteral("secret"));
    edit.selectAll();
    // The clipboard holds a different text, so a paste that got through would replace "secret".
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Paste replaces the selection; cut empties the field.
    QCOMPARE(edit.text() == QLatin1String("secret"), blocked);
}

// The password guard must not swallow the field's other input: clicks, typing and the toolkit's
// focus and cursor signals.
void tst_LineEdit::guardedPasswordFieldStillTypesAndSignals()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new kivui::LineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    edit->setEchoMode(QLineEdit::Password);
    QVERIFY(showAndActivate(&window));
    // Focus starts in the other field, so the click below is what brings focus in and sends the
    // focus-in signal.
    other->setFocus();

    QSignalSpy focusIn(edit, &kivui::LineEdit::SignalFocusIn);
    QSignalSpy cursor(edit, &kivui::LineEdit::SignalCursorPosition);
    // The click lands 5 pixels from the left edge of the empty field, which is expected to give
    // one cursor-position report.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    QCOMPARE(focusIn.count(), 1);
    QCOMPARE(cursor.count(), 1);

    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    // With "abc" typed, a click 3 pixels in puts the cursor before the first character, so the
    // second report carries 0.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, edit->height() / 2));
    QCOMPARE(cursor.count(), 2);
    QCOMPARE(cursor.last().at(0).toInt(), 0);
    QCOMPARE(edit->cursorPosition(), 0);
    // Rendering the guarded password field into a pixmap must still work.
    QVERIFY(!edit->grab().isNull());
}

// Return ends editing, and the toolkit's signal is expected to carry the finished text as its
// argument.
void tst_LineEdit::editingFinishedCarriesText()
{
    kivui::LineEdit edit;
    QVERIFY(showAndActivate(&edit));
    QSignalSpy finished(&edit, &kivui::LineEdit::SignalEditingFinished);
    QTest::keyClicks(&edit, QStringLiteral("cam 1"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("cam 1"));
}

void tst_LineEdit::filterEditFadesClearButtonWithText()
{
    // A FilterLineEdit is a FancyLineEdit whose right button clears the text and hides itself
    // while the field is empty.
    kivui::FilterLineEdit edit;
    // The clear picture comes from the skin, which tests do not load.
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(16));
    edit.resize(200, 24);
    QVERIFY(showAndActivate(&edit));
    QCOMPARE(edit.placeholderText(), QStringLiteral("Filter"));
    QVERIFY(edit.IsButtonVisible(kivui::FancyLineEdit::Right));
    QVERIFY(edit.HasAutoHideButton(kivui::FancyLineEdit::Right));
    // While the field is empty the auto-hidden clear button takes no text margin, is fully
    // transparent and shows no tip.
    QCOMPARE(edit.textMargins().right(), 0);
    kivui::IconButton* clear = buttonAtRightEnd(&edit);
    QVERIFY(clear);
    QCOMPARE(clear->GetIconOpacity(), 0.0f);
    QVERIFY(clear->toolTip().isEmpty());

    QTest::keyClicks(&edit, QStringLiteral("a"));
    // One character shows the button, so the margin becomes the 16-pixel picture plus 8, that is
    // 24.
    QCOMPARE(edit.textMargins().right(), 16 + 8);
    QCOMPARE(clear->toolTip(), QStringLiteral("Clear Text"));
    // The opacity is animated, so QTRY_COMPARE polls until it reaches 1.
    QTRY_COMPARE(clear->GetIconOpacity(), 1.0f);

    // Further typing leaves the button alone.
    clear->setToolTip(QStringLiteral("untouched"));
    QTest::keyClicks(&edit, QStringLiteral("b"));
    // The tip is only set when the field goes from empty to non-empty, so a second character
    // leaves the replaced tip in place.
    QCOMPARE(clear->toolTip(), QStringLiteral("untouched"));

    // Clicking the button empties the field, which hides the button again and restores the
    // empty-field margin, tip and fade.
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(edit.textMargins().right(), 0);
    QVERIFY(clear->toolTip().isEmpty());
    QTRY_COMPARE(clear->GetIconOpacity(), 0.0f);
}

void tst_LineEdit::filterEditReportsEachNewText()
{
    // The filter signal is expected once per actual change of text.
    kivui::FilterLineEdit edit;
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(16));
    QVERIFY(showAndActivate(&edit));
    QSignalSpy filter(&edit, &kivui::FilterLineEdit::SignalFilterChanged);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    // Setting the same text again changes nothing, so three signals are expected: "a", "ab" and
    // the empty text from clear().
    edit.setText(QStringLiteral("ab"));
    edit.clear();
    QCOMPARE(filter.count(), 3);
    QCOMPARE(filter.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(filter.at(1).at(0).toString(), QStringLiteral("ab"));
    QCOMPARE(filter.at(2).at(0).toString(), QString());
}

// The rows give the picture side and the expected right margin. Under the plain style the margin
// is the side plus 8 (10 gives 18). Under OxygenStyle it is 24 for 10 pixels and 28 for 20 pixels.
void tst_LineEdit::marginsFollowPictureAndStyle_data()
{
    QTest::addColumn<bool>("oxygen");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("margin");
    QTest::newRow("plain style 10 px") << false << 10 << 18;
    QTest::newRow("oxygen 10 px") << true << 10 << 24;
    QTest::newRow("oxygen 20 px") << true << 20 << 28;
}

void tst_LineEdit::marginsFollowPictureAndStyle()
{
    QFETCH(bool, oxygen);
    QFETCH(int, picture);
    QFETCH(int, margin);

    // The style outlives the edit because it is declared first and so destroyed last;
    // QWidget::setStyle does not take ownership.
    OxygenStyle oxygenStyle;
    kivui::FancyLineEdit edit;
    if (oxygen)
        edit.setStyle(&oxygenStyle);
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(picture));
    // A picture alone does not show the button, so the margin stays 0 until the button is made
    // visible.
    QCOMPARE(edit.textMargins().right(), 0);
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    QCOMPARE(edit.textMargins().right(), margin);
    QCOMPARE(edit.textMargins().left(), 0);
    edit.show();
    kivui::IconButton* button = buttonAtRightEnd(&edit);
    QVERIFY(button);
    // The button is 4 pixels wider than the margin and sits at the right end. For a 200-wide edit
    // with margin 18 it starts at 200 - 22 = 178.
    QCOMPARE(button->x(), edit.width() - (margin + 4));
}

// Under right-to-left layout the right button and its margin move to the left end.
void tst_LineEdit::rightToLeftSwapsEnds()
{
    kivui::FancyLineEdit edit;
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    edit.setLayoutDirection(Qt::RightToLeft);
    edit.show();
    QCOMPARE(edit.textMargins().left(), 18);
    QCOMPARE(edit.textMargins().right(), 0);

    const auto buttons = edit.findChildren<kivui::IconButton*>();
    // The visible button is searched for directly, because buttonAtRightEnd looks only at the
    // right end.
    const auto shown = std::find_if(buttons.begin(), buttons.end(), [](QWidget* b) { return b->isVisible(); });
    QVERIFY(shown != buttons.end());
    // A 10-pixel picture gives a margin of 18 and a button 22 wide, flush with the left edge and
    // as tall as the edit.
    QCOMPARE((*shown)->geometry(), QRect(0, 0, 18 + 4, edit.height()));
}

// Both sides are given auto-hide, but only the right side is expected to drop its margin while the
// field is empty.
void tst_LineEdit::onlyRightButtonGivesUpMarginWhenEmpty()
{
    kivui::FancyLineEdit edit;
    for (auto side : { kivui::FancyLineEdit::Left, kivui::FancyLineEdit::Right }) {
        edit.SetButtonPixmap(side, squarePixmap(10));
        edit.SetButtonVisible(side, true);
        edit.SetAutoHideButton(side, true);
    }
    // With the field empty, only the left margin of 18 remains.
    QCOMPARE(edit.textMargins(), QMargins(18, 0, 0, 0));
    edit.setText(QStringLiteral("x"));
    // Once there is text, the right button returns with its own margin of 18.
    QCOMPARE(edit.textMargins(), QMargins(18, 0, 18, 0));
}

// A client closes the window from the side button's first signal: the
// side's own signal is not sent from the deleted field.
void tst_LineEdit::windowMayCloseFromSideButton()
{
    // QPointer becomes null when the window is deleted from the slot, which is what the last check
    // reads.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* edit = new kivui::FancyLineEdit(window);
    edit->SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit->SetButtonVisible(kivui::FancyLineEdit::Right, true);
    layout->addWidget(edit);
    window->resize(200, 60);
    QVERIFY(showAndActivate(window));
    // The slot runs on the first, side-carrying signal and deletes the window, and with it the
    // edit and its buttons.
    connect(edit, &kivui::FancyLineEdit::SignalButtonClicked, [&window] { delete window; });
    QWidget* button = buttonAtRightEnd(edit);
    QTest::mouseClick(
        window->windowHandle(), Qt::LeftButton, Qt::NoModifier, button->mapTo(window, button->rect().center()));
    QVERIFY(!window);
}

void tst_LineEdit::clickEmitsSideSignalsWithoutMenu()
{
    kivui::FancyLineEdit edit;
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    QVERIFY(showAndActivate(&edit));

    // Records the signals in the order they arrive, so the check sees both the set and the order.
    QStringList order;
    connect(&edit, &kivui::FancyLineEdit::SignalButtonClicked, this,
        [&](kivui::FancyLineEdit::Side side) { order << QStringLiteral("side %1").arg(int(side)); });
    connect(&edit, &kivui::FancyLineEdit::SignalRightButtonClicked, this, [&] { order << QStringLiteral("right"); });
    connect(&edit, &kivui::FancyLineEdit::SignalLeftButtonClicked, this, [&] { order << QStringLiteral("left"); });

    QTest::mouseClick(buttonAtRightEnd(&edit), Qt::LeftButton);
    // Only the right button was clicked, so the left signal must not appear, and the side-carrying
    // signal comes before the right-specific one.
    QCOMPARE(order, QStringList({ "side 1", "right" }));
}

void tst_LineEdit::sideSignalWorksByName()
{
    // Nothing here registers the side: the toolkit does.
    kivui::FancyLineEdit edit;
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    QVERIFY(showAndActivate(&edit));
    // A string-based spy only works when the signal's argument type is registered with the
    // meta-type system by this name; isValid fails otherwise.
    QSignalSpy clicked(&edit, SIGNAL(SignalButtonClicked(kivui::FancyLineEdit::Side)));
    QVERIFY(clicked.isValid());
    QTest::mouseClick(buttonAtRightEnd(&edit), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // Reading the argument back as Side also needs the registration.
    QCOMPARE(clicked.at(0).at(0).value<kivui::FancyLineEdit::Side>(), kivui::FancyLineEdit::Right);
}

// With a menu set on a side, a click is expected to open the menu and send no click signal.
void tst_LineEdit::clickOpensMenuInstead()
{
    kivui::FancyLineEdit edit;
    QMenu menu;
    menu.addAction(QStringLiteral("Any"));
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    edit.SetButtonMenu(kivui::FancyLineEdit::Right, &menu);
    QCOMPARE(edit.ButtonMenu(kivui::FancyLineEdit::Right), &menu);
    QVERIFY(showAndActivate(&edit));
    QSignalSpy clicked(&edit, &kivui::FancyLineEdit::SignalButtonClicked);

    QTest::mouseClick(buttonAtRightEnd(&edit), Qt::LeftButton);
    // The menu opens as a popup, so the check polls until it shows, then closes it so the test
    // does not end with a popup open.
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(clicked.count(), 0);
    menu.close();
}

// Deleting a menu after handing it to the edit is expected to clear it from the edit, so the next
// click behaves as if no menu were set.
void tst_LineEdit::deletedMenuCountsAsNone()
{
    kivui::FancyLineEdit edit;
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    auto* menu = new QMenu;
    edit.SetButtonMenu(kivui::FancyLineEdit::Right, menu);
    // The menu is deleted without telling the edit.
    delete menu;
    QCOMPARE(edit.ButtonMenu(kivui::FancyLineEdit::Right), static_cast<QMenu*>(nullptr));
    QVERIFY(showAndActivate(&edit));
    QSignalSpy right(&edit, &kivui::FancyLineEdit::SignalRightButtonClicked);
    QTest::mouseClick(buttonAtRightEnd(&edit), Qt::LeftButton);
    // With no menu left, the click reaches the right-button signal.
    QCOMPARE(right.count(), 1);
}

// With the tab trigger on, Tab out of the field opens the side's menu instead of only moving
// focus.
void tst_LineEdit::tabFocusOpensMenu()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new kivui::FancyLineEdit(&window);
    layout->addWidget(edit);
    QMenu menu;
    menu.addAction(QStringLiteral("Any"));
    edit->SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit->SetButtonVisible(kivui::FancyLineEdit::Right, true);
    edit->SetButtonMenu(kivui::FancyLineEdit::Right, &menu);
    edit->SetMenuTabFocusTrigger(kivui::FancyLineEdit::Right, true);
    QVERIFY(edit->HasMenuTabFocusTrigger(kivui::FancyLineEdit::Right));
    QVERIFY(showAndActivate(&window));

    kivui::IconButton* button = buttonAtRightEnd(edit);
    // The trigger makes the button accept tab focus, the only way a Tab can reach it.
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);
    edit->setFocus();
    // The Tab from the field moves focus to the button, which is expected to open its menu.
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(menu.isVisible());
    menu.close();
    // After the menu closes the button is not expected to keep focus.
    QVERIFY(!button->hasFocus());

    edit->SetMenuTabFocusTrigger(kivui::FancyLineEdit::Right, false);
    // Turning the trigger off puts the button back to taking no focus.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// Each side keeps one picture, and the last one set replaces any before it.
void tst_LineEdit::buttonPixmapIsLastSet()
{
    kivui::FancyLineEdit edit;
    QVERIFY(edit.ButtonPixmap(kivui::FancyLineEdit::Left).isNull());
    const QPixmap first = squarePixmap(12);
    const QPixmap second = squarePixmap(14);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Left, first);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Left, second);
    // cacheKey identifies the pixmap's data, so equal keys show the stored picture is the second
    // one, not a copy of the first.
    QCOMPARE(edit.ButtonPixmap(kivui::FancyLineEdit::Left).cacheKey(), second.cacheKey());
    QVERIFY(edit.ButtonPixmap(kivui::FancyLineEdit::Right).isNull());
}

void tst_LineEdit::passwordEditNeverUsesClipboardKeys()
{
    // A PasswordLineEdit starts in password echo with no context menu, so the clipboard cannot be
    // reached by right-click either.
    kivui::PasswordLineEdit edit;
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
    // The guard is turned off on purpose: the refusal of clipboard keys is expected to hold even
    // without it.
    edit.setAutoRejectClip(false);
    QVERIFY(showAndActivate(&edit));
    edit.setText(QStringLiteral("secret"));
    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("secret"));
    // Typing still works: End drops the selection, so "1" is added instead of replacing "secret".
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    QCOMPARE(edit.text(), QStringLiteral("secret1"));
}

// The tool tip switches between the placeholder and the text given by SetToolTips, depending on
// focus and on whether the field holds text.
void tst_LineEdit::placeholdEditSwitchesToolTips()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new kivui::PlaceholdLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    edit->setPlaceholderText(QStringLiteral("Device name"));
    edit->SetToolTips(QStringLiteral("Up to 32 characters"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("Device name"));
    // Before any focus the tip shows the placeholder text, not the one given by SetToolTips.
    QCOMPARE(edit->toolTip(), QStringLiteral("Device name"));
    QVERIFY(showAndActivate(&window));
    other->setFocus();

    QSignalSpy focusIn(edit, &kivui::LineEdit::SignalFocusIn);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Focus brings the SetToolTips text, and the toolkit's focus-in signal is still sent.
    QCOMPARE(edit->toolTip(), QStringLiteral("Up to 32 characters"));
    QCOMPARE(focusIn.count(), 1);

    other->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    // Losing focus while empty puts the placeholder back as the tip.
    QCOMPARE(edit->toolTip(), QStringLiteral("Device name"));

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("cam"));
    other->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    // Once the field holds text, losing focus keeps the SetToolTips text, because no placeholder
    // is visible to repeat.
    QCOMPARE(edit->toolTip(), QStringLiteral("Up to 32 characters"));
}

void tst_LineEdit::cleanup()
{
    // A refusal tip left from a validation test would otherwise still be visible and carry its
    // text into the next test's checks.
    kivui::ToolTip::HideTipImmediately();
}

// A refused character is removed as if it had never been typed: the text, cursor, undo history and
// accepted-text signal are all left as before it.
void tst_LineEdit::validateEditUndoesForbiddenCharacter()
{
    kivui::ValidateLineEdit edit;
    QVERIFY(showAndActivate(&edit));
    QSignalSpy accepted(&edit, &kivui::ValidateLineEdit::SignalTextChanged);

    QTest::keyClicks(&edit, QStringLiteral("cam"));
    // Each accepted key sends one signal, so "cam" gives three; the spy is cleared so the refusal
    // is checked alone.
    QCOMPARE(accepted.count(), 3);
    accepted.clear();

    QTest::keyClicks(&edit, QStringLiteral(":"));
    QCOMPARE(edit.text(), QStringLiteral("cam"));
    QCOMPARE(edit.cursorPosition(), 3);
    // No undo step remains for the refused key.
    QVERIFY(!edit.isUndoAvailable());
    QCOMPARE(accepted.count(), 0);
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), standardRefusal);
    QWidget* tip = toolTipWindow();
    QVERIFY(tip);
    // Below the field, clear of the text being typed.
    QCOMPARE(tip->pos(), edit.mapToGlobal(QPoint(0, edit.height() + 2)));

    // Typing goes on normally after a refusal, and the next accepted text includes everything kept
    // so far.
    QTest::keyClicks(&edit, QStringLiteral("1"));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toString(), QStringLiteral("cam1"));
}

// A pasted text containing a refused character is refused whole, not stripped; "front/back" leaves
// the field empty.
void tst_LineEdit::validateEditRefusesPastedAndSetText()
{
    kivui::ValidateLineEdit edit;
    QVERIFY(showAndActivate(&edit));
    QApplication::clipboard()->setText(QStringLiteral("front/back"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(edit.text().isEmpty());

    // setText goes through the same check, so the last accepted text, "Lobby", stays.
    edit.setText(QStringLiteral("Lobby"));
    edit.setText(QStringLiteral("Lobby|2"));
    QCOMPARE(edit.text(), QStringLiteral("Lobby"));
    QCOMPARE(kivui::ToolTip::Text(), standardRefusal);
}

// The accepted-text signal is expected only when the text really changes.
void tst_LineEdit::validateEditReportsEachAcceptedTextOnce()
{
    kivui::ValidateLineEdit edit;
    QSignalSpy accepted(&edit, &kivui::ValidateLineEdit::SignalTextChanged);
    // The repeated "Gate" and the refused "Gate?" send nothing, so the count is still 1.
    edit.setText(QStringLiteral("Gate"));
    edit.setText(QStringLiteral("Gate"));
    edit.setText(QStringLiteral("Gate?"));
    QCOMPARE(accepted.count(), 1);
    // Clearing is an accepted change, so it sends the empty text.
    edit.clear();
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(accepted.last().at(0).toString(), QString());
}

void tst_LineEdit::validateEditKeepsTipForRepeatedRefusal()
{
    kivui::ValidateLineEdit edit;
    // The field is placed away from the screen corner so the tip can sit below it and follow the
    // later move.
    edit.move(40, 40);
    QVERIFY(showAndActivate(&edit));
    QTest::keyClicks(&edit, QStringLiteral("a*"));
    QWidget* tip = toolTipWindow();
    QVERIFY(tip);
    // The tip's offset from the field's top-left, kept for comparison after the move.
    const QPoint belowField = tip->pos() - edit.mapToGlobal(QPoint(0, 0));

    // The tip goes with its field's window; the next key hides it, as Qt's
    // own tip goes at a key press, and its refusal shows it again in place.
    edit.move(120, 120);
    // The tip follows the moved window; QTRY_COMPARE waits for the move to be handled.
    QTRY_COMPARE(tip->pos() - edit.mapToGlobal(QPoint(0, 0)), belowField);
    const QPoint shownAt = tip->pos();
    QTest::keyClicks(&edit, QStringLiteral("<"));
    QWidget* again = toolTipWindow();
    QVERIFY(again);
    // The new refusal shows a tip at the same place the moved tip had, and the refused "<" is not
    // kept.
    QCOMPARE(again->pos(), shownAt);
    QCOMPARE(edit.text(), QStringLiteral("a"));
}

// The extended edit adds the apostrophe to the nine characters a ValidateLineEdit refuses. Each
// row types a text and gives what must be kept.
void tst_LineEdit::validateEditRefusedCharacters_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("apostrophe allowed") << false << "it's"
                                        << "it's";
    QTest::newRow("backslash") << false << "a\\b"
                               << "ab";
    // Every refused character is dropped on its own, so the nine between x and y leave "xy".
    QTest::newRow("all nine") << false << "x\\/:*?\"<>|y"
                              << "xy";
    QTest::newRow("ex apostrophe") << true << "it's"
                                   << "its";
    QTest::newRow("ex colon") << true << "a:b"
                              << "ab";
}

void tst_LineEdit::validateEditRefusedCharacters()
{
    QFETCH(bool, extended);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QScopedPointer<kivui::ValidateLineEdit> edit(
        extended ? new kivui::ValidateLineEditEx : new kivui::ValidateLineEdit);
    QVERIFY(showAndActivate(edit.data()));
    QTest::keyClicks(edit.data(), typed);
    QCOMPARE(edit->text(), kept);
    // The extended message is checked only when something was refused, because only then does a
    // tip show.
    if (extended && kept != typed) {
        QCOMPARE(kivui::ToolTip::Text(),
            QStringLiteral("Input cannot contain any of the following characters:\n"
                           " ' / \\ : * ? \" < > |"));
    }
}

// A caller's expression replaces the default refused set, and its message replaces the standard
// one.
void tst_LineEdit::validateEditShowsCallersMessage()
{
    kivui::ValidateLineEdit edit;
    // Digits become the refused characters here.
    edit.SetRegExp(QRegExp(QStringLiteral("[0-9]")), QStringLiteral("Letters only"));
    QVERIFY(showAndActivate(&edit));
    QTest::keyClicks(&edit, QStringLiteral("ab:3"));
    // The colon, refused by default, is kept under the caller's expression, while the 3 is
    // refused.
    QCOMPARE(edit.text(), QStringLiteral("ab:"));
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("Letters only"));
}

// Each row sets the state property from a string and gives the state name expected back.
void tst_LineEdit::stateLineEditSetState_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("state");

    QTest::newRow("error lower case") << QStringLiteral("error") << QStringLiteral("Error");
    QTest::newRow("error capitalised") << QStringLiteral("Error") << QStringLiteral("Error");
    // Names are matched without regard to case, and the digits 1, 2 and 3 stand for Error, Tip and
    // Normal.
    QTest::newRow("error number") << QStringLiteral("1") << QStringLiteral("Error");
    QTest::newRow("tip") << QStringLiteral("tip") << QStringLiteral("Tip");
    QTest::newRow("tip number") << QStringLiteral("2") << QStringLiteral("Tip");
    QTest::newRow("normal upper case") << QStringLiteral("NORMAL") << QStringLiteral("Normal");
    QTest::newRow("normal number") << QStringLiteral("3") << QStringLiteral("Normal");
    // Unknown names and the empty string fall to Error.
    QTest::newRow("unknown") << QStringLiteral("warning") << QStringLiteral("Error");
    QTest::newRow("empty") << QString() << QStringLiteral("Error");
}

void tst_LineEdit::stateLineEditSetState()
{
    QFETCH(QString, input);
    QFETCH(QString, state);

    kivui::MultiStateLineEdit edit;
    // A new edit starts in Normal.
    QCOMPARE(edit.state(), QStringLiteral("Normal"));
    QSignalSpy changed(&edit, &kivui::MultiStateLineEdit::stateChanged);

    edit.setProperty("state", input);
    QCOMPARE(edit.state(), state);
    // One property write sends exactly one stateChanged carrying the resulting name.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), state);
}

void tst_LineEdit::stateLineEditReportsEveryCall()
{
    kivui::MultiStateLineEdit edit;
    QSignalSpy changed(&edit, &kivui::MultiStateLineEdit::stateChanged);
    // Setting the state already in place still sends a signal each time.
    edit.setState(QStringLiteral("Normal"));
    edit.setState(QStringLiteral("Normal"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(
        kivui::MultiStateLineEdit::getStringFromEnum(kivui::MultiStateLineEdit::State(7)), QStringLiteral("Error"));
}

void tst_LineEdit::stateLineEditStateRepolishesAtOnce()
{
    // Qt style sheets write the namespace's :: as -- in type selectors. The rule colours the text
    // by the state property.
    qApp->setStyleSheet(QStringLiteral("kivui--MultiStateLineEdit[state=\"Error\"] { color: rgb(200, 10, 20); }"
                                       "kivui--MultiStateLineEdit[state=\"Tip\"] { color: rgb(10, 20, 200); }"));
    kivui::MultiStateLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The text colour before any state rule applies, used below to show nothing changed yet.
    const QColor normal = edit.palette().color(QPalette::Text);

    // Through the property alone, the look waits for the next polish.
    edit.setProperty("state", QStringLiteral("Tip"));
    QCOMPARE(edit.palette().color(QPalette::Text), normal);

    // setLineEditState is expected to repolish at once, so the Error colour shows without waiting.
    edit.setLineEditState(kivui::MultiStateLineEdit::ERROR);
    QCOMPARE(edit.state(), QStringLiteral("Error"));
    QCOMPARE(edit.palette().color(QPalette::Text), QColor(200, 10, 20));
    // The application-wide sheet is removed so later tests are not styled by it.
    qApp->setStyleSheet(QString());
}

void tst_LineEdit::stateLineEditSlotTakesRegisteredType()
{
    kivui::MultiStateLineEdit edit;
    // Queued or string-based calls need the enum registered by its full name.
    QVERIFY(QMetaType::type("kivui::MultiStateLineEdit::State") != QMetaType::UnknownType);
    // The slot is called by name through the meta-object, which fails unless the State argument
    // type is registered.
    QVERIFY(QMetaObject::invokeMethod(
        &edit, "setLineEditState", Q_ARG(kivui::MultiStateLineEdit::State, kivui::MultiStateLineEdit::TIP)));
    QCOMPARE(edit.state(), QStringLiteral("Tip"));
}

// Left-to-right puts the search button before the line; right-to-left puts it after.
void tst_LineEdit::searchEditButtonSide_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("buttonAtLeft");

    QTest::newRow("left to right") << int(Qt::LeftToRight) << true;
    QTest::newRow("right to left") << int(Qt::RightToLeft) << false;
}

void tst_LineEdit::searchEditButtonSide()
{
    QFETCH(int, direction);
    QFETCH(bool, buttonAtLeft);

    kivui::SearchEdit edit;
    // SearchEdit's own setLayoutDirection is what moves the button.
    edit.setLayoutDirection(Qt::LayoutDirection(direction));
    edit.resize(200, 40);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // 28 high, or as high as the line's font needs; button and line fill it.
    QVERIFY(edit.height() >= 28);
    QVERIFY(edit.lineEdit()->height() >= edit.lineEdit()->minimumSizeHint().height());
    // The button is a square 2 pixels shorter than the frame, and the line gets the same height. A
    // 28-pixel frame gives a 26 by 26 button.
    const int side = edit.height() - 2;
    QCOMPARE(edit.searchButton()->size(), QSize(side, side));
    QCOMPARE(edit.lineEdit()->height(), side);
    QCOMPARE(edit.searchButton()->x() < edit.lineEdit()->x(), buttonAtLeft);
    QCOMPARE(edit.searchButton()->objectName(), QStringLiteral("m_btnSerach_kivuiNM"));
    QCOMPARE(edit.lineEdit()->objectName(), QStringLiteral("m_lineEditSearchText_kivuiNM"));
    // The margins: four pixels at each end.
    const int outer
        = buttonAtLeft ? edit.searchButton()->x() : edit.width() - edit.searchButton()->geometry().right() - 1;
    QCOMPARE(outer, 4);
}

// The direction signal is expected on every call, even when the direction does not change.
void tst_LineEdit::searchEditDirectionReportedEveryTime()
{
    kivui::SearchEdit edit;
    QCOMPARE(edit.objectName(), QStringLiteral("SearchEdit"));
    QCOMPARE(edit.layoutDirection(), Qt::LeftToRight);
    QSignalSpy changed(&edit, &kivui::SearchEdit::layoutDirectionChanged);

    edit.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(changed.count(), 1);
    edit.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<Qt::LayoutDirection>(), Qt::RightToLeft);
    // Qt's own layout direction of the frame stays.
    QCOMPARE(static_cast<QWidget&>(edit).layoutDirection(), Qt::LeftToRight);
}

// The frame forwards the button's click and the inner line's text changes as its own signals, and
// its text accessors reach the inner line.
void tst_LineEdit::searchEditForwardsSignals()
{
    kivui::SearchEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy search(&edit, &kivui::SearchEdit::signalButtonSearch);
    QSignalSpy text(&edit, &kivui::SearchEdit::textChanged);

    QTest::mouseClick(edit.searchButton(), Qt::LeftButton);
    QCOMPARE(search.count(), 1);
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("ab"));
    // Two typed keys give two text signals, the second carrying the whole text.
    QCOMPARE(text.count(), 2);
    QCOMPARE(text.at(1).at(0).toString(), QStringLiteral("ab"));
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    edit.setText(QStringLiteral("xyz"));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("xyz"));
}

void tst_LineEdit::searchRowsHoldTheirFontsLine_data()
{
    // Each row picks the row type, whether the client look uses style sheets, and a point size
    // applied after the window shows.
    QTest::addColumn<bool>("locator"); // the search box, else the search edit
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<int>("laterPoints"); // a font set on the window after showing, or 0
    // The same three cases run for both row types; the kind prefix keeps the row names unique.
    for (const bool locator : { true, false }) {
        const QByteArray kind = locator ? "search box, " : "search edit, ";
        QTest::newRow(kind + "bare, 12 pt") << locator << false << 0;
        QTest::newRow(kind + "sheets, 12 pt") << locator << true << 0;
        QTest::newRow(kind + "sheets, 18 pt after showing") << locator << true << 18;
    }
}

// In a client's window at the program's 12 pt, bare and under the sheets,
// and with a larger font set once the window shows: the field is as high as
// its font asks, so that a "g" keeps its descender.
void tst_LineEdit::searchRowsHoldTheirFontsLine()
{
    QFETCH(bool, locator);
    QFETCH(bool, sheets);
    QFETCH(int, laterPoints);
    // The client look is set up for the whole test body, as sheets or bare according to the row.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The row goes into a layout with stretch below it, so its height comes from the layout as in
    // a client's window.
    QWidget* row = locator ? static_cast<QWidget*>(new kivui::SearchLineEdit) : new kivui::SearchEdit;
    layout->addWidget(row);
    layout->addStretch(1);
    QLineEdit* field = row->findChild<QLineEdit*>();
    QVERIFY(field);
    // A text with descenders makes the height measured below matter.
    field->setText(QStringLiteral("Parking gate jpg"));
    window.resize(320, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A font set after showing must still resize the row, since it is applied after the first
    // layout.
    if (laterPoints > 0) {
        QFont larger = window.font();
        larger.setPointSize(laterPoints);
        window.setFont(larger);
    }
    // Font change events are delivered and the layout is run now, so the geometry read next
    // reflects the new font.
    QCoreApplication::processEvents();
    window.layout()->activate();

    // The field's minimum size hint is the height its font needs, and the field must be at least
    // that tall.
    const int needs = field->minimumSizeHint().height();
    QVERIFY2(field->height() >= needs, qPrintable(QStringLiteral("%1 of %2").arg(field->height()).arg(needs)));
    // The field must also lie wholly inside the row, so nothing is clipped.
    QVERIFY(row->rect().contains(field->geometry()));
    // The search box's button stays a square beside the field.
    if (auto* button = row->findChild<kivui::PushButton*>(QStringLiteral("m_pSearchBtn")))
        QCOMPARE(button->size(), QSize(row->height(), row->height()));
}

// The search box sends its filter signal per change of text, and its search signal for Return in
// the field and for a click on the button.
void tst_LineEdit::searchBoxReportsFilterAndSearch()
{
    kivui::SearchLineEdit box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* field = box.findChild<kivui::FilterLineEdit*>();
    auto* button = box.findChild<kivui::PushButton*>();
    QVERIFY(field && button);
    // 23 high, or as high as the field's font needs.
    QCOMPARE(box.height(), qMax(23, field->minimumSizeHint().height()));
    QCOMPARE(field->placeholderText(), QStringLiteral("Search..."));
    // The button is a square as wide as the box is high, placed after the field.
    QCOMPARE(button->width(), box.height());
    QVERIFY(button->x() > field->x());
    QSignalSpy filter(&box, &kivui::SearchLineEdit::SignalFilterChanged);
    QSignalSpy search(&box, &kivui::SearchLineEdit::SignalSearch);

    QTest::keyClicks(field, QStringLiteral("cam"));
    QCOMPARE(filter.count(), 3);
    QCOMPARE(filter.last().at(0).toString(), QStringLiteral("cam"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::mouseClick(button, Qt::LeftButton);
    // Return and the click each send one search signal.
    QCOMPARE(search.count(), 2);

    box.SetFocusToLineEdit();
    // Selection starts at index 1 and takes two characters, so "cam" gives "am".
    box.SetSelectContent(1, 2);
    QCOMPARE(field->selectedText(), QStringLiteral("am"));
    box.ClearFilterText();
    QCOMPARE(box.GetCurrentFilterText(), QString());
    // Clearing the text is a change, so it adds a fourth filter signal.
    QCOMPARE(filter.count(), 4);
}

// The limit of 16 counts bytes. Twenty ASCII letters are cut to 16, and ten two-byte letters are
// cut to 8, which is 16 bytes.
void tst_LineEdit::searchBoxByteLimit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("ascii") << QStringLiteral("abcdefghijklmnopqrst") << QStringLiteral("abcdefghijklmnop");
    QTest::newRow("two-byte letters") << QString(10, QChar(0x00e9)) << QString(8, QChar(0x00e9));
}

void tst_LineEdit::searchBoxByteLimit()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    kivui::SearchLineEdit box;
    // The box is passed as the second argument, alongside the 16-byte limit.
    box.SetMaxLineEditLength(16, &box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Typed one character at a time, with the text the keyboard would send.
    for (const QChar c : typed) {
        // Key code 0 with a text sends only the character, so no key mapping is needed for the
        // accented letters.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box.findChild<kivui::FilterLineEdit*>(), &press);
    }
    QCOMPARE(box.GetCurrentFilterText(), kept);
}

// Keywords are split on spaces only; runs of spaces and leading or trailing spaces give no empty
// keywords.
void tst_LineEdit::locatorKeywords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keywords");

    QTest::newRow("several spaces") << QStringLiteral("beta   gam") << QStringList { "beta", "gam" };
    QTest::newRow("edges") << QStringLiteral("  beta ") << QStringList { "beta" };
    QTest::newRow("only spaces") << QStringLiteral("   ") << QStringList();
    // A tab stays inside its keyword.
    QTest::newRow("tab is no separator") << QStringLiteral("a\tb c") << QStringList { "a\tb", "c" };
}

void tst_LineEdit::locatorKeywords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keywords);

    LocatorFixture f;
    // Setting the text is expected to write the split keywords to the header, where keywords()
    // reads them.
    f.edit->setText(text);
    QCOMPARE(f.keywords(), keywords);
    QCOMPARE(kivui::LocationViewWidget::SplitKeywords(text), keywords);
}

// MatchNext walks the tree in depth-first order and returns items whose text contains any keyword,
// ignoring case.
void tst_LineEdit::locatorMatchNextOrder()
{
    LocatorFixture f;
    // The empty keyword is skipped, or it would match every item. "BETA" and "alpha" give four
    // items in tree order.
    const QStringList keywords { QStringLiteral("BETA"), QString(), QStringLiteral("alpha") };
    QCOMPARE(texts(f.locator.MatchNext(QModelIndex(), keywords, false)),
        QStringList({ "Alpha", "alpha child", "Beta one", "beta deep" }));
    // No keyword: only the current item, when asked for.
    f.view.setCurrentIndex(f.find(QStringLiteral("Delta")));
    // With no keywords, the true flag yields only the current item.
    QCOMPARE(texts(f.locator.MatchNext(QModelIndex(), {}, true)), QStringList { "Delta" });
    QCOMPARE(texts(f.locator.MatchNext(QModelIndex(), { QString() }, false)), QStringList());
    // The current item Delta is placed at its tree position among the "beta" matches.
    QCOMPARE(texts(f.locator.MatchNext(QModelIndex(), { QStringLiteral("beta") }, true)),
        QStringList({ "Beta one", "Delta", "beta deep" }));
    // Under one parent only.
    QCOMPARE(texts(f.locator.MatchNext(f.find(QStringLiteral("Gamma")), { QStringLiteral("e") }, false)),
        QStringList({ "Delta", "beta deep" }));
}

// Typing makes the first match in tree order current, starting from the top whatever was current
// before.
void tst_LineEdit::locatorTypingLocatesFirstMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");

    QTest::newRow("one keyword, any case") << QStringLiteral("BETA") << QStringLiteral("Beta one");
    // "alpha" matches Alpha before "deep" matches beta deep, because tree order counts, not
    // keyword order.
    QTest::newRow("second keyword first in order") << QStringLiteral("deep alpha") << QStringLiteral("Alpha");
    // beta deep lies under the collapsed Gamma and Delta and is still found.
    QTest::newRow("under collapsed items") << QStringLiteral("deep") << QStringLiteral("beta deep");
    // With no match there is no current item.
    QTest::newRow("nothing matches") << QStringLiteral("zzz") << QString();
}

void tst_LineEdit::locatorTypingLocatesFirstMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);

    LocatorFixture f;
    // The view itself would open the parents of a new current item.
    f.view.setAutoScroll(false);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Epsilon is current first so the test shows typing does not search onward from it.
    f.view.setCurrentIndex(f.find(QStringLiteral("Epsilon")));

    f.type(typed);
    QCOMPARE(f.currentText(), current);
    QCOMPARE(f.view.currentIndex().isValid(), !current.isEmpty());
    QCOMPARE(f.keywords(), kivui::LocationViewWidget::SplitKeywords(typed));
    // Locating by typing does not open Gamma; setAutoScroll(false) keeps the view from opening it
    // itself.
    QVERIFY(!f.view.isExpanded(f.find(QStringLiteral("Gamma"))));

    // Clearing stores an empty keyword list rather than removing the header data, and drops the
    // current item.
    f.locator.ClearFilterText();
    QCOMPARE(f.keywords(), QStringList());
    QVERIFY(f.model.headerData(0, Qt::Horizontal, 183).isValid());
    QVERIFY(!f.view.currentIndex().isValid());
}

// Each row starts from a current item and gives where Return moves after "beta gamma" is typed.
void tst_LineEdit::locatorReturnSteps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // Matches of "beta gamma" in tree order: Beta one, Gamma, beta deep.
    QTest::newRow("no current: the first") << QString() << QStringLiteral("Beta one");
    QTest::newRow("first to second") << QStringLiteral("Beta one") << QStringLiteral("Gamma");
    QTest::newRow("second to third") << QStringLiteral("Gamma") << QStringLiteral("beta deep");
    QTest::newRow("last wraps to first") << QStringLiteral("beta deep") << QStringLiteral("Beta one");
    // From a non-matching item Return goes to the next match after it in tree order: Delta to beta
    // deep.
    QTest::newRow("from a non-match") << QStringLiteral("Delta") << QStringLiteral("beta deep");
    // Epsilon lies after every match, so Return wraps to the first one.
    QTest::newRow("from the end, a non-match") << QStringLiteral("Epsilon") << QStringLiteral("Beta one");
}

void tst_LineEdit::locatorReturnSteps()
{
    QFETCH(QString, from);
    QFETCH(QString, to);

    LocatorFixture f;
    f.view.resize(300, 400);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.type(QStringLiteral("beta gamma"));
    // The current item is set after typing, overriding the item that typing located.
    f.view.setCurrentIndex(from.isEmpty() ? QModelIndex() : f.find(from));
    QSignalSpy header(&f.model, &QAbstractItemModel::headerDataChanged);

    f.pressReturn();
    QCOMPARE(f.currentText(), to);
    // Return moves between matches without rewriting the keywords.
    QCOMPARE(header.count(), 0);
    // Scrolled into view: its parents are open and it lies in the viewport.
    const QRect rect = f.view.visualRect(f.view.currentIndex());
    QVERIFY(rect.isValid());
    QVERIFY(f.view.viewport()->rect().contains(rect.center()));
}

// Return on an empty filter keeps the current item and opens its parents.
void tst_LineEdit::locatorReturnWithEmptyFilterKeepsCurrent()
{
    LocatorFixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QModelIndex deep = f.find(QStringLiteral("beta deep"));
    f.view.setCurrentIndex(deep);

    f.pressReturn();
    QCOMPARE(f.view.currentIndex(), QModelIndex(deep));
    QVERIFY(f.view.isExpanded(f.find(QStringLiteral("Delta"))));
}

// An item holding false under the role set with SetNotLocationKey is never located.
void tst_LineEdit::locatorSkipsNotLocationItems()
{
    LocatorFixture f;
    const int role = Qt::UserRole + 7;
    // Only Beta one is marked, so "beta" is left with beta deep.
    f.model.setData(f.find(QStringLiteral("Beta one")), false, role);
    f.locator.SetNotLocationKey(role);

    f.type(QStringLiteral("beta"));
    QCOMPARE(f.currentText(), QStringLiteral("beta deep"));
    f.pressReturn();
    // beta deep is the only match left, so Return stays on it.
    QCOMPARE(f.currentText(), QStringLiteral("beta deep"));
    // Already current, it is left for the next match.
    f.view.setCurrentIndex(f.find(QStringLiteral("Beta one")));
    f.pressReturn();
    QCOMPARE(f.currentText(), QStringLiteral("beta deep"));
}

// A current item in another column is not a match position; Return leaves it current.
void tst_LineEdit::locatorIgnoresCurrentInOtherColumn()
{
    LocatorFixture f;
    f.type(QStringLiteral("beta"));
    const QModelIndex other = f.model.index(0, 1);
    f.view.setCurrentIndex(other);
    f.pressReturn();
    QCOMPARE(f.view.currentIndex(), other);
}

// Each change of text writes the keywords again, even when the split is the same.
void tst_LineEdit::locatorWritesKeywordsForEveryText()
{
    LocatorFixture f;
    QSignalSpy header(&f.model, &QAbstractItemModel::headerDataChanged);
    f.type(QStringLiteral("beta"));
    // Four typed characters give four header writes.
    QCOMPARE(header.count(), 4);
    f.pressReturn();
    QCOMPARE(f.currentText(), QStringLiteral("beta deep"));

    // A trailing space leaves the keywords as they were; the new text
    // locates from the first match on.
    f.type(QStringLiteral(" "));
    QCOMPARE(f.keywords(), QStringList({ "beta" }));
    QCOMPARE(f.currentText(), QStringLiteral("Beta one"));

    // A client refreshes its model, header and all: the next text brings the
    // keywords back, though they are the same.
    f.model.clear();
    f.model.appendRow(new QStandardItem(QStringLiteral("Beta two")));
    QCOMPARE(f.keywords(), QStringList());
    // Backspace gives "beta" back, which writes the keywords to the refreshed model and finds its
    // only match.
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.keywords(), QStringList({ "beta" }));
    QCOMPARE(f.currentText(), QStringLiteral("Beta two"));
}

// A blank filter removes the current item each time its text changes, including when it becomes
// empty.
void tst_LineEdit::locatorClearingBlankFilterRemovesCurrent()
{
    LocatorFixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.type(QStringLiteral("  "));
    // Two spaces give no keywords, so nothing is current.
    QVERIFY(!f.view.currentIndex().isValid());

    // The user picks an item in the view, then clears the blanks.
    const QModelIndex epsilon = f.find(QStringLiteral("Epsilon"));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.view.visualRect(epsilon).center());
    QCOMPARE(f.currentText(), QStringLiteral("Epsilon"));
    // Backspace leaves one space, and that change drops the clicked item.
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QVERIFY(!f.view.currentIndex().isValid());
    f.view.setCurrentIndex(epsilon);
    // The last Backspace empties the field, which also drops the current item and stores an empty
    // keyword list.
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QVERIFY(f.edit->text().isEmpty());
    QVERIFY(!f.view.currentIndex().isValid());
    QCOMPARE(f.keywords(), QStringList());
}

// The locator keeps working when the view gets a new model, and stops finding anything once the
// view it was given is deleted.
void tst_LineEdit::locatorFollowsNewModelAndDeadView()
{
    LocatorFixture f;
    f.type(QStringLiteral("ga"));
    QCOMPARE(f.currentText(), QStringLiteral("Gamma"));

    // A model that keeps no header data is still searched.
    QStringListModel list({ QStringLiteral("one"), QStringLiteral("gadget"), QStringLiteral("gas") });
    f.view.setModel(&list);
    // The text becomes "gas", which only the last row contains.
    f.type(QStringLiteral("s"));
    QCOMPARE(f.currentText(), QStringLiteral("gas"));
    f.pressReturn();
    QCOMPARE(f.currentText(), QStringLiteral("gas"));

    auto* view = new QTreeView;
    view->setModel(&f.model);
    // The locator is handed a second view, which is then deleted.
    f.locator.SetView(view);
    delete view;
    f.type(QStringLiteral("x"));
    f.pressReturn();
    // With its view gone, MatchNext is expected to return no indexes.
    QCOMPARE(f.locator.MatchNext(QModelIndex(), { QStringLiteral("a") }, false), QModelIndexList());
}

// Creates the application and runs every slot. The .moc include is needed because this file
// defines Q_OBJECT classes.
QTEST_MAIN(tst_LineEdit)
#include "tst_lineedit.moc"
