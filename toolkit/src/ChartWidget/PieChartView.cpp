#include "ChartWidget/PieChartView.h"

#include "ChartWidget/PieChartLayout.h"
#include "ItemModel/ItemDataRole.h"
#include "Menu/Menu.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QScrollBar>

#include <cmath>

namespace kivui {

PieChartView::PieChartView(QWidget* parent)
    : QAbstractItemView(parent)
{
    horizontalScrollBar()->hide();
    verticalScrollBar()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalSize = height();
}

PieChartView::~PieChartView() = default;

void PieChartView::reDrawChart(QList<QModelIndex> items, bool namesFromRows)
{
    m_items = std::move(items);
    m_total = 0;
    m_names.clear();
    for (const QModelIndex& index : qAsConst(m_items)) {
        const double value = valueOf(index);
        if (value > 0)
            m_total += value;
        if (!model()) {
            m_names << QString();
            continue;
        }
        const QVariant name = namesFromRows ? model()->headerData(index.row(), Qt::Vertical, Qt::DisplayRole)
                                            : model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
        m_names << name.toString();
    }
    viewport()->update();
}

void PieChartView::setShowValueAndPercent(bool showValue, bool showPercent)
{
    m_showValue = showValue;
    m_showPercent = showPercent;
    viewport()->update();
}

void PieChartView::getArcCenterXY(float x, float y, float w, float h, double a1, double a2, float& outX, float& outY)
{
    const QPointF rim = PieChartLayout::RimPoint(x, y, w, h, a1, a2);
    outX = float(rim.x());
    outY = float(rim.y());
}

double PieChartView::valueOf(const QModelIndex& index) const
{
    if (!model() || !index.isValid())
        return 0;
    return model()->data(index, Qt::DisplayRole).toDouble();
}

QColor PieChartView::colourOf(const QModelIndex& index) const
{
    QColor colour;
    if (model())
        colour.setNamedColor(model()->data(index, Role::SliceColor).toString());
    return colour;
}

QModelIndex PieChartView::indexAt(const QPoint& point) const
{
    if (m_items.isEmpty() || m_total <= 0)
        return QModelIndex();
    const int wx = point.x() + horizontalScrollBar()->value();
    const int wy = point.y() + verticalScrollBar()->value();
    const int pieSize = legendPlacement().pieSize;
    const int centre = m_margin + pieSize / 2;
    if (wx >= 2 * m_margin + pieSize)
        return QModelIndex();
    const int dx = wx - centre;
    const int dy = centre - wy;
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (d == 0 || d > pieSize / 2)
        return QModelIndex();
    const double angle = PieChartLayout::AngleOf(dx, dy);
    double start = 0;
    for (const QModelIndex& index : m_items) {
        const double sweep = PieChartLayout::Sweep(valueOf(index), m_total);
        if (sweep <= 0)
            continue;
        if (angle >= start && angle < start + sweep)
            return index;
        start += sweep;
    }
    return QModelIndex();
}

QRect PieChartView::itemRect(const QModelIndex& index) const
{
    if (!m_items.contains(index) || valueOf(index) <= 0)
        return QRect();
    return QRect(QPoint(0, 0), viewport()->size());
}

QRect PieChartView::visualRect(const QModelIndex& index) const
{
    const QRect rect = itemRect(index);
    if (!rect.isValid())
        return rect;
    return rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

QRegion PieChartView::itemRegion(const QModelIndex& index) const
{
    if (!index.isValid() || valueOf(index) <= 0)
        return QRegion();
    double start = 0;
    for (const QModelIndex& item : m_items) {
        const double sweep = PieChartLayout::Sweep(valueOf(item), m_total);
        if (sweep <= 0)
            continue;
        if (item == index) {
            const int pieSize = legendPlacement().pieSize;
            const int centre = m_margin + pieSize / 2;
            QPainterPath slice(QPointF(centre, centre));
            slice.arcTo(QRectF(m_margin, m_margin, pieSize, pieSize), start, sweep);
            slice.closeSubpath();
            return QRegion(slice.toFillPolygon().toPolygon());
        }
        start += sweep;
    }
    return QRegion();
}

int PieChartView::rows(const QModelIndex& index) const
{
    return model() ? model()->rowCount(model()->parent(index)) : 0;
}

void PieChartView::scrollTo(const QModelIndex& index, ScrollHint)
{
    const QRect area = viewport()->rect();
    const QRect rect = visualRect(index);
    if (rect.left() < area.left())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.left());
    else if (rect.right() > area.right())
        horizontalScrollBar()->setValue(
            horizontalScrollBar()->value() + qMin(rect.left() - area.left(), rect.right() - area.right()));
    if (rect.top() < area.top())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top());
    else if (rect.bottom() > area.bottom())
        verticalScrollBar()->setValue(
            verticalScrollBar()->value() + qMin(rect.top() - area.top(), rect.bottom() - area.bottom()));
    viewport()->update();
}

