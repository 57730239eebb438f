#include "TimeLine/BackGroundSeries.h"

#include "TimeLine/AxisPanel.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPainter>
#include <QRegion>

namespace kivui {

BackGroundSeries::BackGroundSeries() = default;

BackGroundSeries::~BackGroundSeries() = default;

void BackGroundSeries::SetChartNames(const QStringList& names)
{
    m_listNames = names;
}

void BackGroundSeries::SetChartName(unsigned int position, const QString& name)
{
    m_listNames.insert(int(qMin(position, uint(m_listNames.size()))), name);
}

QStringList BackGroundSeries::GetChartNames() const
{
    return m_listNames;
}

void BackGroundSeries::PreCalc() { }

void BackGroundSeries::Draw(QPainter* painter, const QStyleOptionTimeSlider* option)
{
    if (!m_pPanel)
        return;
    // Two pixels wider than the chart on each side with the multi-row view's
    // margin of 15, so the record bars at the very edges stay on the dark band.
    const QRect chart = m_pPanel->GetChartRect();
    const QRect band(QPoint(13, 0), QPoint(chart.right() - chart.left() + 17, chart.bottom() - chart.top()));
    // An opaque band hides what lies under it: the panel colour then goes
    // only around it, which spares a second fill of the whole picture.
    const QRegion panel(m_pPanel->GetPanelRect());
    const QRegion around = option->colorRightChartBackground.alpha() == 255 ? panel.subtracted(band) : panel;
    for (const QRect& part : around)
        painter->fillRect(part, QBrush(option->colorLeftChartBackground));
    painter->fillRect(band, QBrush(option->colorRightChartBackground));

    if (!m_bNamesOnTop)
        DrawNames(painter, option, false);
}

void BackGroundSeries::SetNamesOnTop(bool onTop)
{
    m_bNamesOnTop = onTop;
}

void BackGroundSeries::DrawNames(QPainter* painter, const QStyleOptionTimeSlider* option, bool onPlates) const
{
    painter->setPen(QPen(QBrush(option->colorAxisName), 2));
    const QFontMetrics metrics = painter->fontMetrics();
    const int named = qMin(Count(), m_listNames.size());
    for (int i = 0; i < named; ++i) {
        // A name longer than its room ends in an ellipsis; the view's tool tip
        // shows it whole.
        const QRect room = NameRect(i);
        const QString name = metrics.elidedText(m_listNames.at(i), Qt::ElideRight, room.width());
        if (onPlates && !name.isEmpty()) {
            // Drawn over the row's recordings: a plate of the band's colour
            // under the text keeps it readable.
            QRect plate = metrics.boundingRect(room, Qt::AlignVCenter, name).adjusted(-2, 0, 2, 0);
            plate.setLeft(qMax(plate.left(), 13));
            QColor ground = option->colorRightChartBackground;
            ground.setAlpha(255);
            painter->fillRect(plate, ground);
        }
        painter->drawText(room, Qt::AlignVCenter, name);
    }
}

QRect BackGroundSeries::NameRect(int row) const
{
    const int y = CalcYPos(row);
    return QRect(QPoint(5, y), QPoint(116, y + 23));
}

int BackGroundSeries::NameRowAt(const QPoint& point) const
{
    const int named = qMin(Count(), m_listNames.size());
    for (int i = 0; i < named; ++i) {
        if (NameRect(i).contains(point))
            return i;
    }
    return -1;
}

ChartSeries::SeriesType BackGroundSeries::GetSeries() const
{
    return BackGroundType;
}

} // namespace kivui
