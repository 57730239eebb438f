#ifndef KIVUI_RANKSLIDER_H
#define KIVUI_RANKSLIDER_H

#include "ScrollBar/Slider.h"

#include <QColor>
#include <QStringList>
#include <QVector>

namespace kivui {

// A slider that rests only on a few evenly spaced ranks, each named by a tick
// string. Whatever moves the handle, the slider snaps to the nearest rank
// (halfway goes up) and reports the rank by number, then by name. While the
// handle is dragged it moves freely; pressing and releasing it both snap. It
// can write the names beside the groove and show the nearest one as tool tip.
class LUMORA_EXPORT RankSlider : public Slider
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorText MEMBER m_colorText)

public:
    enum TextPosition : int {
        TextHidden = 0,
        TextBesideTicks = 2, // the only value that writes the tick strings
    };
    Q_ENUM(TextPosition)

    // Vertical.
    explicit RankSlider(QWidget* parent = nullptr);
    explicit RankSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~RankSlider() override;

    // Two strings at least; a shorter list is ignored. Moves to rank 0 and
    // reports it unless rank 0 is current already.
    void SetTickStrings(const QStringList& ticks);
    // Takes effect at the next paint. Strings are written only from three on.
    void SetTextPosition(TextPosition position);
    // The current rank's name; empty without tick strings.
    QString GetCurTickString() const;
    int GetCurRank() const { return m_iCurRank; }

    // The slider value of `rank` in a range from `minimum` to `maximum` with
    // `count` ranks; computed in 64 bits, so the widest ranges are exact.
    static int RankValue(int minimum, int maximum, int count, int rank);
    // The rank value nearest to `value`; halfway goes up. -1 without ranks.
    int GetNearRankValue(int value) const;
    // The rank whose value equals `value`, or -1.
    int GetRankByValue(int value) const;

signals:
    void SignalRankChanged(QString strTick);
    void SignalRankChanged(int iRankValue);

public slots:
    // Moves to `rank` and reports it; nothing for the current rank or a rank
    // outside the tick strings.
    void OnSetRankValue(int iRankValue);

    // With the tick strings written beside the groove, room for them too.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

protected slots:
    void OnShowToolTip(int iValue) override;

private slots:
    void OnUpdateRank();
    void OnRankValueChanged(int iRankValue);

private:
    void construct();
    int rankValue(int rank) const;
    void setValueSilently(int value);
    void reportRank(int rank);
    // A tick string's size in the widget's font, at the widget's top left.
    QRect tickStringBox(const QString& text) const;
    // Where the tick strings go for `groove`, top (left) first.
    QVector<QRect> tickStringBoxes(const QRect& groove) const;
    // The shortest groove on which no two tick strings come nearer than
    // the gap kept between them.
    int tickStringsGrooveLength() const;
    void drawTickStrings(QPainter* painter, const QRect& groove);
    QSize withTickStrings(QSize hint) const;

    QStringList m_listTickString;
    TextPosition m_textPosition = TextHidden;
    int m_iCurRank = 0;
    QColor m_colorText = QColor(71, 71, 71, 255);
};

} // namespace kivui

#endif // KIVUI_RANKSLIDER_H