void PieChartView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void PieChartView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
}

void PieChartView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void PieChartView::updateGeometries()
{
    m_totalSize = height();
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, qMax(0, 2 * m_totalSize - viewport()->width()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, m_totalSize - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

bool PieChartView::edit(const QModelIndex&, EditTrigger, QEvent*)
{
    return false;
}

QModelIndex PieChartView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    QModelIndex current = currentIndex();
    if (!model())
        return current;
    int row = current.row();
    switch (cursorAction) {
    case MoveDown:
    case MoveRight:
        if (row < rows(current) - 1)
            ++row;
        break;
    case MoveUp:
    case MoveLeft:
        if (row > 0)
            --row;
        break;
    default:
        break;
    }
    viewport()->update();
    return model()->index(row, current.column(), rootIndex());
}

int PieChartView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int PieChartView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool PieChartView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void PieChartView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const QRect contentsRect = rect.translated(horizontalOffset(), verticalOffset()).normalized();
    // Only shown items have a region, so walking them finds the same indexes
    // as walking the whole model, at a cost that does not grow with the model.
    const QModelIndex root = rootIndex();
    const int rowCount = model()->rowCount(root);
    const int columnCount = model()->columnCount(root);
    int top = rowCount, left = columnCount, bottom = -1, right = -1;
    for (const QModelIndex& item : qAsConst(m_items)) {
        if (item.model() != model() || item.parent() != root || item.row() >= rowCount || item.column() >= columnCount)
            continue;
        if (!itemRegion(item).intersects(contentsRect))
            continue;
        top = qMin(top, item.row());
        bottom = qMax(bottom, item.row());
        left = qMin(left, item.column());
        right = qMax(right, item.column());
    }
    if (bottom < 0)
        selectionModel()->select(QItemSelection(), command);
    else
        selectionModel()->select(
            QItemSelection(model()->index(top, left, root), model()->index(bottom, right, root)), command);
    viewport()->update();
}

QRegion PieChartView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                region += visualRect(model()->index(row, column, rootIndex()));
        }
    }
    return region;
}

void PieChartView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

void PieChartView::paintEvent(QPaintEvent*)
{
    if (m_items.isEmpty() || !model())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const PieChartLayout::LegendPlacement place = legendPlacement();
    painter.save();
    painter.translate(m_margin - horizontalScrollBar()->value(), m_margin - verticalScrollBar()->value());
    paintSlices(painter, place.pieSize);
    painter.restore();
    paintLegend(painter, place);
}

void PieChartView::paintSlices(QPainter& painter, int pieSize) const
{
    const QRectF square(0, 0, pieSize, pieSize);
    painter.drawEllipse(square);
    const QFontMetrics metrics = fontMetrics();
    double start = 0;
    for (const QModelIndex& index : m_items) {
        const double value = valueOf(index);
        const double sweep = PieChartLayout::Sweep(value, m_total);
        if (sweep <= 0)
            continue;
        painter.setBrush(QBrush(colourOf(index)));
        if (sweep >= 360)
            painter.drawEllipse(square);
        else
            painter.drawPie(square, int(start * 16), int(sweep * 16));

        const QString valueText = PieChartLayout::ValueText(value);
        const QString percentText = PieChartLayout::PercentText(sweep);
        PieChartLayout::LabelMetrics labelMetrics;
        labelMetrics.pieSize = pieSize;
        labelMetrics.valueWidth = metrics.horizontalAdvance(valueText);
        labelMetrics.percentWidth = metrics.horizontalAdvance(percentText);
        labelMetrics.lineHeight = metrics.height();
        labelMetrics.showValue = m_showValue;
        labelMetrics.showPercent = m_showPercent;
        const PieChartLayout::LabelPlacement place = PieChartLayout::PlaceLabels(start, sweep, labelMetrics);
        if (place.leader) {
            painter.drawLine(place.rim, QPointF(place.bend));
            painter.drawLine(place.bend, place.end);
        }
        if (m_showValue)
            painter.drawText(place.valuePos, valueText);
        if (m_showPercent)
            painter.drawText(place.percentPos, percentText);
        start += sweep;
    }
}

