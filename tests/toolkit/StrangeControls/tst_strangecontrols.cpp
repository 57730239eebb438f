#include "StrangeControls/HeightItemDelegate.h"
#include "StrangeControls/WidgetComboBox.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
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
    void delegatePaintsNothing();
};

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
    QCOMPARE(widget->size(), QSize(200, 40));
    if (qEnvironmentVariableIsSet("LUMORA_SHOTS"))
        combo.view()->window()->grab().save(qEnvironmentVariable("LUMORA_SHOTS") + "/widgetcombo.png");
    combo.hidePopup();
}

void tst_StrangeControls::delegatePaintsNothing()
{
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
