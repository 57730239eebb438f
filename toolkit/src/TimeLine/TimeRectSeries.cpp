/*
 * Stores time segments per level, turns their times into pixels in PreCalc and paints the shown
 * levels in Draw. Draw also records the pixel rows of the last level that had a visible segment,
 * for IsClickSeries. AddPoint, RemoveByTimeLevel and Clear ask for a new PreCalc, which fills
 * every segment's xPos and width. drawLevel maps only each level's first visible segment anew and
 * shifts the rest by the gap between that fresh pixel and its stored one. The Intersects pair
 * answers time queries over every level in unsigned 64-bit seconds, whether or not the level is
 * shown.
 */
#include "TimeLine/TimeRectSeries.h"

#include "TimeLine/AxisPanel.h"

#include <QPainter>

#include <algorithm>

namespace kivui {

namespace {

using u64 = unsigned long long;

// Turns an int time into the unsigned 64-bit seconds of the queries; a negative int wraps to a
// value near the top of that range.
u64 widened(int value)
{
    return static_cast<u64>(value);
}

// Both ends are inclusive: a segment from 100 to 200 holds both 100 and 200.
bool containsTime(const TimeRectSeries::RecordData& record, u64 t)
{
    return widened(record.begin.x()) <= t && t <= widened(record.end.x());
}

// Whether begin to end meets min to max: an end in it, or covering it.
bool meetsRange(double begin, double end, double min, double max)
{
    return (end >= min && end <= max) || (begin >= min && begin <= max) || (begin <= min && end >= max);
}

// A solid brush takes the painter's colour fill, which skips setting up a
// brush for each of the many small bars.
void fillBar(QPainter* painter, const QRect& bar, const QBrush& brush)
{
    if (brush.style() == Qt::SolidPattern)
        painter->fillRect(bar, brush.color());
    else
        painter->fillRect(bar, brush);
}

} // namespace

TimeRectSeries::TimeRectSeries() = default;

TimeRectSeries::~TimeRectSeries() = default;

void TimeRectSeries::AddPoint(const QPoint& begin, const QPoint& end, const QBrush& brush, int level)
{
    // operator[] creates an empty level on first use, so a level exists from its first segment on.
    QVector<RecordData>& records = m_hashLevels[level];
    RecordData record;
    record.begin = begin;
    record.end = end;
    // Segments of one kind mostly come with equal brushes: sharing one keeps
    // a day of segments small and their drawing in cache.
    record.brush = !records.isEmpty() && records.constLast().brush == brush ? records.constLast().brush : brush;
    record.level = level;
    records.append(record);
    // Asks for a PreCalc, since the new segment's xPos and width are still 0.
    MarkForPreCalc();
}

void TimeRectSeries::SetShowLevel(const QList<int>& levels)
{
    m_listShowLevels = levels;
}

void TimeRectSeries::RemoveByTimeLevel(int level)
{
    const auto it = m_hashLevels.find(level);
    if (it == m_hashLevels.end())
        return;
    // Empties the vector but keeps the key, so IsExsitData keeps answering true.
    it->clear();
    MarkForPreCalc();
}

void TimeRectSeries::Clear()
{
    m_hashLevels.clear();
    MarkForPreCalc();
}

bool TimeRectSeries::IsExsitData() const
{
    return !m_hashLevels.isEmpty();
}

bool TimeRectSeries::IsClickSeries(QPoint point)
{
    int y = point.y();
    if (m_bMapY && m_pYAxis) {
        double min = 0;
        double max = 0;
        m_pYAxis->GetMinMax(min, max);
        // The y is taken as an offset from the axis's min and mapped to a pixel, like the segment
        // rows in drawLevel.
        y = CalcYPosValue(min + point.y());
    }
    // Both are -1 before any draw and after a draw that found nothing visible; then only a y of -1
    // matches.
    return m_nRowTop <= y && y <= m_nRowBottom;
}

bool TimeRectSeries::Intersects(u64 a, u64 b) const
{
    for (const QVector<RecordData>& records : m_hashLevels) {
        for (const RecordData& record : records) {
            // The interval meets a segment when a or b falls in it or the segment lies wholly
            // inside a to b; e.g. a 150 and b 160 meet segment 100 to 200 by the first test, a 50
            // and b 250 by the third.
            if (containsTime(record, a) || containsTime(record, b)
                || (a <= widened(record.begin.x()) && widened(record.end.x()) <= b))
                return true;
        }
    }
    return false;
}

bool TimeRectSeries::Intersects(u64 a, u64 b, u64& first, u64& last) const
{
    // Tests the meeting first, so first and last are written only for an interval that meets some
    // segment.
    if (!Intersects(a, b))
        return false;
    u64 firstTime = 0;
    u64 lastTime = 0;
    if (!firstRecordedFrom(a, firstTime) || !lastRecordedUpTo(b, lastTime))
        return false;
    first = firstTime;
    last = lastTime;
    // first and last are already written when a crossed-over trim makes this false.
    return first <= last;
}

// Returns a at once when any segment holds it; otherwise the least begin after a over all levels.
// e.g. with a at 150 and a level of 100 to 120, 200 to 300 and 400 to 500, that level offers 200.
bool TimeRectSeries::firstRecordedFrom(u64 a, u64& first) const
{
    // Each level stops at its first segment that holds a or begins after it.
    bool found = false;
    for (const QVector<RecordData>& records : m_hashLevels) {
        for (const RecordData& record : records) {
            // A holding segment wins even over a begin that an earlier level already offered.
            if (containsTime(record, a)) {
                first = a;
                return true;
            }
            const u64 begin = widened(record.begin.x());
            if (begin > a) {
                first = found ? std::min(first, begin) : begin;
                found = true;
                break;
            }
        }
    }
    return found;
}

// Returns b at once when any segment holds it; otherwise the greatest such end over all levels.
// e.g. with b at 350 and a level of 100 to 120 and 200 to 300, that level offers 300.
bool TimeRectSeries::lastRecordedUpTo(u64 b, u64& last) const
{
    // Each level offers the end of its last segment (in order) ending before b.
    bool found = false;
    for (const QVector<RecordData>& records : m_hashLevels) {
        bool levelHasEnd = false;
        u64 levelEnd = 0;
        for (const RecordData& record : records) {
            if (containsTime(record, b)) {
                last = b;
                return true;
            }
            // Later segments overwrite the value, so a level in time order keeps its last end
            // before b.
            if (widened(record.end.x()) < b) {
                levelHasEnd = true;
                levelEnd = widened(record.end.x());
            }
        }
        if (levelHasEnd) {
            last = found ? std::max(last, levelEnd) : levelEnd;
            found = true;
        }
    }
    return found;
}

void TimeRectSeries::PreCalc()
{
    for (QVector<RecordData>& records : m_hashLevels) {
        for (RecordData& record : records) {
            // Maps the raw times, so the pixels hold only for the axis scale and position at this
            // call.
            record.xPos = CalcXPosValue(record.begin.x());
            // The width is inclusive: ends mapped to pixels 10 and 14 give a width of 5.
            record.width = CalcXPosValue(record.end.x()) - record.xPos + 1;
        }
    }
}

void TimeRectSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* /*option*/)
{
    // Reset before drawing, so a draw with nothing visible leaves the rows at -1.
    m_nRowTop = -1;
    m_nRowBottom = -1;
    double min = 0;
    double max = 0;
    if (!VisibleRange(min, max))
        return;
    // A -1 in the list draws every level; the default list holds just -1.
    const bool showAll = m_listShowLevels.contains(-1);
    for (auto it = m_hashLevels.cbegin(); it != m_hashLevels.cend(); ++it) {
        if (showAll || m_listShowLevels.contains(it.key()))
            drawLevel(painter, it.value(), min, max);
    }
}

