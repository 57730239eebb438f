#ifndef BANDWIDTHPAGE_H
#define BANDWIDTHPAGE_H

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class BandWidthPage;
}

// The calculator page's bandwidth section: the total channel count and, in large
// type, the total network bandwidth with its unit. The texts arrive ready-made from
// the device list and are shown as they come.
class BandWidthPage : public QWidget
{
    Q_OBJECT

public:
    explicit BandWidthPage(QWidget* parent = nullptr);
    ~BandWidthPage() override;

public slots:
    void onSetAllCount(QString channelCount, QString IPCCount, QString DVRCount, QString bandWidth, QString unit);
    void setChannelCount(QString value);
    void setBandWidthCount(QString value, QString unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the bandwidth in the largest type, up to its own, that fits the page's width.
    void showBandWidth();
    void setIPCCount(const QString& value);
    void setDVRCount(const QString& value);

    const std::unique_ptr<Ui::BandWidthPage> ui;
    // Rich-text templates: %1 the value, %2 its caption.
    QString m_strChannelHtml;
    QString m_strIPCHtml;
    QString m_strDVRHtml;
    QString m_strBandWidthHtml;
    // The bandwidth last shown and its caption; fitted again when the page changes width.
    QString m_bandWidth;
    QString m_bandWidthCaption;
};

#endif // BANDWIDTHPAGE_H
