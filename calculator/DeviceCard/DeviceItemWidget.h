#ifndef NM_STOVIX_DEVICEITEMWIDGET_H
#define NM_STOVIX_DEVICEITEMWIDGET_H

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLabel;
namespace Ui {
class DeviceItemWidget;
}

namespace NM_Stovix {

// The card of one device group in the device list: device-type icon, group name
// and delete button over five information labels (count, bitrate, frame rate or
// resolution, resolution or encoding, encoding or scene). The labels run in one
// row on a wide card and in two rows on a narrow one; where their texts do not
// fit so, they flow over more rows (see DeviceCardRows), and every value stays
// readable.
class DeviceItemWidget : public QWidget
{
    Q_OBJECT

public:
    // `reservedText` is kept with the card and not shown.
    DeviceItemWidget(QWidget* parent, const QString& deviceType, const QString& groupName, const QString& reservedText);
    ~DeviceItemWidget() override;

    // Fills the labels. A non-empty `sceneName` marks a variable-rate group, which
    // shows its resolution, encoding and scene instead of frame rate, resolution
    // and encoding.
    void setData(int channelCount, const QString& resolution, const QString& frameRate, double bitrate, int key,
        int groupNumber, const QString& encoding, const QString& sceneName);
    // Rewrites the frame rate and the fixed bitrate (whole kbps) after the video
    // standard changed.
    void setFrameRate(const QString& frameRate, double bitrate);

    // The group's key in the device list (0 until setData).
    int id() const { return m_nId; }
    int groupNumber() const { return m_nGroupNumber; }

    // Arranges the information labels for a card `width` pixels wide.
    void relayoutUI(int width);
    // The rows of information labels the last arrangement needed; a label
    // showing its caption and value on two lines counts twice.
    int infoRowCount() const { return m_nInfoRows; }
    // The height one more row of information labels takes.
    int infoRowHeight() const;

signals:
    void signalDeleteClicked(qint64 key, int groupNumber);
    // The information labels now take another number of rows.
    void infoRowCountChanged(int rows);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Another font or style sheet changes the texts' widths.
    void changeEvent(QEvent* event) override;

private slots:
    void OnDeleteButtonClicked();

private:
    // A label's text as a caption, a value and what follows the value, so the
    // caption can be shortened while the value stays whole.
    struct InfoText
    {
        QString before;
        QString value;
        QString after;
        QString whole() const { return before + value + after; }
    };

    void setInfoText(int index, const QString& pattern, const QString& value, bool withToolTip = true);
    int textWidth(int index) const;
    // The caption of a label on a line of its own.
    static QString captionLine(const InfoText& text);
    void showInfoText(int index, int width, bool split, bool elided);
    QHBoxLayout* infoRow(int row, int rowCount);

    const std::unique_ptr<Ui::DeviceItemWidget> ui;
    QLabel* m_infoLabels[5] = {};
    InfoText m_infoTexts[5];
    // Rows made beyond the form's two, for narrow cards.
    QVector<QHBoxLayout*> m_extraRows;
    int m_nInfoRows = 0;
    QString m_strDeviceType;
    QString m_strGroupName;
    QString m_strReservedText;
    int m_nId = 0;
    int m_nGroupNumber = 0;
    QString m_strSceneName;
    QString m_strFrameRate;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_DEVICEITEMWIDGET_H
