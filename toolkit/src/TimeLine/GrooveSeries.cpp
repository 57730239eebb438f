/*
 * Draws the groove of the one-row time line by stretching the style option's groove picture across
 * the visible part of the horizontal axis, from the x of the range minimum to the x of its
 * maximum.
 */
#include "TimeLine/GrooveSeries.h"

#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>
#include <qdrawutil.h>

namespace kivui {

GrooveSeries::GrooveSeries() = default;

GrooveSeries::~GrooveSeries() = default;

int GrooveSeries::GetHeight() const
{
    return m_nHeight;
}

void GrooveSeries::PreCalc() { }

void GrooveSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    double min = 0;
    double max = 0;
    // An empty series, a null picture, a painter with no paint engine or no visible range leaves
    // the groove undrawn.
    if (Count() == 0 || option->pixGroove.isNull() || !painter->paintEngine() || !VisibleRange(min, max))
        return;
    const int top = int(m_vY.at(0));
    const QRect target(QPoint(CalcXPosValue(min), top), QPoint(CalcXPosValue(max), top + m_nHeight - 1));
    // Two pixels left and right and three at top and bottom of the picture are kept unscaled as
    // borders; only the rest stretches, so the ends look the same at any width.
    const QMargins margins(2, 3, 2, 3);
    qDrawBorderPixmap(painter, target, margins, option->pixGroove, option->pixGroove.rect(), margins,
        QTileRules(Qt::StretchTile), QDrawBorderPixmap::DrawingHints());
}

} // namespace kivui
