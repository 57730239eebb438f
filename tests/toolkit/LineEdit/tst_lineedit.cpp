#include "Button/IconButton.h"
#include "LineEdit/FancyLineEdit.h"
#include "LineEdit/FilterLineEdit.h"
#include "LineEdit/LineEdit.h"
#include "LineEdit/PasswordLineEdit.h"
#include "LineEdit/PlaceholdLineEdit.h"
#include "LineEdit/ValidateLineEdit.h"
#include "LineEdit/ValidateLineEditEx.h"
#include "ToolTip/ToolTip.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Named like KDE's Oxygen style, which the fancy line edit gives wider margins.
class OxygenStyle : public QProxyStyle
{
    Q_OBJECT

public:
    OxygenStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
};

namespace {

QPixmap squarePixmap(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::darkGray);
    return pixmap;
}

// The icon button that sits at the right end of the edit.
kivui::IconButton* buttonAtRightEnd(QLineEdit* edit)
{
    const auto buttons = edit->findChildren<kivui::IconButton*>();
    for (kivui::IconButton* button : buttons) {
        if (button->geometry().right() == edit->rect().right() && button->x() > 0)
            return button;
    }
    return nullptr;
}

// The toolkit tool tip's window, while one exists.
QWidget* toolTipWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String("ctooltip_label") && window->isVisible())
            return window;
    }
    return nullptr;
}

const QString standardRefusal = QStringLiteral("Input cannot contain any of the following characters:\n"
                                               " / \\ : * ? \" < > |");

bool showAndActivate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class tst_LineEdit : public QObject
{
    Q_OBJECT

private slots:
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
    void clickOpensMenuInstead();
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
    void cleanup();
};

void tst_LineEdit::clipboardGuard_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("guard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("blocked");

    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("password ctrl+v") << true << true << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("password shift+ins") << true << true << int(Qt::Key_Insert) << shift << true;
    QTest::newRow("password ctrl+x") << true << true << int(Qt::Key_X) << ctrl << true;
    QTest::newRow("password shift+del") << true << true << int(Qt::Key_Delete) << shift << true;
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
    QVERIFY(edit.autoRejectClip());
    edit.setAutoRejectClip(guard);
    edit.setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    QVERIFY(showAndActivate(&edit));
    edit.setText(QStringLiteral("secret"));
    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Paste replaces the selection; cut empties the field.
    QCOMPARE(edit.text() == QLatin1String("secret"), blocked);
}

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
    other->setFocus();

    QSignalSpy focusIn(edit, &kivui::LineEdit::SignalFocusIn);
    QSignalSpy cursor(edit, &kivui::LineEdit::SignalCursorPosition);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    QCOMPARE(focusIn.count(), 1);
    QCOMPARE(cursor.count(), 1);

    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, edit->height() / 2));
    QCOMPARE(cursor.count(), 2);
    QCOMPARE(cursor.last().at(0).toInt(), 0);
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(!edit->grab().isNull());
}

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
    kivui::FilterLineEdit edit;
    // The clear picture comes from the skin, which tests do not load.
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(16));
    edit.resize(200, 24);
    QVERIFY(showAndActivate(&edit));
    QCOMPARE(edit.placeholderText(), QStringLiteral("Filter"));
    QVERIFY(edit.IsButtonVisible(kivui::FancyLineEdit::Right));
    QVERIFY(edit.HasAutoHideButton(kivui::FancyLineEdit::Right));
    QCOMPARE(edit.textMargins().right(), 0);
    kivui::IconButton* clear = buttonAtRightEnd(&edit);
    QVERIFY(clear);
    QCOMPARE(clear->GetIconOpacity(), 0.0f);
    QVERIFY(clear->toolTip().isEmpty());

    QTest::keyClicks(&edit, QStringLiteral("a"));
    QCOMPARE(edit.textMargins().right(), 16 + 8);
    QCOMPARE(clear->toolTip(), QStringLiteral("Clear Text"));
    QTRY_COMPARE(clear->GetIconOpacity(), 1.0f);

    // Further typing leaves the button alone.
    clear->setToolTip(QStringLiteral("untouched"));
    QTest::keyClicks(&edit, QStringLiteral("b"));
    QCOMPARE(clear->toolTip(), QStringLiteral("untouched"));

    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(edit.textMargins().right(), 0);
    QVERIFY(clear->toolTip().isEmpty());
    QTRY_COMPARE(clear->GetIconOpacity(), 0.0f);
}

