/*
 * Builds the right-hand container from its form and switches the form's border slot between the
 * device-list-and-calculator page and a placeholder, which is shown first. The normal page's
 * polish is held back by a DeferredPolish set up before setupUi runs, and is released the first
 * time showNormalPage puts that page in the slot. An event filter on the device list keeps the
 * device list and the calculator within the combined minimum width they had at construction. The
 * accessors hand out the form's pages after a debug-build null check.
 */
#include "CapacityPage/CapacityCalculation.h"

#include "CalculatorPage/DataCalculatorPage.h"
#include "CapacityPage/WidgetDeviceListBorder.h"
#include "ShareTools/ShareTools.h"

#include "ui_CapacityCalculation.h"

#include <QEvent>

namespace {

// sizeHint never reports a width below this.
constexpr int kLaidOutWidth = 800;

// Q_ASSERT_X checks only in debug builds; in release builds a null page is returned unchanged.
template <typename T> T* checkedPage(T* page)
{
    Q_ASSERT_X(page != nullptr, "ui/CapacityCalculation/CapacityCalculation", "obj != NULL");
    return page;
}

} // namespace

CapacityCalculation::CapacityCalculation(QWidget* parent)
    : QWidget(parent)
    , m_normalPagePolish(this, { QStringLiteral("m_CapacityWidget") })
    , ui(std::make_unique<Ui::CapacityCalculation>())
    , m_pNormalPage(nullptr)
    , m_pNullPage(nullptr)
{
    // Must run before any ui member is read below.
    ui->setupUi(this);
    ui->horizontalLayout->setSpacing(5);
    m_pNormalPage = ui->m_CapacityWidget;

    // Parented to the container, so it is deleted with it; hidden until showPage adds it to the
    // slot.
    m_pNullPage = new WidgetDeviceListBorder(this);
    m_pNullPage->hide();

    // The tool tips copy each text as it is now; later text changes do not update them.
    for (QWidget* widget : { static_cast<QWidget*>(ui->m_labelCapacityCalculationTitle),
             static_cast<QWidget*>(ui->exportBtn), static_cast<QWidget*>(ui->m_btnClear) })
        widget->setToolTip(widget->property("text").toString());

    // Where the calculator's tabs need more than its own width (a language
    // with long tab names), the device list beside it gives that room.
    m_listAndCalculatorWidth = ui->m_deviceAddPage->minimumWidth() + ui->m_dataCalculatorPage->minimumWidth();
    // The filter is what reacts when the calculator's minimum width changes.
    ui->m_widgetDeviceList->installEventFilter(this);

    connect(ui->m_btnClear, &QPushButton::clicked, this, &CapacityCalculation::signalClear);
    connect(ui->exportBtn, &QPushButton::clicked, this, &CapacityCalculation::signalExport);

    // The normal page stays hidden and unpolished until showNormalPage.
    showNullPage();
}

CapacityCalculation::~CapacityCalculation() = default;

QObject* CapacityCalculation::getDeviceAddPage()
{
    return checkedPage(static_cast<QObject*>(ui->m_deviceAddPage));
}

DataCalculatorPage* CapacityCalculation::getDataCalculatorPage()
{
    return checkedPage(ui->m_dataCalculatorPage);
}

QObject* CapacityCalculation::getDataDisplayPageSize()
{
    return checkedPage(getDataCalculatorPage()->getDataDisplayPageSize());
}

QObject* CapacityCalculation::getDataDisplayPageTime()
{
    return checkedPage(getDataCalculatorPage()->getDataDisplayPageTime());
}

QSize CapacityCalculation::sizeHint() const
{
    // A hint 650 wide gives 800; one 900 wide stays 900; the height is kept.
    return QWidget::sizeHint().expandedTo(QSize(kLaidOutWidth, 0));
}

// The device list gets whatever the calculator leaves of the fixed sum: with a sum of 500, a
// calculator minimum rising from 300 to 340 cuts the list's minimum from 200 to 160.
bool CapacityCalculation::eventFilter(QObject* watched, QEvent* event)
{
    // A changed minimum of the calculator asks its parent to lay out again.
    if (watched == ui->m_widgetDeviceList && event->type() == QEvent::LayoutRequest)
        ui->m_deviceAddPage->setMinimumWidth(m_listAndCalculatorWidth - ui->m_dataCalculatorPage->minimumWidth());
    return QWidget::eventFilter(watched, event);
}

void CapacityCalculation::showNormalPage()
{
    showPage(m_pNormalPage, m_pNullPage);
}

void CapacityCalculation::showNullPage()
{
    showPage(m_pNullPage, m_pNormalPage);
}

void CapacityCalculation::showPage(QWidget* shown, QWidget* hidden)
{
    // Emptying the slot deletes its layout items only; both pages stay
    // children of the container.
    ShareTools::clearLayout(ui->m_borderLayout);
    // Only the first call polishes: open drops the part's name, and later calls return early.
    if (shown == m_pNormalPage)
        m_normalPagePolish.open(shown);
    shown->setVisible(true);
    hidden->setVisible(false);
    // Added after the slot was emptied, so the slot holds only one page.
    ui->m_borderLayout->addWidget(shown);
}
