#include "DeviceEditor/DeviceEditor.h"

#include "DeviceEditor/GraphemeLimitValidator.h"
#include "Engine/BitrateCalculate.h"
#include "Engine/BitrateConfig.h"
#include "Engine/DeviceInfoManager.h"
#include "Engine/ReferenceFiles.h"
#include "Services/LanaguageManager.h"
#include "ShareFunction/CustomizedIntValidator.h"
#include "ShareFunction/ShareFunction.h"
#include "StovixLogging.h"
#include "ui_DeviceEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const char kSource[] = "ui/DeviceEditor/DeviceEditor";

// Frame-rate positions past the whole-number captions stand for fractions of a
// frame per second, whatever their text.
double frameRateAt(int index, const QString& text)
{
    if (index >= 0 && index <= 17)
        return text.toDouble();
    switch (index) {
    case 18:
        return 0.5;
    case 19:
        return 0.25;
    case 20:
        return 0.125;
    default:
        return 0.0625;
    }
}

// Sets `flag` for the lifetime of the object: the handler it names ignores
// the changes its own refill causes.
class Detached
{
public:
    explicit Detached(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Detached() { m_flag = false; }

private:
    bool& m_flag;
};

// `name` (of a file or a folder) with a word joiner wherever a line may break
// inside it: a wrapped note would part "IPCBitrate/H.264.csv" after a "/" or
// a ".", and the user would look for a file that is not there.
QString unbroken(const QString& name)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, name);
    QString whole;
    int from = 0;
    for (int at = breaks.toNextBoundary(); at > 0 && at < name.size(); at = breaks.toNextBoundary()) {
        whole += name.midRef(from, at - from) + QChar(0x2060);
        from = at;
    }
    return whole + name.midRef(from);
}

// A stretch [first, last) of a scrolled page, in the page's coordinates.
struct Span
{
    int first;
    int last;
};

// The scroll values at which a view `length` long shows all of `span`, or
// its start where it is longer than the view.
QPair<int, int> valuesShowing(Span span, int length)
{
    return { qMin(span.last - length, span.first), span.first };
}

// The scroll value nearest `value` at which a view `length` long shows `show`,
// yet keeps all of `keep` (empty: nothing) where the view shows it at `value`:
// the control in use stays in sight, however far that leaves `show`.
int scrollToShow(int value, int length, Span show, Span keep)
{
    const QPair<int, int> showing = valuesShowing(show, length);
    int result = qBound(showing.first, value, showing.second);
    if (keep.first < keep.last) {
        const QPair<int, int> keeping = valuesShowing(keep, length);
        if (keeping.first <= value && value <= keeping.second)
            result = qBound(keeping.first, result, keeping.second);
    }
    return result;
}

// Where `widget` lies in `page`, one of its ancestors.
QRect rectInPage(const QWidget* page, const QWidget* widget)
{
    return QRect(widget->mapTo(page, QPoint()), widget->size());
}

} // namespace

