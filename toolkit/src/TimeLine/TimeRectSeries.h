#ifndef KIVUI_TIMERECTSERIES_H
#define KIVUI_TIMERECTSERIES_H

#include "TimeLine/ChartSeries.h"

#include <QBrush>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QVector>

namespace kivui {

// Recorded time segments drawn as bars, grouped in levels (record kinds) that
// SetShowLevel filters. PreCalc turns every segment's times into pixels once
// per scale; a draw after a pure scroll maps only the first visible segment of
// each level and shifts the stored pixels of the others by the same amount.
//
// Segment times are whole seconds in the int x of a QPoint, so they reach
// 2038-01-19 03:14:07 UTC at most (axis seconds, Unix time plus the zone
// change since the slider was made).
class LUMORA_EXPORT TimeRectSeries : public ChartSeries
{
public:
    // One segment: begin.x and end.x are times; begin.y the top pixel row (or
    // vertical-axis value with m_bMapY) and end.y the row below the bar.
    struct RecordData
    {
        QPoint begin;
        QPoint end;
        QBrush brush;
        int level = 0;
        // Pixel of begin.x and width in pixels, from the last PreCalc.
        int xPos = 0;
        int width = 0;
    };

    TimeRectSeries();
    ~TimeRectSeries() override;

    void AddPoint(const QPoint& begin, const QPoint& end, const QBrush& brush, int level);
    // The levels drawn; a list holding -1 draws every level.
    void SetShowLevel(const QList<int>& levels);
    // Empties that level (it still exists afterwards).
    void RemoveByTimeLevel(int level);
    // Removes every level; the base's points are not touched.
    void Clear() override;
    // Whether any level exists, even an emptied one.
    bool IsExsitData() const;
    // Whether `point` lies in the rows of the bars the last draw painted (with
    // m_bMapY the point's y counts from the vertical axis's min).
    bool IsClickSeries(QPoint point);
    // Whether any segment of any level, shown or not, meets a to b.
    bool Intersects(unsigned long long a, unsigned long long b) const;
    // a to b trimmed to the recorded time: `first` the first recorded second
    // from a on, `last` the last up to b. False (nothing written) when the
    // interval meets no segment.
    bool Intersects(
        unsigned long long a, unsigned long long b, unsigned long long& first, unsigned long long& last) const;

    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;

    // Set: the segments' y values go through the vertical axis; clear: pixels.
    bool m_bMapY = false;

private:
    void drawLevel(QPainter* painter, const QVector<RecordData>& records, double min, double max);
    bool firstRecordedFrom(unsigned long long a, unsigned long long& first) const;
    bool lastRecordedUpTo(unsigned long long b, unsigned long long& last) const;

    QHash<int, QVector<RecordData>> m_hashLevels;
    int m_nRowTop = -1;
    int m_nRowBottom = -1;
    QList<int> m_listShowLevels { -1 };
};

} // namespace kivui

#endif // KIVUI_TIMERECTSERIES_H
