/*
 * Checks how the Tessel widgets sit on the kivui toolkit. Style sheet rules written with either
 * class name must reach Tessel widgets, and window state set through one size factory must be seen
 * through the other. A title widget must find its window, and CComboBox must handle the wheel and
 * hover as expected. Each slot builds its own widgets under a local parent, so slots share no
 * state.
 */
#include "Tessel/CComboBox.h"
#include "Tessel/CFancyTitle.h"
#include "Tessel/CMenu.h"
#include "Tessel/CMultiPairData.h"
#include "Tessel/CPushButton.h"
#include "Tessel/CWidgetSizeFactory.h"
#include "Tessel/TesselGlobals.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <type_traits>

class tst_TesselGui : public QObject
{
    Q_OBJECT

private slots:
    void styleSheetsSelectTheOlderNames_data();
    void styleSheetsSelectTheOlderNames();
    void windowStateIsSharedWithTheToolkit();
    void windowOfATitle();
    void comboLeavesTheWheelToThePage_data();
    void comboLeavesTheWheelToThePage();
    void comboHoverGoesWithItsList();
};

void tst_TesselGui::styleSheetsSelectTheOlderNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QColor>("colour");

    // Qt style sheets write a namespaced class name with -- in place of ::, so each rule targets
    // one C++ class by name.
    QTest::newRow("push button, own name") << "button"
                                           << "Tessel--CPushButton { color: #123456; }" << QColor(0x12, 0x34, 0x56);
    // A type selector also matches subclasses, so the toolkit-name rows pass only if the Tessel
    // widget's class chain includes that kivui class.
    QTest::newRow("push button, toolkit name") << "button"
                                               << "kivui--PushButton { color: #654321; }" << QColor(0x65, 0x43, 0x21);
    QTest::newRow("combo box") << "combo"
                               << "Tessel--CComboBox { color: #0000ee; }" << QColor(0, 0, 0xee);
    QTest::newRow("menu, own name") << "menu"
                                    << "Tessel--CMenu { color: #00ee00; }" << QColor(0, 0xee, 0);
    QTest::newRow("menu, toolkit name") << "menu"
                                        << "kivui--Menu { color: #ee0000; }" << QColor(0xee, 0, 0);
}

void tst_TesselGui::styleSheetsSelectTheOlderNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, rule);
    QFETCH(QColor, colour);

    // The rule sits on the parent, so this also checks that it cascades to the child.
    QWidget window;
    window.setStyleSheet(rule);
    QWidget* widget = nullptr;
    if (kind == QLatin1String("button"))
        widget = new Tessel::CPushButton(QStringLiteral("Add"), &window);
    else if (kind == QLatin1String("combo"))
        widget = new Tessel::CComboBox(&window);
    else
        widget = new Tessel::CMenu(QStringLiteral("Menu"), &window);
    // ensurePolished applies the style sheet without showing the window, which is all the palette
    // check needs.
    widget->ensurePolished();
    QCOMPARE(widget->palette().color(widget->foregroundRole()), colour);
}

void tst_TesselGui::windowStateIsSharedWithTheToolkit()
{
    // Compile-time checks: the Tessel pair list is the kivui type itself, and CFancyTitle inherits
    // the size factory's window-state methods.
    static_assert(std::is_same<Tessel::CMultiPairData, kivui::MultiPairData>::value, "one pair list");
    static_assert(std::is_base_of<Tessel::CWidgetSizeFactory, Tessel::CFancyTitle>::value, "title knows the state");

    QWidget window;
    window.resize(300, 200);
    window.show();
    Tessel::CWidgetSizeFactory older;
    kivui::WidgetSizeFactory toolkit;
    // State set through the Tessel factory must be visible through the kivui one, and the reverse
    // is checked below.
    older.ShowMaximized(&window);
    QVERIFY(toolkit.IsMaximized(&window));
    toolkit.ShowNormal(&window, QSize(-1, -1));
    QVERIFY(!older.IsMaximized(&window));
    // After ShowNormal with QSize(-1, -1), the window is expected back at the 300 × 200 it had
    // before maximizing.
    QCOMPARE(window.size(), QSize(300, 200));
}