void tst_LineEdit::filterEditReportsEachNewText()
{
    kivui::FilterLineEdit edit;
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(16));
    QVERIFY(showAndActivate(&edit));
    QSignalSpy filter(&edit, &kivui::FilterLineEdit::SignalFilterChanged);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    edit.setText(QStringLiteral("ab"));
    edit.clear();
    QCOMPARE(filter.count(), 3);
    QCOMPARE(filter.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(filter.at(1).at(0).toString(), QStringLiteral("ab"));
    QCOMPARE(filter.at(2).at(0).toString(), QString());
}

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

    OxygenStyle oxygenStyle;
    kivui::FancyLineEdit edit;
    if (oxygen)
        edit.setStyle(&oxygenStyle);
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(picture));
    QCOMPARE(edit.textMargins().right(), 0);
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    QCOMPARE(edit.textMargins().right(), margin);
    QCOMPARE(edit.textMargins().left(), 0);
    edit.show();
    kivui::IconButton* button = buttonAtRightEnd(&edit);
    QVERIFY(button);
    QCOMPARE(button->x(), edit.width() - (margin + 4));
}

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
    const auto shown = std::find_if(buttons.begin(), buttons.end(), [](QWidget* b) { return b->isVisible(); });
    QVERIFY(shown != buttons.end());
    QCOMPARE((*shown)->geometry(), QRect(0, 0, 18 + 4, edit.height()));
}

void tst_LineEdit::onlyRightButtonGivesUpMarginWhenEmpty()
{
    kivui::FancyLineEdit edit;
    for (auto side : { kivui::FancyLineEdit::Left, kivui::FancyLineEdit::Right }) {
        edit.SetButtonPixmap(side, squarePixmap(10));
        edit.SetButtonVisible(side, true);
        edit.SetAutoHideButton(side, true);
    }
    QCOMPARE(edit.textMargins(), QMargins(18, 0, 0, 0));
    edit.setText(QStringLiteral("x"));
    QCOMPARE(edit.textMargins(), QMargins(18, 0, 18, 0));
}

void tst_LineEdit::clickEmitsSideSignalsWithoutMenu()
{
    kivui::FancyLineEdit edit;
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    QVERIFY(showAndActivate(&edit));

    QStringList order;
    connect(&edit, &kivui::FancyLineEdit::SignalButtonClicked, this,
        [&](kivui::FancyLineEdit::Side side) { order << QStringLiteral("side %1").arg(int(side)); });
    connect(&edit, &kivui::FancyLineEdit::SignalRightButtonClicked, this, [&] { order << QStringLiteral("right"); });
    connect(&edit, &kivui::FancyLineEdit::SignalLeftButtonClicked, this, [&] { order << QStringLiteral("left"); });

    QTest::mouseClick(buttonAtRightEnd(&edit), Qt::LeftButton);
    QCOMPARE(order, QStringList({ "side 1", "right" }));
}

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
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(clicked.count(), 0);
    menu.close();
}

void tst_LineEdit::deletedMenuCountsAsNone()
{
    kivui::FancyLineEdit edit;
    edit.resize(200, 24);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Right, squarePixmap(10));
    edit.SetButtonVisible(kivui::FancyLineEdit::Right, true);
    auto* menu = new QMenu;
    edit.SetButtonMenu(kivui::FancyLineEdit::Right, menu);
    delete menu;
    QCOMPARE(edit.ButtonMenu(kivui::FancyLineEdit::Right), static_cast<QMenu*>(nullptr));
    QVERIFY(showAndActivate(&edit));
    QSignalSpy right(&edit, &kivui::FancyLineEdit::SignalRightButtonClicked);
    QTest::mouseClick(buttonAtRightEnd(&edit), Qt::LeftButton);
    QCOMPARE(right.count(), 1);
}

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
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(menu.isVisible());
    menu.close();
    QVERIFY(!button->hasFocus());

    edit->SetMenuTabFocusTrigger(kivui::FancyLineEdit::Right, false);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void tst_LineEdit::buttonPixmapIsLastSet()
{
    kivui::FancyLineEdit edit;
    QVERIFY(edit.ButtonPixmap(kivui::FancyLineEdit::Left).isNull());
    const QPixmap first = squarePixmap(12);
    const QPixmap second = squarePixmap(14);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Left, first);
    edit.SetButtonPixmap(kivui::FancyLineEdit::Left, second);
    QCOMPARE(edit.ButtonPixmap(kivui::FancyLineEdit::Left).cacheKey(), second.cacheKey());
    QVERIFY(edit.ButtonPixmap(kivui::FancyLineEdit::Right).isNull());
}

