#ifndef KIVUI_CHARTAXIS_H
#define KIVUI_CHARTAXIS_H

#include "Core/LumoraGlobal.h"

class QPainter;

namespace kivui {

class AxisPanel;

// One axis of an axis panel: maps values between min and max onto the pixels
// of the panel's chart rectangle, and pixels back to values. The pixel
// positions are taken from the chart rectangle by InternalCalcPositions (each
// panel draw runs it); changing the range alone does not recompute the scale.
class LUMORA_EXPORT ChartAxis
{
public:
    ChartAxis();
    virtual ~ChartAxis();

    void GetMinMax(double& min, double& max) const;
    void SetMinMax(double min, double max);
    void SetHorizontal(bool horizontal);
    void SetInverted(bool inverted);
    // Off: one value unit is one pixel, whatever the chart rectangle.
    void SetConversion(bool conversion);
    bool IsHorizontal() const { return m_bHorizontal; }
    bool IsInverted() const { return m_bInverted; }

    // The caller keeps `panel`; the axis only points at it.
    void SetAxisPanel(AxisPanel* panel);
    AxisPanel* GetAxisPanel() const;

    // Value to pixel. Not inverted, min lies at the first pixel; inverted, max
    // does. The result is not clamped to the chart rectangle.
    int CalcPosValue(double value) const;
    // Pixel to value; a horizontal axis counts from min, a vertical one from
    // max. An axis of no pixels answers min (horizontal) or max (vertical).
    double CalcPosPoint(int pixel) const;

    // Start, end and size from the panel's chart rectangle, then range and scale.
    void InternalCalcPositions();
    // The same as InternalCalcPositions; the painter is not used.
    void Draw(QPainter* painter);
    // Size from the stored start and end, then range and scale.
    void RecalcSizeCenter();
    // Range and scale from the stored size.
    void InternalCalcRange();

    int GetStart() const { return m_nStart; }
    int GetEnd() const { return m_nEnd; }
    int GetSize() const { return m_nSize; }
    double GetScale() const { return m_dScale; }

private:
    AxisPanel* m_pPanel = nullptr;
    double m_dMin = 0;
    double m_dMax = 100;
    bool m_bHorizontal = true;
    bool m_bInverted = false;
    bool m_bConversion = true;
    int m_nStart = 0;
    int m_nEnd = 0;
    int m_nSize = 0;
    double m_dScale = 0;
    double m_dRange = 100;
};

} // namespace kivui

#endif // KIVUI_CHARTAXIS_H
