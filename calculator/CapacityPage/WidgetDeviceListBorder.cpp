/*
 * Builds the placeholder page from its form; the widget owns the form object, which is freed with
 * it.
 */
#include "CapacityPage/WidgetDeviceListBorder.h"

#include "ui_WidgetDeviceListBorder.h"

WidgetDeviceListBorder::WidgetDeviceListBorder(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WidgetDeviceListBorder>())
{
    ui->setupUi(this);
}

WidgetDeviceListBorder::~WidgetDeviceListBorder() = default;
