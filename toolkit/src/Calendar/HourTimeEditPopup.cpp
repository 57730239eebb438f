/*
 * Sets up a designer-built hour grid, fits its font and frame to the cells, and turns a press on a
 * cell into that cell's number after hiding. The owner marks the current hour with SetCurrentText.
 */
#include "Calendar/HourTimeEditPopup.h"

#include "Calendar/TimeGrid_p.h"
#include "ui_HourTimeEditPopup.h"

namespace kivui {

HourTimeEditPopup::HourTimeEditPopup(QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui_HourTimeEditPopupClass)
{
    m_ui->setupUi(this);
    FitGridFont(m_ui->tableWidget);
    FitGridToCells(m_ui->tableWidget, this);
    // Hidden first, so a receiver of the number sees the grid gone.
    connect(m_ui->tableWidget, &QTableWidget::itemPressed, this, &QWidget::hide);
    connect(m_ui->tableWidget, &QTableWidget::itemPressed, this, &HourTimeEditPopup::OnItemPressed);
}

HourTimeEditPopup::~HourTimeEditPopup() = default;

void HourTimeEditPopup::SetCurrentText(const QString& text)
{
    SelectCellWithText(m_ui->tableWidget, text);
}

void HourTimeEditPopup::OnItemPressed(QTableWidgetItem* pItem)
{
    // A cell text such as "08" reads as 8, and a text that is not a number gives 0.
    emit SignalTimeChanged(pItem->text().toInt(nullptr, 10));
}

} // namespace kivui
