#include "CalculatorPage/DataCalculatorPage.h"
#include "CapacityPage/CapacityCalculation.h"
#include "DeviceList/DeviceAddPage.h"
#include "Engine/ReferenceFiles.h"
#include "ResultPages/DataDisplayPage.h"
#include "ResultPages/SizeDisplayPage.h"
#include "Services/ToolsApplication.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

using TestSupport::child;

class tst_CapacityPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithThePlaceholder();
    void normalPageReplacesThePlaceholder();
    void buttonsOnlySignal();
    void accessorsReachThePages();
    void keepsItsMinimumSize();
    void listGivesTheRoomTheTabsNeed();
    void normalPageIsPolishedWhenFirstShown();
    void normalPageLooksTheSameShownLater();
};

void tst_CapacityPage::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
    KIV_SVX::SetDataFolder(QStringLiteral(STOVIX_DATA_DIR));
}

void tst_CapacityPage::startsWithThePlaceholder()
{
    CapacityCalculation page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    auto* placeholder = child(&page, "WidgetDeviceListBorder");
    QVERIFY(placeholder->isVisible());
    QCOMPARE(placeholder->parentWidget(), &page);
    for (const char* hidden : { "m_CapacityWidget", "m_deviceAddPage", "m_dataCalculatorPage", "exportBtn" })
        QVERIFY2(!child(&page, hidden)->isVisible(), hidden);

    QTextDocument tip;
    tip.setHtml(child<QLabel>(placeholder, "m_labeNullTip")->text());
    QCOMPARE(tip.toPlainText(), QStringLiteral("NO DEVICE, Please Add Device!"));

    // The tool tips carry their texts before anything is shown.
    QCOMPARE(child(&page, "m_labelCapacityCalculationTitle")->toolTip(), QStringLiteral("Capacity Calculation :"));
    QCOMPARE(child(&page, "exportBtn")->toolTip(), QStringLiteral("Export"));
    QCOMPARE(child(&page, "m_btnClear")->toolTip(), QStringLiteral("Clear"));
    QCOMPARE(child(&page, "m_btnClear")->focusPolicy(), Qt::NoFocus);
}

void tst_CapacityPage::normalPageReplacesThePlaceholder()
{
    CapacityCalculation page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* slot = child<QVBoxLayout>(&page, "m_borderLayout");
    auto* normal = child(&page, "m_CapacityWidget");
    auto* placeholder = child(&page, "WidgetDeviceListBorder");

    page.showNormalPage();
    page.showNormalPage();
    QVERIFY(normal->isVisible());
    QVERIFY(!placeholder->isVisible());
    QCOMPARE(slot->count(), 1);
    QCOMPARE(slot->itemAt(0)->widget(), normal);
    for (const char* shown : { "m_deviceAddPage", "m_dataCalculatorPage", "exportBtn", "m_btnClear" })
        QVERIFY2(child(&page, shown)->isVisible(), shown);

    page.showNullPage();
    QVERIFY(placeholder->isVisible());
    QVERIFY(!normal->isVisible());
    QCOMPARE(slot->count(), 1);
    QCOMPARE(slot->itemAt(0)->widget(), placeholder);
    // Both pages stay children of the container.
    QCOMPARE(normal->parentWidget(), &page);
}

void tst_CapacityPage::buttonsOnlySignal()
{
    CapacityCalculation page;
    page.showNormalPage();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy cleared(&page, &CapacityCalculation::signalClear);
    QSignalSpy exported(&page, &CapacityCalculation::signalExport);

    QTest::mouseClick(child<QPushButton>(&page, "m_btnClear"), Qt::LeftButton);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(exported.count(), 0);
    QTest::mouseClick(child<QPushButton>(&page, "exportBtn"), Qt::LeftButton);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(exported.count(), 1);
    QVERIFY(child(&page, "m_CapacityWidget")->isVisible());
}

void tst_CapacityPage::accessorsReachThePages()
{
    CapacityCalculation page;
    QCOMPARE(page.getDeviceAddPage(), page.findChild<DeviceAddPage*>(QStringLiteral("m_deviceAddPage")));
    DataCalculatorPage* calculator = page.getDataCalculatorPage();
    QCOMPARE(calculator, page.findChild<DataCalculatorPage*>(QStringLiteral("m_dataCalculatorPage")));
    QCOMPARE(page.getDataDisplayPageSize(), calculator->findChild<SizeDisplayPage*>());
    QCOMPARE(page.getDataDisplayPageTime(), calculator->findChild<DataDisplayPage*>());
}

