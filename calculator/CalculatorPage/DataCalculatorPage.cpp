#include "CalculatorPage/DataCalculatorPage.h"

#include "CalculatorPage/SectionStack.h"
#include "CalculatorPage/StorageEstimate.h"
#include "Core/FitSize.h"
#include "Engine/CCalculate.h"
#include "ShareFunction/CustomizedIntValidator.h"
#include "ShareFunction/ShareFunction.h"
#include "StovixLogging.h"

#include "ui_DataCalculatorPage.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

const QString kSelectedTabStyle = QStringLiteral("border-bottom: 2px solid red; color:#666666;");
const QString kUnselectedTabStyle = QStringLiteral("border-bottom: 1px solid #DADADA; color:#BABABA;");

enum Page {
    RecordingTimePage = 0,
    CapacityPage = 1,
    BandWidthTabPage = 2,
};

// The largest disk that can be entered, in TB or GB, and the longest period in
// days, weeks or months.
constexpr int kMaxDiskSize = 50000;
constexpr int kMaxPeriod = 365;
// The page's own width; the form lets it grow.
constexpr int kPageWidth = 300;

} // namespace

DataCalculatorPage::DataCalculatorPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DataCalculatorPage>())
    , m_dTotalBitrate(0)
{
    ui->setupUi(this);
    ui->m_tabWidgetSections->adoptPages();
    m_pCalculate = std::make_unique<KIV_SVX::CCalculate>();
    // The defaults go in before anything is connected, so building the page
    // computes and emits nothing.
    initUi();
    initConnections();

    // No maximum length: it would cut a long paste to its first digits before
    // the validator sees it, and that number would be used. The range alone
    // refuses it whole, and says why.
    CustomizedIntValidator::install(ui->m_lineEditGT, 0, kMaxDiskSize, this);
    CustomizedIntValidator::install(ui->m_lineEditSaveTime, 0, kMaxPeriod, this);
}

DataCalculatorPage::~DataCalculatorPage() = default;

void DataCalculatorPage::initUi()
{
    ui->m_lineEditGT->setText(QStringLiteral("4"));
    ui->m_radioBtnTB->setChecked(true);
    ui->m_spinBoxTime->setValue(24);
    ui->m_horizontalSliderTime->setValue(24);
    ui->m_horizontalSliderTime->setEnabled(true);
    ui->m_radioBtnDay->setChecked(true);
    ui->m_lineEditSaveTime->setText(QStringLiteral("1"));
    ui->m_hSliderDailyTime->setValue(24);
    ui->m_spinBoxDailyTime->setValue(24);
    ui->m_hSliderDailyTime->setEnabled(true);
    setFixedWidth(kPageWidth);
    // The recording-time page is the one shown first, so its tab is marked.
    selectTab(ui->calTimeBtn);
    for (QPushButton* tab : { ui->calTimeBtn, ui->calDiskBtn, ui->calBandWithBtn })
        tab->installEventFilter(this);
    // A click shows a page and leaves the focus where it was; the keyboard
    // reaches the tabs by Tab, and the style sheet marks the focused one flat.
    for (QPushButton* tab : { ui->calTimeBtn, ui->calDiskBtn, ui->calBandWithBtn })
        tab->setFocusPolicy(Qt::TabFocus);

    const QList<QWidget*> ownTextTips { ui->calTimeBtn, ui->calDiskBtn, ui->calBandWithBtn, ui->m_labelDiskSize,
        ui->m_lineEditGT, ui->m_radioBtnTB, ui->m_radioBtnGB, ui->m_labelRecordTim, ui->m_spinBoxTime,
        ui->m_labelSaveTime, ui->m_lineEditSaveTime, ui->m_radioBtnDay, ui->m_radioBtnWeek, ui->m_radioMonth,
        ui->m_labelDailyRecordTime, ui->m_spinBoxDailyTime };
    for (QWidget* widget : ownTextTips)
        widget->setToolTip(widget->property("text").toString());
}

