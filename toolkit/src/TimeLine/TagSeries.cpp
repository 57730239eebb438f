/*
 * Keeps tags as time spans with pixel rows. On each draw it fills a bar for each tag that meets
 * the axis's visible range, and puts the tag picture above a bar only when the bar's start lies
 * past the previous marker. Draw rebuilds the marker map from nothing, keyed by each drawn tag's
 * begin time, so IsClickTag answers only for markers of the last draw. DelTag and GetTagName look
 * tags up by that same begin time.
 */
#include "TimeLine/TagSeries.h"

#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>

#include <algorithm>

namespace kivui {

namespace {

// Width of the tag picture's clickable area and the least distance between
// two markers.
const int MarkerWidth = 17;
// The marker sits this far above the tag's bar.
const int MarkerRise = 20;

} // namespace

TagSeries::TagSeries() = default;

TagSeries::~TagSeries() = default;

void TagSeries::AddPoint(const QPoint& begin, const QPoint& end, const QString& name)
{
    m_vTags.append({ begin, end, name });
}

// Walks the markers in ascending begin time and takes the first rectangle holding the point, so
// the lowest begin time wins where two rectangles meet.
bool TagSeries::IsClickTag(const QPoint& point, int& key)
{
    for (auto it = m_mapMarkers.cbegin(); it != m_mapMarkers.cend(); ++it) {
        if (it.value().contains(point)) {
            key = it.key();
            return true;
        }
    }
    return false;
}

void TagSeries::DelTag(int value)
{
    const auto it = std::find_if(
        m_vTags.begin(), m_vTags.end(), [value](const RecordData& tag) { return tag.begin.x() == value; });
    if (it != m_vTags.end())
        m_vTags.erase(it);
}

QString TagSeries::GetTagName(int value) const
{
    for (const RecordData& tag : m_vTags) {
        if (tag.begin.x() == value)
            return tag.name;
    }
    return QString();
}

void TagSeries::Clear()
{
    m_vTags.clear();
    m_mapMarkers.clear();
    ChartSeries::Clear();
}

void TagSeries::PreCalc() { }

void TagSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    // Cleared first, so a draw that returns early for lack of a visible range leaves nothing
    // clickable.
    m_mapMarkers.clear();
    double min = 0;
    double max = 0;
    if (!VisibleRange(min, max))
        return;
    int lastMarkerRight = -1;
    for (const RecordData& tag : qAsConst(m_vTags)) {
        const double begin = tag.begin.x();
        const double end = tag.end.x();
        // Kept when either end lies in the visible range or the tag covers it whole; e.g. with
        // range 100 to 200, a tag 50 to 250 passes by the third test and a tag 50 to 90 is
        // skipped.
        if (!((end >= min && end <= max) || (begin >= min && begin <= max) || (begin <= min && end >= max)))
            continue;
        const int x1 = CalcXPosValue(std::max(begin, min));
        const int x2 = CalcXPosValue(std::min(end, max));
        // At least one pixel wide, so a zero-length tag or one narrower than a pixel still shows.
        const int width = std::max(x2 - x1, 1);
        painter->fillRect(QRect(QPoint(x1, tag.begin.y()), QPoint(x1 + width - 1, tag.end.y() - 1)), option->colorTag);
        // With a marker at x 100, lastMarkerRight becomes 116, so a tag starting at x 110 gets its
        // bar but no picture and no click area.
        if (x1 > lastMarkerRight) {
            const int top = tag.begin.y() - MarkerRise;
            painter->drawPixmap(x1, top, option->pixTag);
            // Keyed by begin time, so a later tag with the same begin replaces the earlier one's
            // rectangle; the rectangle stops 3 rows above the bar.
            m_mapMarkers.insert(tag.begin.x(), QRect(QPoint(x1, top), QPoint(x1 + MarkerWidth, tag.begin.y() - 3)));
            lastMarkerRight = x1 + MarkerWidth - 1;
        }
    }
}

ChartSeries::SeriesType TagSeries::GetSeries() const
{
    return TagType;
}

} // namespace kivui
