#include "TimeLine/AxisSeries.h"

#include "Core/Helpers.h"
#include "TimeLine/AxisPanel.h"
#include "TimeLine/MouseTextSeries.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QDateTime>
#include <QPainter>
#include <QTextOption>

namespace kivui {

namespace {

const quint64 SecondsPerDay = 86400;
// Room between a label and its tick, and around the time under the mouse.
const int TickGap = 2;
const int HoverGap = 4;

} // namespace

AxisSeries::AxisSeries(int timeOffset)
    : m_nTimeOffset(timeOffset)
{
    m_font.setPointSize(9);
}

AxisSeries::~AxisSeries() = default;

void AxisSeries::SetTextShowInterval(int interval)
{
    m_nTextShowInterval = interval;
}

void AxisSeries::SetAxisStyle(AxisStyle style)
{
    m_axisStyle = style;
}

void AxisSeries::PreCalc() { }

void AxisSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    double min = 0;
    double max = 0;
    if (!m_pPanel || !VisibleRange(min, max))
        return;
    // The sliders only set positive steps or -1; any other step would never
    // advance, so it draws no ticks either.
    if (m_nInterval <= 0 || m_pPanel->GetChartRect().width() < 70)
        return;

    // The time under the mouse is drawn after the ruler, maybe in the row of
    // its labels: the ticks and labels it would cover give way to it.
    const auto* mouseText = static_cast<const MouseTextSeries*>(m_pPanel->GetSeries(MouseTextType));
    const QRect hover = mouseText ? mouseText->TextBox(painter).adjusted(-HoverGap, 0, HoverGap, 0) : QRect();
    painter->setPen(option->colorAxisText);
    // Unsigned like the times the ruler labels: the first tick is the start
    // of the day of min in the creation zone.
    const quint64 first = quint64(qint64(min));
    const quint64 dayStart = first - (quint64(qint64(m_nTimeOffset)) + first) % SecondsPerDay;
    const quint64 step = quint64(m_nInterval);
    const qint64 zoneShift = qint64(m_nTimeOffset) - SystemTimeZoneToSecond();
    int drawn = 0;
    QRect lastLabel;
    for (quint64 tick = dayStart; double(tick) <= max; tick += step) {
        if (double(tick) < min)
            continue;
        int x = CalcXPosValue(double(tick));
        if (double(tick) == max)
            x -= 1;
        else if (double(tick) == min)
            x += 1;
        if (m_nTextShowInterval != 0 && drawn % m_nTextShowInterval != 0) {
            const QRect minor(QPoint(x - 1, m_nTickTop), QPoint(x - 1, m_nTickTop + 4));
            if (!minor.intersects(hover))
                painter->fillRect(minor, option->colorScaleLine);
        } else {
            const QRect major(QPoint(x - 1, m_nTickTop), QPoint(x, m_nTickTop + 6));
            if (!major.intersects(hover))
                painter->fillRect(major, option->colorScaleLine);
            const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(tick) + zoneShift);
            drawLabel(painter, option, x, local.toString(QStringLiteral("hh:mm")), hover, lastLabel);
        }
        ++drawn;
    }
}

void AxisSeries::drawLabel(QPainter* painter, const QStyleOptionTimeSlider* option, int x, const QString& text,
    const QRect& hover, QRect& lastLabel) const
{
    if (!m_bStairs) {
        painter->setFont(m_font);
        painter->setPen(option->colorAxisSmallText);
    }
    QRect box
        = painter->boundingRect(QRect(QPoint(x, m_nTextTop), QPoint(x + 14, m_nTextTop + 7)), Qt::AlignLeft, text);
    if (m_axisStyle == StyleRightOfTick)
        box.translate(2, 0);
    else if (m_axisStyle == StyleCentred)
        box.moveCenter(QPoint(x, box.center().y()));
    if (m_bStairs) {
        box.translate(-(box.width() / 2), 0);
        box.setTop(box.top() - 6);
    }
    // The tick never strikes through its label: a label over it goes right
    // of it, or left of it at the view's right edge.
    const QRect panel = m_pPanel->GetPanelRect();
    const QRect tick(QPoint(x - 1, m_nTickTop), QPoint(x, m_nTickTop + 6));
    if (box.intersects(tick)) {
        if (x + TickGap + box.width() <= panel.right() + 1)
            box.moveLeft(x + TickGap);
        else
            box.moveRight(x - 1 - TickGap);
    }
    // The labels of the first and last ticks would reach past the view's
    // edges and be cut in half: they stay inside it.
    if (box.width() <= panel.width())
        box.moveLeft(qBound(panel.left(), box.left(), panel.right() - box.width() + 1));
    // A label that would run into the one before it (at the right edge, or
    // in a narrow view) is left out.
    if (box.isEmpty() || box.intersects(hover) || box.intersects(lastLabel))
        return;
    painter->drawText(QRectF(box), text, QTextOption());
    lastLabel = box;
}

ChartSeries::SeriesType AxisSeries::GetSeries() const
{
    return AxisType;
}

} // namespace kivui
