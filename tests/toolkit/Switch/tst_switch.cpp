/*
 * Exercises kivui::Switch, a two-button control whose state is the string "ON" or "OFF", read
 * through checked() and the checked property. The tests reach the buttons by their object names
 * and record every signal the switch sends with SignalLog. They compare those records against the
 * fixed orders switchedOn and switchedOff: checkedChanged, then signalSwitch, then signalON or
 * signalOFF. They cover construction and layout, and each way of changing state: clicks, keys,
 * setSwitch, switchOn/switchOff and the property. They also check that only real changes are
 * reported, that style sheets follow the state, and what happens when a client's slot deletes the
 * switch or turns it back during a change.
 */
#include "Switch/Switch.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every signal of a switch, in the order it came, with its argument.
class SignalLog : public QObject
{
public:
    // Each lambda has this as its context, so recording stops once the log is destroyed. Slots of
    // one signal run in connection order, so the log hears a signal after any slot connected
    // before it.
    explicit SignalLog(kivui::Switch* sw)
    {
        connect(sw, &kivui::Switch::checkedChanged, this,
            [this](const QString& state) { entries << QStringLiteral("checkedChanged(%1)").arg(state); });
        connect(sw, &kivui::Switch::signalSwitch, this,
            [this](bool on) { entries << QStringLiteral("signalSwitch(%1)").arg(on ? "true" : "false"); });
        connect(sw, &kivui::Switch::signalON, this, [this] { entries << QStringLiteral("signalON"); });
        connect(sw, &kivui::Switch::signalOFF, this, [this] { entries << QStringLiteral("signalOFF"); });
    }

    QStringList entries;
};

QPushButton* onButton(kivui::Switch* sw)
{
    // The buttons are found by object name among all descendants; a null result means no button of
    // that name exists.
    return sw->findChild<QPushButton*>(QStringLiteral("m_btnON"));
}

QPushButton* offButton(kivui::Switch* sw)
{
    return sw->findChild<QPushButton*>(QStringLiteral("m_btnOFF"));
}

// Tests compare whole lists against these, so an extra, missing or reordered signal fails.
const QStringList switchedOff { QStringLiteral("checkedChanged(OFF)"), QStringLiteral("signalSwitch(false)"),
    QStringLiteral("signalOFF") };
const QStringList switchedOn { QStringLiteral("checkedChanged(ON)"), QStringLiteral("signalSwitch(true)"),
    QStringLiteral("signalON") };

} // namespace

class tst_Switch : public QObject
{
    Q_OBJECT

private slots:
    void constructionShowsState_data();
    void constructionShowsState();
    void buildsNamedButtonsInLayout();
    void switchOffReportsOnceInOrder();
    void setSwitchChangesButtonsAndState();
    void clicksReportOnlyChanges_data();
    void clicksReportOnlyChanges();
    void propertyChangesStateButNotButtons_data();
    void propertyChangesStateButNotButtons();
    void calculatorSequenceReportsEachClickOnce();
    void buttonTextsAndIcons();
    void buttonsFollowHeight();
    void styleSheetFollowsState();
    void clientMayDeleteSwitchFromItsSignals_data();
    void clientMayDeleteSwitchFromItsSignals();
    void slotSwitchingBackEndsTheOlderChange();
};

void tst_Switch::constructionShowsState_data()
{
    QTest::addColumn<int>("ctor");
    QTest::addColumn<QString>("state");
    QTest::newRow("default") << 0 << "ON";
    QTest::newRow("on") << 1 << "ON";
    QTest::newRow("off") << 2 << "OFF";
}

void tst_Switch::constructionShowsState()
{
    QFETCH(int, ctor);
    QFETCH(QString, state);
    QWidget parent;
    // ctor 0 uses the parent-only constructor, which starts ON; 1 and 2 pass true and false.
    kivui::Switch* sw = ctor == 0 ? new kivui::Switch(&parent) : new kivui::Switch(ctor == 1, &parent);

    QCOMPARE(sw->checked(), state);
    QCOMPARE(sw->property("checked").toString(), state);
    QCOMPARE(onButton(sw)->isChecked(), state == QLatin1String("ON"));
    QCOMPARE(offButton(sw)->isChecked(), state == QLatin1String("OFF"));
    QCOMPARE(sw->objectName(), QStringLiteral("Switcher"));
    // With no layout around it, the switch keeps its own size of 150 by 23.
    QCOMPARE(sw->size(), QSize(150, 23));
}