void tst_LineEdit::passwordEditNeverUsesClipboardKeys()
{
    kivui::PasswordLineEdit edit;
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
    edit.setAutoRejectClip(false);
    QVERIFY(showAndActivate(&edit));
    edit.setText(QStringLiteral("secret"));
    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("secret"));
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    QCOMPARE(edit.text(), QStringLiteral("secret1"));
}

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
    QCOMPARE(edit->toolTip(), QStringLiteral("Device name"));
    QVERIFY(showAndActivate(&window));
    other->setFocus();

    QSignalSpy focusIn(edit, &kivui::LineEdit::SignalFocusIn);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->toolTip(), QStringLiteral("Up to 32 characters"));
    QCOMPARE(focusIn.count(), 1);

    other->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->toolTip(), QStringLiteral("Device name"));

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("cam"));
    other->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->toolTip(), QStringLiteral("Up to 32 characters"));
}

void tst_LineEdit::cleanup()
{
    kivui::ToolTip::HideTipImmediately();
}

void tst_LineEdit::validateEditUndoesForbiddenCharacter()
{
    kivui::ValidateLineEdit edit;
    QVERIFY(showAndActivate(&edit));
    QSignalSpy accepted(&edit, &kivui::ValidateLineEdit::SignalTextChanged);

    QTest::keyClicks(&edit, QStringLiteral("cam"));
    QCOMPARE(accepted.count(), 3);
    accepted.clear();

    QTest::keyClicks(&edit, QStringLiteral(":"));
    QCOMPARE(edit.text(), QStringLiteral("cam"));
    QCOMPARE(edit.cursorPosition(), 3);
    QVERIFY(!edit.isUndoAvailable());
    QCOMPARE(accepted.count(), 0);
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), standardRefusal);
    QWidget* tip = toolTipWindow();
    QVERIFY(tip);
    QCOMPARE(tip->pos(), edit.mapToGlobal(QPoint(0, 0)) + QPoint(2, 16));

    QTest::keyClicks(&edit, QStringLiteral("1"));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toString(), QStringLiteral("cam1"));
}

void tst_LineEdit::validateEditRefusesPastedAndSetText()
{
    kivui::ValidateLineEdit edit;
    QVERIFY(showAndActivate(&edit));
    QApplication::clipboard()->setText(QStringLiteral("front/back"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(edit.text().isEmpty());

    edit.setText(QStringLiteral("Lobby"));
    edit.setText(QStringLiteral("Lobby|2"));
    QCOMPARE(edit.text(), QStringLiteral("Lobby"));
    QCOMPARE(kivui::ToolTip::Text(), standardRefusal);
}

void tst_LineEdit::validateEditReportsEachAcceptedTextOnce()
{
    kivui::ValidateLineEdit edit;
    QSignalSpy accepted(&edit, &kivui::ValidateLineEdit::SignalTextChanged);
    edit.setText(QStringLiteral("Gate"));
    edit.setText(QStringLiteral("Gate"));
    edit.setText(QStringLiteral("Gate?"));
    QCOMPARE(accepted.count(), 1);
    edit.clear();
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(accepted.last().at(0).toString(), QString());
}

void tst_LineEdit::validateEditKeepsTipForRepeatedRefusal()
{
    kivui::ValidateLineEdit edit;
    edit.move(40, 40);
    QVERIFY(showAndActivate(&edit));
    QTest::keyClicks(&edit, QStringLiteral("a*"));
    QWidget* tip = toolTipWindow();
    QVERIFY(tip);
    const QPoint shownAt = tip->pos();

    edit.move(120, 120);
    QTest::keyClicks(&edit, QStringLiteral("<"));
    QCOMPARE(toolTipWindow(), tip);
    QCOMPARE(tip->pos(), shownAt);
    QCOMPARE(edit.text(), QStringLiteral("a"));
}

void tst_LineEdit::validateEditRefusedCharacters_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("apostrophe allowed") << false << "it's"
                                        << "it's";
    QTest::newRow("backslash") << false << "a\\b"
                               << "ab";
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
    if (extended && kept != typed) {
        QCOMPARE(kivui::ToolTip::Text(),
            QStringLiteral("Input cannot contain any of the following characters:\n"
                           " ' / \\ : * ? \" < > |"));
    }
}

void tst_LineEdit::validateEditShowsCallersMessage()
{
    kivui::ValidateLineEdit edit;
    edit.SetRegExp(QRegExp(QStringLiteral("[0-9]")), QStringLiteral("Letters only"));
    QVERIFY(showAndActivate(&edit));
    QTest::keyClicks(&edit, QStringLiteral("ab:3"));
    QCOMPARE(edit.text(), QStringLiteral("ab:"));
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("Letters only"));
}

QTEST_MAIN(tst_LineEdit)
#include "tst_lineedit.moc"
