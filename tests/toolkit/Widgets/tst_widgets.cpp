#include "Widgets/CoverWidget.h"
#include "Widgets/Frame.h"
#include "Widgets/Line.h"
#include "Widgets/Widget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

class StyledChild : public kivui::Widget
{
    Q_OBJECT
public:
    using kivui::Widget::Widget;
};

class PlainChild : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

QColor colourAt(QWidget* widget, const QPoint& pos)
{
    return widget->grab().toImage().pixelColor(pos);
}

} // namespace

class tst_Widgets : public QObject
{
    Q_OBJECT

private slots:
    void pressEmitsClickForEveryButton_data();
    void pressEmitsClickForEveryButton();
    void doubleClickEmitsOnceEach();
    void enterAndLeaveAreReported();
    void styleSheetBackgroundIsPainted();
    void coverFillsItselfWithNamedVeil();
    void coverDarkensAndSwallowsPresses();
    void frameAndLineAreInstantiable();
};

void tst_Widgets::pressEmitsClickForEveryButton_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void tst_Widgets::pressEmitsClickForEveryButton()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    kivui::Widget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &kivui::Widget::signalMouseClicked);
    QSignalSpy doubled(&widget, &kivui::Widget::signalDoubleClicked);
    QTest::mousePress(&widget, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(&widget, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(doubled.count(), 0);
}

void tst_Widgets::doubleClickEmitsOnceEach()
{
    kivui::Widget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &kivui::Widget::signalMouseClicked);
    QSignalSpy doubled(&widget, &kivui::Widget::signalDoubleClicked);
    // Qt delivers press, release, double-click, release for a double click.
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void tst_Widgets::enterAndLeaveAreReported()
{
    kivui::Widget widget;
    QSignalSpy entered(&widget, &kivui::Widget::signalMouseEnter);
    QSignalSpy left(&widget, &kivui::Widget::signalMouseLeave);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&widget, &enter);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    QCOMPARE(left.count(), 1);
    QCOMPARE(entered.count(), 1);
}

void tst_Widgets::styleSheetBackgroundIsPainted()
{
    QWidget window;
    window.setStyleSheet("#styled, #plain { background: rgb(200, 0, 0); }");
    auto* styled = new StyledChild(&window);
    styled->setObjectName("styled");
    styled->setGeometry(0, 0, 40, 40);
    auto* plain = new PlainChild(&window);
    plain->setObjectName("plain");
    plain->setGeometry(50, 0, 40, 40);
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Read from the window, as the user sees it.
    QCOMPARE(colourAt(&window, styled->geometry().center()), QColor(200, 0, 0));
    // Without PE_Widget painting the subclass shows none of its style sheet.
    QVERIFY(colourAt(&window, plain->geometry().center()) != QColor(200, 0, 0));
}

void tst_Widgets::coverFillsItselfWithNamedVeil()
{
    kivui::CoverWidget cover;
    QVERIFY(cover.testAttribute(Qt::WA_TranslucentBackground));
    auto* veil = cover.findChild<QWidget*>("m_cover");
    QVERIFY(veil);
    cover.resize(120, 80);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QCOMPARE(veil->geometry(), QRect(0, 0, 120, 80));
}

void tst_Widgets::coverDarkensAndSwallowsPresses()
{
    QWidget window;
    // The toolkit's own rule lives in its compiled-in sheet; the test sets the
    // same rule so it does not depend on the resource bundle.
    window.setStyleSheet("QWidget#window { background: rgb(255, 255, 255); }"
                         "kivui--CoverWidget QWidget#m_cover { background: rgba(0,0,0,40%); }");
    window.setObjectName("window");
    auto* button = new QPushButton("Covered", &window);
    button->setGeometry(10, 10, 80, 30);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor before = colourAt(&window, QPoint(150, 80));

    auto* cover = new kivui::CoverWidget(&window);
    cover->setObjectName("MainWindow__CoverWidget");
    cover->setGeometry(window.rect());
    cover->show();
    cover->raise();
    QApplication::processEvents();

    const QColor after = colourAt(&window, QPoint(150, 80));
    QVERIFY2(after.lightness() < before.lightness(), qPrintable(QString("%1 -> %2").arg(before.name(), after.name())));
    QVERIFY(after.lightness() > 0);

    QSignalSpy coverClicked(cover, &kivui::Widget::signalMouseClicked);
    QSignalSpy buttonClicked(button, &QPushButton::clicked);
    // Through the window, so Qt routes the press to the widget under the pointer.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    QCOMPARE(coverClicked.count(), 1);
    QCOMPARE(buttonClicked.count(), 0);
}

void tst_Widgets::frameAndLineAreInstantiable()
{
    QWidget parent;
    kivui::Frame frame(&parent);
    QCOMPARE(frame.parentWidget(), &parent);
    QVERIFY(!frame.isWindow());
    kivui::Line line(nullptr, Qt::Tool);
    QCOMPARE(line.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

QTEST_MAIN(tst_Widgets)
#include "tst_widgets.moc"
