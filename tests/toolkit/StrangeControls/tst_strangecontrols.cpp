/*
 * Exercises kivui::WidgetComboBox, which holds one embedded widget as the only row of its model
 * and shows it through its own widget view, and kivui::HeightItemDelegate, whose size hint carries
 * a fixed height. Each test builds a combo and hands it a widget with setComboWidget. It then
 * checks the model, the view's row height and the widget's size, and for shown combos the pop-up's
 * geometry. The pop-up tests also save a screenshot when LUMORA_SHOTS names a folder.
 */
#include "StrangeControls/HeightItemDelegate.h"
#include "StrangeControls/WidgetComboBox.h"
#include "TestSupport/TestSupport.h"

#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QtTest>

class tst_StrangeControls : public QObject
{
    Q_OBJECT

private slots:
    void embedsWithControlHeight_data();
    void embedsWithControlHeight();
    void replacingWidgetDeletesTheFirst();
    void sameWidgetOnlyTakesNewHeight();
    void widgetFollowsComboWidth();
    void popupShowsTheWidget();
    void narrowBoxOpensTheWidgetWhole_data();
    void narrowBoxOpensTheWidgetWhole();
    void delegatePaintsNothing();
};

// Each row embeds the widget a different way. The default row calls setComboWidget through the
// meta-object with the widget alone, so 28 is the height the combo uses when none is given. The
// other row passes 150 directly.
void tst_StrangeControls::embedsWithControlHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("byName");
    QTest::newRow("default") << 28 << true;
    QTest::newRow("150") << 150 << false;
}

void tst_StrangeControls::embedsWithControlHeight()
{
    QFETCH(int, height);
    QFETCH(bool, byName);
    kivui::WidgetComboBox combo;
    // The three text items are not kept: after setComboWidget the model holds a single row, the
    // embedded widget.
    combo.addItems({ "one", "two", "three" });
    auto* widget = new QLabel("inside");
    if (byName)
        QVERIFY(QMetaObject::invokeMethod(&combo, "setComboWidget", Q_ARG(QWidget*, widget)));
    else
        combo.setComboWidget(widget, height);

    QAbstractItemModel* model = combo.model();
    QCOMPARE(model->rowCount(), 1);
    kivui::WidgetComboBox::WidgetView* view = combo.widgetView();
    QCOMPARE(combo.view(), view);
    QCOMPARE(view->indexWidget(model->index(0, 0)), widget);
    // The delegate's hint has width 1 and the control height, so for the 150 row it is QSize(1,
    // 150). The view, its row and the widget all take that same height.
    QCOMPARE(view->itemDelegateForRow(0)->sizeHint(QStyleOptionViewItem(), model->index(0, 0)), QSize(1, height));
    QCOMPARE(view->sizeHintForRow(0), height);
    QCOMPARE(view->height(), height);
    QCOMPARE(widget->height(), height);
}

void tst_StrangeControls::replacingWidgetDeletesTheFirst()
{
    kivui::WidgetComboBox combo;
    QPointer<QLabel> first = new QLabel("first");
    combo.setComboWidget(first, 150);
    auto* second = new QLabel("second");
    combo.setComboWidget(second, 100);
    // The replaced widget is removed by deferred deletion, so the posted DeferredDelete events
    // must run before the QPointer can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(combo.model()->rowCount(), 1);
    QCOMPARE(combo.widgetView()->indexWidget(combo.model()->index(0, 0)), second);
    QCOMPARE(combo.widgetView()->sizeHintForRow(0), 100);
}

void tst_StrangeControls::sameWidgetOnlyTakesNewHeight()
{
    kivui::WidgetComboBox combo;
    QPointer<QLabel> widget = new QLabel("kept");
    combo.setComboWidget(widget, 60);
    combo.setComboWidget(widget, 90);
    // Flushing deferred deletes shows that setting the same widget again does not schedule it for
    // deletion; only the height changes, from 60 to 90.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(widget);
    QCOMPARE(combo.widgetView()->indexWidget(combo.model()->index(0, 0)), widget.data());
    QCOMPARE(combo.widgetView()->sizeHintForRow(0), 90);
    QCOMPARE(combo.widgetView()->height(), 90);
    QCOMPARE(widget->height(), 90);
}

