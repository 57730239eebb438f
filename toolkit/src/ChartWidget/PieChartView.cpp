/*
 * Draws the model items handed to reDrawChart as pie slices with a legend to their right, and
 * leaves the geometry to PieChartLayout. reDrawChart caches the items, the sum of their positive
 * values and their header names. Every paint, hit test, tool tip and size hint then recomputes the
 * legend placement from the viewport width and m_totalSize. Slices start at angle 0 and follow the
 * order of m_items, skipping items whose sweep is 0, and paintSlices, indexAt and itemRegion each
 * walk that same order, so they agree on every slice's angles. m_totalSize follows the widget
 * height through updateGeometries, which resizeEvent calls.
 */
#include "ChartWidget/PieChartView.h"

#include "ChartWidget/PieChartLayout_p.h"
#include "ItemModel/ItemDataRole.h"
#include "Menu/Menu.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace kivui {

PieChartView::PieChartView(QWidget* parent)
    : QAbstractItemView(parent)
{
    horizontalScrollBar()->hide();
    verticalScrollBar()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Gives the pie a height before the first resize; updateGeometries keeps it equal to the
    // widget height afterwards.
    m_totalSize = height();
}

PieChartView::~PieChartView() = default;

void PieChartView::reDrawChart(QList<QModelIndex> items, bool namesFromRows)
{
    m_items = std::move(items);
    m_total = 0;
    m_names.clear();
    // Only positive values add to m_total, so values 3, -1 and 1 give a total of 4: the first item
    // takes three quarters of the pie, the second no slice and the third a quarter.
    for (const QModelIndex& index : qAsConst(m_items)) {
        const double value = valueOf(index);
        if (value > 0)
            m_total += value;
        // Even without a model, each item gets one name entry, so m_names stays aligned by
        // position with m_items; legendName and entryText depend on that.
        if (!model()) {
            m_names << QString();
            continue;
        }
        const QVariant name = namesFromRows ? model()->headerData(index.row(), Qt::Vertical, Qt::DisplayRole)
                                            : model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
        m_names << name.toString();
    }
    // Only repaints; the scroll ranges are not touched because they depend on the widget height
    // alone.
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
    // Without a model, or with a name QColor cannot parse, the colour stays invalid.
    if (model())
        colour.setNamedColor(model()->data(index, Role::SliceColor).toString());
    return colour;
}

QModelIndex PieChartView::indexAt(const QPoint& point) const
{
    if (m_items.isEmpty() || m_total <= 0)
        return QModelIndex();
    // Works in contents coordinates. The pie's centre sits at margin + pieSize / 2 on both axes,
    // and dy is flipped so that upward is positive, as AngleOf expects.
    const int wx = point.x() + horizontalScrollBar()->value();
    const int wy = point.y() + verticalScrollBar()->value();
    const int pieSize = legendPlacement().pieSize;
    const int centre = m_margin + pieSize / 2;
    // Points at or right of the pie's right margin belong to the legend. With margin 10 and
    // pieSize 200 that is x >= 220.
    if (wx >= 2 * m_margin + pieSize)
        return QModelIndex();
    const int dx = wx - centre;
    const int dy = centre - wy;
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    // The exact centre is rejected because AngleOf gives -1 there. With margin 10 and pieSize 200,
    // the point (210, 110) has d = 100, so it is still inside, at angle 0.
    if (d == 0 || d > pieSize / 2)
        return QModelIndex();
    const double angle = PieChartLayout::AngleOf(dx, dy);
    double start = 0;
    // The walk must match paintSlices: starts advance only past slices with a positive sweep, and
    // each slice covers [start, start + sweep).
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
    // Any shown item with a positive value reports the whole viewport, so visualRect and scrollTo
    // treat every slice as filling the view.
    return QRect(QPoint(0, 0), viewport()->size());
}

