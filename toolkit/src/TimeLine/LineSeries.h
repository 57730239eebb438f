#ifndef KIVUI_LINESERIES_H
#define KIVUI_LINESERIES_H

#include "TimeLine/ChartSeries.h"

namespace kivui {

// Play lines: one point per line, X the time and Y the top pixel of a line
// 48 pixels long. A line at x -1 lies outside every range of positive times.
class LUMORA_EXPORT LineSeries : public ChartSeries
{
public:
    LineSeries();
    ~LineSeries() override;

    using ChartSeries::Clear;
    // Hides line `index` (its x becomes -1); an index outside the points hides
    // every line. The points stay.
    void Clear(int index);

    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;
};

} // namespace kivui

#endif // KIVUI_LINESERIES_H
