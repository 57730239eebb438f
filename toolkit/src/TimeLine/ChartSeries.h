#ifndef KIVUI_CHARTSERIES_H
#define KIVUI_CHARTSERIES_H

#include "Core/LumoraGlobal.h"

#include <QVector>

class QPainter;

namespace kivui {

class AxisPanel;
class ChartAxis;
class QStyleOptionTimeSlider;

// One drawing layer of an axis panel: a list of (x, y) points and the pointers
// to the panel and its axes, set when the panel adopts the series. The panel
// runs PreCalc when its scale changed or the series was marked (Clear() marks
// it), and then Draw with the painter saved.
class LUMORA_EXPORT ChartSeries
{
public:
    // The kind of a series; the panel's look-ups select by it. No kind has 4.
    enum SeriesType : int {
        BaseType = -1, // the base class and the groove
        BackGroundType = 0,
        AxisType = 1,
        MouseTextType = 2,
        TimeRectType = 3,
        LineType = 5,
        SelectRectType = 6,
        RectType = 7,
        TagType = 8,
    };

    ChartSeries();
    virtual ~ChartSeries();
    ChartSeries(const ChartSeries&) = delete;
    ChartSeries& operator=(const ChartSeries&) = delete;

    // Empties the points and marks the series for pre-calculation.
    virtual void Clear();
    virtual void PreCalc() = 0;
    virtual void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) = 0;
    virtual SeriesType GetSeries() const;

    // A point whose x is its own index.
    void Add(double y);
    void AddXY(double x, double y);
    // Both ignore an index outside the points.
    void SetX(int index, double x);
    void SetXY(int index, double x, double y);
    int Count() const;
    // The value of point `index`; 0 outside the points.
    double GetXValue(int index) const;
    double GetYValue(int index) const;

    // The extremes of the X or Y values; 0 for a series without points.
    double MaxXValue() const;
    double MinXValue() const;
    double MaxYValue() const;
    double MinYValue() const;

    // Pixels of point `index` (which must exist) on the x or the y axis.
    int CalcXPos(int index) const;
    int CalcYPos(int index) const;
    int CalcXPosValue(double value) const;
    int CalcYPosValue(double value) const;
    double XScreenToValue(int pixel) const;
    double YScreenToValue(int pixel) const;

    // Label mode of the ruler (the axis series).
    void SetStairs(bool stairs);
    bool GetStairs() const;
    // Tick step of the ruler in value units; -1 draws no ticks.
    void SetInterval(int interval);
    int GetInterval() const;

    // AxisPanel::AddSeries sets these; the series does not own them.
    void SetAxisPanel(AxisPanel* panel);
    void SetChartAxis(ChartAxis* x, ChartAxis* y);

protected:
    // Has the panel run PreCalc at its next draw.
    void MarkForPreCalc() { m_bNeedPreCalc = true; }
    // The horizontal axis's min and max (the visible range); false and
    // nothing written before the series belongs to a panel.
    bool VisibleRange(double& min, double& max) const;

    AxisPanel* m_pPanel = nullptr;
    ChartAxis* m_pXAxis = nullptr;
    ChartAxis* m_pYAxis = nullptr;
    bool m_bStairs = false;
    int m_nInterval = -1;
    QVector<double> m_vX;
    QVector<double> m_vY;

private:
    friend class AxisPanel;
    bool m_bNeedPreCalc = false;
};

} // namespace kivui

#endif // KIVUI_CHARTSERIES_H
