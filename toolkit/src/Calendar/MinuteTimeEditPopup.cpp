/*
 * Sets up a designer-built grid of minutes, fits its font and its frame to the cells, and reports
 * a pressed cell's number through SignalTimeChanged once the grid is hidden.
 */
#include "Calendar/MinuteTimeEditPopup.h"

#include "Calendar/TimeGrid_p.h"
#include "ui_MinuteTimeEditPopup.h"

namespace kivui {

MinuteTimeEditPopup::MinuteTimeEditPopup(QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui_MinuteTimeEditPopupClass)
{
    m_ui->setupUi(this);
    FitGridFont(m_ui->tableWidget);
    FitGridToCells(m_ui->tableWidget, this);
    // Hidden first, so a receiver of the number sees the grid gone.
    connect(m_ui->tableWidget, &QTableWidget::itemPressed, this, &QWidget::hide);
    connect(m_ui->tableWidget, &QTableWidget::itemPressed, this, &MinuteTimeEditPopup::OnItemPressed);
}

MinuteTimeEditPopup::~MinuteTimeEditPopup() = default;

void MinuteTimeEditPopup::SetCurrentText(const QString& text)
{
    SelectCellWithText(m_ui->tableWidget, text);
}

void MinuteTimeEditPopup::OnItemPressed(QTableWidgetItem* pItem)
{
    // A cell text such as "05" becomes 5, and a text that is not a number becomes 0.
    emit SignalTimeChanged(pItem->text().toInt(nullptr, 10));
}

} // namespace kivui
