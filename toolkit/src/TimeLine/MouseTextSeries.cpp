#include "TimeLine/MouseTextSeries.h"

#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>
#include <QTextOption>

namespace kivui {

MouseTextSeries::MouseTextSeries() = default;

MouseTextSeries::~MouseTextSeries() = default;

void MouseTextSeries::SetYBegin(int y)
{
    m_nYBegin = y;
}

int MouseTextSeries::GetYBegin() const
{
    return m_nYBegin;
}

void MouseTextSeries::Clear()
{
    m_strText = QStringLiteral(" ");
    ChartSeries::Clear();
}

void MouseTextSeries::PreCalc() { }

void MouseTextSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    double min = 0;
    double max = 0;
    if (m_strText.isEmpty() || !VisibleRange(min, max) || m_dValue < min || m_dValue > max)
        return;
    painter->setPen(option->colorMouseText);
    const int x = CalcXPosValue(m_dValue);
    const QRect box
        = painter->boundingRect(QRect(QPoint(x, m_nYBegin), QPoint(x + 14, m_nYBegin + 7)), Qt::AlignLeft, m_strText);
    if (!box.isEmpty())
        painter->drawText(QRectF(box), m_strText, QTextOption());
}

ChartSeries::SeriesType MouseTextSeries::GetSeries() const
{
    return MouseTextType;
}

} // namespace kivui