DeviceEditor::DeviceEditor(QWidget* parent)
    : QWidget(parent)
    , m_hiddenControlsPolish(this,
          { QStringLiteral("m_comboBoxDeviceType"), QStringLiteral("viewOrRecordingCmbx"),
              QStringLiteral("m_scenceSelector"), QStringLiteral("hintEdit") })
    , m_pDeviceInfoManager(new DeviceInfoManager(this))
    , m_pBitrateCalculate(new KIV_SVX::BitrateCalculate)
    , m_pBitrateConfig(new KIV_SVX::BitrateConfig)
    , ui(std::make_unique<Ui::DeviceEditor>())
{
    ui->setupUi(this);
    initUi();

    connect(ui->m_btnAddDevice, &QPushButton::clicked, this, &DeviceEditor::OnBtnAddDeviceClicked);
    connect(ui->m_radioButtonFixedRate, &QRadioButton::clicked, this, &DeviceEditor::OnRateSelected);
    connect(ui->m_radioButtonVarRate, &QRadioButton::clicked, this, &DeviceEditor::OnRateSelected);
    connect(ui->m_comboBoxDeviceType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DeviceEditor::OnDeviceTypeChanged);
    connect(ui->m_comboBoxResolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DeviceEditor::OnResolutionChanged);
    connect(ui->m_comboxFrameRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DeviceEditor::OnFixedRateFrameRateChanged);
    connect(ui->m_comboxEncodingType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DeviceEditor::OnEncodingTypeChanged);
    connect(ui->m_scenceSelector, &ScenceSelector::signalScenceChanged, this, &DeviceEditor::OnScenceChanged);
    connect(ui->m_checkBoxSpread, &QCheckBox::toggled, this, &DeviceEditor::OnSpreadChanged);
    connect(ui->PalNtscSwitch, &kivui::Switch::signalON, this, &DeviceEditor::OnFrametareStandardPAL);
    connect(ui->PalNtscSwitch, &kivui::Switch::signalOFF, this, &DeviceEditor::OnFrametareStandardNTSC);
    connect(ui->m_comboxSceneComplexity, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DeviceEditor::OnCalRecommenderBitrateBySceneComplexity);
    connect(ui->m_lineEditScenceRecommandRate, &QLineEdit::textEdited, this, &DeviceEditor::OnRateEdited);
    // Typed, pasted or recommended: Add follows what the fields hold.
    connect(ui->m_lineEditChannelCounts, &QLineEdit::textChanged, this, &DeviceEditor::updateAddButton);
    connect(ui->m_lineEditScenceRecommandRate, &QLineEdit::textChanged, this, &DeviceEditor::updateAddButton);

    setFixedWidth(400);
    CustomizedIntValidator::install(ui->m_lineEditScenceRecommandRate, 0, KIV_SVX::MaxBitrate, this);
    CustomizedIntValidator::install(ui->m_lineEditChannelCounts, 0, 1024, this);
    // Twenty characters as the user sees them, however many code units each
    // takes; the text set before is held to the limit too.
    ui->m_lineEditChannelName->setValidator(new NM_Stovix::GraphemeLimitValidator(MaxNameCharacters, this));
    ui->m_lineEditChannelName->setText(ui->m_lineEditChannelName->text());

    // The first recommendation shown is computed here, with the frame-rate
    // handler attached; nobody listens to the standard yet.
    OnFrametareStandardNTSC();
}

DeviceEditor::~DeviceEditor() = default;

void DeviceEditor::initUi()
{
    initNameAndCount();
    initScenes();
    initStandardSwitch();
    selectFixedRate();
    OnSetFrameByStandard(PublicData::PAL);
    CalculateBitRate();

    hideRateChoice();
    initComplexity();
    initHint();
    m_nComplexityIndex = 1;

    initUse();
    initToolTips();
}

void DeviceEditor::initNameAndCount()
{
    ui->m_checkBoxSpread->hide();
    ui->m_lineEditChannelName->setText(tr("Channel Name"));
    ui->m_lineEditChannelCounts->setText(QStringLiteral("1"));

    ui->m_comboBoxDeviceType->addItems(m_pDeviceInfoManager->getDeviceType());
    ui->m_lableDeviceType->hide();
    ui->m_comboBoxDeviceType->hide();

    ui->m_radioButtonFixedRate->setChecked(true);
}

void DeviceEditor::initScenes()
{
    QVector<NM_Stovix::SCENCE_ITEM> scenes;
    const QVector<QString> sceneNames = m_pDeviceInfoManager->getAllScene();
    for (int i = 0; i < sceneNames.size(); ++i) {
        NM_Stovix::SCENCE_ITEM item;
        item.Type = i;
        item.Name = sceneNames.at(i);
        scenes.append(item);
    }
    ui->m_scenceSelector->setScenceData(scenes);
    if (scenes.isEmpty())
        ui->m_radioButtonVarRate->hide();
}