QRect PieChartView::visualRect(const QModelIndex& index) const
{
    const QRect rect = itemRect(index);
    if (!rect.isValid())
        return rect;
    return rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

// Builds a polygon that approximates the slice, in contents coordinates without the scroll offset;
// callers translate it. An index that is not among m_items gives an empty region.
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
    // Counts the rows under the index's parent, which is the model's top level for the default
    // invalid index.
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

// Forwards to the base class only. m_items, m_total and m_names keep what reDrawChart stored until
// it is called again.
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
    // Uses the widget height rather than the viewport's. With height 300 and viewport width 400,
    // the horizontal range is 0..200.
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

// Moves one row within the current column and clamps it to the rows under the current item's
// parent, so MoveDown on the last row stays put.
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
    // The rectangle is turned into contents coordinates because itemRegion is unscrolled.
    const QRect contentsRect = rect.translated(horizontalOffset(), verticalOffset()).normalized();
    // Only shown items have a region, so walking them finds the same indexes
    // as walking the whole model, at a cost that does not grow with the model.
    const QModelIndex root = rootIndex();
    const int rowCount = model()->rowCount(root);
    const int columnCount = model()->columnCount(root);
    int top = rowCount, left = columnCount, bottom = -1, right = -1;
    for (const QModelIndex& item : qAsConst(m_items)) {
        // Skipping items from another model, another parent or out of range keeps top, left,
        // bottom and right valid for model()->index under root.
        if (item.model() != model() || item.parent() != root || item.row() >= rowCount || item.column() >= columnCount)
            continue;
        if (!itemRegion(item).intersects(contentsRect))
            continue;
        top = qMin(top, item.row());
        bottom = qMax(bottom, item.row());
        left = qMin(left, item.column());
        right = qMax(right, item.column());
    }
    // Selects the one range spanning every hit item. Hits at rows 1 and 3 of column 0 select rows
    // 1 to 3. With no hit, an empty selection still applies the command, so a Clear flag clears.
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
    // Slices are drawn with the pie's corner at the painter's origin. save and restore keep the
    // legend in unscrolled viewport coordinates.
    painter.translate(m_margin - horizontalScrollBar()->value(), m_margin - verticalScrollBar()->value());
    paintSlices(painter, place);
    painter.restore();
    paintLegend(painter, place);
}

void PieChartView::paintSlices(QPainter& painter, const PieChartLayout::LegendPlacement& legend) const
{
    const int pieSize = legend.pieSize;
    const QRectF square(0, 0, pieSize, pieSize);
    // The outline is drawn before the slices, so it shows even when no slice has a positive sweep.
    painter.drawEllipse(square);
    const QFontMetrics metrics = fontMetrics();
    struct Label
    {
        QString value;
        QString percent;
        PieChartLayout::LabelPlacement place;
    };
    QVector<Label> labels;
    QVector<QRect> boxes;
    QVector<bool> leaders;
    double start = 0;
    for (const QModelIndex& index : m_items) {
        const double value = valueOf(index);
        const double sweep = PieChartLayout::Sweep(value, m_total);
        if (sweep <= 0)
            continue;
        painter.setBrush(QBrush(colourOf(index)));
        // A lone positive item sweeps the full circle and is drawn as an ellipse. Otherwise
        // drawPie takes sixteenths of a degree, so a sweep of 90 becomes 1440.
        if (sweep >= 360)
            painter.drawEllipse(square);
        else
            painter.drawPie(square, int(start * 16), int(sweep * 16));

        Label label;
        label.value = PieChartLayout::ValueText(value);
        label.percent = PieChartLayout::PercentText(sweep);
        PieChartLayout::LabelMetrics labelMetrics;
        labelMetrics.pieSize = pieSize;
        labelMetrics.valueWidth = metrics.horizontalAdvance(label.value);
        labelMetrics.percentWidth = metrics.horizontalAdvance(label.percent);
        labelMetrics.lineHeight = metrics.height();
        labelMetrics.showValue = m_showValue;
        labelMetrics.showPercent = m_showPercent;
        label.place = PieChartLayout::PlaceLabels(start, sweep, labelMetrics);
        // labels, boxes and leaders grow together for each drawn slice, so index i in one refers
        // to the same slice in the others and in the result of LabelsThatFit.
        labels << label;
        boxes << PieChartLayout::LabelBox(label.place, labelMetrics, metrics.ascent());
        leaders << (sweep <= PieChartLayout::SmallSliceSweep);
        start += sweep;
    }
    // Slices are drawn even when both labels are off; only the label work is skipped.
    if (!m_showValue && !m_showPercent)
        return;
    // Labels go on after every slice is drawn, so that no slice covers them;
    // the room for labels on leader lines ends where the legend starts.
    const QRect bounds(-m_margin, -m_margin, legend.swatchX, m_totalSize);
    const QVector<bool> fit = PieChartLayout::LabelsThatFit(boxes, leaders, pieSize, bounds);
    for (int i = 0; i < labels.size(); ++i) {
        if (!fit.at(i))
            continue;
        const PieChartLayout::LabelPlacement& place = labels.at(i).place;
        if (place.leader) {
            painter.drawLine(place.rim, QPointF(place.bend));
            painter.drawLine(place.bend, place.end);
        }
        if (m_showValue)
            painter.drawText(place.valuePos, labels.at(i).value);
        if (m_showPercent)
            painter.drawText(place.percentPos, labels.at(i).percent);
    }
}

