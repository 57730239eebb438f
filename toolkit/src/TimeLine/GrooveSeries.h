#ifndef KIVUI_GROOVESERIES_H
#define KIVUI_GROOVESERIES_H

#include "TimeLine/ChartSeries.h"

namespace kivui {

// The groove of the one-row time line: the style option's groove picture
// stretched over the visible range, 11 pixels high, its top the Y value of
// the first point. Without a point or a picture nothing is drawn.
class LUMORA_EXPORT GrooveSeries : public ChartSeries
{
public:
    GrooveSeries();
    ~GrooveSeries() override;

    int GetHeight() const;

    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;

private:
    int m_nHeight = 11;
};

} // namespace kivui

#endif // KIVUI_GROOVESERIES_H
