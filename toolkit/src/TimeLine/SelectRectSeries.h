#ifndef KIVUI_SELECTRECTSERIES_H
#define KIVUI_SELECTRECTSERIES_H

#include "TimeLine/ChartSeries.h"
#include "TimeLine/struTimeSliderData.h"

#include <QPoint>
#include <QVector>

namespace kivui {

// The row grid of a multi-row time line: one point per row boundary (its Y
// value on the vertical axis; row i lies between boundaries i and i + 1). It
// outlines the selected row and, when the style option opens select
// rectangles, shades the marquee intervals on the marquee row.
class LUMORA_EXPORT SelectRectSeries : public ChartSeries
{
public:
    SelectRectSeries();
    ~SelectRectSeries() override;

    // -1 selects no row.
    void SetSelectIndex(int row);
    int GetSelectIndex() const;
    // Selects the row under `point`; a pixel on a shared boundary belongs to
    // the upper row. Outside every row the selection stays.
    void SetSelectAt(const QPoint& point);
    // The row under `point`, or -1.
    int IndexAt(const QPoint& point) const;

    // Appends the interval (ordered) and makes `row` the marquee row.
    void AddSelectRect(unsigned int row, double a, double b);
    // The marquee row (-1 as unsigned when none) and its intervals in order.
    void GetSelectRects(unsigned int& row, QVector<struTimeSliderData::SelectedData>& rects) const;
    // Clears the marquee when `row` is the marquee row.
    void ClearSelectRect(unsigned int row);

    // Drops the marquee (row and intervals); the selected row and the points
    // stay, and the series is not marked for pre-calculation.
    void Clear() override;
    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;

private:
    int m_nSelectIndex = -1;
    int m_nMarqueeRow = -1;
    QVector<struTimeSliderData::SelectedData> m_vSelectRects;
};

} // namespace kivui

#endif // KIVUI_SELECTRECTSERIES_H