void tst_Switch::buildsNamedButtonsInLayout()
{
    kivui::Switch sw;
    QPushButton* on = onButton(&sw);
    QPushButton* off = offButton(&sw);
    QVERIFY(on && off);
    QVERIFY(on->isCheckable() && off->isCheckable());
    QCOMPARE(on->text(), QStringLiteral("ON"));
    QCOMPARE(off->text(), QStringLiteral("OFF"));

    auto* layout = qobject_cast<QHBoxLayout*>(sw.layout());
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->indexOf(on), 0);
    QCOMPARE(layout->indexOf(off), 1);

    // Calling initUI again must not build a second pair of buttons: the switch still has exactly
    // two.
    sw.initUI();
    QCOMPARE(sw.findChildren<QPushButton*>().size(), 2);
}

void tst_Switch::switchOffReportsOnceInOrder()
{
    kivui::Switch sw;
    SignalLog log(&sw);

    sw.switchOff();
    QCOMPARE(log.entries, switchedOff);
    QCOMPARE(sw.checked(), QStringLiteral("OFF"));

    log.entries.clear();
    // Switching off an already off switch reports nothing and leaves the buttons as they were.
    sw.switchOff();
    QVERIFY(log.entries.isEmpty());
    QVERIFY(offButton(&sw)->isChecked());
    QVERIFY(!onButton(&sw)->isChecked());
}

void tst_Switch::setSwitchChangesButtonsAndState()
{
    kivui::Switch sw(false);
    SignalLog log(&sw);
    QSignalSpy onToggles(onButton(&sw), &QPushButton::toggled);

    sw.setSwitch(true);
    QCOMPARE(log.entries, switchedOn);
    QVERIFY(onButton(&sw)->isChecked());
    QVERIFY(!offButton(&sw)->isChecked());
    // The buttons are set silently: no toggle feeds back into the switch.
    QCOMPARE(onToggles.count(), 0);

    log.entries.clear();
    // setSwitch(true) already made the switch ON, so switchOn has nothing to report.
    sw.switchOn();
    QVERIFY(log.entries.isEmpty());
}

void tst_Switch::clicksReportOnlyChanges_data()
{
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<bool>("clickOn");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("expected");
    // Clicking the button of the state the switch already holds changes nothing and reports
    // nothing, as the last two rows expect.
    QTest::newRow("on, click OFF") << true << false << "OFF" << switchedOff;
    QTest::newRow("off, click ON") << false << true << "ON" << switchedOn;
    QTest::newRow("on, click ON") << true << true << "ON" << QStringList();
    QTest::newRow("off, click OFF") << false << false << "OFF" << QStringList();
}

void tst_Switch::clicksReportOnlyChanges()
{
    QFETCH(bool, startOn);
    QFETCH(bool, clickOn);
    QFETCH(QString, state);
    QFETCH(QStringList, expected);

    kivui::Switch sw(startOn);
    sw.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sw));
    SignalLog log(&sw);

    QTest::mouseClick(clickOn ? onButton(&sw) : offButton(&sw), Qt::LeftButton);
    QCOMPARE(log.entries, expected);
    QCOMPARE(sw.checked(), state);
    QCOMPARE(onButton(&sw)->isChecked(), state == QLatin1String("ON"));
    QCOMPARE(offButton(&sw)->isChecked(), state == QLatin1String("OFF"));
}

void tst_Switch::propertyChangesStateButNotButtons_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("state");
    // Only a case-insensitive "on" makes the state ON; any other value, "yes" or empty alike,
    // reads as OFF.
    QTest::newRow("on") << "on"
                        << "ON";
    QTest::newRow("On") << "On"
                        << "ON";
    QTest::newRow("ON") << "ON"
                        << "ON";
    QTest::newRow("yes") << "yes"
                         << "OFF";
    QTest::newRow("empty") << ""
                           << "OFF";
}

void tst_Switch::propertyChangesStateButNotButtons()
{
    QFETCH(QString, value);
    QFETCH(QString, state);

    kivui::Switch sw(false);
    SignalLog log(&sw);
    QVERIFY(sw.setProperty("checked", value));

    QCOMPARE(sw.checked(), state);
    QCOMPARE(log.entries, state == QLatin1String("ON") ? switchedOn : QStringList());
    // The property sets the state and sends its signals, but the buttons stay as constructed, with
    // OFF checked, even when the state reads ON.
    QVERIFY(offButton(&sw)->isChecked());
    QVERIFY(!onButton(&sw)->isChecked());
}

