#include "Button/CommandButton.h"
#include "Button/DelayButton.h"
#include "Button/DelayMouseEnterToolButton.h"
#include "Button/FilePathButton.h"
#include "Button/IconButton.h"
#include "Button/IconToolButton.h"
#include "Button/MultiStatePushButton.h"
#include "Button/PushButton.h"
#include "Button/ToolButton.h"
#include "Button/ToolPushButton.h"

#include <QElapsedTimer>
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
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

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

    mutable QStyleOptionButton lastOption;
    mutable int paints = 0;
};

QPixmap filledPixmap(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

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
    void delayEnterReportsOnlyAfterRest();
    void delayEnterCancelledByLeaving();
    void delayEnterNeedsCursorStillOver();
    void toolPushButtonLooksFlat();
    void iconToolButtonIsSelectable();
};

void tst_Button::cleanup()
{
    QToolTip::hideText();
    qApp->setStyleSheet(QString());
}

void tst_Button::pushButtonShowsAmpersandItself()
{
    RecordingStyle style;
    kivui::PushButton button(QStringLiteral("Save & Close"));
    button.setStyle(&style);
    button.grab();

    QCOMPARE(style.lastOption.text, QStringLiteral("Save && Close"));
    QCOMPARE(button.text(), QStringLiteral("Save & Close"));
}

void tst_Button::pushButtonDropsIconThatDoesNotFit_data()
{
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

    const QStyleOptionButton measured = style.lastOption;
    const int contentsWidth = style.subElementRect(QStyle::SE_PushButtonContents, &measured, &button).width();
    const int frame = button.width() - contentsWidth;
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    const int textWidth = QFontMetrics(button.font()).boundingRect(escaped).width();
    const int needed = 16 + textWidth + 5;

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

    button.setCustomToolTip(QStringLiteral("custom tip"));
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

void tst_Button::pushButtonReportsEnterAndLeave()
{
    kivui::PushButton button;
    QSignalSpy enter(&button, &kivui::PushButton::SignalMouseEnter);
    QSignalSpy leave(&button, &kivui::PushButton::SignalMouseLeave);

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

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(119, 39));
    QCOMPARE(clicked.count(), 2);
}

void tst_Button::styleSheetsSelectButtonClasses()
{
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
    const int response = 150;
    kivui::DelayButton button(QStringLiteral("Delay"));
    button.SetResponseTime(response);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    QElapsedTimer clock;
    qint64 signalledAt = -1;
    int emitted = 0;
    connect(&button, &kivui::DelayButton::SignalDelayRelease, this, [&] {
        signalledAt = clock.elapsed();
        ++emitted;
    });

    clock.start();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::qWait(response / 2);
    QTest::mouseClick(&button, Qt::LeftButton);
    const qint64 lastRelease = clock.elapsed();

    QTRY_COMPARE(emitted, 1);
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(signalledAt >= lastRelease + response - (response / 20 + 5),
        qPrintable(QString::number(signalledAt - lastRelease)));
    QTest::qWait(response * 2);
    QCOMPARE(emitted, 1);
}

void tst_Button::delayButtonWaitsWhileChecked()
{
    const int response = 40;
    kivui::DelayButton button(QStringLiteral("Hold"));
    button.setCheckable(true);
    button.SetResponseTime(response);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy delayed(&button, &kivui::DelayButton::SignalDelayRelease);

    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    QTest::qWait(response * 5);
    QCOMPARE(delayed.count(), 0);

    button.setChecked(false);
    QTRY_COMPARE(delayed.count(), 1);
}

void tst_Button::delayButtonInitRestoresDefault()
{
    kivui::DelayButton button;
    button.SetResponseTime(30);
    button.InitButton();
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy delayed(&button, &kivui::DelayButton::SignalDelayRelease);

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(delayed.count(), 0);
}

void tst_Button::iconButtonPaintsCentredPicture()
{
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

    button.setProperty("state", input);
    QCOMPARE(button.state(), state);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), state);
}

