#include "CapacityPage/WidgetDeviceListBorder.h"

#include "ui_WidgetDeviceListBorder.h"

WidgetDeviceListBorder::WidgetDeviceListBorder(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_WidgetDeviceListBorder)
{
    ui->setupUi(this);
}

WidgetDeviceListBorder::~WidgetDeviceListBorder()
{
    delete ui;
}
