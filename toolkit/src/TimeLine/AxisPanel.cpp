/*
 * Ties two axes to an ordered list of owned series. The constructor makes Y the vertical, inverted
 * axis and X the horizontal one, and both point back at this panel. Adding or inserting a series
 * points it at the panel and both axes. Draw refreshes the axis positions, then lets each series
 * recompute only when needed before painting it.
 */
#include "TimeLine/AxisPanel.h"

#include <QPainter>
#include <QtGlobal>

#include <utility>

namespace kivui {

AxisPanel::AxisPanel()
{
    // The vertical axis is flagged as inverted while the horizontal one is not.
    m_axisY.SetHorizontal(false);
    m_axisY.SetInverted(true);
    m_axisY.SetAxisPanel(this);
    m_axisX.SetHorizontal(true);
    m_axisX.SetInverted(false);
    m_axisX.SetAxisPanel(this);
}

AxisPanel::~AxisPanel()
{
    // The series are owned, so they are deleted together with the panel.
    ClearSeries();
}

void AxisPanel::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    // Axis positions are refreshed before the null check, so a call without a painter or option
    // still updates the axes.
    m_axisY.InternalCalcPositions();
    m_axisX.InternalCalcPositions();
    if (!option || !painter)
        return;

    // A pure scroll keeps both scales; only a change of either since the
    // series last drew (or their very first draw) invalidates the pixels they
    // computed. The scales are remembered here rather than read off the axes,
    // which anyone may recalculate between two draws.
    const bool rescaled
        = !m_bDrawnBefore || m_axisX.GetScale() != m_dDrawnScaleX || m_axisY.GetScale() != m_dDrawnScaleY;
    m_bDrawnBefore = true;
    m_dDrawnScaleX = m_axisX.GetScale();
    m_dDrawnScaleY = m_axisY.GetScale();
    for (ChartSeries* series : qAsConst(m_vSeries)) {
        // After a pure scroll, with both scales unchanged at 2.0, only series that flagged
        // themselves recompute. A zoom that takes X from 2.0 to 4.0 recomputes every series.
        if (rescaled || series->m_bNeedPreCalc) {
            // The flag stays true while PreCalc runs and is cleared only after it returns.
            series->m_bNeedPreCalc = true;
            series->PreCalc();
            series->m_bNeedPreCalc = false;
        }
        // Saving and restoring keeps one series' pen, font or transform from leaking into the next
        // one.
        painter->save();
        series->Draw(painter, option);
        painter->restore();
    }
}

void AxisPanel::SetName(const QString& name)
{
    m_strName = name;
}

QString AxisPanel::GetName() const
{
    return m_strName;
}

void AxisPanel::SetTitle(const QString& title)
{
    m_strTitle = title;
}

QString AxisPanel::GetTitle() const
{
    return m_strTitle;
}

void AxisPanel::SetChartRect(int x, int y, int width, int height)
{
    m_rcChart = QRect(x, y, width, height);
}

void AxisPanel::SetPanelRect(const QRect& rect)
{
    m_rcPanel = rect;
}

void AxisPanel::adopt(ChartSeries* series)
{
    series->SetAxisPanel(this);
    series->SetChartAxis(&m_axisX, &m_axisY);
}

void AxisPanel::AddSeries(ChartSeries* series)
{
    if (!series)
        return;
    adopt(series);
    m_vSeries.append(series);
}

void AxisPanel::InsertSeries(int index, ChartSeries* series)
{
    if (!series)
        return;
    adopt(series);
    // With three series, index 7 appends at 3 and index -2 inserts at the front.
    m_vSeries.insert(qBound(0, index, m_vSeries.size()), series);
}

ChartSeries* AxisPanel::GetSeries(int index) const
{
    return index >= 0 && index < m_vSeries.size() ? m_vSeries.at(index) : nullptr;
}

ChartSeries* AxisPanel::GetSeries(ChartSeries::SeriesType type) const
{
    for (ChartSeries* series : m_vSeries) {
        if (series->GetSeries() == type)
            return series;
    }
    return nullptr;
}

void AxisPanel::GetSeries(ChartSeries::SeriesType type, QVector<ChartSeries*>& out) const
{
    for (ChartSeries* series : m_vSeries) {
        if (series->GetSeries() == type)
            out.append(series);
    }
}

void AxisPanel::RemoveSeries(int index)
{
    if (index < 0 || index >= m_vSeries.size())
        return;
    delete m_vSeries.takeAt(index);
}

int AxisPanel::SeriesCount() const
{
    return m_vSeries.size();
}

void AxisPanel::ClearSeries()
{
    // The member is emptied before any series is deleted, so SeriesCount and GetSeries report
    // nothing while the deletions run.
    const QVector<ChartSeries*> series = std::exchange(m_vSeries, {});
    qDeleteAll(series);
}

} // namespace kivui