void TimeRectSeries::drawLevel(QPainter* painter, const QVector<RecordData>& records, double min, double max)
{
    const int left = CalcXPosValue(min);
    const int right = CalcXPosValue(max);
    // Rows scrolled out of the panel are not filled (the painter would clip
    // them anyway); their row top and bottom are still recorded.
    const QRect panel = m_pPanel ? m_pPanel->GetPanelRect() : QRect();
    const auto outsidePanel
        = [&panel](int top, int bottom) { return panel.isValid() && (top > panel.bottom() || bottom < panel.top()); };
    bool drawnOne = false;
    int offset = 0;
    for (const RecordData& record : records) {
        // end.y is the row below the bar, so this is the bar's row count.
        const int height = record.end.y() - record.begin.y();
        if (!drawnOne) {
            // Segments before the first visible one are skipped by time; after it, segments are
            // tested in pixels only.
            if (!meetsRange(record.begin.x(), record.end.x(), min, max))
                continue;
            // The rows come from the first visible segment and serve every later bar of the level.
            m_nRowTop = m_bMapY ? CalcYPosValue(record.begin.y()) : record.begin.y();
            m_nRowBottom = m_bMapY ? CalcYPosValue(record.end.y()) : record.end.y();
            // The pixel shift since the last PreCalc: with a stored xPos of 40 and a fresh mapping
            // of 65 after a scroll, every later segment moves 25 pixels without being mapped.
            offset = CalcXPosValue(record.begin.x()) - record.xPos;
            drawnOne = true;
            // The offset and rows are recorded before the panel test, so a row scrolled out of the
            // panel still sets them.
            if (outsidePanel(m_nRowTop, m_nRowTop + height - 1))
                continue;
            // The first bar is clamped to the visible range in time before mapping; later bars are
            // clamped in pixels.
            const int x1 = CalcXPosValue(std::max<double>(record.begin.x(), min));
            const int x2 = CalcXPosValue(std::min<double>(record.end.x(), max));
            fillBar(painter, QRect(QPoint(x1, m_nRowTop), QPoint(x2, m_nRowTop + height - 1)), record.brush);
            continue;
        }
        if (outsidePanel(m_nRowTop, m_nRowTop + height - 1))
            continue;
        // Stored pixels shifted by the first segment's offset.
        const int x1 = record.xPos + offset;
        const int x2 = x1 + record.width - 1;
        // Drawn when either edge lies between left and right or the bar spans them; e.g. with left
        // 0 and right 500, a bar from 480 to 520 passes by its x1 and is cut to 480 to 500.
        if ((left <= x1 && x1 <= right) || (x1 <= left && right <= x2) || (left <= x2 && x2 <= right)) {
            fillBar(painter,
                QRect(QPoint(std::max(x1, left), m_nRowTop), QPoint(std::min(x2, right), m_nRowTop + height - 1)),
                record.brush);
        }
    }
}

ChartSeries::SeriesType TimeRectSeries::GetSeries() const
{
    return TimeRectType;
}

} // namespace kivui
