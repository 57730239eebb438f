/*
 * Paints the top band behind the ruler by filling the option's top background colour across the
 * panel width, from y 0 down to the set height minus one.
 */
#include "TimeLine/RectSeries.h"

#include "TimeLine/AxisPanel.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>

namespace kivui {

RectSeries::RectSeries() = default;

RectSeries::~RectSeries() = default;

void RectSeries::SetHeight(int height)
{
    m_nHeight = height;
}

int RectSeries::GetHeight() const
{
    return m_nHeight;
}

void RectSeries::PreCalc() { }

void RectSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    if (!m_pPanel)
        return;
    const QRect panel = m_pPanel->GetPanelRect();
    // With the default height of 28, the fill covers rows 0 to 27.
    painter->fillRect(
        QRect(QPoint(0, 0), QPoint(panel.right() - panel.left(), m_nHeight - 1)), option->colorTopBackground);
}

ChartSeries::SeriesType RectSeries::GetSeries() const
{
    return RectType;
}

} // namespace kivui