void DataCalculatorPage::initConnections()
{
    connect(ui->m_tabWidgetSections, &QStackedWidget::currentChanged, this,
        &DataCalculatorPage::OnCalculateTypeSelectedChanged);

    connect(ui->m_horizontalSliderTime, &QSlider::valueChanged, ui->m_spinBoxTime, &QSpinBox::setValue);
    connect(ui->m_spinBoxTime, qOverload<int>(&QSpinBox::valueChanged), ui->m_horizontalSliderTime, &QSlider::setValue);
    connect(ui->m_hSliderDailyTime, &QSlider::valueChanged, ui->m_spinBoxDailyTime, &QSpinBox::setValue);
    connect(
        ui->m_spinBoxDailyTime, qOverload<int>(&QSpinBox::valueChanged), ui->m_hSliderDailyTime, &QSlider::setValue);

    connect(ui->m_lineEditGT, &QLineEdit::textChanged, this, &DataCalculatorPage::OnCalculateTimeDataChanged,
        Qt::DirectConnection);
    connect(ui->m_radioBtnTB, &QAbstractButton::toggled, this, &DataCalculatorPage::OnCalculateTimeDataChanged,
        Qt::DirectConnection);
    connect(ui->m_radioBtnGB, &QAbstractButton::toggled, this, &DataCalculatorPage::OnCalculateTimeDataChanged,
        Qt::DirectConnection);
    connect(ui->m_spinBoxTime, qOverload<int>(&QSpinBox::valueChanged), this,
        &DataCalculatorPage::OnCalculateTimeDataChanged, Qt::DirectConnection);

    connect(ui->m_lineEditSaveTime, &QLineEdit::textChanged, this, &DataCalculatorPage::OnCalculateDiskSizeDataChanged,
        Qt::DirectConnection);
    for (QAbstractButton* unit : { static_cast<QAbstractButton*>(ui->m_radioBtnDay),
             static_cast<QAbstractButton*>(ui->m_radioBtnWeek), static_cast<QAbstractButton*>(ui->m_radioMonth) })
        connect(unit, &QAbstractButton::toggled, this, &DataCalculatorPage::OnCalculateDiskSizeDataChanged,
            Qt::DirectConnection);
    connect(ui->m_spinBoxDailyTime, qOverload<int>(&QSpinBox::valueChanged), this,
        &DataCalculatorPage::OnCalculateDiskSizeDataChanged, Qt::DirectConnection);

    for (QPushButton* tab : { ui->calTimeBtn, ui->calDiskBtn, ui->calBandWithBtn })
        connect(tab, &QPushButton::clicked, this, &DataCalculatorPage::onSwitchBtnChanged);
}

void DataCalculatorPage::getCalResults(Result& result) const
{
    result = m_result;
}

QObject* DataCalculatorPage::getDataDisplayPageTime()
{
    return ShareFunction::castToQObject(ui->m_displayPageTime);
}

QObject* DataCalculatorPage::getDataDisplayPageSize()
{
    return ShareFunction::castToQObject(ui->m_displayPageSize);
}

void DataCalculatorPage::selectTab(QPushButton* selected)
{
    // Every calculation marks its tab; a style sheet set again, even unchanged,
    // would re-polish the button each time.
    for (QPushButton* tab : { ui->calTimeBtn, ui->calDiskBtn, ui->calBandWithBtn }) {
        const QString& style = tab == selected ? kSelectedTabStyle : kUnselectedTabStyle;
        if (tab->styleSheet() != style)
            tab->setStyleSheet(style);
    }
}

void DataCalculatorPage::keepTextWhole(QPushButton* tab)
{
    // Where the page is narrower than the three tabs would like, the row
    // takes the room from their padding, never from a text. One pixel more
    // than the advance: a glyph may reach past its advance.
    tab->setMinimumWidth(tab->fontMetrics().horizontalAdvance(tab->text()) + 1 + kivui::PushButtonChrome(tab).width());
    // The page is never narrower than its three tabs.
    setMinimumWidth(std::max(kPageWidth,
        ui->calTimeBtn->minimumWidth() + ui->calDiskBtn->minimumWidth() + ui->calBandWithBtn->minimumWidth()));
}

