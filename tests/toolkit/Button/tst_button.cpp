/*
 * Tests the kivui button classes, including the two self-drawn segmented buttons, SelfDrawnButton
 * and RankButton, that paint several push-button segments inside one widget. Painting is checked
 * through proxy styles that record the QStyleOptionButton each segment is drawn with, so tests
 * compare texts, rectangles and state flags rather than pixels; IconButton alone is checked by
 * pixel colour. Timing tests place TestSupport::TimerMark deadlines, each counted from when the
 * mark is made, so the order of release, mark and signal holds however slow the machine is.
 * cleanup resets the global tool tip and application style sheet after every test.
 */
#include "Button/CommandButton.h"
#include "Button/DelayButton.h"
#include "Button/DelayMouseEnterToolButton.h"
#include "Button/FilePathButton.h"
#include "Button/IconButton.h"
#include "Button/IconToolButton.h"
#include "Button/MultiStatePushButton.h"
#include "Button/PushButton.h"
#include "Button/RankButton.h"
#include "Button/SelfDrawnButton.h"
#include "Button/ToolButton.h"
#include "Button/ToolPushButton.h"
#include "TestSupport/TestSupport.h"

#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QtTest>

namespace {

// Keeps the last push-button option a widget asked its style to draw, so a
// test sees exactly what the button paints.
class RecordingStyle : public QProxyStyle
{
public:
    // Builds on the Fusion style, which QProxyStyle takes ownership of.
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    // Records only CE_PushButton calls that carry a button option, then draws as usual so that
    // layout and metrics stay those of the base style.
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == CE_PushButton) {
            if (auto* buttonOption = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                lastOption = *buttonOption;
                ++paints;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl is const; tests read it after grab() has painted the widget.
    mutable QStyleOptionButton lastOption;
    // Counts the recorded push-button paints.
    mutable int paints = 0;
};

// Keeps every push-button option painted since the last clear, for widgets
// that draw several segments in one paint.
class SegmentStyle : public QProxyStyle
{
public:
    SegmentStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    // Appends every push-button option in paint order, so a widget that draws four segments leaves
    // four entries.
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == CE_PushButton) {
            if (auto* buttonOption = qstyleoption_cast<const QStyleOptionButton*>(option))
                segments.append(*buttonOption);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Paints `widget` afresh and returns what it drew.
    QList<QStyleOptionButton> paint(QWidget* widget)
    {
        // Clearing first keeps the segments of an earlier paint out of the result; grab() renders
        // at once, even for a widget that was never shown.
        segments.clear();
        widget->grab();
        return segments;
    }

    mutable QList<QStyleOptionButton> segments;
};

// A segment counts as highlighted only when it is drawn with both the hover and the focus flag
// set.
bool isHighlighted(const QStyleOptionButton& option)
{
    return (option.state & QStyle::State_MouseOver) && (option.state & QStyle::State_HasFocus);
}

// One character per painted segment, in paint order: X for highlighted, - otherwise; four segments
// with only the third highlighted give "--X-".
QString highlightPattern(const QList<QStyleOptionButton>& segments)
{
    QString pattern;
    for (const QStyleOptionButton& option : segments)
        pattern += isHighlighted(option) ? QLatin1Char('X') : QLatin1Char('-');
    return pattern;
}

// Returns the texts "1" up to count; 4 gives "1", "2", "3", "4".
QStringList digitTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString::number(i + 1);
    return texts;
}

QPixmap filledPixmap(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Sends a tool-tip help event at (4, 4) straight to the widget, so the widget's own handling
// chooses the text without any hover delay.
void showToolTipEvent(QWidget* widget)
{
    const QPoint local(4, 4);
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class tst_Button : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void pushButtonShowsAmpersandItself();
    void pushButtonDropsIconThatDoesNotFit_data();
    void pushButtonDropsIconThatDoesNotFit();
    void pushButtonCustomToolTipReplacesToolTip();
    void pushButtonReportsEnterAndLeave();
    void pushButtonWholeRectangleTakesClicks();
    void styleSheetsSelectButtonClasses();

    void delayButtonReportsAfterLastRelease();
    void delayButtonWaitsWhileChecked();
    void delayButtonInitRestoresDefault();

    void iconButtonPaintsCentredPicture();
    void iconButtonWithoutPicturePaintsNothing();
    void iconButtonOpacityAppliesOnlyWithAnimation();
    void iconButtonAnimatesOpacity();
    void iconButtonTakesNoFocus();

    void multiStateSetState_data();
    void multiStateSetState();
    void multiStateEmitsOnEveryCall();
    void multiStateButtonStateRepolishes();

    void filePathButtonHasNoMetaObjectOfItsOwn();

    void toolButtonClickGuard_data();
    void toolButtonClickGuard();
    void toolButtonIgnoresPressMadeWhileBlocked();
    void toolButtonZeroIntervalBlocksUntilNextLoopPass();
    void toolButtonCustomToolTipReplacesToolTip();
    void delayEnterReportsOnlyAfterRest_data();
    void delayEnterReportsOnlyAfterRest();
    void toolPushButtonLooksFlat();
    void iconToolButtonIsSelectable();

    void segmentGeometry_data();
    void segmentGeometry();
    void segmentedFixesWidthFromFontMetrics();
    void segmentedClick_data();
    void segmentedClick();
    void segmentedSetCurIndexReportsOnlyChange();
    void segmentedShowCountBeyondMeasuredWaitsForTexts();
    void segmentedMissingTextsStayEmpty();
    void segmentedHighlights_data();
    void segmentedHighlights();

    void rankGeometry_data();
    void rankGeometry();
    void rankClickSelectsRankSilently();
    void rankIgnoresOutOfRange_data();
    void rankIgnoresOutOfRange();
    void rankHoverShowsSegmentText();
    void rankPaintsUpToCurrent();
};

void tst_Button::cleanup()
{
    // Runs after every test function, so a tool tip or style sheet left by one test cannot affect
    // the palette or tool-tip checks of the next.
    QToolTip::hideText();
    qApp->setStyleSheet(QString());
}

void tst_Button::pushButtonShowsAmpersandItself()
{
    RecordingStyle style;
    kivui::PushButton button(QStringLiteral("Save & Close"));
    button.setStyle(&style);
    button.grab();

    // The style receives each & doubled, so it is drawn as a character instead of marking a
    // mnemonic, while text() still returns the string as it was set.
    QCOMPARE(style.lastOption.text, QStringLiteral("Save && Close"));
    QCOMPARE(button.text(), QStringLiteral("Save & Close"));
}

void tst_Button::pushButtonDropsIconThatDoesNotFit_data()
{
    // slack is the number of pixels added to the exact width that the icon and text need; the icon
    // must be drawn at 0 and above and dropped at -1, and with no text it stays even 40 pixels
    // short.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("iconDrawn");

    QTest::newRow("exact fit") << QStringLiteral("Open file") << 0 << true;
    QTest::newRow("one pixel short") << QStringLiteral("Open file") << -1 << false;
    QTest::newRow("roomy") << QStringLiteral("Open file") << 30 << true;
    QTest::newRow("ampersand measured escaped") << QStringLiteral("A & B") << 0 << true;
    QTest::newRow("ampersand one short") << QStringLiteral("A & B") << -1 << false;
    QTest::newRow("no text keeps icon") << QString() << -40 << true;
}

void tst_Button::pushButtonDropsIconThatDoesNotFit()
{
    QFETCH(QString, text);
    QFETCH(int, slack);
    QFETCH(bool, iconDrawn);

    RecordingStyle style;
    const QIcon icon(filledPixmap(QSize(16, 16), Qt::red));
    kivui::PushButton button(icon, text);
    button.setStyle(&style);
    button.setIconSize(QSize(16, 16));
    button.setMinimumSize(0, 0);
    button.resize(200, 30);
    button.grab();

    // The first paint at 200 pixels yields a real option, which the style uses to measure how much
    // the frame takes outside the contents rectangle.
    const QStyleOptionButton measured = style.lastOption;
    const int contentsWidth = style.subElementRect(QStyle::SE_PushButtonContents, &measured, &button).width();
    const int frame = button.width() - contentsWidth;
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    const int textWidth = QFontMetrics(button.font()).boundingRect(escaped).width();
    // The need is the 16-pixel icon, the text measured with & doubled as it is drawn, and 5 pixels
    // of spacing; with no text this is 16 + 0 + 5 = 21.
    const int needed = 16 + textWidth + 5;

    // qMax keeps the width at 1 or more when a negative slack would take it to zero or below, as
    // it can in the no-text row with slack -40.
    button.setFixedWidth(qMax(1, needed + frame + slack));
    button.grab();

    QCOMPARE(!style.lastOption.icon.isNull(), iconDrawn);
    if (!iconDrawn)
        QCOMPARE(style.lastOption.iconSize, QSize(-1, -1));
    // Only the drawing leaves the icon out.
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.text(), text);
}

void tst_Button::pushButtonCustomToolTipReplacesToolTip()
{
    kivui::PushButton button(QStringLiteral("Go"));
    button.setToolTip(QStringLiteral("plain tip"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // The custom tip takes the place of the one from setToolTip; setting it empty brings the
    // ordinary tip back.
    button.setCustomToolTip(QStringLiteral("custom tip"));
    showToolTipEvent(&button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("custom tip"));

    QToolTip::hideText();
    // Waiting for the tip to close first ensures the next QTRY check sees the new text, not the
    // old tip still on screen.
    QTRY_VERIFY(!QToolTip::isVisible());
    button.setCustomToolTip(QString());
    showToolTipEvent(&button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("plain tip"));
}

void tst_Button::pushButtonReportsEnterAndLeave()
{
    kivui::PushButton button;
    QSignalSpy enter(&button, &kivui::PushButton::SignalMouseEnter);
    QSignalSpy leave(&button, &kivui::PushButton::SignalMouseLeave);

    // Enter and leave each raise their own signal exactly once, with no crossover between the two.
    QEnterEvent enterEvent(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&button, &enterEvent);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(leave.count(), 0);

    QEvent leaveEvent(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leaveEvent);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(leave.count(), 1);
}

void tst_Button::pushButtonWholeRectangleTakesClicks()
{
    kivui::PushButton button(QStringLiteral("Corner"));
    button.resize(120, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    // Clicks on the top-left pixel and on the bottom-right pixel of the 120 by 40 button must both
    // count.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(119, 39));
    QCOMPARE(clicked.count(), 2);
}

void tst_Button::styleSheetsSelectButtonClasses()
{
    // In Qt style sheets "--" stands for "::" in a class name, so these selectors match the
    // namespaced classes; the plain QPushButton shows that the first rule does not reach the base
    // class.
    qApp->setStyleSheet(QStringLiteral("kivui--PushButton { color: rgb(1, 2, 3); }"
                                       "kivui--CommandButton { color: rgb(4, 5, 6); }"));
    QPushButton plain;
    kivui::PushButton push;
    kivui::CommandButton command;
    for (QWidget* w : { static_cast<QWidget*>(&plain), static_cast<QWidget*>(&push), static_cast<QWidget*>(&command) })
        w->ensurePolished();

    QCOMPARE(push.palette().color(QPalette::ButtonText), QColor(1, 2, 3));
    QCOMPARE(command.palette().color(QPalette::ButtonText), QColor(4, 5, 6));
    QVERIFY(plain.palette().color(QPalette::ButtonText) != QColor(1, 2, 3));
}

void tst_Button::delayButtonReportsAfterLastRelease()
{
    // With a response of 150 ms the first release comes at t. The sleep adds 75 ms without running
    // the event loop, and the mark then ends 120 ms later, near t + 195. That falls after the
    // first release's wait (t + 150) but before a wait restarted by the second release (about t +
    // 225), so a count of 0 at the mark shows the second release restarted the wait.
    const int response = 150;
    kivui::DelayButton button(QStringLiteral("Delay"));
    button.SetResponseTime(response);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy delayed(&button, &kivui::DelayButton::SignalDelayRelease);

    QTest::mouseClick(&button, Qt::LeftButton);
    // Half the response passes while the event loop stands still, so the
    // wait of the first release cannot end here, however long it takes.
    QTest::qSleep(response / 2);
    // Made before the second release: it falls after the first release's
    // wait and before a wait counted from the second.
    TestSupport::TimerMark beforeRestartedEnd(response * 4 / 5);
    QTest::mouseClick(&button, Qt::LeftButton);
    int atMark = -1;
    QVERIFY(beforeRestartedEnd.reach([&] { atMark = delayed.count(); }));
    QCOMPARE(atMark, 0);

    // Exactly one signal arrives, and no further one by a mark 300 ms later.
    QTRY_COMPARE(delayed.count(), 1);
    // Long past a second wait: reported once.
    QVERIFY(TestSupport::TimerMark(response * 2).reach());
    QCOMPARE(delayed.count(), 1);
}

void tst_Button::delayButtonWaitsWhileChecked()
{
    // A checked button holds the delayed signal back: nothing arrives by 200 ms, well past the 40
    // ms response, and unchecking the button lets the signal come.
    const int response = 40;
    kivui::DelayButton button(QStringLiteral("Hold"));
    button.setCheckable(true);
    button.SetResponseTime(response);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy delayed(&button, &kivui::DelayButton::SignalDelayRelease);

    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    // The response time has passed by the mark; the checked button waits on.
    QVERIFY(TestSupport::TimerMark(response * 5).reach());
    QCOMPARE(delayed.count(), 0);

    button.setChecked(false);
    QTRY_COMPARE(delayed.count(), 1);
}

void tst_Button::delayButtonInitRestoresDefault()
{
    // InitButton undoes the 30 ms set just before it, so no signal by the 300 ms mark shows that
    // the restored default is longer than 300 ms.
    kivui::DelayButton button;
    button.SetResponseTime(30);
    button.InitButton();
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy delayed(&button, &kivui::DelayButton::SignalDelayRelease);

    // Made before the release: past the short time, before the default one.
    TestSupport::TimerMark pastShortTime(300);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(pastShortTime.reach());
    QCOMPARE(delayed.count(), 0);
}

void tst_Button::iconButtonPaintsCentredPicture()
{
    // The 10 by 8 picture sits centred in a 40 by 30 button: columns (40 - 10) / 2 = 15 to 24 and
    // rows (30 - 8) / 2 = 11 to 18. The checks hit both corners and one pixel beyond each edge.
    kivui::IconButton button;
    button.resize(40, 30);
    button.SetPixmap(filledPixmap(QSize(10, 8), Qt::blue));

    const QImage image = button.grab().toImage();
    QCOMPARE(image.pixelColor(19, 14), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(15, 11), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(24, 18), QColor(Qt::blue));
    QVERIFY(image.pixelColor(14, 14) != QColor(Qt::blue));
    QVERIFY(image.pixelColor(25, 14) != QColor(Qt::blue));
    QVERIFY(image.pixelColor(19, 10) != QColor(Qt::blue));
    QVERIFY(image.pixelColor(19, 19) != QColor(Qt::blue));
    QCOMPARE(button.GetPixmap().size(), QSize(10, 8));
}

void tst_Button::iconButtonWithoutPicturePaintsNothing()
{
    // The skin that supplies most button pictures may be missing.
    QWidget parent;
    // A white parent background lets the centre pixel show that the button painted nothing over
    // it.
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    kivui::IconButton button(&parent);
    button.resize(20, 20);
    parent.resize(20, 20);
    const QImage image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
}

void tst_Button::iconButtonOpacityAppliesOnlyWithAnimation()
{
    kivui::IconButton button;
    button.resize(20, 20);
    button.SetPixmap(filledPixmap(QSize(20, 20), Qt::blue));
    // Opacity has no effect until the open animation is switched on; after that, 0.0 makes the
    // pixel differ from blue.
    button.SetIconOpacity(0.0f);
    QCOMPARE(button.grab().toImage().pixelColor(10, 10), QColor(Qt::blue));

    button.SetOpenAnimation(true);
    QVERIFY(button.IsOpenAnimation());
    QVERIFY(button.grab().toImage().pixelColor(10, 10) != QColor(Qt::blue));
}

void tst_Button::iconButtonAnimatesOpacity()
{
    kivui::IconButton button;
    button.SetOpenAnimation(true);
    QCOMPARE(button.GetIconOpacity(), 1.0f);

    // Fading out ends at 0.0 with no animation objects left under the button; fading in starts
    // below 1.0, ends at 1.0, and the value is also readable as the Qt property m_fIconOpacity.
    button.AnimateShow(false);
    QTRY_COMPARE(button.GetIconOpacity(), 0.0f);
    QTRY_COMPARE(button.findChildren<QAbstractAnimation*>().size(), 0);

    button.AnimateShow(true);
    QVERIFY(button.GetIconOpacity() < 1.0f);
    QTRY_COMPARE(button.GetIconOpacity(), 1.0f);
    QCOMPARE(button.property("m_fIconOpacity").toFloat(), 1.0f);
}

void tst_Button::iconButtonTakesNoFocus()
{
    kivui::IconButton button;
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void tst_Button::multiStateSetState_data()
{
    // setState takes a case-insensitive word or a number as text: "1" gives Error, "2" Tip and "3"
    // Normal, and any other input, the empty string included, gives Error. A new button starts as
    // Normal.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("state");

    QTest::newRow("tip lower case") << "tip"
                                    << "Tip";
    QTest::newRow("tip number") << "2"
                                << "Tip";
    QTest::newRow("normal mixed case") << "Normal"
                                       << "Normal";
    QTest::newRow("normal number") << "3"
                                   << "Normal";
    QTest::newRow("error word") << "ERROR"
                                << "Error";
    QTest::newRow("error number") << "1"
                                  << "Error";
    QTest::newRow("unknown word") << "warning"
                                  << "Error";
    QTest::newRow("empty") << ""
                           << "Error";
}

void tst_Button::multiStateSetState()
{
    QFETCH(QString, input);
    QFETCH(QString, state);

    kivui::MultiStatePushButton button;
    QCOMPARE(button.state(), QStringLiteral("Normal"));
    QSignalSpy changed(&button, &kivui::MultiStatePushButton::stateChanged);

    // The value goes in through the "state" property, so the property system must route it to
    // setState.
    button.setProperty("state", input);
    QCOMPARE(button.state(), state);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), state);
}

void tst_Button::multiStateEmitsOnEveryCall()
{
    // stateChanged fires on every call, even when the state does not change; an enum value outside
    // the known ones reads as "Error", and State is registered with QMetaType under its full name.
    kivui::MultiStatePushButton button;
    QSignalSpy changed(&button, &kivui::MultiStatePushButton::stateChanged);
    button.setState(QStringLiteral("Normal"));
    button.setState(QStringLiteral("Normal"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(kivui::MultiStatePushButton::getStringFromEnum(static_cast<kivui::MultiStatePushButton::State>(7)),
        QStringLiteral("Error"));
    QVERIFY(QMetaType::type("kivui::MultiStatePushButton::State") != QMetaType::UnknownType);
}

void tst_Button::multiStateButtonStateRepolishes()
{
    // Rules keyed on the state property only change the palette if the button re-polishes after
    // each state change. invokeMethod also checks that setButtonState can be called through the
    // meta-object.
    qApp->setStyleSheet(QStringLiteral("kivui--MultiStatePushButton[state=\"Error\"] { color: rgb(200, 0, 0); }"
                                       "kivui--MultiStatePushButton[state=\"Tip\"] { color: rgb(0, 0, 200); }"));
    kivui::MultiStatePushButton button;
    button.ensurePolished();
    QSignalSpy changed(&button, &kivui::MultiStatePushButton::stateChanged);

    QVERIFY(QMetaObject::invokeMethod(
        &button, "setButtonState", Q_ARG(kivui::MultiStatePushButton::State, kivui::MultiStatePushButton::ERROR)));
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(200, 0, 0));

    // Value 9 falls back to Error; all three calls emit, so the count is 3.
    button.setButtonState(static_cast<kivui::MultiStatePushButton::State>(9));
    QCOMPARE(button.state(), QStringLiteral("Error"));

    button.setButtonState(kivui::MultiStatePushButton::TIP);
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(0, 0, 200));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Tip"));
}

void tst_Button::filePathButtonHasNoMetaObjectOfItsOwn()
{
    kivui::FilePathButton button;
    // FilePathButton reports QToolButton's meta-object, so meta-object lookups such as className
    // treat it as a QToolButton.
    QCOMPARE(button.metaObject(), &QToolButton::staticMetaObject);
}

void tst_Button::toolButtonClickGuard_data()
{
    // guard turns the click interval on; interval and pause are in milliseconds; clicks is the
    // expected count. With the guard, a second click inside the interval is dropped, while one
    // after the interval, or any click without the guard, counts.
    QTest::addColumn<bool>("guard");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("clicks");

    QTest::newRow("guard, second click at once") << true << 300 << 0 << 1;
    QTest::newRow("guard, second click inside interval") << true << 300 << 100 << 1;
    QTest::newRow("guard, second click after interval") << true << 60 << 150 << 2;
    QTest::newRow("no guard, inside interval") << false << 300 << 100 << 2;
}

void tst_Button::toolButtonClickGuard()
{
    QFETCH(bool, guard);
    QFETCH(int, interval);
    QFETCH(int, pause);
    QFETCH(int, clicks);

    QWidget parent;
    kivui::ToolButton button(&parent);
    button.resize(30, 30);
    button.SetClickIntervalEnable(guard);
    button.SetClickInterval(interval);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // reach runs this click once its mark comes due, so the second click's time comes from the
    // mark rather than from any sleep.
    const auto click = [&button] { QTest::mouseClick(&button, Qt::LeftButton); };

    if (pause == 0) {
        // The event loop does not turn between the clicks.
        click();
        click();
    } else if (pause < interval) {
        // Made before the first click: the pause ends inside the interval.
        TestSupport::TimerMark second(pause);
        click();
        QVERIFY(second.reach(click));
    } else {
        // Made after the first click: the interval ends inside the pause.
        click();
        QVERIFY(TestSupport::TimerMark(pause).reach(click));
    }
    QCOMPARE(clicked.count(), clicks);
}

void tst_Button::toolButtonIgnoresPressMadeWhileBlocked()
{
    const int interval = 60;
    QWidget parent;
    kivui::ToolButton button(&parent);
    button.resize(30, 30);
    button.SetClickIntervalEnable(true);
    button.SetClickInterval(interval);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    // The event loop does not turn between the click and the press, so the
    // press comes inside the interval however slow the machine is.
    QTest::mouseClick(&button, Qt::LeftButton);
    // The press arrives while the guard blocks, so the button does not go down.
    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(!button.isDown());
    // Released after the interval: still no click.
    QVERIFY(TestSupport::TimerMark(interval * 3).reach());
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    // The guard is not stuck: after a further interval a click counts.
    QVERIFY(TestSupport::TimerMark(interval * 3).reach());
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
}

void tst_Button::toolButtonZeroIntervalBlocksUntilNextLoopPass()
{
    QWidget parent;
    kivui::ToolButton button(&parent);
    button.resize(30, 30);
    button.SetClickIntervalEnable(true);
    button.SetClickInterval(0);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    QTest::qWait(20);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
}

void tst_Button::toolButtonCustomToolTipReplacesToolTip()
{
    kivui::ToolButton button;
    button.setToolTip(QStringLiteral("plain tip"));
    // Same rule as for the push button, this time with the custom tip set before the button is
    // shown.
    button.setCustomToolTip(QStringLiteral("custom tip"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    showToolTipEvent(&button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("custom tip"));

    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    button.setCustomToolTip(QString());
    showToolTipEvent(&button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("plain tip"));
}

namespace {

void sendEnter(QWidget* widget)
{
    // Places the enter event at the widget's centre, with a matching global position.
    const QPointF local(widget->width() / 2, widget->height() / 2);
    QEnterEvent event(local, local, widget->mapToGlobal(local.toPoint()));
    QCoreApplication::sendEvent(widget, &event);
}

void sendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void tst_Button::delayEnterReportsOnlyAfterRest_data()
{
    // cursor is where the real cursor goes, in button coordinates; inside is what IsMouseIn should
    // then report; leavesAtOnce sends a leave right after the enter; entered is the expected
    // number of delayed enter signals. On a 30-pixel button, column 30 is the first one outside.
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("leavesAtOnce");
    QTest::addColumn<int>("entered");
    QTest::newRow("rests in the middle") << QPoint(15, 15) << true << false << 1;
    // The edges count as inside: the global rectangle includes its last row.
    QTest::newRow("rests on the last row") << QPoint(29, 29) << true << false << 1;
    QTest::newRow("leaves before the delay") << QPoint(15, 15) << true << true << 0;
    QTest::newRow("rests beyond the edge") << QPoint(30, 15) << false << false << 0;
}

void tst_Button::delayEnterReportsOnlyAfterRest()
{
    QFETCH(QPoint, cursor);
    QFETCH(bool, inside);
    QFETCH(bool, leavesAtOnce);
    QFETCH(int, entered);
    kivui::DelayMouseEnterToolButton button;
    button.SetEnterDelay(40);
    button.resize(30, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy enteredSpy(&button, &kivui::DelayMouseEnterToolButton::SignalMouseEnter);
    QSignalSpy leftSpy(&button, &kivui::DelayMouseEnterToolButton::SignalMouseLeave);

    // IsMouseIn is judged from the real cursor before any test event is sent, so the cursor is
    // moved for real.
    QCursor::setPos(button.mapToGlobal(cursor));
    // Moving the cursor may bring the platform's own enter event; let it come
    // before the test's events.
    QCoreApplication::processEvents();
    QCOMPARE(button.IsMouseIn(), inside);
    sendEnter(&button);
    // The enter signal waits for the 40 ms delay, so nothing is counted right after the event.
    QCOMPARE(enteredSpy.count(), 0);
    if (leavesAtOnce) {
        // A leave is reported at once, and the pending enter is then never reported.
        sendLeave(&button);
        QCOMPARE(leftSpy.count(), 1);
    }
    if (entered > 0)
        QTRY_COMPARE(enteredSpy.count(), entered);
    // Past the delay, whatever the load: reported once at most.
    QVERIFY(TestSupport::TimerMark(120).reach());
    QCOMPARE(enteredSpy.count(), entered);

    // After a reported enter, a leave is reported at once and adds no further enter.
    if (inside && !leavesAtOnce) {
        sendLeave(&button);
        QCOMPARE(leftSpy.count(), 1);
        QCOMPARE(enteredSpy.count(), entered);
    }
}

void tst_Button::toolPushButtonLooksFlat()
{
    kivui::ToolPushButton button;
    // ToolPushButton starts flat, with auto-raise on and text beside the icon.
    QVERIFY(button.autoRaise());
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void tst_Button::iconToolButtonIsSelectable()
{
    // The selector must reach IconToolButton without reaching the plain QToolButton.
    qApp->setStyleSheet(QStringLiteral("kivui--IconToolButton { color: rgb(7, 8, 9); }"));
    kivui::IconToolButton button;
    QToolButton plain;
    button.ensurePolished();
    plain.ensurePolished();
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(7, 8, 9));
    QVERIFY(plain.palette().color(QPalette::ButtonText) != QColor(7, 8, 9));
}

void tst_Button::segmentGeometry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");

    // Widths 20, 30, 40 in a 22-pixel row: 6 pixels between the segments.
    QTest::newRow("first") << 0 << QRect(0, 0, 20, 22);
    QTest::newRow("second") << 1 << QRect(26, 0, 30, 22);
    QTest::newRow("third") << 2 << QRect(62, 0, 40, 22);
    // Indexes past the end or below zero give a null rectangle.
    QTest::newRow("past the row") << 3 << QRect();
    QTest::newRow("negative") << -1 << QRect();
}

void tst_Button::segmentGeometry()
{
    QFETCH(int, index);
    QFETCH(QRect, rect);

    // RowWidth(widths, n) adds the first n widths and 6 pixels after each: 20 + 6 + 30 + 6 + 40 +
    // 6 = 108, and for two, 20 + 6 + 30 + 6 = 62.
    const QList<int> widths { 20, 30, 40 };
    QCOMPARE(kivui::SelfDrawnButton::SegmentRect(widths, index, 22), rect);
    // Six pixels stay free after the last segment too.
    QCOMPARE(kivui::SelfDrawnButton::RowWidth(widths, 3), 108);
    QCOMPARE(kivui::SelfDrawnButton::RowWidth(widths, 2), 62);
}

void tst_Button::segmentedFixesWidthFromFontMetrics()
{
    kivui::SelfDrawnButton button(3, nullptr, kivui::SelfDrawnButton::DrawCurrent);
    button.SetTextList({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });

    // Each segment is its text advance plus 10 pixels of margin, and the row adds 6 pixels per
    // segment, 18 for three; equal minimum and maximum widths fix the width, measured with a
    // 9-point font.
    QCOMPARE(button.font().pointSize(), 9);
    const QFontMetrics metrics(button.font());
    const int measured = metrics.horizontalAdvance(QStringLiteral("1")) + metrics.horizontalAdvance(QStringLiteral("2"))
        + metrics.horizontalAdvance(QStringLiteral("3")) + 3 * 10;
    QCOMPARE(button.minimumWidth(), 18 + measured);
    QCOMPARE(button.maximumWidth(), 18 + measured);
}

void tst_Button::segmentedClick_data()
{
    // Only a left click on a segment other than the current one changes the index and signals; a
    // click on the current segment, in a gap, or with the right button changes nothing.
    QTest::addColumn<int>("segment"); // -1: the gap after segment 0
    QTest::addColumn<int>("mouseButton"); // Qt::MouseButton
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("emitted");

    QTest::newRow("another segment") << 2 << int(Qt::LeftButton) << 2 << 1;
    QTest::newRow("the current segment") << 0 << int(Qt::LeftButton) << 0 << 0;
    QTest::newRow("the gap") << -1 << int(Qt::LeftButton) << 0 << 0;
    QTest::newRow("right button") << 2 << int(Qt::RightButton) << 0 << 0;
}

void tst_Button::segmentedClick()
{
    QFETCH(int, segment);
    QFETCH(int, mouseButton);
    QFETCH(int, current);
    QFETCH(int, emitted);

    kivui::SelfDrawnButton button(3, nullptr, kivui::SelfDrawnButton::DrawCurrent);
    button.setFixedHeight(22);
    button.SetTextList({ QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30") });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &kivui::SelfDrawnButton::SignalCurChanged);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    const QFontMetrics metrics(button.font());
    const int first = metrics.horizontalAdvance(QStringLiteral("10")) + 10;
    const int second = metrics.horizontalAdvance(QStringLiteral("20")) + 10;
    // The gap is hit 3 pixels past the first segment's right edge; the first segment is hit at its
    // middle; the third starts after the first segment, a 6-pixel gap, the second segment and
    // another gap, and is hit 2 pixels in. Row 11 is mid-height of 22.
    const QPoint pos = segment == -1 ? QPoint(first + 3, 11)
        : segment == 0               ? QPoint(first / 2, 11)
                                     : QPoint(first + 6 + second + 6 + 2, 11);
    QTest::mouseClick(&button, Qt::MouseButton(mouseButton), Qt::NoModifier, pos);

    QCOMPARE(button.GetCurIndex(), current);
    QCOMPARE(changed.count(), emitted);
    // Segment clicks never emit clicked and never leave the button down.
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button.isDown());
}

void tst_Button::segmentedSetCurIndexReportsOnlyChange()
{
    kivui::SelfDrawnButton button(3, nullptr, kivui::SelfDrawnButton::DrawCurrent);
    button.SetTextList({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    int seenInsideSignal = -1;
    connect(&button, &kivui::SelfDrawnButton::SignalCurChanged, this, [&] { seenInsideSignal = button.GetCurIndex(); });
    QSignalSpy changed(&button, &kivui::SelfDrawnButton::SignalCurChanged);

    // The index starts at 0, so setting 0 emits nothing, and only an actual change signals.
    button.SetCurIndex(0);
    QCOMPARE(changed.count(), 0);
    button.SetCurIndex(2);
    QCOMPARE(changed.count(), 1);
    // Reported synchronously, with the new index already stored.
    QCOMPARE(seenInsideSignal, 2);
    QCOMPARE(button.GetCurSelText(), QStringLiteral("c"));
}

void tst_Button::segmentedShowCountBeyondMeasuredWaitsForTexts()
{
    kivui::SelfDrawnButton button(2, nullptr, kivui::SelfDrawnButton::DrawCurrent);
    button.SetTextList({ QStringLiteral("1"), QStringLiteral("2") });
    button.SetCurIndex(1);
    const int twoWide = button.width();
    QSignalSpy changed(&button, &kivui::SelfDrawnButton::SignalCurChanged);

    // A show count above the number of texts given resets the current index to 0 without a signal
    // and keeps the width measured for two segments until four texts arrive.
    button.SetCurShowCount(4);
    QCOMPARE(button.GetButtonCount(), 4);
    QCOMPARE(button.GetCurIndex(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.maximumWidth(), twoWide);

    button.SetTextList(digitTexts(4));
    QVERIFY(button.maximumWidth() > twoWide);

    // Fewer segments than measured: the width shrinks at once.
    button.SetCurShowCount(1);
    const QFontMetrics metrics(button.font());
    // One segment: advance of "1" + 10 of margin + 6 after it.
    QCOMPARE(button.maximumWidth(), metrics.horizontalAdvance(QStringLiteral("1")) + 10 + 6);
}

void tst_Button::segmentedMissingTextsStayEmpty()
{
    SegmentStyle style;
    kivui::SelfDrawnButton button(3, nullptr, kivui::SelfDrawnButton::DrawCurrent);
    button.setStyle(&style);
    // Three segments but one text: index 2 can still be current with an empty text, out-of-range
    // lookups give empty strings, and all three segments paint.
    button.SetTextList({ QStringLiteral("1") });
    button.SetCurIndex(2);

    QCOMPARE(button.GetCurSelText(), QString());
    QCOMPARE(button.GetButtonText(5), QString());
    QCOMPARE(button.GetButtonText(-1), QString());
    const QList<QStyleOptionButton> painted = style.paint(&button);
    QCOMPARE(painted.size(), 3);
    QCOMPARE(painted.at(0).text, QStringLiteral("1"));
    QCOMPARE(painted.at(2).text, QString());
    // An empty segment keeps the margin's width.
    QCOMPARE(painted.at(2).rect.width(), 10);
}

void tst_Button::segmentedHighlights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("pattern");

    // DrawCurrent highlights only the current segment and DrawUpToCurrent every segment up to and
    // including it; with current 0 both give "X---".
    QTest::newRow("current only") << int(kivui::SelfDrawnButton::DrawCurrent) << 2 << QStringLiteral("--X-");
    QTest::newRow("up to current") << int(kivui::SelfDrawnButton::DrawUpToCurrent) << 2 << QStringLiteral("XXX-");
    QTest::newRow("first only") << int(kivui::SelfDrawnButton::DrawCurrent) << 0 << QStringLiteral("X---");
    QTest::newRow("up to first") << int(kivui::SelfDrawnButton::DrawUpToCurrent) << 0 << QStringLiteral("X---");
}

void tst_Button::segmentedHighlights()
{
    QFETCH(int, type);
    QFETCH(int, current);
    QFETCH(QString, pattern);

    SegmentStyle style;
    kivui::SelfDrawnButton button(4, nullptr, kivui::SelfDrawnButton::DrawType(type));
    button.setStyle(&style);
    button.setFixedHeight(22);
    button.SetTextList(digitTexts(4));
    button.SetCurIndex(current);

    const QList<QStyleOptionButton> painted = style.paint(&button);
    QCOMPARE(highlightPattern(painted), pattern);
    // Every segment, highlighted or not, is drawn raised, as a default button, across the full
    // 22-pixel height.
    for (const QStyleOptionButton& option : painted) {
        QCOMPARE(option.features, QStyleOptionButton::DefaultButton);
        QVERIFY(option.state & QStyle::State_Raised);
        QCOMPARE(option.rect.height(), 22);
    }
    QCOMPARE(painted.at(3).text, QStringLiteral("4"));
}

void tst_Button::rankGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("segmentWidth");

    // Segments share the width with 6-pixel gaps: each is (width - 6 × (count - 1)) / count wide,
    // rounded down, and starts one width plus 6 after the previous one. Three in 150 give (150 -
    // 12) / 3 = 46 at 0, 52 and 104; five give (150 - 24) / 5 = 25 at steps of 31, leaving one
    // pixel unused at the right.
    QTest::newRow("three ranks") << 150 << 3 << QList<int> { 0, 52, 104 } << 46;
    QTest::newRow("five ranks") << 150 << 5 << QList<int> { 0, 31, 62, 93, 124 } << 25;
}

void tst_Button::rankGeometry()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(QList<int>, lefts);
    QFETCH(int, segmentWidth);

    for (int i = 0; i < count; ++i)
        QCOMPARE(kivui::RankButton::SegmentRect(width, 20, count, i), QRect(lefts.at(i), 0, segmentWidth, 20));
    // An index equal to the count, or a count of zero, gives a null rectangle.
    QCOMPARE(kivui::RankButton::SegmentRect(width, 20, count, count), QRect());
    QCOMPARE(kivui::RankButton::SegmentRect(width, 20, 0, 0), QRect());
}

void tst_Button::rankClickSelectsRankSilently()
{
    // Five ranks across 150 pixels start at 0, 31, 62, 93 and 124, each 25 wide, and ranks count
    // from 1. x = 100 lies in 93 to 117, so rank 4; the right click is ignored; x = 2 selects rank
    // 1; and clicked never fires.
    kivui::RankButton button;
    button.SetRankCount(5);
    button.setFixedSize(150, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
    QCOMPARE(button.GetCurrentRank(), 4);
    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(10, 12));
    QCOMPARE(button.GetCurrentRank(), 4);
    // In the gap between ranks 1 and 2.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(27, 12));
    QCOMPARE(button.GetCurrentRank(), 4);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 12));
    QCOMPARE(button.GetCurrentRank(), 1);
    QCOMPARE(clicked.count(), 0);
}

void tst_Button::rankIgnoresOutOfRange_data()
{
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("expected");

    // The default count is 3 and the default rank 1; zero, negative and above-count values leave
    // the rank at 1.
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("above the count") << 4 << 1;
    QTest::newRow("negative") << -2 << 1;
    QTest::newRow("last") << 3 << 3;
    QTest::newRow("middle") << 2 << 2;
}

void tst_Button::rankIgnoresOutOfRange()
{
    QFETCH(int, rank);
    QFETCH(int, expected);

    kivui::RankButton button;
    button.SetCurrentRank(rank);
    QCOMPARE(button.GetCurrentRank(), expected);
}

void tst_Button::rankHoverShowsSegmentText()
{
    kivui::RankButton button;
    button.setFixedSize(150, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // Hovering sets the tool tip to the segment's text: x = 60 lies in the second segment (52 to
    // 97), x = 120 in the third (104 to 149), and x = 48 in a gap clears the tip.
    QTest::mouseMove(&button, QPoint(60, 10));
    QTRY_COMPARE(button.toolTip(), QStringLiteral("Middle"));
    QTest::mouseMove(&button, QPoint(120, 10));
    QTRY_COMPARE(button.toolTip(), QStringLiteral("High"));
    QTest::mouseMove(&button, QPoint(48, 10));
    QTRY_COMPARE(button.toolTip(), QString());

    // Four ranks are each (150 - 18) / 4 = 33 wide and start at 0, 39, 78 and 117, so x = 140 is
    // in the fourth, which has no text and so no tip.
    button.SetRankCount(4);
    button.SetRankTextList({ QStringLiteral("a"), QStringLiteral("b") });
    QTest::mouseMove(&button, QPoint(140, 10));
    QTRY_COMPARE(button.toolTip(), QString());
}

void tst_Button::rankPaintsUpToCurrent()
{
    SegmentStyle style;
    kivui::RankButton button;
    button.setStyle(&style);
    button.resize(150, 24);
    // Rank 2 highlights the first two of the three default segments; the second lies at 52 and is
    // 46 wide across the 24-pixel height.
    button.SetCurrentRank(2);

    QList<QStyleOptionButton> painted = style.paint(&button);
    QCOMPARE(highlightPattern(painted), QStringLiteral("XX-"));
    QCOMPARE(painted.at(2).text, QStringLiteral("High"));
    QCOMPARE(painted.at(1).rect, QRect(52, 0, 46, 24));

    // A rank without a text keeps the text before it.
    button.SetRankCount(4);
    // Painting repeats "b" for the fourth rank, although hovering there gives no tip.
    button.SetRankTextList({ QStringLiteral("a"), QStringLiteral("b") });
    painted = style.paint(&button);
    QCOMPARE(painted.size(), 4);
    QCOMPARE(painted.at(3).text, QStringLiteral("b"));
}

QTEST_MAIN(tst_Button)
#include "tst_button.moc"