void DeviceEditor::initStandardSwitch()
{
    kivui::Switch* standard = ui->PalNtscSwitch;
    standard->setFixedSize(84, 24);
    standard->setOnText(tr("PAL"));
    standard->setOffText(tr("NTSC"));
    // Each button's tool tip is its text, the standard it stands for.
    for (const char* name : { "m_btnON", "m_btnOFF" }) {
        if (auto* button = standard->findChild<QAbstractButton*>(QLatin1String(name)))
            button->setToolTip(button->text());
    }
    standard->switchOff();
}

void DeviceEditor::hideRateChoice()
{
    ui->label->hide();
    ui->m_radioButtonFixedRate->hide();
    ui->m_radioButtonVarRate->hide();
}

void DeviceEditor::initComplexity()
{
    auto* complexity = new QStandardItemModel(ui->m_comboxSceneComplexity);
    const QString levels[] = { tr("Low"), tr("Medium"), tr("High") };
    const QString tips[] = {
        tr("Low: scenarios with limited details, limited movement, e.g. stairway, warehouse, meeting room."),
        tr("Medium: scenarios with medium details, medium movements, e.g. reception, schoolyard parking lot."),
        tr("High: scenarios with lots of details, lots of movements, or low light, e.g. station, intersection, "
           "square."),
    };
    for (int i = 0; i < 3; ++i) {
        auto* item = new QStandardItem(levels[i]);
        item->setData(tips[i], Qt::ToolTipRole);
        complexity->appendRow(item);
    }
    ui->m_comboxSceneComplexity->setModel(complexity);
    ui->m_comboxSceneComplexity->setCurrentIndex(1);
}

void DeviceEditor::initHint()
{
    ui->hintEdit->setEnabled(false);
    ui->hintEdit->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ui->hintEdit->setPlainText(tr("Notes: For some extremely complex scenarios with lots of details and movements, "
                                  "the bitrate is likely to be far higher than recommended value."));
    ui->hintEdit->setStyleSheet(QStringLiteral("QTextEdit{background-color:white; border:none}"));
    ui->hintEdit->hide();
}

void DeviceEditor::initUse()
{
    ui->viewOrRecordingCmbx->setCurrentIndex(0);
    ui->viewOrRecordingCmbx->hide();
    ui->viewOrRecordingLabel->hide();
}

void DeviceEditor::initToolTips()
{
    for (QLabel* label : { ui->m_label_AddDevice, ui->m_labelChannelName, ui->m_labelChannelCounts,
             ui->m_labelEncodeTypeLabel, ui->m_lableResolution, ui->m_labelFrameRate, ui->m_labelSceneComplexityLabel,
             ui->m_labelScenceRecommandRate })
        label->setToolTip(label->text());
    for (QLineEdit* edit : { ui->m_lineEditChannelName, ui->m_lineEditChannelCounts })
        edit->setToolTip(edit->text());
    // A tool tip shows as it is (it wins over the widget's text), so a
    // combo's follows its choice.
    for (QComboBox* combo :
        { ui->m_comboxEncodingType, ui->m_comboBoxResolution, ui->m_comboxFrameRate, ui->m_comboxSceneComplexity }) {
        combo->setToolTip(combo->currentText());
        connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setToolTip);
    }
    ui->m_btnAddDevice->setToolTip(ui->m_btnAddDevice->text());
}

bool DeviceEditor::isFixedRate() const
{
    return ui->m_radioButtonFixedRate->isChecked();
}

int DeviceEditor::tableType() const
{
    return ui->m_comboBoxDeviceType->currentIndex() == 1 ? 2 : 1;
}

void DeviceEditor::fillCombo(QComboBox* combo, const QStringList& texts, bool& detached)
{
    const Detached guard(detached);
    combo->clear();
    combo->addItems(texts);
}

void DeviceEditor::fillResolutionsKeepingHandler(const QStringList& resolutions)
{
    {
        const Detached guard(m_bResolutionDetached);
        ui->m_comboBoxResolution->clear();
    }
    // Attached again: the handler runs once, for the new first entry.
    ui->m_comboBoxResolution->addItems(resolutions);
}

