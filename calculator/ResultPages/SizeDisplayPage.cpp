#include "ResultPages/SizeDisplayPage.h"

#include "ui_SizeDisplayPage.h"

SizeDisplayPage::SizeDisplayPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SizeDisplayPage>())
{
    ui->setupUi(this);
}

SizeDisplayPage::~SizeDisplayPage() = default;

void SizeDisplayPage::displaySize(const QString& size, const QString& unit)
{
    // One replacement pass, so a value can never be mistaken for the unit's marker.
    ui->m_labelDisplaySize->setText(tr("<html><head/><body><p align=\"center\">"
                                       "<span style=\" font-size:48pt; color:#467dd3;\">%1</span>"
                                       "<span style=\" font-size:16pt; color:#467dd3;\"></span>"
                                       "<span style=\" font-size:20pt; color:#467dd3;\">%2</span>"
                                       "</p></body></html>")
                                        .arg(size, unit));
}
