/*
 * Keeps one selected row and one marquee row with its time intervals. It maps mouse points to rows
 * through consecutive row-boundary points, where n points give n - 1 rows for hit tests. It draws
 * an outline around the selected row and, when the option allows, shaded intervals on the marquee
 * row.
 */
#include "TimeLine/SelectRectSeries.h"

#include "TimeLine/AxisPanel.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>

#include <algorithm>

namespace kivui {

SelectRectSeries::SelectRectSeries() = default;

SelectRectSeries::~SelectRectSeries() = default;

void SelectRectSeries::SetSelectIndex(int row)
{
    m_nSelectIndex = row;
}

int SelectRectSeries::GetSelectIndex() const
{
    return m_nSelectIndex;
}

void SelectRectSeries::SetSelectAt(const QPoint& point)
{
    const int row = IndexAt(point);
    if (row >= 0)
        m_nSelectIndex = row;
}

int SelectRectSeries::IndexAt(const QPoint& point) const
{
    // Row i spans boundaries i and i + 1 in either vertical order. The first match wins, so a y on
    // a boundary shared by rows i and i + 1 returns i.
    for (int i = 0; i + 1 < Count(); ++i) {
        const int top = CalcYPos(i);
        const int bottom = CalcYPos(i + 1);
        if (point.y() >= std::min(top, bottom) && point.y() <= std::max(top, bottom))
            return i;
    }
    return -1;
}

void SelectRectSeries::AddSelectRect(unsigned int row, double a, double b)
{
    struTimeSliderData::SelectedData interval;
    // Ordering the ends stores begin <= end for a drag in either direction; for example, 500 and
    // 200 give 200 to 500.
    interval.begin = std::min(a, b);
    interval.end = std::max(a, b);
    m_vSelectRects.append(interval);
    // Earlier intervals stay in the list; only the marquee row changes.
    m_nMarqueeRow = int(row);
}

void SelectRectSeries::GetSelectRects(unsigned int& row, QVector<struTimeSliderData::SelectedData>& rects) const
{
    row = unsigned(m_nMarqueeRow);
    rects = m_vSelectRects;
}

void SelectRectSeries::ClearSelectRect(unsigned int row)
{
    if (int(row) == m_nMarqueeRow)
        Clear();
}

void SelectRectSeries::Clear()
{
    m_nMarqueeRow = -1;
    m_vSelectRects.clear();
}

void SelectRectSeries::PreCalc() { }

void SelectRectSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    double min = 0;
    double max = 0;
    // Nothing is drawn without points, a panel or a visible range, whose min and max clip every
    // interval.
    if (Count() == 0 || !m_pPanel || !VisibleRange(min, max))
        return;
    const QRect panel = m_pPanel->GetPanelRect();
    for (int i = 0; i < Count(); ++i) {
        const int y = CalcYPos(i);
        if (i == m_nSelectIndex) {
            painter->save();
            painter->setPen(QPen(QBrush(option->colorSelectGridLine), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(QPoint(0, y), QPoint(panel.right() - panel.left() - 1, y + 23)));
            painter->restore();
        }
        if (option->bOpenSelectRect && i == m_nMarqueeRow) {
            painter->save();
            painter->setOpacity(option->dSelectRectOpacity);
            for (const struTimeSliderData::SelectedData& interval : qAsConst(m_vSelectRects)) {
                // An interval is drawn when one of its ends lies in the visible range or it covers
                // the whole range.
                const bool meets = (interval.end >= min && interval.end <= max)
                    || (interval.begin >= min && interval.begin <= max)
                    || (interval.begin <= min && interval.end >= max);
                if (!meets)
                    continue;
                // Clipping keeps the shade inside the chart; for example, 100 to 900 with range
                // 300 to 600 fills from x of 300 to x of 600 minus one.
                const int left = CalcXPosValue(std::max(interval.begin, min));
                const int right = CalcXPosValue(std::min(interval.end, max)) - 1;
                painter->fillRect(QRect(QPoint(left, y + 1), QPoint(right, y + 22)), option->colorSelectRect);
            }
            painter->restore();
        }
    }
}

ChartSeries::SeriesType SelectRectSeries::GetSeries() const
{
    return SelectRectType;
}

} // namespace kivui