void tst_StrangeControls::widgetFollowsComboWidth()
{
    kivui::WidgetComboBox combo;
    auto* widget = new QLabel("wide");
    combo.setComboWidget(widget);
    combo.resize(240, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Equal minimum and maximum widths pin the widget to the combo's width, 240 here. After the
    // resize to 180 the update may come through the event loop, hence QTRY_COMPARE.
    QCOMPARE(widget->minimumWidth(), 240);
    QCOMPARE(widget->maximumWidth(), 240);
    combo.resize(180, 30);
    QTRY_COMPARE(widget->maximumWidth(), 180);
}

void tst_StrangeControls::popupShowsTheWidget()
{
    kivui::WidgetComboBox combo;
    auto* widget = new QLabel("dropped down");
    combo.setComboWidget(widget, 40);
    combo.resize(200, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QTRY_VERIFY(widget->isVisible());
    // Once opened, the widget spans the combo's 200-pixel width and keeps the 40-pixel height
    // given to setComboWidget.
    QCOMPARE(widget->size(), QSize(200, 40));
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        combo.view()->window()->grab().save(qEnvironmentVariable("LUMORA_SHOTS") + "/widgetcombo.png");
    combo.hidePopup();
}

void tst_StrangeControls::narrowBoxOpensTheWidgetWhole_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<bool>("atTheRightEdge");
    QTest::newRow("bare, 120-pixel box") << false << 120 << false;
    QTest::newRow("client, 120-pixel box") << true << 120 << false;
    QTest::newRow("client, 120-pixel box at the screen's right edge") << true << 120 << true;
    QTest::newRow("client, box wider than the widget") << true << 400 << false;
}

// A client puts the box in a narrow cell of its window and embeds a widget
// that asks for more: the click opens the widget at least as wide as it
// asks (within the screen), never squeezed to the box.
void tst_StrangeControls::narrowBoxOpensTheWidgetWhole()
{
    QFETCH(bool, client);
    QFETCH(int, boxWidth);
    QFETCH(bool, atTheRightEdge);
    const TestSupport::ClientLook look(client);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* combo = new kivui::WidgetComboBox;
    combo->setFixedWidth(boxWidth);
    layout->addWidget(combo);
    layout->addStretch(1);
    auto* widget = new QLabel("Main stream, channel 12, north gate");
    combo->setComboWidget(widget, 40);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The right-edge row puts the window 160 pixels from the screen's right side, so a pop-up as
    // wide as the label asks would run off screen unless it is placed back inside.
    window.move(atTheRightEdge ? QPoint(screen.right() - 160, screen.top() + 40) : screen.topLeft());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The click goes to the window at the combo's centre, opening it as a user would rather than
    // through showPopup.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, combo->geometry().center());
    QTRY_VERIFY(widget->isVisible());
    const int asked = widget->sizeHint().width();
    // The label must ask for more than the 120-pixel box, or the narrow rows would prove nothing.
    // It must also ask for less than the screen width, so it can fit whole. The failure message
    // shows the width asked.
    QVERIFY2(asked > 120 && asked < screen.width(), qPrintable(QString::number(asked)));
    // For a 120-pixel box the widget gets the width it asks for; for the 400-pixel box it keeps
    // the box width.
    QCOMPARE(widget->width(), qMax(boxWidth, asked));
    QWidget* popup = combo->view()->window();
    QVERIFY(popup->width() >= widget->width());
    // The widget's bottom-right corner, mapped to global coordinates, must lie inside the pop-up,
    // so no part of the widget is cut off.
    QVERIFY(popup->geometry().contains(widget->mapToGlobal(widget->rect().bottomRight())));
    // Where the pop-up lies on X11, which frames no pop-up.
    const QMargins frame = popup->windowHandle()->frameMargins();
    QVERIFY(screen.contains(QRect(popup->geometry().topLeft() - QPoint(frame.left(), frame.top()), popup->size())));
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        popup->grab().save(
            qEnvironmentVariable("LUMORA_SHOTS") + QStringLiteral("/widgetcombo-%1-%2.png").arg(client).arg(boxWidth));
    combo->hidePopup();
}

void tst_StrangeControls::delegatePaintsNothing()
{
    // The delegate only sizes rows. Painting an item with text onto a white image must leave every
    // pixel white, and its hint is the 33 passed in, with width 1.
    kivui::HeightItemDelegate delegate(33);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.text = "text";
    delegate.paint(&painter, option, QModelIndex());
    painter.end();
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(image, white);
    QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(1, 33));
}

QTEST_MAIN(tst_StrangeControls)
#include "tst_strangecontrols.moc"
