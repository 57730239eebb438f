#include "TimeLine/ChartAxis.h"

#include "TimeLine/AxisPanel.h"

#include <QtGlobal>

namespace kivui {

namespace {

// A value far outside the chart (a hidden play line at -1 on a zoomed-in day)
// still gives a defined pixel: the product is held to a range that int holds
// with room for the start added to it.
int roundedPixels(double pixels)
{
    const double limit = 1e9;
    return qRound(qBound(-limit, pixels, limit));
}

} // namespace

ChartAxis::ChartAxis() = default;

ChartAxis::~ChartAxis() = default;

void ChartAxis::GetMinMax(double& min, double& max) const
{
    min = m_dMin;
    max = m_dMax;
}

void ChartAxis::SetMinMax(double min, double max)
{
    m_dMin = min;
    m_dMax = max;
}

void ChartAxis::SetHorizontal(bool horizontal)
{
    m_bHorizontal = horizontal;
}

void ChartAxis::SetInverted(bool inverted)
{
    m_bInverted = inverted;
}

void ChartAxis::SetConversion(bool conversion)
{
    m_bConversion = conversion;
}

void ChartAxis::SetAxisPanel(AxisPanel* panel)
{
    m_pPanel = panel;
}

AxisPanel* ChartAxis::GetAxisPanel() const
{
    return m_pPanel;
}

int ChartAxis::CalcPosValue(double value) const
{
    const double offset = m_bInverted ? m_dMax - value : value - m_dMin;
    return m_nStart + roundedPixels(offset * m_dScale);
}

double ChartAxis::CalcPosPoint(int pixel) const
{
    const double t = m_nSize > 0 ? double(pixel - m_nStart) * m_dRange / m_nSize : 0.0;
    return m_bHorizontal ? m_dMin + t : m_dMax - t;
}

void ChartAxis::InternalCalcPositions()
{
    if (m_pPanel) {
        const QRect chart = m_pPanel->GetChartRect();
        m_nStart = m_bHorizontal ? chart.left() : chart.top();
        m_nEnd = m_bHorizontal ? chart.right() + 1 : chart.bottom() + 1;
    }
    RecalcSizeCenter();
}

void ChartAxis::Draw(QPainter* /*painter*/)
{
    InternalCalcPositions();
}

void ChartAxis::RecalcSizeCenter()
{
    m_nSize = m_nEnd - m_nStart;
    InternalCalcRange();
}

void ChartAxis::InternalCalcRange()
{
    m_dRange = m_dMax - m_dMin;
    if (!m_bConversion)
        m_dScale = 1;
    else
        m_dScale = m_dRange == 0 ? 0 : m_nSize / m_dRange;
}

} // namespace kivui