void tst_Switch::calculatorSequenceReportsEachClickOnce()
{
    // The device form: ON at construction, switched off before it connects.
    kivui::Switch sw;
    sw.setOnText(QStringLiteral("PAL"));
    sw.setOffText(QStringLiteral("NTSC"));
    // The spies are attached after switchOff, so they count clicks only; clicking OFF while
    // already off must add nothing.
    sw.switchOff();
    QSignalSpy pal(&sw, &kivui::Switch::signalON);
    QSignalSpy ntsc(&sw, &kivui::Switch::signalOFF);
    sw.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sw));

    QTest::mouseClick(offButton(&sw), Qt::LeftButton);
    QCOMPARE(pal.count() + ntsc.count(), 0);
    QTest::mouseClick(onButton(&sw), Qt::LeftButton);
    QCOMPARE(pal.count(), 1);
    // A second ON click on an ON switch leaves pal at 1.
    QTest::mouseClick(onButton(&sw), Qt::LeftButton);
    QCOMPARE(pal.count(), 1);
    QTest::mouseClick(offButton(&sw), Qt::LeftButton);
    QCOMPARE(ntsc.count(), 1);
    QCOMPARE(pal.count(), 1);
}

void tst_Switch::buttonTextsAndIcons()
{
    kivui::Switch sw;
    sw.setOnText(QStringLiteral("PAL"));
    sw.setOffText(QStringLiteral("NTSC"));
    QCOMPARE(onButton(&sw)->text(), QStringLiteral("PAL"));
    QCOMPARE(offButton(&sw)->text(), QStringLiteral("NTSC"));

    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    // The second argument is the icon's side in pixels: 12 gives an iconSize of 12 by 12.
    sw.setOnIcon(QIcon(pixmap), 12);
    sw.setOffIcon(QIcon(pixmap), 14);
    QVERIFY(!onButton(&sw)->icon().isNull());
    QCOMPARE(onButton(&sw)->iconSize(), QSize(12, 12));
    QCOMPARE(offButton(&sw)->iconSize(), QSize(14, 14));

    // retranslateUi puts back the default ON and OFF texts, overwriting the ones set above.
    sw.retranslateUi();
    QCOMPARE(onButton(&sw)->text(), QStringLiteral("ON"));
    QCOMPARE(offButton(&sw)->text(), QStringLiteral("OFF"));
}

void tst_Switch::buttonsFollowHeight()
{
    kivui::Switch sw;
    sw.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sw));
    // The resize is handled through the event loop, so events are processed before both buttons
    // are expected at the new 30-pixel height.
    sw.resize(150, 30);
    QCoreApplication::processEvents();
    QCOMPARE(onButton(&sw)->height(), 30);
    QCOMPARE(offButton(&sw)->height(), 30);
}

void tst_Switch::styleSheetFollowsState()
{
    const QColor offColour(1, 2, 3);
    kivui::Switch sw;
    // The selector matches on the checked property, so a state change must make the buttons take
    // up the rule again. The text colour turns to rgb(1, 2, 3) when OFF and leaves it when ON
    // again.
    sw.setStyleSheet(QStringLiteral("kivui--Switch[checked=\"OFF\"] QPushButton { color: rgb(1, 2, 3); }"));
    sw.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sw));
    QVERIFY(onButton(&sw)->palette().color(QPalette::ButtonText) != offColour);

    sw.switchOff();
    QCOMPARE(onButton(&sw)->palette().color(QPalette::ButtonText), offColour);
    QCOMPARE(offButton(&sw)->palette().color(QPalette::ButtonText), offColour);

    sw.switchOn();
    QVERIFY(onButton(&sw)->palette().color(QPalette::ButtonText) != offColour);
}

void tst_Switch::clientMayDeleteSwitchFromItsSignals_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<bool>("parent");
    // The rows cover two holders, two target states, the three signals each change sends and six
    // routes: 72 rows in all. heard is the signals sent before the deleting one; for on and
    // signalSwitch it is checkedChanged(ON) alone.
    for (const bool parent : { false, true })
        for (const bool on : { false, true }) {
            const QStringList reported = on ? switchedOn : switchedOff;
            for (int i = 0; i < reported.size(); ++i) {
                const char* signal = i == 0 ? "checkedChanged"
                    : i == 1                ? "signalSwitch"
                    : on                    ? "signalON"
                                            : "signalOFF";
                for (const char* route : { "click", "Space", "Return", "setSwitch", "switchOn/Off", "property" }) {
                    QTest::addRow("%s%s, %s, %s", parent ? "its box, " : "", on ? "on" : "off", signal, route)
                        << on << QString::fromLatin1(signal) << QString::fromLatin1(route)
                        << QStringList(reported.mid(0, i)) << parent;
                }
            }
        }
}

