#ifndef CAPACITYCALCULATION_H
#define CAPACITYCALCULATION_H

#include "DeferredPolish/DeferredPolish.h"

#include <QWidget>

#include <memory>

class DataCalculatorPage;
namespace Ui {
class CapacityCalculation;
}
class WidgetDeviceListBorder;

// The right-hand side of the main window: a header with the section title and
// the "Export" and "Clear" buttons over the device list beside the calculator
// page. Until the first device group is added a placeholder stands in for all
// of it. The buttons only emit the container's signals; the main window wires
// them and reaches the pages through the accessors.
class CapacityCalculation : public QWidget
{
    Q_OBJECT

public:
    explicit CapacityCalculation(QWidget* parent = nullptr);
    ~CapacityCalculation() override;

    // The device list (a DeviceAddPage).
    QObject* getDeviceAddPage();
    DataCalculatorPage* getDataCalculatorPage();
    // The calculator page's result pages: disk size and recording time.
    QObject* getDataDisplayPageSize();
    QObject* getDataDisplayPageTime();

    // At least the width the pages are laid out for (800); on a smaller screen
    // the container narrows down to what the list and the calculator need.
    QSize sizeHint() const override;

protected:
    // Keeps the device list and the calculator within their shared width.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalClear();
    void signalExport();

public slots:
    // The header, device list and calculator page.
    void showNormalPage();
    // The placeholder.
    void showNullPage();

private:
    void showPage(QWidget* shown, QWidget* hidden);

    // Set up before the form: the normal page is polished when first shown.
    DeferredPolish m_normalPagePolish;
    const std::unique_ptr<Ui::CapacityCalculation> ui;
    QWidget* m_pNormalPage;
    WidgetDeviceListBorder* m_pNullPage;
    // The least width of the device list and the calculator together.
    int m_listAndCalculatorWidth = 0;
};

#endif // CAPACITYCALCULATION_H
