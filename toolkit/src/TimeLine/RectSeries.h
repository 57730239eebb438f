#ifndef KIVUI_RECTSERIES_H
#define KIVUI_RECTSERIES_H

#include "TimeLine/ChartSeries.h"

namespace kivui {

// The top band behind the ruler: the full panel width, `height` pixels high.
class LUMORA_EXPORT RectSeries : public ChartSeries
{
public:
    RectSeries();
    ~RectSeries() override;

    void SetHeight(int height);
    int GetHeight() const;

    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;

private:
    int m_nHeight = 28;
};

} // namespace kivui

#endif // KIVUI_RECTSERIES_H
