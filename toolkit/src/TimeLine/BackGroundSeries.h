#ifndef KIVUI_BACKGROUNDSERIES_H
#define KIVUI_BACKGROUNDSERIES_H

#include "TimeLine/ChartSeries.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

namespace kivui {

// The bottom layer of a multi-row time line: the panel and chart backgrounds
// and one name per row. Each point is a row; its Y value is the row's top on
// the vertical axis. Names beyond the points, and points beyond the names,
// draw no name.
class LUMORA_EXPORT BackGroundSeries : public ChartSeries
{
public:
    BackGroundSeries();
    ~BackGroundSeries() override;

    void SetChartNames(const QStringList& names);
    // Inserts `name` before `position` (appends past the end); it replaces nothing.
    void SetChartName(unsigned int position, const QString& name);
    QStringList GetChartNames() const;

    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    // The row names; on plates of the band's colour when they are drawn over
    // what the other series drew.
    void DrawNames(QPainter* painter, const QStyleOptionTimeSlider* option, bool onPlates) const;
    // Names left to the view, which draws them after every other series.
    void SetNamesOnTop(bool onTop);
    SeriesType GetSeries() const override;

    // The room of the name of row `row` (a row with a point).
    QRect NameRect(int row) const;
    // The row whose name is drawn at `point`, -1 where no name is.
    int NameRowAt(const QPoint& point) const;

private:
    // A row's name drawn on its plate, and what it was drawn with.
    struct NamePlate
    {
        QString name;
        QFont font;
        QColor ink;
        QColor ground;
        qreal pixelRatio = 0;
        QPixmap picture; // null: the name has no letter to show
        QPoint offset; // of the plate from the top left of the row's room
    };

    // The plate of row `row` for the painter's font and these colours,
    // drawn anew only when one of them or the name changed.
    const NamePlate& plate(int row, const QPainter* painter, const QColor& ink, const QColor& ground) const;

    QStringList m_listNames;
    bool m_bNamesOnTop = false;
    // The plates are the same at every repaint while the names, the font and
    // the colours stay (a scroll or a zoom of the time line changes none of
    // them): a picture of each is drawn once and copied at each repaint,
    // instead of laying out and drawing every name again. One per row shown.
    mutable QVector<NamePlate> m_plates;
};

} // namespace kivui

#endif // KIVUI_BACKGROUNDSERIES_H
