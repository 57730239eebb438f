#include "DeviceCard/DeviceItemWidget.h"
#include "DeviceCard/DeviceCardRows.h"
#include "ShareFunction/ShareFunction.h"
#include "StovixLogging.h"

#include "ui_DeviceItemWidget.h"

#include <QDebug>
#include <QResizeEvent>

#include <algorithm>

namespace NM_Stovix {

namespace {

constexpr int kInfoLabelWidth = 120;
// The rows' own left margin and spacing, as the form sets them.
constexpr int kInfoRowMargin = 10;
constexpr int kInfoRowSpacing = 6;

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

    setGroup(deviceType, groupName, reservedText);

    const QLabel* const formOrder[] = { ui->m_labelDeviceCounts, ui->m_labelDeviceBitRate, ui->m_labelDeviceResolution,
        ui->m_labelEncodeType, ui->m_labelScenceName };
    for (int i = 0; i < 5; ++i) {
        QLabel* label = const_cast<QLabel*>(formOrder[i]);
        m_infoLabels[i] = label;
        m_infoTexts[i].before = label->text();
        label->setTextFormat(Qt::PlainText);
        label->setFixedWidth(kInfoLabelWidth);
        label->setToolTip(label->text());
    }
}

DeviceItemWidget::~DeviceItemWidget() = default;

void DeviceItemWidget::setGroup(const QString& deviceType, const QString& groupName, const QString& reservedText)
{
    m_strDeviceType = deviceType;
    m_strGroupName = groupName;
    m_strReservedText = reservedText;
    const bool recorder = deviceType.toUpper() == QLatin1String("DVR");
    ui->m_labelDeviceTypeIconDVR->setVisible(recorder);
    ui->m_labelDeviceTypeIconIPC->setVisible(!recorder);

    // The group name is typed by the user and the other texts come from the
    // reference files: shown as written, never taken for markup. A name cut
    // to the card's width is whole in its tool tip.
    ui->m_labelChannelGroupName->setName(groupName);
    ui->m_labelChannelGroupName->setToolTip(groupName);
}

void DeviceItemWidget::showGroup(const StructDeviceItem& group, qint64 key, bool reRated)
{
    setGroup(group.deviceType, group.groupName, group.reservedText);
    setData(group.channelCount, group.resolution, group.frameRate, group.bitrate, static_cast<int>(key),
        group.channelGroupNumber, group.encoding, group.sceneName);
    if (reRated)
        setFrameRate(group.frameRate, group.bitrate);
}

DeviceItemWidget::InfoText DeviceItemWidget::infoText(const QString& pattern, const QString& value)
{
    // The translations keep the value's place marker; what stands before it is
    // the caption, what follows it (a unit) stays with the value.
    const int at = pattern.indexOf(QLatin1String("%1"));
    InfoText text;
    text.before = at < 0 ? pattern : pattern.left(at);
    text.value = at < 0 ? QString() : value;
    text.after = at < 0 ? QString() : pattern.mid(at + 2);
    return text;
}

DeviceItemWidget::InfoTexts DeviceItemWidget::dataTexts(int channelCount, const QString& resolution,
    const QString& frameRate, double bitrate, const QString& encoding, const QString& sceneName)
{
    const QString count = QString::number(channelCount);
    const QString rate = QString::number(bitrate, 'g', 6);
    if (!sceneName.isEmpty()) {
        return { infoText(tr("Counts : %1"), count), infoText(tr("Variable Rate : %1 kbps"), rate),
            infoText(tr("Resolution : %1"), resolution), infoText(tr("Encode Type : %1"), encoding),
            infoText(tr("Scene Type : %1"), sceneName) };
    }
    return { infoText(tr("Counts : %1"), count), infoText(tr("Fixted Rate : %1 kbps"), rate), frameRateText(frameRate),
        infoText(tr("Resolution : %1"), resolution), infoText(tr("Encode Type : %1"), encoding) };
}

DeviceItemWidget::InfoText DeviceItemWidget::frameRateText(const QString& frameRate)
{
    return infoText(tr("Frame Rate : %1"), frameRate);
}

DeviceItemWidget::InfoText DeviceItemWidget::fixedRateText(double bitrate)
{
    return infoText(tr("Fixted Rate : %1 kbps"), QString::number(static_cast<int>(bitrate)));
}

DeviceItemWidget::InfoTexts DeviceItemWidget::textsFor(const StructDeviceItem& group, bool reRated)
{
    InfoTexts texts = dataTexts(
        group.channelCount, group.resolution, group.frameRate, group.bitrate, group.encoding, group.sceneName);
    if (reRated) {
        texts[2] = frameRateText(group.frameRate);
        texts[1] = fixedRateText(group.bitrate);
    }
    return texts;
}

void DeviceItemWidget::setInfoText(int index, const InfoText& text, bool withToolTip)
{
    m_infoTexts[index] = text;
    m_infoLabels[index]->setText(text.whole());
    if (withToolTip)
        m_infoLabels[index]->setToolTip(text.whole());
    m_arrangedWidth = -1;
}

void DeviceItemWidget::setData(int channelCount, const QString& resolution, const QString& frameRate, double bitrate,
    int key, int groupNumber, const QString& encoding, const QString& sceneName)
{
    const InfoTexts texts = dataTexts(channelCount, resolution, frameRate, bitrate, encoding, sceneName);
    const bool variable = !sceneName.isEmpty();
    for (int i = 0; i < 5; ++i)
        setInfoText(i, texts[i], !(variable && i == 2));
    if (variable)
        ui->m_labelDeviceResolution->setToolTip(QString());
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
    // The tool tips follow: a tip shows as it is, and an old one would
    // contradict the label.
    setInfoText(2, frameRateText(frameRate));
    setInfoText(1, fixedRateText(bitrate));
    relayoutUI(width());
}

DeviceItemWidget::TextWidths DeviceItemWidget::measureTexts(const InfoTexts& texts) const
{
    TextWidths widths;
    for (int i = 0; i < 5; ++i) {
        widths.text[i] = textWidth(i, texts[i].whole());
        widths.caption[i] = textWidth(i, captionLine(texts[i]));
    }
    return widths;
}

int DeviceItemWidget::textWidth(int index, const QString& text) const
{
    const QLabel* label = m_infoLabels[index];
    DigitBlindWidths& widths = m_textWidths[index];
    widths.setFont(label->font());
    // What the label adds to its text's advance, as for any text.
    return ShareFunction::wholeTextWidth(label, QString()) + widths.advance(text);
}

DeviceCardRows::Plan DeviceItemWidget::planFor(const TextWidths& widths, int width) const
{
    DeviceCardRows::Input input = DeviceCardRows::forCard(width);
    input.leftMargin = kInfoRowMargin;
    input.spacing = kInfoRowSpacing;
    input.lineWidth = ui->line1->sizeHint().width();
    std::copy(std::begin(widths.text), std::end(widths.text), std::begin(input.textWidths));
    std::copy(std::begin(widths.caption), std::end(widths.caption), std::begin(input.captionWidths));
    return DeviceCardRows::plan(input);
}

int DeviceItemWidget::infoLineCount(const TextWidths& widths, int width) const
{
    return planFor(widths, width).lineCount();
}

QString DeviceItemWidget::captionLine(const InfoText& text)
{
    return text.before.trimmed();
}

void DeviceItemWidget::showInfoText(int index, int width, bool split, bool elided)
{
    QLabel* label = m_infoLabels[index];
    label->setFixedWidth(width);
    const InfoText& text = m_infoTexts[index];
    if (!split) {
        label->setText(text.whole());
        return;
    }
    // Too wide for the card on one line: the caption over the value, so that
    // neither is cut, least of all inside a word.
    QString caption = captionLine(text);
    if (elided) {
        const QMargins margins = label->contentsMargins();
        const int room = width - margins.left() - margins.right() - 2 * label->margin() - 1;
        caption = ShareFunction::elidedAtWord(caption, label->fontMetrics(), room);
    }
    label->setText(caption + QLatin1Char('\n') + (text.value + text.after).trimmed());
}

int DeviceItemWidget::infoRowHeight() const
{
    return m_infoLabels[0]->sizeHint().height() + ui->verticalLayout->spacing();
}

QHBoxLayout* DeviceItemWidget::infoRow(int row, int rowCount)
{
    // One row: the form's second row, as the card has always shown it; two or
    // more: the form's two rows, then rows made as needed, each like the form's.
    if (rowCount == 1)
        return ui->m_hlayout3;
    if (row == 0)
        return ui->m_hlayout2;
    if (row == 1)
        return ui->m_hlayout3;
    while (m_extraRows.size() < row - 1) {
        auto* holder = new QHBoxLayout;
        holder->setSpacing(0);
        holder->setContentsMargins(kInfoRowMargin, 0, 0, 0);
        auto* extra = new QHBoxLayout;
        extra->setSpacing(kInfoRowSpacing);
        holder->addLayout(extra);
        holder->addStretch();
        // Below the form's rows, above the closing gap and line.
        ui->verticalLayout->insertLayout(
            ui->verticalLayout->indexOf(ui->m_itemContainer) + 1 + m_extraRows.size(), holder);
        m_extraRows.append(extra);
    }
    return m_extraRows.at(row - 2);
}

void DeviceItemWidget::relayoutUI(int width)
{
    // A card coming into sight is filled and then shown at its place: the
    // labels are arranged once for both.
    if (width == m_arrangedWidth)
        return;
    m_arrangedWidth = width;
    QWidget* const lines[] = { ui->line1, ui->line2, ui->line3, ui->line4 };
    // Take every piece out of every row first, so each row is rebuilt in form
    // order whatever it held before.
    QVector<QHBoxLayout*> rows { ui->m_hlayout2, ui->m_hlayout3 };
    rows += m_extraRows;
    for (QHBoxLayout* row : qAsConst(rows)) {
        for (QLabel* label : m_infoLabels)
            row->removeWidget(label);
        for (QWidget* line : lines)
            row->removeWidget(line);
    }

    const DeviceCardRows::Plan plan = planFor(measureTexts(m_infoTexts), width);
    for (int r = 0; r < plan.rows.size(); ++r) {
        QHBoxLayout* row = infoRow(r, plan.rows.size());
        const QVector<int>& labels = plan.rows.at(r);
        for (int i = 0; i < labels.size(); ++i) {
            const int index = labels.at(i);
            showInfoText(index, plan.widths[index], plan.split[index], plan.elided[index]);
            row->addWidget(m_infoLabels[index]);
            // The line after a label separates it from the next one on its row;
            // a row's last line still comes along, hidden, as on the form.
            if (index < 4) {
                row->addWidget(lines[index]);
                lines[index]->setVisible(i + 1 < labels.size());
            }
        }
    }
    if (plan.lineCount() != m_nInfoRows) {
        m_nInfoRows = plan.lineCount();
        emit infoRowCountChanged(m_nInfoRows);
    }
}

void DeviceItemWidget::resizeEvent(QResizeEvent* event)
{
    relayoutUI(event->size().width());
    QWidget::resizeEvent(event);
}

void DeviceItemWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_arrangedWidth = -1;
        relayoutUI(width());
    }
}

void DeviceItemWidget::OnDeleteButtonClicked()
{
    setFocus(Qt::ActiveWindowFocusReason);
    emit signalDeleteClicked(static_cast<qint64>(m_nId), m_nGroupNumber);
}

} // namespace NM_Stovix
