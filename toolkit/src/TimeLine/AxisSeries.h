#ifndef KIVUI_AXISSERIES_H
#define KIVUI_AXISSERIES_H

#include "TimeLine/ChartSeries.h"

#include <QFont>
#include <QRect>

namespace kivui {

// The time ruler: ticks every GetInterval() seconds from the start of the day
// of the visible minimum, with "hh:mm" labels on every label-interval-th tick
// and short minor ticks between. In stairs mode (SetStairs) the labels keep
// the painter's font and sit higher, centred on their tick.
class LUMORA_EXPORT AxisSeries : public ChartSeries
{
public:
    // Where a label sits against its tick; other values leave the label with
    // its left edge on the tick.
    enum AxisStyle : int { StyleCentred = 0, StyleRightOfTick = 1 };

    // `timeOffset`: the zone offset, in seconds, of the slider's creation; the
    // axis values are seconds since the epoch shifted by the zone change since.
    explicit AxisSeries(int timeOffset);
    ~AxisSeries() override;

    // Every `interval`-th tick carries a label (0: every tick).
    void SetTextShowInterval(int interval);
    void SetAxisStyle(AxisStyle style);

    void PreCalc() override;
    // A tick step of -1, or of 0 or less, draws nothing; so does a chart
    // narrower than 70 pixels.
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;

    // Top pixel of the labels and of the ticks; the sliders place them.
    int m_nTextTop = 42;
    int m_nTickTop = 42;

private:
    // Draws the label of the tick at x unless it would meet `hover` or the
    // last label drawn, which it then becomes.
    void drawLabel(QPainter* painter, const QStyleOptionTimeSlider* option, int x, const QString& text,
        const QRect& hover, QRect& lastLabel) const;

    QFont m_font;
    int m_nTimeOffset;
    AxisStyle m_axisStyle = StyleCentred;
    int m_nTextShowInterval = 1;
};

} // namespace kivui

#endif // KIVUI_AXISSERIES_H
