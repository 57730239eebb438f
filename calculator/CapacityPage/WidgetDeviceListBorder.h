#ifndef WIDGETDEVICELISTBORDER_H
#define WIDGETDEVICELISTBORDER_H

#include <QWidget>

#include <memory>

namespace Ui {
class WidgetDeviceListBorder;
}

// What the capacity page shows before the first device group is added: a
// picture beside "NO DEVICE, Please Add Device!".
class WidgetDeviceListBorder : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetDeviceListBorder(QWidget* parent = nullptr);
    ~WidgetDeviceListBorder() override;

private:
    const std::unique_ptr<Ui::WidgetDeviceListBorder> ui;
};

#endif // WIDGETDEVICELISTBORDER_H