void tst_Button::multiStateEmitsOnEveryCall()
{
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
    qApp->setStyleSheet(QStringLiteral("kivui--MultiStatePushButton[state=\"Error\"] { color: rgb(200, 0, 0); }"
                                       "kivui--MultiStatePushButton[state=\"Tip\"] { color: rgb(0, 0, 200); }"));
    kivui::MultiStatePushButton button;
    button.ensurePolished();
    QSignalSpy changed(&button, &kivui::MultiStatePushButton::stateChanged);

    QVERIFY(QMetaObject::invokeMethod(
        &button, "setButtonState", Q_ARG(kivui::MultiStatePushButton::State, kivui::MultiStatePushButton::ERROR)));
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(200, 0, 0));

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
    QCOMPARE(button.metaObject(), &QToolButton::staticMetaObject);
}

void tst_Button::toolButtonClickGuard_data()
{
    QTest::addColumn<bool>("guard");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("clicks");

    QTest::newRow("guard, second click inside interval") << true << 300 << 0 << 1;
    QTest::newRow("guard, second click after interval") << true << 60 << 150 << 2;
    QTest::newRow("no guard, inside interval") << false << 300 << 0 << 2;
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

    QTest::mouseClick(&button, Qt::LeftButton);
    if (pause > 0)
        QTest::qWait(pause);
    QTest::mouseClick(&button, Qt::LeftButton);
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

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(!button.isDown());
    QTest::qWait(interval * 3);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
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

void tst_Button::delayEnterReportsOnlyAfterRest()
{
    kivui::DelayMouseEnterToolButton button;
    button.SetEnterDelay(40);
    button.resize(30, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy entered(&button, &kivui::DelayMouseEnterToolButton::SignalMouseEnter);
    QSignalSpy left(&button, &kivui::DelayMouseEnterToolButton::SignalMouseLeave);

    QCursor::setPos(button.mapToGlobal(QPoint(15, 15)));
    QVERIFY(button.IsMouseIn());
    sendEnter(&button);
    QCOMPARE(entered.count(), 0);
    QTRY_COMPARE(entered.count(), 1);
    QTest::qWait(100);
    QCOMPARE(entered.count(), 1);

    sendLeave(&button);
    QCOMPARE(left.count(), 1);
    QCOMPARE(entered.count(), 1);
}

void tst_Button::delayEnterCancelledByLeaving()
{
    kivui::DelayMouseEnterToolButton button;
    button.SetEnterDelay(80);
    button.resize(30, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCursor::setPos(button.mapToGlobal(QPoint(15, 15)));
    QSignalSpy entered(&button, &kivui::DelayMouseEnterToolButton::SignalMouseEnter);
    QSignalSpy left(&button, &kivui::DelayMouseEnterToolButton::SignalMouseLeave);

    sendEnter(&button);
    sendLeave(&button);
    QTest::qWait(200);
    QCOMPARE(entered.count(), 0);
    QCOMPARE(left.count(), 1);
}

void tst_Button::delayEnterNeedsCursorStillOver()
{
    kivui::DelayMouseEnterToolButton button;
    button.SetEnterDelay(30);
    button.resize(30, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy entered(&button, &kivui::DelayMouseEnterToolButton::SignalMouseEnter);

    // The edges count as inside: the global rectangle includes its last row.
    QCursor::setPos(button.mapToGlobal(QPoint(29, 29)));
    QVERIFY(button.IsMouseIn());
    QCursor::setPos(button.mapToGlobal(QPoint(30, 15)));
    QVERIFY(!button.IsMouseIn());

    sendEnter(&button);
    QTest::qWait(120);
    QCOMPARE(entered.count(), 0);
}

void tst_Button::toolPushButtonLooksFlat()
{
    kivui::ToolPushButton button;
    QVERIFY(button.autoRaise());
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void tst_Button::iconToolButtonIsSelectable()
{
    qApp->setStyleSheet(QStringLiteral("kivui--IconToolButton { color: rgb(7, 8, 9); }"));
    kivui::IconToolButton button;
    QToolButton plain;
    button.ensurePolished();
    plain.ensurePolished();
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(7, 8, 9));
    QVERIFY(plain.palette().color(QPalette::ButtonText) != QColor(7, 8, 9));
}

QTEST_MAIN(tst_Button)
#include "tst_button.moc"
