/*
 * Fills the bandwidth section's labels from rich-text templates built once in the constructor,
 * putting the value into each template's %1 and a translated caption into its %2. The bandwidth
 * value and its caption are kept, so each resize of their label, caught by the event filter, shows
 * them again at the type size FigureFit finds. onSetAllCount hands its texts to the four setters;
 * the IPC and DVR labels are filled although they are hidden.
 */
#include "ResultPages/BandWidthPage.h"

#include "ResultPages/FigureFit.h"

#include "ui_BandWidthPage.h"

#include <QEvent>

namespace {

// The figure's full type size; at 80 % FigureFit::scaled gives 72 * 80 / 100 = 57 pixels.
constexpr int kBandWidthPixels = 72;

// The bandwidth over its caption, the figure in type of `valuePixels`.
QString bandWidthTemplate(int valuePixels)
{
    // %1 and %2 stay open for QString::arg; only the figure's size is spliced in, and the caption
    // stays at 14 px.
    return QStringLiteral("<html><head/><body><p align=\"center\">"
                          "<span style=\" font-family:'Arial'; font-size:")
        + QString::number(valuePixels)
        + QStringLiteral("px; font-weight:600; color:#0098f8;\">%1</span>"
                         "<br/>"
                         "<span style=\" font-family:'Arial'; color:#dedede;\">----</span>"
                         "<br/><br/>"
                         "<span style=\" font-family:'Arial'; font-size:14px; color:#959595;\">%2</span>"
                         "</p></body></html>");
}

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
    m_strBandWidthHtml = bandWidthTemplate(kBandWidthPixels);
    // The page decides the figure's width; a long figure shrinks its type.
    ui->bandWidthLabel->setSizePolicy(QSizePolicy::Ignored, ui->bandWidthLabel->sizePolicy().verticalPolicy());
    // Resize events of the label now reach eventFilter, which fits the figure again.
    ui->bandWidthLabel->installEventFilter(this);

    // Starting values, so the labels show zero and the bandwidth caption has a unit before any
    // device list sends totals.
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
    m_bandWidth = value;
    m_bandWidthCaption = tr("Total Band Width(%1)").arg(unit);
    showBandWidth();
}

void BandWidthPage::showBandWidth()
{
    using NM_Stovix::FigureFit;
    // Only the figure shrinks: the caption under it keeps its size.
    const int percent = FigureFit::percentFor(ui->bandWidthLabel, [this](int percent) {
        return bandWidthTemplate(FigureFit::scaled(kBandWidthPixels, percent)).arg(m_bandWidth, QString());
    });
    // At 100 % the template built in the constructor serves; otherwise one is built at the scaled
    // size.
    const QString& html
        = percent == 100 ? m_strBandWidthHtml : bandWidthTemplate(FigureFit::scaled(kBandWidthPixels, percent));
    ui->bandWidthLabel->setText(html.arg(m_bandWidth, m_bandWidthCaption));
}

bool BandWidthPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == ui->bandWidthLabel)
        showBandWidth();
    // The event is passed on, never consumed, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void BandWidthPage::setIPCCount(const QString& value)
{
    ui->IPCLabel->setText(m_strIPCHtml.arg(value, tr("IPC Counts")));
}

void BandWidthPage::setDVRCount(const QString& value)
{
    ui->DVRLabel->setText(m_strDVRHtml.arg(value, tr("DVR Counts")));
}