void tst_TesselGui::windowOfATitle()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* title = new Tessel::CFancyTitle(&dialog);
    auto* inner = new QWidget(&dialog);
    auto* deep = new QWidget(inner);
    layout->addWidget(title);
    layout->addWidget(inner);
    // The lookup climbs from the title to its dialog; the dialog itself, a top-level widget, is
    // expected to give null.
    QCOMPARE(Tessel::GetIndependentWindow(title, nullptr), &dialog);
    // The one-argument call, made from two levels below the dialog, reaches the same dialog.
    QCOMPARE(Tessel::GetIndependentWindow(deep), &dialog);
    QCOMPARE(Tessel::GetIndependentWindow(&dialog, nullptr), nullptr);
}

void tst_TesselGui::comboLeavesTheWheelToThePage_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("changes");
    QTest::newRow("closed, without focus: left to the page") << false << false;
    QTest::newRow("focused: the value changes") << true << true;
}

void tst_TesselGui::comboLeavesTheWheelToThePage()
{
    QFETCH(bool, focused);
    QFETCH(bool, changes);

    // A form taller than its scroll area, with a combo box in it.
    QScrollArea area;
    area.resize(200, 100);
    auto* form = new QWidget;
    // The form is taller than the 100-pixel-high area, so the area has room to scroll.
    form->setFixedSize(180, 600);
    auto* combo = new Tessel::CComboBox(form);
    combo->addItems({ QStringLiteral("CIF"), QStringLiteral("D1"), QStringLiteral("720P") });
    // Starting on the middle item means a one-notch step in either direction changes the index.
    combo->setCurrentIndex(1);
    combo->move(10, 10);
    area.setWidget(form);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // A click opens the list without taking the focus; Tab gives it.
    QCOMPARE(combo->focusPolicy(), Qt::TabFocus);
    if (focused)
        combo->setFocus(Qt::TabFocusReason);
    else
        combo->clearFocus();
    // A focus change may land only after the window is activated, hence the wait.
    QTRY_COMPARE(combo->hasFocus(), focused);

    const QPoint at = combo->rect().center();
    // A delta of -120 is one downward notch in Qt's eighth-of-a-degree units.
    QWheelEvent wheel(QPointF(at), QPointF(combo->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    // Without focus the index must stay at 1; with focus it must move.
    QCOMPARE(combo->currentIndex() != 1, changes);
    // An ignored wheel event from the window system goes on to the box's
    // parents, up to the scroll area.
    QCOMPARE(wheel.isAccepted(), changes);
}

void tst_TesselGui::comboHoverGoesWithItsList()
{
    QWidget window;
    window.resize(300, 300);
    auto* combo = new Tessel::CComboBox(&window);
    combo->addItems({ QStringLiteral("25"), QStringLiteral("30") });
    combo->setGeometry(10, 10, 120, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A real pointer move sets the hover first, so underMouse starts out true.
    QTest::mouseMove(combo, combo->rect().center());
    QTRY_VERIFY(combo->underMouse());
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // The choice is made on the list, below the box; the pointer stays there.
    QCursor::setPos(window.mapToGlobal(QPoint(150, 250)));
    combo->hidePopup();
    // Checked at once, not with QTRY, so the box must drop its hover state as the list closes.
    QVERIFY(!combo->underMouse());

    // Closed with the pointer back on the box, it still counts as hovered.
    QTest::mouseMove(combo, combo->rect().center());
    QTRY_VERIFY(combo->underMouse());
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QCursor::setPos(combo->mapToGlobal(combo->rect().center()));
    combo->hidePopup();
    // With the pointer back on the box, hover must hold right after the list closes.
    QVERIFY(combo->underMouse());
}

QTEST_MAIN(tst_TesselGui)
#include "tst_tesselgui.moc"
