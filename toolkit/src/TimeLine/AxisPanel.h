#ifndef KIVUI_AXISPANEL_H
#define KIVUI_AXISPANEL_H

#include "Core/LumoraGlobal.h"
#include "TimeLine/ChartAxis.h"
#include "TimeLine/ChartSeries.h"

#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

namespace kivui {

class QStyleOptionTimeSlider;

// A drawing surface of two axes and an ordered list of series. Drawing paints
// the series in list order, so the first lies underneath. The panel owns its
// series: it deletes them in RemoveSeries, ClearSeries and its destructor.
class LUMORA_EXPORT AxisPanel
{
public:
    AxisPanel();
    virtual ~AxisPanel();
    AxisPanel(const AxisPanel&) = delete;
    AxisPanel& operator=(const AxisPanel&) = delete;

    // Calculates both axes' positions from the chart rectangle, then (with an
    // option) re-runs PreCalc of every series when a scale changed or the
    // series asked for it, and paints each series between save() and restore().
    virtual void Draw(QPainter* painter, const QStyleOptionTimeSlider* option);

    void SetName(const QString& name);
    QString GetName() const;
    void SetTitle(const QString& title);
    QString GetTitle() const;

    // The rectangle values are mapped into: left x, top y, width by height.
    void SetChartRect(int x, int y, int width, int height);
    QRect GetChartRect() const { return m_rcChart; }
    // The whole drawing surface; background layers fill it.
    void SetPanelRect(const QRect& rect);
    QRect GetPanelRect() const { return m_rcPanel; }

    ChartAxis* GetHorizontalAxis() { return &m_axisX; }
    const ChartAxis* GetHorizontalAxis() const { return &m_axisX; }
    ChartAxis* GetVerticalAxis() { return &m_axisY; }
    const ChartAxis* GetVerticalAxis() const { return &m_axisY; }

    // Both take ownership of `series` and point it at this panel and its axes.
    void AddSeries(ChartSeries* series);
    // `index` must lie within 0 to SeriesCount(); other positions are clamped.
    void InsertSeries(int index, ChartSeries* series);
    // Null for an index outside the list.
    ChartSeries* GetSeries(int index) const;
    // The first series of that kind in list order, or null.
    ChartSeries* GetSeries(ChartSeries::SeriesType type) const;
    // Appends every series of that kind, in list order; `out` is not emptied.
    void GetSeries(ChartSeries::SeriesType type, QVector<ChartSeries*>& out) const;
    // Deletes the series at `index`; nothing for an index outside the list.
    void RemoveSeries(int index);
    int SeriesCount() const;
    void ClearSeries();

private:
    void adopt(ChartSeries* series);

    ChartAxis m_axisY;
    ChartAxis m_axisX;
    QString m_strName;
    QString m_strTitle;
    QRect m_rcChart;
    QRect m_rcPanel;
    QVector<ChartSeries*> m_vSeries;
    // The scales of the last draw that reached the series.
    bool m_bDrawnBefore = false;
    double m_dDrawnScaleX = 0;
    double m_dDrawnScaleY = 0;
};

} // namespace kivui

#endif // KIVUI_AXISPANEL_H
