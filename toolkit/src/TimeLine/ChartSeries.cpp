/*
 * Keeps a series' points in two parallel vectors, m_vX and m_vY, which grow together through AddXY
 * and are otherwise rewritten only at indices that already exist. Pixel conversions pass each
 * value to the x or y axis the panel set, and answer 0 while no axis is set. Clear empties both
 * vectors and marks the series, so the panel reruns PreCalc before its next draw.
 */
#include "TimeLine/ChartSeries.h"

#include "TimeLine/ChartAxis.h"

#include <algorithm>

namespace kivui {

namespace {

double extreme(const QVector<double>& values, bool largest)
{
    // Both extremes of an empty vector are 0, so a series without points reports min 0 and max 0
    // rather than reading past an empty range.
    if (values.isEmpty())
        return 0;
    return largest ? *std::max_element(values.cbegin(), values.cend())
                   : *std::min_element(values.cbegin(), values.cend());
}

} // namespace

ChartSeries::ChartSeries() = default;

ChartSeries::~ChartSeries() = default;

void ChartSeries::Clear()
{
    m_vX.clear();
    m_vY.clear();
    MarkForPreCalc();
}

ChartSeries::SeriesType ChartSeries::GetSeries() const
{
    return BaseType;
}

void ChartSeries::Add(double y)
{
    // Count() is read before the append, so the first y added gets x 0, the next x 1, and so on.
    AddXY(Count(), y);
}

void ChartSeries::AddXY(double x, double y)
{
    // Appending to both vectors each time keeps their sizes equal, which lets Count() read the
    // size of m_vX alone.
    m_vX.append(x);
    m_vY.append(y);
}

void ChartSeries::SetX(int index, double x)
{
    if (index >= 0 && index < Count())
        m_vX[index] = x;
}

void ChartSeries::SetXY(int index, double x, double y)
{
    if (index >= 0 && index < Count()) {
        m_vX[index] = x;
        m_vY[index] = y;
    }
}

int ChartSeries::Count() const
{
    return m_vX.size();
}

double ChartSeries::GetXValue(int index) const
{
    // QVector::value gives 0 for an index outside the vector, unlike CalcXPos below, which uses
    // at() and so needs an existing index.
    return m_vX.value(index);
}

double ChartSeries::GetYValue(int index) const
{
    return m_vY.value(index);
}

double ChartSeries::MaxXValue() const
{
    return extreme(m_vX, true);
}

double ChartSeries::MinXValue() const
{
    return extreme(m_vX, false);
}

double ChartSeries::MaxYValue() const
{
    return extreme(m_vY, true);
}

double ChartSeries::MinYValue() const
{
    return extreme(m_vY, false);
}

int ChartSeries::CalcXPos(int index) const
{
    return CalcXPosValue(m_vX.at(index));
}

int ChartSeries::CalcYPos(int index) const
{
    return CalcYPosValue(m_vY.at(index));
}

int ChartSeries::CalcXPosValue(double value) const
{
    // Before the panel sets the axes, every value maps to pixel 0.
    return m_pXAxis ? m_pXAxis->CalcPosValue(value) : 0;
}

int ChartSeries::CalcYPosValue(double value) const
{
    return m_pYAxis ? m_pYAxis->CalcPosValue(value) : 0;
}

double ChartSeries::XScreenToValue(int pixel) const
{
    return m_pXAxis ? m_pXAxis->CalcPosPoint(pixel) : 0;
}

double ChartSeries::YScreenToValue(int pixel) const
{
    return m_pYAxis ? m_pYAxis->CalcPosPoint(pixel) : 0;
}

void ChartSeries::SetStairs(bool stairs)
{
    m_bStairs = stairs;
}

bool ChartSeries::GetStairs() const
{
    return m_bStairs;
}

void ChartSeries::SetInterval(int interval)
{
    m_nInterval = interval;
}

int ChartSeries::GetInterval() const
{
    return m_nInterval;
}

bool ChartSeries::VisibleRange(double& min, double& max) const
{
    if (!m_pXAxis)
        return false;
    m_pXAxis->GetMinMax(min, max);
    return true;
}

void ChartSeries::SetAxisPanel(AxisPanel* panel)
{
    m_pPanel = panel;
}

void ChartSeries::SetChartAxis(ChartAxis* x, ChartAxis* y)
{
    m_pXAxis = x;
    m_pYAxis = y;
}

} // namespace kivui