void tst_CapacityPage::listGivesTheRoomTheTabsNeed()
{
    CapacityCalculation page;
    page.showNormalPage();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget* list = child(&page, "m_deviceAddPage");
    QWidget* calculator = child(&page, "m_dataCalculatorPage");
    QCOMPARE(list->minimumWidth() + calculator->minimumWidth(), 280 + 300);

    // Tabs with long names need 30 pixels more than the calculator's own width.
    calculator->setMinimumWidth(330);
    QTRY_COMPARE(list->minimumWidth(), 250);
    // The new minimum climbs the nested layouts one posted request per level.
    QTRY_VERIFY(page.minimumSizeHint().width() <= 1024 - 400 - 20);
    // Back to short names: the list has its own width again.
    calculator->setMinimumWidth(300);
    QTRY_COMPARE(list->minimumWidth(), 280);
}

void tst_CapacityPage::keepsItsMinimumSize()
{
    CapacityCalculation page;
    page.showNormalPage();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Laid out for 800 pixels; on a 1024-pixel screen, beside the 400-pixel
    // form, it narrows to what the list and the calculator need.
    QVERIFY(page.sizeHint().width() >= 800);
    const int least
        = child(&page, "m_deviceAddPage")->minimumWidth() + child(&page, "m_dataCalculatorPage")->minimumWidth();
    QVERIFY(page.minimumSizeHint().width() >= least);
    QVERIFY(page.minimumSizeHint().width() <= 1024 - 400 - 20);
    page.resize(300, 200);
    QCOMPARE(page.size(), QSize(page.minimumSizeHint().width(), 650));
    QCOMPARE(child(&page, "m_deviceAddPage")->minimumWidth(), 280);
    QCOMPARE(child(&page, "m_dataCalculatorPage")->minimumWidth(), 300);
    QCOMPARE(child(&page, "m_dataCalculatorPage")->maximumWidth(), 380);
}

void tst_CapacityPage::normalPageIsPolishedWhenFirstShown()
{
    CapacityCalculation page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* normal = child(&page, "m_CapacityWidget");
    auto* exportButton = child<QPushButton>(&page, "exportBtn");
    QVERIFY(child(&page, "WidgetDeviceListBorder")->testAttribute(Qt::WA_WState_Polished));
    // Held back while hidden...
    QVERIFY(!normal->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(!exportButton->testAttribute(Qt::WA_WState_Polished));

    // ...and styled, every part of it, by the time it is shown.
    page.showNormalPage();
    QVERIFY(exportButton->isVisible());
    QWidgetList parts = normal->findChildren<QWidget*>();
    parts << normal;
    for (const QWidget* part : qAsConst(parts))
        QVERIFY2(part->testAttribute(Qt::WA_WState_Polished), qPrintable(part->objectName()));
    // The form's own style sheet of the button.
    QCOMPARE(exportButton->palette().color(QPalette::ButtonText), QColor(0x66, 0x66, 0x66));

    page.showNullPage();
    page.showNormalPage();
    QVERIFY(exportButton->testAttribute(Qt::WA_WState_Polished));
}

// Polished when first shown or before the window appeared, the normal page
// comes out alike, pixel for pixel, under the program's style sheets.
void tst_CapacityPage::normalPageLooksTheSameShownLater()
{
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto shot = [](bool shownLater) {
        CapacityCalculation page;
        if (!shownLater)
            page.showNormalPage();
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return QImage();
        if (shownLater) {
            // Sizes asked for while the page is hidden and not yet styled
            // must not stick.
            for (QWidget* part : page.findChild<QWidget*>(QStringLiteral("m_CapacityWidget"))->findChildren<QWidget*>())
                part->sizeHint();
            page.showNormalPage();
        }
        // Where the focus lands differs with the order (the page shown first
        // hands it on when its controls are hidden), and a focused control
        // shows a ring: the comparison is of the styling, not of the focus.
        if (QWidget* focused = page.focusWidget())
            focused->clearFocus();
        QCoreApplication::processEvents();
        return page.grab().toImage();
    };
    const QImage early = shot(false);
    const QImage later = shot(true);
    qApp->setStyleSheet(QString());
    QVERIFY(!early.isNull());
    QCOMPARE(later.size(), early.size());
    QVERIFY(later == early);
}

QTEST_MAIN(tst_CapacityPage)
#include "tst_capacitypage.moc"