bool DataCalculatorPage::eventFilter(QObject* watched, QEvent* event)
{
    // The tabs' fonts and padding come from style sheets, settled only once
    // the page stands in the window.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        keepTextWhole(static_cast<QPushButton*>(watched));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DataCalculatorPage::onSwitchBtnChanged()
{
    QObject* tab = sender();
    if (tab == ui->calTimeBtn) {
        selectTab(ui->calTimeBtn);
        ui->m_tabWidgetSections->setCurrentIndex(RecordingTimePage);
    } else if (tab == ui->calDiskBtn) {
        selectTab(ui->calDiskBtn);
        ui->m_tabWidgetSections->setCurrentIndex(CapacityPage);
    } else {
        selectTab(ui->calBandWithBtn);
        ui->m_tabWidgetSections->setCurrentIndex(BandWidthTabPage);
    }
}

void DataCalculatorPage::OnSwitchBarChanged(bool state)
{
    ui->m_tabWidgetSections->setCurrentIndex(state ? RecordingTimePage : CapacityPage);
}

void DataCalculatorPage::OnCalculateTypeSelectedChanged(int index)
{
    if (index == RecordingTimePage)
        OnCalculateTimeDataChanged();
    else if (index == CapacityPage)
        OnCalculateDiskSizeDataChanged();
}

void DataCalculatorPage::updateTimeRecord(QString& day, QString& week, QString& month)
{
    // An empty field counts as 0, and the record says so; every figure of the
    // record is the number, a blank and the unit in the user's language.
    const double size = ui->m_lineEditGT->text().toDouble();
    double gigabytes = size;
    if (ui->m_radioBtnTB->isChecked()) {
        m_result.diskSpace = QString::number(size, 'f', 0) + QLatin1Char(' ') + tr("TB");
        gigabytes *= 1000;
    } else {
        m_result.diskSpace = QString::number(size, 'f', 0) + QLatin1Char(' ') + tr("GB");
    }
    const int hoursPerDay = ui->m_spinBoxTime->value();
    m_result.spaceHoursPerDay = hoursPerDay;

    using NM_Stovix::StorageEstimate;
    const StorageEstimate::Time time = StorageEstimate::isZeroRate(m_dTotalBitrate) || hoursPerDay == 0
        ? StorageEstimate::noRecording()
        : StorageEstimate::recordingTime(m_pCalculate->CalTime(m_dTotalBitrate, gigabytes), hoursPerDay);

    if (time.form == StorageEstimate::Time::Zero) {
        m_result.timeByDay = QStringLiteral("0 ") + tr("Day(s)");
        m_result.timeByWeek = QStringLiteral("0 ") + tr("Week(s)");
        m_result.timeByMonth = QStringLiteral("0 ") + tr("Month(s)");
    } else if (time.form == StorageEstimate::Time::NoRecording) {
        // The report says what the page shows: no figure.
        m_result.timeByDay = time.days;
        m_result.timeByWeek = time.weeks;
        m_result.timeByMonth = time.months;
    } else {
        // The record holds what the page shows.
        m_result.timeByDay = time.days + tr(" Day(s)");
        m_result.timeByWeek = time.weeks + tr(" Week(s)");
        m_result.timeByMonth = time.months + tr(" Month(s)");
    }
    day = time.days;
    week = time.weeks;
    month = time.months;
}

void DataCalculatorPage::updateDiskRecord(QString& size, QString& unit)
{
    const int period = ui->m_lineEditSaveTime->text().toInt();
    const int hoursPerDay = ui->m_spinBoxDailyTime->value();
    int daysPerUnit = 30;
    QString unitText;
    if (ui->m_radioBtnDay->isChecked()) {
        daysPerUnit = 1;
        unitText = tr("Day(s)");
    } else if (ui->m_radioBtnWeek->isChecked()) {
        daysPerUnit = 7;
        unitText = tr("Week(s)");
    } else {
        unitText = tr("Months(s)");
    }
    m_result.recordingTime = QString::number(period) + QLatin1Char(' ') + unitText;
    m_result.timeHoursPerDay = hoursPerDay;
    // At most 365 months of 30 days of 24 hours: 262800 hours.
    const int hours = period * daysPerUnit * hoursPerDay;

    const NM_Stovix::StorageEstimate::Size need
        = NM_Stovix::StorageEstimate::requiredDiskSize(m_pCalculate->CalDiskSize(m_dTotalBitrate, hours));
    m_result.requiredDiskSpace = need.number + (need.terabytes ? tr(" TB") : tr(" GB"));
    size = need.number;
    unit = need.terabytes ? tr("TB") : tr("GB");
}

void DataCalculatorPage::OnCalculateTimeDataChanged()
{
    ui->m_tabWidgetSections->setCurrentIndex(RecordingTimePage);
    selectTab(ui->calTimeBtn);
    ui->m_lineEditGT->setToolTip(ui->m_lineEditGT->text());
    ui->m_spinBoxTime->setToolTip(ui->m_spinBoxTime->text());

    QString day, week, month;
    updateTimeRecord(day, week, month);
    emit setTime(day, week, month);
}

void DataCalculatorPage::OnCalculateDiskSizeDataChanged()
{
    ui->m_lineEditSaveTime->setToolTip(ui->m_lineEditSaveTime->text());
    ui->m_spinBoxDailyTime->setToolTip(ui->m_spinBoxDailyTime->text());
    selectTab(ui->calDiskBtn);

    QString size, unit;
    updateDiskRecord(size, unit);
    emit setDiskSize(size, unit);
}

void DataCalculatorPage::setResults()
{
    QString day, week, month;
    updateTimeRecord(day, week, month);
    qCDebug(lcStovixCalculator) << "setResults() MId";
    QString size, unit;
    updateDiskRecord(size, unit);
    qCDebug(lcStovixCalculator) << "setResults() End";
}

void DataCalculatorPage::OnDeviceChanged(double dTotalBitrate)
{
    m_dTotalBitrate = dTotalBitrate;
    const int index = ui->m_tabWidgetSections->currentIndex();
    if (NM_Stovix::StorageEstimate::isZeroRate(m_dTotalBitrate)) {
        // Nothing records: no disk is needed, and none ever fills.
        const NM_Stovix::StorageEstimate::Time never = NM_Stovix::StorageEstimate::noRecording();
        if (index == CapacityPage)
            emit setDiskSize(QStringLiteral("0"), tr("GB"));
        else if (index == RecordingTimePage)
            emit setTime(never.days, never.weeks, never.months);
        return;
    }
    if (index == CapacityPage)
        OnCalculateDiskSizeDataChanged();
    else if (index == RecordingTimePage)
        OnCalculateTimeDataChanged();
    qCDebug(lcStovixCalculator) << "setResults()";
    setResults();
}

void DataCalculatorPage::onDeviceChangedToBandWidth(const QString& channelCount, const QString& IPCCount,
    const QString& DVRCount, const QString& bandWidth, const QString& unit)
{
    m_result.channelCount = channelCount;
    m_result.IPCCount = IPCCount;
    m_result.DVRCount = DVRCount;
    m_result.bandWidth = bandWidth + QLatin1Char(' ') + unit;
    ui->widget->onSetAllCount(channelCount, IPCCount, DVRCount, bandWidth, unit);
    setResults();
}

void DataCalculatorPage::paintEvent(QPaintEvent* event)
{
    // Lets a style sheet give the page a background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void DataCalculatorPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