// A client's slot deletes the switch on one of its signals, reached from each
// way the switch changes: the switch runs nothing on itself afterwards and
// reports nothing more.
void tst_Switch::clientMayDeleteSwitchFromItsSignals()
{
    QFETCH(bool, on);
    QFETCH(QString, signal);
    QFETCH(QString, route);
    QFETCH(QStringList, heard);
    QFETCH(bool, parent);
    // In a dialog, as clients put it: Return presses the focused button there.
    // The slot deletes the switch, or the box that holds it.
    QDialog dialog;
    auto* layout = new QHBoxLayout(&dialog);
    auto* box = new QGroupBox(QStringLiteral("Night mode"));
    layout->addWidget(box);
    auto* boxLayout = new QHBoxLayout(box);
    // The switch starts in the opposite state, so each route makes a real change. The QPointer
    // reads null once the switch is deleted, whether directly or with its box.
    QPointer<kivui::Switch> sw = new kivui::Switch(!on, box);
    boxLayout->addWidget(sw);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    const QPointer<QWidget> gone = parent ? static_cast<QWidget*>(box) : sw.data();
    // Deleting the box deletes the switch as its child. If the target is already gone, the guarded
    // pointer yields null and the delete does nothing.
    const auto remove = [gone] { delete gone.data(); };
    // The deleter object is the connection context, so the deleting slot is disconnected when the
    // test returns.
    QObject deleter;
    if (signal == QLatin1String("checkedChanged"))
        connect(sw, &kivui::Switch::checkedChanged, &deleter, remove);
    else if (signal == QLatin1String("signalSwitch"))
        connect(sw, &kivui::Switch::signalSwitch, &deleter, remove);
    else if (signal == QLatin1String("signalON"))
        connect(sw, &kivui::Switch::signalON, &deleter, remove);
    else
        connect(sw, &kivui::Switch::signalOFF, &deleter, remove);
    // Connected after the deleting slot: hears what came before it, and
    // nothing once the switch is gone.
    SignalLog log(sw);

    QPushButton* button = on ? onButton(sw) : offButton(sw);
    if (route == QLatin1String("click")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (route == QLatin1String("Space") || route == QLatin1String("Return")) {
        // Keys go to the focused button, and the check confirms focus really landed there before
        // the key is sent.
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, route == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return);
    } else if (route == QLatin1String("setSwitch")) {
        sw->setSwitch(on);
    } else if (route == QLatin1String("switchOn/Off")) {
        if (on)
            sw->switchOn();
        else
            sw->switchOff();
    } else {
        sw->setProperty("checked", on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    // Every route must end with the switch deleted by the slot. The dialog must also still be
    // open, showing that Return pressed the button rather than closing the dialog.
    QVERIFY(!sw);
    QCOMPARE(log.entries, heard);
    QVERIFY(dialog.isVisible());
}

// A slot that turns the switch back on while it goes off: the going off is
// not reported further, so the last word is the state the switch holds.
void tst_Switch::slotSwitchingBackEndsTheOlderChange()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* sw = new kivui::Switch(true, &window);
    layout->addWidget(sw);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The log is connected before the veto slot, so it hears checkedChanged(OFF) before switchOn
    // runs inside that slot.
    SignalLog log(sw);
    QObject veto;
    connect(sw, &kivui::Switch::checkedChanged, &veto, [sw](const QString& state) {
        if (state == QLatin1String("OFF"))
            sw->switchOn();
    });
    QTest::mouseClick(offButton(sw), Qt::LeftButton);
    QCOMPARE(sw->checked(), QStringLiteral("ON"));
    QVERIFY(onButton(sw)->isChecked());
    QVERIFY(!offButton(sw)->isChecked());
    // The expected record is checkedChanged(OFF) followed by the full ON sequence; the older
    // change's signalSwitch(false) and signalOFF never come.
    QCOMPARE(log.entries, QStringList(QStringLiteral("checkedChanged(OFF)")) + switchedOn);
}

QTEST_MAIN(tst_Switch)
#include "tst_switch.moc"
