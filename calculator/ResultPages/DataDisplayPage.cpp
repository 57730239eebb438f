#include "ResultPages/DataDisplayPage.h"

#include "ui_DataDisplayPage.h"

namespace {

// A centred number in the page's accent colour; no text of its own to translate.
QString valueTemplate(int pointSize)
{
    return QStringLiteral("<html>\t<head/>\t<body><p align=\"center\"><span style=\" font-size:")
        + QString::number(pointSize) + QStringLiteral("pt; color:#467dd3;\">%1</span></p></body>\t</html>");
}

} // namespace

DataDisplayPage::DataDisplayPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DataDisplayPage>())
    , m_strDayHtml(valueTemplate(60))
    , m_strWeekMonthHtml(valueTemplate(36))
{
    ui->setupUi(this);
}

DataDisplayPage::~DataDisplayPage() = default;

void DataDisplayPage::displayTime(const QString& day, const QString& week, const QString& month)
{
    ui->m_labelByDay->setText(m_strDayHtml.arg(day));
    ui->m_labelByWeek->setText(m_strWeekMonthHtml.arg(week));
    ui->m_labelByMonth->setText(m_strWeekMonthHtml.arg(month));
}