void PieChartView::paintLegend(QPainter& painter, const PieChartLayout::LegendPlacement& place) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString separator = QStringLiteral(" : ");
    int y = m_margin + 20;
    for (int i = 0; i < m_items.size(); ++i) {
        const double value = valueOf(m_items.at(i));
        if (value < 0)
            continue;
        QString name = m_names.value(i) + separator;
        if (metrics.horizontalAdvance(name) > place.nameRoom) {
            name = metrics.elidedText(
                       m_names.value(i), Qt::ElideRight, place.nameRoom - metrics.horizontalAdvance(separator))
                + separator;
        }
        painter.setBrush(QBrush(colourOf(m_items.at(i))));
        painter.drawRoundedRect(QRectF(place.swatchX, y, 20, 20), 5, 5);
        painter.drawText(QPoint(place.nameX, y + 13), name);
        painter.drawText(QPoint(place.valueX, y + 13), PieChartLayout::ValueText(value));
        y += 30;
    }
}

PieChartLayout::LegendPlacement PieChartView::legendPlacement() const
{
    const QFontMetrics metrics = fontMetrics();
    PieChartLayout::LegendMetrics legend;
    legend.width = viewport()->width();
    legend.height = m_totalSize;
    legend.margin = m_margin;
    for (int i = 0; i < m_items.size(); ++i) {
        const double value = valueOf(m_items.at(i));
        if (value < 0)
            continue;
        legend.nameWidth = qMax(legend.nameWidth, metrics.horizontalAdvance(m_names.value(i) + QStringLiteral(" : ")));
        legend.valueWidth = qMax(legend.valueWidth, metrics.horizontalAdvance(PieChartLayout::ValueText(value)));
    }
    return PieChartLayout::PlaceLegend(legend);
}

void PieChartView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void PieChartView::mousePressEvent(QMouseEvent* event)
{
    QAbstractItemView::mousePressEvent(event);
    m_origin = event->pos();
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_rubberBand->setGeometry(QRect(m_origin, QSize()));
    m_rubberBand->show();
    if (event->button() == Qt::RightButton)
        showLabelMenu(event->globalPos());
}

void PieChartView::showLabelMenu(const QPoint& globalPos)
{
    Menu menu(this);
    QAction* valueAction = menu.addAction(m_showValue ? tr("Hide Value") : tr("Show Value"));
    QAction* percentAction = menu.addAction(m_showPercent ? tr("Hide Percent") : tr("Show Percent"));
    QAction* chosen = menu.exec(globalPos);
    if (chosen == valueAction)
        m_showValue = !m_showValue;
    else if (chosen == percentAction)
        m_showPercent = !m_showPercent;
    else
        return;
    viewport()->update();
}

void PieChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_rubberBand)
        m_rubberBand->setGeometry(QRect(m_origin, event->pos()).normalized());
    QAbstractItemView::mouseMoveEvent(event);
    // Qt 5 anchors a drag selection at the centre of the pressed item's
    // rectangle, which here is the whole viewport; select what the rubber
    // band covers instead.
    if (state() == DragSelectingState && selectionMode() != SingleSelection && (event->buttons() & Qt::LeftButton))
        setSelection(QRect(m_origin, event->pos()), selectionCommand(indexAt(event->pos()), event));
}

void PieChartView::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseReleaseEvent(event);
    if (m_rubberBand)
        m_rubberBand->hide();
    viewport()->update();
}

} // namespace kivui