QString PieChartView::legendName(int item, int room) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString separator = QStringLiteral(" : ");
    const QString name = m_names.value(item) + separator;
    // The separator is kept whole, and only the name is elided, into the room left after the
    // separator's width.
    if (metrics.horizontalAdvance(name) <= room)
        return name;
    return metrics.elidedText(m_names.value(item), Qt::ElideRight, room - metrics.horizontalAdvance(separator))
        + separator;
}

QList<int> PieChartView::legendItems() const
{
    QList<int> listed;
    for (int i = 0; i < m_items.size(); ++i) {
        // Zero values are listed even though they get no slice; negative values are left out. The
        // indexes are positions in m_items.
        if (valueOf(m_items.at(i)) >= 0)
            listed << i;
    }
    return listed;
}

void PieChartView::paintLegend(QPainter& painter, const PieChartLayout::LegendPlacement& place) const
{
    const QList<int> listed = legendItems();
    int y = m_margin + PieChartLayout::LegendTop;
    // Relies on place.rows not exceeding the listed count that legendMetrics passes as entries.
    // Text baselines sit 13 pixels into each 20-pixel row.
    for (int row = 0; row < place.rows; ++row) {
        const int i = listed.at(row);
        const double value = valueOf(m_items.at(i));
        painter.setBrush(QBrush(colourOf(m_items.at(i))));
        painter.drawRoundedRect(QRectF(place.swatchX, y, 20, 20), 5, 5);
        painter.drawText(QPoint(place.nameX, y + 13), legendName(i, place.nameRoom));
        painter.drawText(QPoint(place.valueX, y + 13), PieChartLayout::ValueText(value));
        y += PieChartLayout::LegendPitch;
    }
    // The summary row goes just below the last drawn row. With 12 listed and place.rows 7, entries
    // 0 to 6 are drawn and the summary counts 5, elided to the width from nameX to the viewport's
    // right edge.
    if (place.summarised) {
        const QString more = fontMetrics().elidedText(
            summaryText(listed.size() - place.rows), Qt::ElideRight, viewport()->width() - place.nameX);
        painter.drawText(QPoint(place.nameX, y + 13), more);
    }
}

QString PieChartView::summaryText(int hidden) const
{
    // %n picks the plural form from hidden.
    return tr("%n more", nullptr, hidden);
}

PieChartLayout::LegendMetrics PieChartView::legendMetrics(int width, int height) const
{
    const QFontMetrics metrics = fontMetrics();
    PieChartLayout::LegendMetrics legend;
    legend.width = width;
    legend.height = height;
    legend.margin = m_margin;
    const QString separator = QStringLiteral(" : ");
    // An elided name keeps at least three letters before its ellipsis.
    legend.leastNameWidth = metrics.horizontalAdvance(QStringLiteral("Mmm") + QChar(0x2026) + separator);
    const QList<int> listed = legendItems();
    legend.entries = listed.size();
    for (int i : listed) {
        // Widths are taken over listed items only, so negative items do not widen the columns.
        legend.nameWidth = qMax(legend.nameWidth, metrics.horizontalAdvance(m_names.value(i) + separator));
        legend.valueWidth
            = qMax(legend.valueWidth, metrics.horizontalAdvance(PieChartLayout::ValueText(valueOf(m_items.at(i)))));
    }
    return legend;
}

