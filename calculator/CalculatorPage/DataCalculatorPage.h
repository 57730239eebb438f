#ifndef DATACALCULATORPAGE_H
#define DATACALCULATORPAGE_H

#include "Records/Result.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;
namespace Ui {
class DataCalculatorPage;
}

namespace KIV_SVX {
class CCalculate;
}

// The calculator panel beside the device list. Three tab buttons over three
// pages: how long a disk lasts (recording time), how much disk a recording
// period needs (capacity), and the bandwidth totals. It takes the total storage
// bitrate and the bandwidth texts from the device list, sends its results as
// number texts to the two result pages (setTime, setDiskSize), and keeps the
// current result texts in a Result record for the report.
class DataCalculatorPage : public QWidget
{
    Q_OBJECT

public:
    explicit DataCalculatorPage(QWidget* parent = nullptr);
    ~DataCalculatorPage() override;

    // Copies the current result texts; nothing is recomputed.
    void getCalResults(Result& result) const;
    // Recomputes the record's recording-time and capacity texts from the inputs
    // of both pages, whichever page is shown; emits nothing.
    void setResults();

signals:
    // Whole days, weeks and 30-day months as number texts, without units.
    void setTime(const QString& day, const QString& week, const QString& month);
    // The required capacity as a number text and its unit, tr("GB") or tr("TB").
    void setDiskSize(const QString& size, const QString& unit);

public slots:
    QObject* getDataDisplayPageTime();
    QObject* getDataDisplayPageSize();
    // New total storage bitrate (kbps) of the groups that record.
    void OnDeviceChanged(double dTotalBitrate);
    // New channel counts and bandwidth texts, shown on the bandwidth page.
    void onDeviceChangedToBandWidth(const QString& channelCount, const QString& IPCCount, const QString& DVRCount,
        const QString& bandWidth, const QString& unit);
    // A tab button was clicked: the sender decides the page.
    void onSwitchBtnChanged();
    // true shows the recording-time page, false the capacity page.
    void OnSwitchBarChanged(bool state);

protected:
    // Keeps each tab's text whole whatever font and padding it gets.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnCalculateTypeSelectedChanged(int index);
    void OnCalculateTimeDataChanged();
    void OnCalculateDiskSizeDataChanged();

private:
    void initUi();
    void initConnections();
    void selectTab(QPushButton* selected);
    void keepTextWhole(QPushButton* tab);

    // Record fields of each result; the recording-time fields return the
    // numbers to show, the capacity fields the number and its unit.
    void updateTimeRecord(QString& day, QString& week, QString& month);
    void updateDiskRecord(QString& size, QString& unit);

    const std::unique_ptr<Ui::DataCalculatorPage> ui;
    std::unique_ptr<KIV_SVX::CCalculate> m_pCalculate;
    double m_dTotalBitrate;
    Result m_result;
};

#endif // DATACALCULATORPAGE_H
