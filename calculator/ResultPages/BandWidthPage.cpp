#include "ResultPages/BandWidthPage.h"

#include "ui_BandWidthPage.h"

namespace {

// A count over its caption, both centred; only the count's colour differs.
QString countTemplate(const char* valueColor)
{
    return QStringLiteral("<html><head/><body><p align=\"center\">"
                          "<span style=\" font-family:'Arial'; font-size:30px; font-weight:600; color:")
        + QLatin1String(valueColor)
        + QStringLiteral(";\">%1</span>"
                         "<br/>"
                         "<span style=\" font-family:'Arial'; font-size:14px; color:#959595;\">%2</span>"
                         "</p></body></html>");
}

} // namespace

BandWidthPage::BandWidthPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BandWidthPage>())
{
    ui->setupUi(this);
    // The IPC/DVR split is computed and kept, but only the total is shown.
    ui->IPCLabel->hide();
    ui->DVRLabel->hide();
    ui->picLabel->hide();

    m_strChannelHtml = countTemplate("#5e6fec");
    m_strIPCHtml = countTemplate("#00c8ec");
    m_strDVRHtml = countTemplate("#a2e4c4");
    m_strBandWidthHtml = QStringLiteral(
        "<html><head/><body><p align=\"center\">"
        "<span style=\" font-family:'Arial'; font-size:72px; font-weight:600; color:#0098f8;\">%1</span>"
        "<br/>"
        "<span style=\" font-family:'Arial'; color:#dedede;\">----</span>"
        "<br/><br/>"
        "<span style=\" font-family:'Arial'; font-size:14px; color:#959595;\">%2</span>"
        "</p></body></html>");

    setChannelCount(QStringLiteral("0"));
    setBandWidthCount(QStringLiteral("0"), QStringLiteral("MB"));
}

BandWidthPage::~BandWidthPage() = default;

void BandWidthPage::onSetAllCount(
    QString channelCount, QString IPCCount, QString DVRCount, QString bandWidth, QString unit)
{
    setChannelCount(channelCount);
    setIPCCount(IPCCount);
    setDVRCount(DVRCount);
    setBandWidthCount(bandWidth, unit);
}

void BandWidthPage::setChannelCount(QString value)
{
    ui->channelLabel->setText(m_strChannelHtml.arg(value, tr("Channel Counts")));
}

void BandWidthPage::setBandWidthCount(QString value, QString unit)
{
    ui->bandWidthLabel->setText(m_strBandWidthHtml.arg(value, tr("Total Band Width(%1)").arg(unit)));
}

void BandWidthPage::setIPCCount(const QString& value)
{
    ui->IPCLabel->setText(m_strIPCHtml.arg(value, tr("IPC Counts")));
}

void BandWidthPage::setDVRCount(const QString& value)
{
    ui->DVRLabel->setText(m_strDVRHtml.arg(value, tr("DVR Counts")));
}
