#ifndef KIVUI_MOUSETEXTSERIES_H
#define KIVUI_MOUSETEXTSERIES_H

#include "TimeLine/ChartSeries.h"

#include <QRect>
#include <QString>

namespace kivui {

// The time text that follows the mouse: m_strText drawn at the x of m_dValue,
// when that value lies in the visible range. The sliders write both fields.
class LUMORA_EXPORT MouseTextSeries : public ChartSeries
{
public:
    MouseTextSeries();
    ~MouseTextSeries() override;

    // The top pixel of the text.
    void SetYBegin(int y);
    int GetYBegin() const;

    // Leaves a single space (which still counts as text), then the base's clear.
    void Clear() override;
    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;

    // Where the text goes in the painter's font; null when nothing shows
    // (no text, a blank one, or its value out of the visible range).
    QRect TextBox(QPainter* painter) const;

    QString m_strText;
    double m_dValue = 0;

private:
    QRect measure(QPainter* painter) const;

    int m_nYBegin = 10;
};

} // namespace kivui

#endif // KIVUI_MOUSETEXTSERIES_H
