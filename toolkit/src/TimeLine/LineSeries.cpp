/*
 * Keeps play lines as points and draws each one whose x lies in the visible range as a vertical
 * stroke, 2 pixels wide, in the style option's middle-line colour.
 */
#include "TimeLine/LineSeries.h"

#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>
#include <QPainterPath>

namespace kivui {

LineSeries::LineSeries() = default;

LineSeries::~LineSeries() = default;

void LineSeries::Clear(int index)
{
    if (index >= 0 && index < Count()) {
        // Only the x changes, so the point keeps its Y and a later SetX on the same index shows
        // the line again.
        m_vX[index] = -1;
        return;
    }
    for (double& x : m_vX)
        x = -1;
}

void LineSeries::PreCalc() { }

void LineSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    double min = 0;
    double max = 0;
    if (!VisibleRange(min, max))
        return;
    QPainterPath path;
    for (int i = 0; i < Count(); ++i) {
        // Points outside min to max are skipped, which is how a hidden line at -1 drops out.
        if (m_vX.at(i) < min || m_vX.at(i) > max)
            continue;
        const int x = CalcXPos(i);
        const int y = CalcYPos(i);
        path.moveTo(x, y);
        // Each stroke runs 48 pixels down from the point's Y pixel.
        path.lineTo(x, y + 48);
        path.moveTo(x, y + 48);
    }
    painter->setPen(QPen(option->colorMidLine, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

ChartSeries::SeriesType LineSeries::GetSeries() const
{
    return LineType;
}

} // namespace kivui