void DeviceEditor::fillFrameRates(int standard)
{
    QStringList frameRates;
    m_pDeviceInfoManager->getFrameRate(frameRates, standard);
    ui->m_comboxFrameRate->clear();
    ui->m_comboxFrameRate->addItems(frameRates);
    ui->m_comboxFrameRate->setCurrentIndex(1);
    if (frameRates.isEmpty()) {
        // The list is refilled at every change of standard; the log says it
        // once for each version of the file.
        const FrameRateFault fault = frameRateFault();
        const char* why = fault.kind == FrameRateFault::MissingOrEmpty ? "is missing or empty"
            : fault.kind == FrameRateFault::Unread                     ? "could not be read"
                                                                       : "lists none";
        KIV_SVX::WarnAboutFile(
            fault.path, QStringLiteral("no frame-rate choices: %1 %2").arg(fault.path, QLatin1String(why)));
    }
    updateAddButton();
}

bool DeviceEditor::frameRateMissing() const
{
    return isFixedRate() && ui->m_comboxFrameRate->count() == 0;
}

bool DeviceEditor::resolutionMissing() const
{
    return isFixedRate() && ui->m_comboBoxResolution->count() == 0;
}

QString DeviceEditor::noResolutionText() const
{
    const QString encoding = ui->m_comboxEncodingType->currentText();
    // The tables left out are named in the note under the encoding list.
    if (encoding.isEmpty())
        return tr("No encoding to choose: no table in %1 gives a resolution.").arg(QStringLiteral("IPCBitrate"));
    const QString folder = tableType() == 1 ? QStringLiteral("IPCBitrate") : QStringLiteral("DVRBitrate");
    return tr("No resolution to choose: %1 gives none.")
        .arg(unbroken(folder + QLatin1Char('/') + encoding + QStringLiteral(".csv")));
}

void DeviceEditor::selectFixedRate()
{
    emit signalGetFrameStandard();

    ui->m_scenceSelector->hide();
    ui->m_labelFrameRate->show();
    ui->m_comboxFrameRate->show();
    ui->m_labelEncodeTypeLabel->show();
    ui->m_comboxEncodingType->show();
    ui->m_labelScenceRecommandRate->setText(tr("Recommend Rate :"));
    m_bSceneRateMissing = false;
    updateAddButton();

    ui->m_comboxEncodingType->clear();
    ui->m_comboxEncodingType->addItems(fixedRateEncodings());
    showTableNote();

    // The resolutions of the encoding shown, which is not the default one
    // when the default's table gave nothing.
    fillResolutionsKeepingHandler(
        m_pDeviceInfoManager->getResolutionFixedRate(tableType(), ui->m_comboxEncodingType->currentText()));
}

QString DeviceEditor::brandLeftOut()
{
    // Each language offers one of the two branded smart codecs.
    const bool english = kiv::LanaguageManager::Instance()->getCurrentLanguage() == 0;
    return english ? QStringLiteral("Vellim") : QStringLiteral("Quorra");
}

QStringList DeviceEditor::fixedRateEncodings() const
{
    QStringList encodings;
    m_pBitrateConfig->getEncodingMode(encodings);
    std::sort(encodings.begin(), encodings.end());
    encodings.removeAll(brandLeftOut());
    // An encoding whose table gives no resolution is not offered: the note
    // under the list says why.
    for (const KIV_SVX::UnusableTable& table : m_pDeviceInfoManager->getUnusableTables(1))
        encodings.removeAll(table.encoding());
    return encodings;
}

void DeviceEditor::showTableNote()
{
    QStringList lines;
    for (const KIV_SVX::UnusableTable& table : m_pDeviceInfoManager->getUnusableTables(1)) {
        if (table.encoding() != brandLeftOut())
            lines << unusableTableText(table);
    }
    ui->m_labelTableNote->setText(lines.join(QLatin1Char('\n')));
    ui->m_labelTableNote->setVisible(!lines.isEmpty());
}