PieChartLayout::LegendPlacement PieChartView::legendPlacement() const
{
    // Recomputed on every call from the current font, names and values; nothing is cached between
    // paints and hit tests.
    return PieChartLayout::PlaceLegend(legendMetrics(viewport()->width(), m_totalSize));
}

QSize PieChartView::minimumSizeHint() const
{
    // Room for a pie of useful size, one legend entry with its name elided to
    // its least and the row that sums up the others.
    PieChartLayout::LegendMetrics legend = legendMetrics(0, 0);
    // The least pie is four text lines high, but never below 60 pixels: a font 15 high gives 60,
    // one 20 high gives 80.
    const int least = qMax(60, fontMetrics().height() * 4);
    // The name column must hold either the elided name or the summary text, whichever is wider.
    const int nameRoom = qMax(
        qMin(legend.nameWidth, legend.leastNameWidth), fontMetrics().horizontalAdvance(summaryText(legend.entries)));
    const int width = m_margin + least + PieChartLayout::LeastPieToSwatch + PieChartLayout::SwatchToName + nameRoom
        + PieChartLayout::NameSpacing + legend.valueWidth + m_margin;
    int height = least + 2 * m_margin;
    // Height grows one pixel at a time until one entry and the summary row fit. With no entries
    // the target is 0 and the loop never runs.
    while (PieChartLayout::LegendRowsThatFit(height, m_margin) < qMin(2, legend.entries))
        ++height;
    const QMargins frame = contentsMargins();
    return QSize(width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
}

QSize PieChartView::sizeHint() const
{
    return QAbstractItemView::sizeHint().expandedTo(minimumSizeHint());
}

bool PieChartView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The row that sums up the entries left out names them all.
        const auto* help = static_cast<QHelpEvent*>(event);
        const PieChartLayout::LegendPlacement place = legendPlacement();
        // The summary row's rectangle matches the y that paintLegend reaches after place.rows
        // rows, and it runs to the viewport's right edge.
        const int summaryTop = m_margin + PieChartLayout::LegendTop + place.rows * PieChartLayout::LegendPitch;
        const QRect summary(
            place.nameX, summaryTop, viewport()->width() - place.nameX, PieChartLayout::LegendRowHeight);
        const QList<int> listed = legendItems();
        if (place.summarised && summary.contains(help->pos())) {
            QStringList lines;
            for (int row = place.rows; row < listed.size(); ++row)
                lines << entryText(listed.at(row));
            // Passing the rectangle keeps the tip up while the pointer stays on the summary row.
            QToolTip::showText(help->globalPos(), lines.join(QLatin1Char('\n')), viewport(), summary);
            return true;
        }
        // A slice the legend does not list (a legend cut short, or none in
        // a small view) names itself.
        const QModelIndex slice = indexAt(help->pos());
        const int item = slice.isValid() ? m_items.indexOf(slice) : -1;
        // Slices the legend lists within its first place.rows entries show no tip. With no legend
        // place.rows is 0, so every slice names itself.
        if (item >= 0 && !listed.mid(0, place.rows).contains(item)) {
            // indexAt already added the scroll offset, so the unscrolled region is moved back into
            // viewport coordinates before it bounds the tip.
            const QRect area = itemRegion(slice)
                                   .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value())
                                   .boundingRect();
            QToolTip::showText(help->globalPos(), entryText(item), viewport(), area);
            return true;
        }
    }
    return QAbstractItemView::viewportEvent(event);
}

QString PieChartView::entryText(int item) const
{
    // An out-of-range item gives an invalid index, whose value reads as 0.
    return m_names.value(item) + QStringLiteral(" : ") + PieChartLayout::ValueText(valueOf(m_items.value(item)));
}

void PieChartView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // Refreshes m_totalSize and the scroll ranges from the new height after the base class has
    // handled the resize.
    updateGeometries();
}

void PieChartView::mousePressEvent(QMouseEvent* event)
{
    QAbstractItemView::mousePressEvent(event);
    m_origin = event->pos();
    // The rubber band is made once, on the first press, and reused; it starts empty at the press
    // point.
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
