#include "TimeLine/BackGroundSeries.h"

#include "Core/LumoraLogging_p.h"
#include "TimeLine/AxisPanel.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace kivui {

namespace {

// A name longer than its room ends in an ellipsis; the view's tool tip shows it whole.
QString elided(const QFontMetrics& metrics, const QRect& room, const QString& name)
{
    return metrics.elidedText(name, Qt::ElideRight, room.width());
}

// The band starts here; left of it the name lies on the panel's own colour.
const int BandLeft = 13;

// The name's box with a margin of 2 on either side.
QRect nameBox(const QFontMetrics& metrics, const QRect& room, const QString& shown)
{
    return metrics.boundingRect(room, Qt::AlignVCenter, shown).adjusted(-2, 0, 2, 0);
}

// Drawn over the row's recordings, a plate of the band's colour under the
// name keeps it readable; it starts no further left than the band.
QRect plateRect(const QFontMetrics& metrics, const QRect& room, const QString& shown)
{
    QRect plate = nameBox(metrics, room, shown);
    plate.setLeft(qMax(plate.left(), BandLeft));
    return plate;
}

} // namespace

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
    const QRect band(QPoint(BandLeft, 0), QPoint(chart.right() - chart.left() + 17, chart.bottom() - chart.top()));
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
    QColor ground = option->colorRightChartBackground;
    ground.setAlpha(255);
    // Pictures of plates only where the painter makes pixels: a printer or a
    // recording device gets the names as text.
    const QPaintEngine* engine = painter->paintEngine();
    const bool pictures = onPlates && engine && engine->type() == QPaintEngine::Raster;
    const int named = qMin(Count(), m_listNames.size());
    m_plates.resize(pictures ? named : 0);
    for (int i = 0; i < named; ++i) {
        const QRect room = NameRect(i);
        if (pictures) {
            const NamePlate& drawn = plate(i, painter, option->colorAxisName, ground);
            if (!drawn.picture.isNull())
                painter->drawPixmap(room.topLeft() + drawn.offset, drawn.picture);
            continue;
        }
        const QString shown = elided(painter->fontMetrics(), room, m_listNames.at(i));
        if (onPlates && !shown.isEmpty())
            painter->fillRect(plateRect(painter->fontMetrics(), room, shown), ground);
        painter->drawText(room, Qt::AlignVCenter, shown);
    }
}

const BackGroundSeries::NamePlate& BackGroundSeries::plate(
    int row, const QPainter* painter, const QColor& ink, const QColor& ground) const
{
    NamePlate& plate = m_plates[row];
    const QString& name = m_listNames.at(row);
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (plate.pixelRatio == ratio && plate.name == name && plate.font == painter->font() && plate.ink == ink
        && plate.ground == ground)
        return plate;
    plate.name = name;
    plate.font = painter->font();
    plate.ink = ink;
    plate.ground = ground;
    plate.pixelRatio = ratio;
    plate.picture = QPixmap();
    qCDebug(lcTimeLine) << "name plate of row" << row << "drawn";

    // Every row's room has the same size: the plate is drawn for one at the top.
    const QRect room = NameRect(row).translated(0, -NameRect(row).top());
    const QFontMetrics metrics = painter->fontMetrics();
    const QString shown = elided(metrics, room, name);
    if (shown.isEmpty())
        return plate;
    // The picture holds the whole name; left of the band it is clear, so the
    // name's first letters lie on the panel's colour there, as drawn directly.
    const QRect area = nameBox(metrics, room, shown);
    plate.offset = area.topLeft() - room.topLeft();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(area.left() < BandLeft ? QColor(Qt::transparent) : ground);
    QPainter drawing(&picture);
    if (area.left() < BandLeft)
        drawing.fillRect(plateRect(metrics, room, shown).translated(-area.topLeft()), ground);
    drawing.setRenderHints(painter->renderHints());
    drawing.setFont(painter->font());
    drawing.setPen(painter->pen());
    drawing.translate(-area.topLeft());
    drawing.drawText(room, Qt::AlignVCenter, shown);
    drawing.end();
    plate.picture = picture;
    return plate;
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