QString DeviceEditor::unusableTableText(const KIV_SVX::UnusableTable& table)
{
    const QString encoding = unbroken(table.encoding());
    const QString culprit = unbroken(table.culprit());
    switch (table.reason) {
    case KIV_SVX::UnusableTable::Missing:
        return tr("%1 is not offered: %2 is missing.").arg(encoding, culprit);
    case KIV_SVX::UnusableTable::Unread:
    case KIV_SVX::UnusableTable::FolderUnread:
        return tr("%1 is not offered: %2 could not be read.").arg(encoding, culprit);
    case KIV_SVX::UnusableTable::NoFolder:
        return tr("%1 is not offered: %2 is not a folder.").arg(encoding, culprit);
    case KIV_SVX::UnusableTable::NoRows:
        break;
    }
    return tr("%1 is not offered: %2 holds no usable row.").arg(encoding, culprit);
}

void DeviceEditor::selectVariableRate()
{
    m_hiddenControlsPolish.open(ui->m_scenceSelector);
    ui->m_scenceSelector->show();
    // The scene table lists the encodings here, not the bitrate tables.
    ui->m_labelTableNote->hide();
    ui->m_labelFrameRate->hide();
    ui->m_comboxFrameRate->hide();
    ui->m_labelEncodeTypeLabel->show();
    ui->m_comboxEncodingType->show();
    // Whichever button the selector shows as selected, the first scene loads.
    OnScenceChanged(0);
}

void DeviceEditor::OnRateSelected()
{
    auto* pRadioBtton = qobject_cast<QRadioButton*>(sender());
    Q_ASSERT_X(pRadioBtton != nullptr, kSource, "pRadioBtton != NULL");
    if (!pRadioBtton)
        return;
    if (pRadioBtton == ui->m_radioButtonFixedRate) {
        selectFixedRate();
        CalculateBitRate();
    } else if (pRadioBtton == ui->m_radioButtonVarRate) {
        selectVariableRate();
    }
}

void DeviceEditor::CalculateBitRate()
{
    if (!isFixedRate())
        return;
    // Without a frame rate there is nothing to recommend.
    if (frameRateMissing()) {
        setScenceRecommandRateText(QString());
        return;
    }

    const QString resolution = ui->m_comboBoxResolution->currentText();
    const double fps = frameRateAt(ui->m_comboxFrameRate->currentIndex(), ui->m_comboxFrameRate->currentText());
    m_pBitrateCalculate->m_strEncoding = ui->m_comboxEncodingType->currentText();
    m_pBitrateCalculate->SetVideoStandard(m_bPAL ? PublicData::PAL : PublicData::NTSC);
    const qint64 rate = m_pBitrateCalculate->constantbitrate(resolution, tableType(), fps);

    QString text;
    switch (ui->m_comboxSceneComplexity->currentIndex()) {
    case 0:
        text = QString::number(rate / 2);
        break;
    case 1:
        text = QString::number(qMin<qint64>(rate, KIV_SVX::MaxBitrate));
        break;
    case 2:
        text = QString::number(qMin<qint64>(rate * 2, KIV_SVX::MaxBitrate));
        break;
    default:
        break;
    }
    setScenceRecommandRateText(text);
}

void DeviceEditor::OnCalRecommenderBitrateBySceneComplexity(int index)
{
    const QString current = ui->m_lineEditScenceRecommandRate->text();
    // A scene without a rate has nothing to scale.
    if (!(m_bSceneRateMissing && current.isEmpty())) {
        const double value = current.toDouble();
        const double scaled = value * std::pow(2.0, index - m_nComplexityIndex);
        // Kept within the form's range before it becomes an integer.
        const qint64 clamped = qint64(qBound(0.0, scaled, double(KIV_SVX::MaxBitrate)));
        setScenceRecommandRateText(QString::number(clamped));
    }
    m_nComplexityIndex = index;
}

void DeviceEditor::setScenceRecommandRateText(const QString& rate)
{
    ui->m_lineEditScenceRecommandRate->setText(rate);
    ui->m_lineEditScenceRecommandRate->setToolTip(rate);
    // The same text for another choice may be refused for another reason.
    updateAddButton();
}

