#ifndef KIVUI_TAGSERIES_H
#define KIVUI_TAGSERIES_H

#include "TimeLine/ChartSeries.h"

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

namespace kivui {

// Tagged spans: a bar per tag and the style option's tag picture above its
// start. A marker closer than 17 pixels to the previous one is left out (the
// bar still shows), and only drawn markers can be clicked.
//
// Tag times are whole seconds in the int x of a QPoint, so they reach
// 2038-01-19 03:14:07 UTC at most.
class LUMORA_EXPORT TagSeries : public ChartSeries
{
public:
    // One tag: begin.x and end.x its times, begin.y the top pixel row of its
    // bar and end.y the row below it.
    struct RecordData
    {
        QPoint begin;
        QPoint end;
        QString name;
    };

    TagSeries();
    ~TagSeries() override;

    void AddPoint(const QPoint& begin, const QPoint& end, const QString& name);
    // The begin time of the marker under `point` (as of the last draw) into
    // `key`; false and `key` untouched when no marker is there.
    bool IsClickTag(const QPoint& point, int& key);
    // Removes the first tag beginning at `value`.
    void DelTag(int value);
    // The name of the first tag beginning at `value`, or an empty string.
    QString GetTagName(int value) const;
    // Drops the tags, the markers and the points.
    void Clear() override;

    void PreCalc() override;
    void Draw(QPainter* painter, const QStyleOptionTimeSlider* option) override;
    SeriesType GetSeries() const override;

private:
    QVector<RecordData> m_vTags;
    QMap<int, QRect> m_mapMarkers;
};

} // namespace kivui

#endif // KIVUI_TAGSERIES_H
