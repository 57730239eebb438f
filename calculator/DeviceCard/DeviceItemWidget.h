#ifndef NM_STOVIX_DEVICEITEMWIDGET_H
#define NM_STOVIX_DEVICEITEMWIDGET_H

#include "Records/StructDeviceItem.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <memory>

#include "DeviceCard/DeviceCardRows.h"
#include "DeviceCard/DigitBlindWidths.h"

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
    // A label's text as a caption, a value and what follows the value, so the
    // caption can be shortened while the value stays whole.
    struct InfoText
    {
        QString before;
        QString value;
        QString after;
        QString whole() const { return before + value + after; }
    };
    using InfoTexts = std::array<InfoText, 5>;
    // What the five labels need: for their whole texts, and for their
    // captions on a line of their own.
    struct TextWidths
    {
        int text[5] = {};
        int caption[5] = {};
    };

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

    // Makes the card show another group: what the constructor and setData
    // take from it, and the rewrite of setFrameRate when `reRated`.
    void showGroup(const StructDeviceItem& group, qint64 key, bool reRated);
    // The device type, name and kept text, as the constructor takes them.
    void setGroup(const QString& deviceType, const QString& groupName, const QString& reservedText);
    // The labels' texts for `group` as setData, and then setFrameRate when
    // `reRated`, write them.
    static InfoTexts textsFor(const StructDeviceItem& group, bool reRated);
    // What `texts` need in this card's labels.
    TextWidths measureTexts(const InfoTexts& texts) const;
    // What `text` needs in the label at `index` (0 to 4) of this card.
    int textWidth(int index, const QString& text) const;
    // The rows of information labels (a label on two lines counting twice)
    // that texts needing `widths` take on a card `width` pixels wide.
    int infoLineCount(const TextWidths& widths, int width) const;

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
    static InfoText infoText(const QString& pattern, const QString& value);
    static InfoTexts dataTexts(int channelCount, const QString& resolution, const QString& frameRate, double bitrate,
        const QString& encoding, const QString& sceneName);
    static InfoText frameRateText(const QString& frameRate);
    static InfoText fixedRateText(double bitrate);
    void setInfoText(int index, const InfoText& text, bool withToolTip = true);
    DeviceCardRows::Plan planFor(const TextWidths& widths, int width) const;
    // The caption of a label on a line of its own.
    static QString captionLine(const InfoText& text);
    void showInfoText(int index, int width, bool split, bool elided);
    QHBoxLayout* infoRow(int row, int rowCount);

    const std::unique_ptr<Ui::DeviceItemWidget> ui;
    QLabel* m_infoLabels[5] = {};
    // The labels' texts differ from group to group mostly in their numbers.
    mutable DigitBlindWidths m_textWidths[5];
    InfoTexts m_infoTexts;
    // Rows made beyond the form's two, for narrow cards.
    QVector<QHBoxLayout*> m_extraRows;
    int m_nInfoRows = 0;
    // The width the labels were last arranged for; -1 once a text or the
    // font changed since.
    int m_arrangedWidth = -1;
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