void DeviceEditor::OnRateEdited(const QString& text)
{
    if (isFixedRate())
        return;
    m_bSceneRateMissing = text.isEmpty();
    updateAddButton();
}

void DeviceEditor::updateAddButton()
{
    const QString refusal = addRefusal();
    QLabel* said = ui->m_labelAddRefusal;
    const bool news = !refusal.isEmpty() && (said->isHidden() || said->text() != refusal);
    ui->m_btnAddDevice->setEnabled(refusal.isEmpty());
    ui->m_btnAddDevice->setToolTip(refusal.isEmpty() ? ui->m_btnAddDevice->text() : refusal);
    // Said beside the button too: a disabled button takes no focus, and a
    // keyboard user never sees its tool tip.
    said->setText(refusal);
    said->setVisible(!refusal.isEmpty());
    ui->m_btnAddDevice->setAccessibleDescription(refusal);
    if (news)
        revealRefusal(QApplication::focusWidget());
}

void DeviceEditor::revealRefusal(const QWidget* inUse)
{
    QLabel* said = ui->m_labelAddRefusal;
    if (said->isHidden() || !isVisible())
        return;
    // Where the label lies once the form has made room for its lines.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // On a low screen the button lies below the window's edge, and the user
    // typed into a field or clicked a switch far above it: the scroll areas
    // that hold the form bring the reason into sight, with the button it
    // explains, as far as they can without taking the control in use out.
    for (QWidget* each = parentWidget(); each; each = each->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(each);
        QWidget* page = area ? area->widget() : nullptr;
        if (!page || !page->isAncestorOf(said))
            continue;
        const QRect reason = rectInPage(page, said) | rectInPage(page, ui->m_btnAddDevice);
        const QRect kept = inUse && page->isAncestorOf(inUse) ? rectInPage(page, inUse) : QRect();
        const QSize view = area->viewport()->size();
        QScrollBar* across = area->horizontalScrollBar();
        QScrollBar* down = area->verticalScrollBar();
        across->setValue(scrollToShow(across->value(), view.width(), { reason.left(), reason.left() + reason.width() },
            { kept.left(), kept.left() + kept.width() }));
        down->setValue(scrollToShow(down->value(), view.height(), { reason.top(), reason.top() + reason.height() },
            { kept.top(), kept.top() + kept.height() }));
    }
}

void DeviceEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A reason given before the form was shown (a file that could not be
    // read) is brought into sight once the window is laid out; no control
    // is in use yet.
    QTimer::singleShot(0, this, [this] { revealRefusal(nullptr); });
}

QString DeviceEditor::addRefusal() const
{
    if (frameRateMissing())
        return noFrameRateText();
    if (resolutionMissing())
        return noResolutionText();
    // A group of no channels, or of channels that send nothing, records
    // nothing: the calculator would say its disk lasts no time at all.
    if (ui->m_lineEditChannelCounts->text().toInt() <= 0)
        return tr("A group needs at least one channel.");
    if (ui->m_lineEditScenceRecommandRate->text().toDouble() <= 0)
        return tr("A group needs a rate above 0 kbps.");
    return QString();
}

DeviceEditor::FrameRateFault DeviceEditor::frameRateFault() const
{
    // The frame rates are read from Frame.xml only when both bitrate tables
    // are there: the file that stopped the reading is named.
    const QString unread = m_pDeviceInfoManager->getFrameRateUnreadFile();
    if (unread.isEmpty())
        return { FrameRateFault::ListsNone, KIV_SVX::DataFilePath(QStringLiteral("Frame.xml")) };
    const QFileInfo file(unread);
    if (!file.exists() || (file.isFile() && file.size() == 0))
        return { FrameRateFault::MissingOrEmpty, unread };
    return { FrameRateFault::Unread, unread };
}

