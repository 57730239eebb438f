/*
 * Draws the hover time text at the x position of m_dValue, with its box measured in the painter's
 * current font from a small anchor rectangle whose top is m_nYBegin; TextBox gives the same box to
 * callers without drawing.
 */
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
    // A single space rather than an empty string: Draw still measures and draws it, while TextBox
    // counts it as blank and returns a null rect.
    m_strText = QStringLiteral(" ");
    ChartSeries::Clear();
}

void MouseTextSeries::PreCalc() { }

void MouseTextSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    double min = 0;
    double max = 0;
    // Only an empty string stops drawing here; a blank one still passes.
    if (m_strText.isEmpty() || !VisibleRange(min, max) || m_dValue < min || m_dValue > max)
        return;
    painter->setPen(option->colorMouseText);
    const QRect box = measure(painter);
    if (!box.isEmpty())
        painter->drawText(QRectF(box), m_strText, QTextOption());
}

QRect MouseTextSeries::TextBox(QPainter* painter) const
{
    double min = 0;
    double max = 0;
    if (m_strText.trimmed().isEmpty() || !VisibleRange(min, max) || m_dValue < min || m_dValue > max)
        return QRect();
    return measure(painter);
}

QRect MouseTextSeries::measure(QPainter* painter) const
{
    const int x = CalcXPosValue(m_dValue);
    // The 14 by 7 rectangle is only an anchor: boundingRect with left alignment grows it to fit
    // the text, keeping its left edge at x and its top at m_nYBegin.
    return painter->boundingRect(QRect(QPoint(x, m_nYBegin), QPoint(x + 14, m_nYBegin + 7)), Qt::AlignLeft, m_strText);
}

ChartSeries::SeriesType MouseTextSeries::GetSeries() const
{
    return MouseTextType;
}

} // namespace kivui
