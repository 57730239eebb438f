#include "DeviceCard/DeviceItemWidget.h"
#include "StovixLogging.h"

#include "ui_DeviceItemWidget.h"

#include <QDebug>
#include <QResizeEvent>

#include <algorithm>

namespace NM_Stovix {

namespace {

constexpr int kInfoLabelWidth = 120;
constexpr int kWideLabelWidth = 200;

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setToolTip(text);
}

} // namespace

DeviceItemWidget::DeviceItemWidget(
    QWidget* parent, const QString& deviceType, const QString& groupName, const QString& reservedText)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DeviceItemWidget>())
    , m_strDeviceType(deviceType)
    , m_strGroupName(groupName)
    , m_strReservedText(reservedText)
{
    ui->setupUi(this);
    connect(ui->m_btnDelete, &QToolButton::clicked, this, &DeviceItemWidget::OnDeleteButtonClicked);

    const bool recorder = deviceType.toUpper() == QLatin1String("DVR");
    ui->m_labelDeviceTypeIconDVR->setVisible(recorder);
    ui->m_labelDeviceTypeIconIPC->setVisible(!recorder);

    // The group name is typed by the user and the other texts come from the
    // reference files: shown as written, never taken for markup.
    ui->m_labelChannelGroupName->setTextFormat(Qt::PlainText);
    setLabelText(ui->m_labelChannelGroupName, groupName);

    for (QLabel* label : { static_cast<QLabel*>(ui->m_labelDeviceCounts),
             static_cast<QLabel*>(ui->m_labelDeviceBitRate), static_cast<QLabel*>(ui->m_labelDeviceResolution),
             static_cast<QLabel*>(ui->m_labelEncodeType), static_cast<QLabel*>(ui->m_labelScenceName) }) {
        label->setTextFormat(Qt::PlainText);
        label->setFixedWidth(kInfoLabelWidth);
        label->setToolTip(label->text());
    }
}

DeviceItemWidget::~DeviceItemWidget() = default;

void DeviceItemWidget::setData(int channelCount, const QString& resolution, const QString& frameRate, double bitrate,
    int key, int groupNumber, const QString& encoding, const QString& sceneName)
{
    const QString count = QString::number(channelCount);
    const QString rate = QString::number(bitrate, 'g', 6);

    setLabelText(ui->m_labelDeviceCounts, tr("Counts : %1").arg(count));
    if (!sceneName.isEmpty()) {
        setLabelText(ui->m_labelDeviceBitRate, tr("Variable Rate : %1 kbps").arg(rate));
        ui->m_labelDeviceResolution->setText(tr("Resolution : %1").arg(resolution));
        ui->m_labelDeviceResolution->setToolTip(QString());
        setLabelText(ui->m_labelEncodeType, tr("Encode Type : %1").arg(encoding));
        setLabelText(ui->m_labelScenceName, tr("Scene Type : %1").arg(sceneName));
    } else {
        setLabelText(ui->m_labelDeviceBitRate, tr("Fixted Rate : %1 kbps").arg(rate));
        setLabelText(ui->m_labelDeviceResolution, tr("Frame Rate : %1").arg(frameRate));
        setLabelText(ui->m_labelEncodeType, tr("Resolution : %1").arg(resolution));
        setLabelText(ui->m_labelScenceName, tr("Encode Type : %1").arg(encoding));
    }
    ui->m_labelScenceName->show();
    ui->line4->show();
    qCDebug(lcStovixDeviceList).nospace()
        << ui->m_labelDeviceCounts->width() << "  " << ui->m_labelDeviceResolution->width();

    m_nId = key;
    m_nGroupNumber = groupNumber;
    m_strSceneName = sceneName;
    m_strFrameRate = frameRate;
    relayoutUI(width());
}

void DeviceItemWidget::setFrameRate(const QString& frameRate, double bitrate)
{
    ui->m_labelDeviceResolution->setText(tr("Frame Rate : %1").arg(frameRate));
    ui->m_labelDeviceBitRate->setText(tr("Fixted Rate : %1 kbps").arg(static_cast<int>(bitrate)));
}

void DeviceItemWidget::relayoutUI(int width)
{
    QWidget* const inFormOrder[] = { ui->m_labelDeviceCounts, ui->line1, ui->m_labelDeviceBitRate, ui->line2,
        ui->m_labelDeviceResolution, ui->line3, ui->m_labelEncodeType, ui->line4, ui->m_labelScenceName };
    // Take every piece out of both rows first, so each row is rebuilt in form
    // order whatever it held before.
    for (QWidget* piece : inFormOrder) {
        ui->m_hlayout2->removeWidget(piece);
        ui->m_hlayout3->removeWidget(piece);
    }

    const auto fix = [](QWidget* label, int w) { label->setFixedWidth(std::max(0, w)); };
    if (width <= 639) {
        // Count and bitrate on the first row, the other three below.
        for (int i = 0; i < 4; ++i)
            ui->m_hlayout2->addWidget(inFormOrder[i]);
        for (int i = 4; i < 9; ++i)
            ui->m_hlayout3->addWidget(inFormOrder[i]);
        ui->line1->show();
        ui->line2->hide();
        fix(ui->m_labelDeviceBitRate, kWideLabelWidth);
        if (width < 460) {
            fix(ui->m_labelEncodeType, kInfoLabelWidth);
            fix(ui->m_labelScenceName, width - 266);
        } else {
            fix(ui->m_labelEncodeType, kWideLabelWidth);
            fix(ui->m_labelScenceName, width - 346);
        }
    } else {
        for (QWidget* piece : inFormOrder)
            ui->m_hlayout3->addWidget(piece);
        ui->line1->show();
        ui->line2->show();
        if (width <= 740) {
            fix(ui->m_labelDeviceBitRate, kInfoLabelWidth);
            fix(ui->m_labelEncodeType, kInfoLabelWidth);
            fix(ui->m_labelScenceName, width - 266);
        } else {
            fix(ui->m_labelDeviceBitRate, kWideLabelWidth);
            fix(ui->m_labelEncodeType, kWideLabelWidth);
            fix(ui->m_labelScenceName, width - 426);
        }
    }
}

void DeviceItemWidget::resizeEvent(QResizeEvent* event)
{
    relayoutUI(event->size().width());
    QWidget::resizeEvent(event);
}

void DeviceItemWidget::OnDeleteButtonClicked()
{
    setFocus(Qt::ActiveWindowFocusReason);
    emit signalDeleteClicked(static_cast<qint64>(m_nId), m_nGroupNumber);
}

} // namespace NM_Stovix