QString DeviceEditor::noFrameRateText() const
{
    const FrameRateFault fault = frameRateFault();
    const QString name = unbroken(QFileInfo(fault.path).fileName());
    switch (fault.kind) {
    case FrameRateFault::MissingOrEmpty:
        return tr("No frame rate to choose: %1 is missing or empty.").arg(name);
    case FrameRateFault::Unread:
        return tr("No frame rate to choose: %1 could not be read.").arg(name);
    case FrameRateFault::ListsNone:
        break;
    }
    return tr("No frame rate to choose: %1 lists none.").arg(name);
}

void DeviceEditor::showSceneRate(int rate)
{
    m_bSceneRateMissing = rate < 0;
    setScenceRecommandRateText(m_bSceneRateMissing ? QString() : QString::number(rate));
    updateAddButton();
}

void DeviceEditor::OnEncodingTypeChanged(int /*index*/)
{
    if (m_bEncodingDetached)
        return;
    if (!isFixedRate()) {
        FreshPictureAndBitrate();
        return;
    }

    const QStringList resolutions
        = m_pDeviceInfoManager->getResolutionFixedRate(tableType(), ui->m_comboxEncodingType->currentText());
    int found = -1;
    {
        const Detached guard(m_bResolutionDetached);
        const QString previous = ui->m_comboBoxResolution->currentText();
        qCDebug(lcStovixDeviceEditor) << previous;
        ui->m_comboBoxResolution->clear();
        ui->m_comboBoxResolution->addItems(resolutions);
        for (int i = 0; i < ui->m_comboBoxResolution->count(); ++i) {
            qCDebug(lcStovixDeviceEditor) << ui->m_comboBoxResolution->itemText(i);
            if (ui->m_comboBoxResolution->itemText(i) == previous) {
                found = i;
                break;
            }
        }
    }
    // The resolution in use stays selected when the new list has it.
    if (found >= 0)
        ui->m_comboBoxResolution->setCurrentIndex(found);
    CalculateBitRate();
}

void DeviceEditor::OnResolutionChanged(int /*index*/)
{
    if (m_bResolutionDetached)
        return;
    if (isFixedRate())
        CalculateBitRate();
    else
        FreshPictureAndBitrateAndEncoding();
}

void DeviceEditor::OnFixedRateFrameRateChanged(int /*index*/)
{
    CalculateBitRate();
}

void DeviceEditor::OnDeviceTypeChanged(int index)
{
    if (!isFixedRate() || (index != 0 && index != 1))
        return;
    fillResolutionsKeepingHandler(m_pDeviceInfoManager->getResolutionFixedRate(index == 1 ? 2 : 1));
    CalculateBitRate();
}

void DeviceEditor::OnScenceChanged(int scenceType)
{
    const QString scene = m_pDeviceInfoManager->getSceneName(scenceType);

    QStringList resolutions;
    m_pBitrateConfig->getResolution(scene, resolutions);
    fillCombo(ui->m_comboBoxResolution, resolutions, m_bResolutionDetached);
    const QString resolution = ui->m_comboBoxResolution->currentText();

    QStringList encodings;
    m_pBitrateConfig->getEncodingMode(scene, resolution, encodings);
    fillCombo(ui->m_comboxEncodingType, encodings, m_bEncodingDetached);
    const QString encoding = ui->m_comboxEncodingType->currentText();

    ui->m_scenceSelector->setScenePicture(m_pDeviceInfoManager->getScenePicture(scene, encoding, resolution));
    showSceneRate(m_pDeviceInfoManager->getSceneBitrate(scene, encoding, resolution));
    m_nSceneIndex = scenceType;
}

void DeviceEditor::FreshPictureAndBitrateAndEncoding()
{
    const QString scene = m_pDeviceInfoManager->getSceneName(m_nSceneIndex);
    QStringList encodings;
    m_pBitrateConfig->getEncodingMode(scene, ui->m_comboBoxResolution->currentText(), encodings);
    fillCombo(ui->m_comboxEncodingType, encodings, m_bEncodingDetached);
    FreshPictureAndBitrate();
}

void DeviceEditor::FreshPictureAndBitrate()
{
    const QString scene = m_pDeviceInfoManager->getSceneName(m_nSceneIndex);
    const QString resolution = ui->m_comboBoxResolution->currentText();
    const QString encoding = ui->m_comboxEncodingType->currentText();
    ui->m_scenceSelector->setScenePicture(m_pDeviceInfoManager->getScenePicture(scene, encoding, resolution));
    showSceneRate(m_pDeviceInfoManager->getSceneBitrate(scene, encoding, resolution));
}

void DeviceEditor::OnFrametareStandardPAL()
{
    m_bPAL = true;
    fillFrameRates(PublicData::PAL);
    m_pDeviceInfoManager->setVideoStandard(PublicData::PAL);
    emit signalCurrentFrameStandard(PublicData::PAL);
}

void DeviceEditor::OnFrametareStandardNTSC()
{
    m_bPAL = false;
    fillFrameRates(PublicData::NTSC);
    m_pDeviceInfoManager->setVideoStandard(PublicData::NTSC);
    emit signalCurrentFrameStandard(PublicData::NTSC);
}

void DeviceEditor::OnSetFrameByStandard(int index)
{
    fillFrameRates(index);
}

void DeviceEditor::OnBtnAddDeviceClicked()
{
    if (!addRefusal().isEmpty())
        return;
    const bool variable = ui->m_radioButtonVarRate->isChecked();

    NM_Stovix::StructDeviceItem item;
    item.bitrate = ui->m_lineEditScenceRecommandRate->text().toDouble();
    item.channelCount = ui->m_lineEditChannelCounts->text().toInt();
    item.encoding = ui->m_comboxEncodingType->currentText();
    item.reservedFlag = false;

    item.channelGroupNumber = m_pDeviceInfoManager->getChanelGroupNumber();
    item.groupName = ui->m_lineEditChannelName->text() + QLatin1Char('(') + QString::number(item.channelGroupNumber)
        + QLatin1Char(')');
    item.reservedText.clear();

    item.resolution = ui->m_comboBoxResolution->currentText();
    if (variable) {
        item.sceneName = m_pDeviceInfoManager->getSceneName(m_nSceneIndex);
        item.frameRate.clear();
    } else {
        item.sceneName.clear();
        item.frameRate = ui->m_comboxFrameRate->currentText();
    }
    item.deviceType = ui->m_comboBoxDeviceType->currentText();

    if (!m_bAppStarted) {
        emit signalAppStart();
        m_bAppStarted = true;
    }

    switch (ui->viewOrRecordingCmbx->currentIndex()) {
    case 0:
        item.viewOrRecording = NM_Stovix::LiveViewAndRecording;
        break;
    case 1:
        item.viewOrRecording = NM_Stovix::LiveView;
        break;
    case 2:
        item.viewOrRecording = NM_Stovix::Recording;
        break;
    default:
        item.viewOrRecording = NM_Stovix::NoViewNoRecording;
        break;
    }
    emit signalAddDevice(item);
}

void DeviceEditor::OnDeleteChannelGroupNumber(int iChannelGroupNumber)
{
    m_pDeviceInfoManager->deleteChannelGroupNumber(iChannelGroupNumber);
}

void DeviceEditor::OnSpreadChanged(bool spread)
{
    ui->m_verticalWidgetAddBorder->setVisible(!spread);
    ui->verticalFrame->setVisible(spread);
    setFixedWidth(spread ? 60 : 390);
}

void DeviceEditor::setDeviceTypes(const QVector<NM_Stovix::StructDeviceType>& deviceTypes)
{
    ShareFunction::insertComboxData(deviceTypes, ui->m_comboBoxDeviceType);
}

void DeviceEditor::setDeviceResolutions(const QMap<int, QString>& deviceTypes)
{
    ShareFunction::insertComboxData(deviceTypes, ui->m_comboBoxResolution);
}

QObject* DeviceEditor::getScenceSelector()
{
    return ShareFunction::castToQObject(ui->m_scenceSelector);
}
