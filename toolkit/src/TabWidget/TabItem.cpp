/*
 * Draws one tab and turns its mouse, hover and drag events into signals for the owning TabScene.
 * Its size comes from TabStripGeometry, using the scene's orientation, whether it has an icon and
 * text, and a text width cached per font. paint recomputes the close rectangle each time, and
 * presses and hovers are tested against that rectangle. Drag handlers accept only TabDragData mime
 * data, keep the drop indicator's side up to date, and on a drop report the dragged tab's recorded
 * index and side.
 */
#include "TabWidget/TabItem.h"

#include "TabWidget/TabDragData_p.h"
#include "TabWidget/TabScene.h"
#include "TabWidget/TabStripGeometry_p.h"

#include <QFontMetrics>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace kivui {

namespace {

constexpr int kIconSize = 32;
constexpr double kTextBaseline = 25;
constexpr double kTextStart = 18;
constexpr double kTextStartAfterIcon = 60;
const QColor kDropLineColor(0, 0, 255);

// The pixmap at `size`; one already at that size is used as it is.
QPixmap sized(const QPixmap& pixmap, const QSize& size)
{
    if (pixmap.size() == size)
        return pixmap;
    // IgnoreAspectRatio stretches any close picture into the square kCloseSize box.
    return pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The pixmap becomes a brush, so it is tiled over the rectangle rather than scaled; with no pen
// there is no outline.
void fillWithPixmap(QPainter* painter, const QRectF& rect, const QPixmap& pixmap)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(pixmap));
    painter->drawRect(rect);
}

// Callers pass a 3-pixel-thick rectangle that starts 1.5 before an edge, so the bar straddles that
// edge.
void fillDropLine(QPainter* painter, const QRectF& rect)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(kDropLineColor, Qt::SolidPattern));
    painter->drawRect(rect);
}

} // namespace

TabItem::TabItem(const QIcon& icon, const QString& text, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_strText(text)
    , m_icon(icon)
{
    // Without these the drag handlers and the close-button hover highlight would never be called.
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
}

TabItem::~TabItem() = default;

const TabScene* TabItem::tabScene() const
{
    return qobject_cast<const TabScene*>(scene());
}

int TabItem::orientation() const
{
    const TabScene* strip = tabScene();
    // Outside a TabScene the tab lays out and paints as horizontal.
    return strip ? strip->GetOrientation() : TabStripGeometry::kHorizontal;
}

int TabItem::textWidth(const QFont& font) const
{
    // The -1 start value forces a measurement on the first call, even when the font is the default
    // one.
    if (m_iTextWidth < 0 || !(m_fontMeasured == font)) {
        m_fontMeasured = font;
        m_iTextWidth = QFontMetrics(font).horizontalAdvance(m_strText);
    }
    return m_iTextWidth;
}

void TabItem::geometryRulesChanged()
{
    // This must run before the size rules change so the scene drops its cached bounds for this
    // item.
    prepareGeometryChange();
}

QRectF TabItem::boundingRect() const
{
    const TabScene* strip = tabScene();
    // A tab that is not in a scene has an empty rect, so lengthOf gives 0 for it.
    if (!strip)
        return QRectF();
    const bool hasText = !m_strText.isEmpty();
    const QSizeF size = TabStripGeometry::TabSize(
        strip->GetOrientation(), !m_icon.isNull(), hasText, hasText ? textWidth(strip->font()) : 0);
    return QRectF(QPointF(0, 0), size);
}

void TabItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QRectF br = boundingRect();
    // The default close position is the top right corner, 5 pixels in from the edge.
    // paintHorizontal moves it left for direction 1, so this assignment must come first.
    m_rectClose = QRectF(
        br.width() - TabStripGeometry::kCloseSize - 5, 2, TabStripGeometry::kCloseSize, TabStripGeometry::kCloseSize);
    const QPixmap& background = m_bSelected ? m_pmSelected : m_pmUnselected;
    painter->save();
    if (orientation() == TabStripGeometry::kVertical) {
        paintVertical(painter, br, background);
        paintCloseButton(painter);
    } else {
        paintHorizontal(painter, br, background);
        paintCloseButton(painter);
        paintTabLine(painter, br);
        if (m_bDropLine) {
            // For a width of 100 the bar sits at x 98.5 for the end edge and at -1.5 for the start
            // edge, and it begins 6 pixels above the tab.
            const double x = m_bDropLineAtStart ? -1.5 : br.width() - 1.5;
            fillDropLine(painter, QRectF(x, -6, 3, br.height()));
        }
    }
    painter->restore();
}

void TabItem::paintVertical(QPainter* painter, const QRectF& br, const QPixmap& background)
{
    if (!background.isNull())
        fillWithPixmap(painter, br, background);
    if (!m_icon.isNull())
        painter->drawPixmap(QPointF(5, 12), m_icon.pixmap(kIconSize, kIconSize, QIcon::Normal, QIcon::Off));
    if (m_bDropLine) {
        const double y = m_bDropLineAtStart ? -1.5 : br.height() - 1.5;
        fillDropLine(painter, QRectF(2, y, br.width(), 3));
    }
}

void TabItem::paintHorizontal(QPainter* painter, const QRectF& br, const QPixmap& background)
{
    if (!background.isNull())
        fillWithPixmap(painter, QRectF(br.x() + 3, br.y(), br.width() - 8, br.height()), background);
    double textX = kTextStart;
    // Direction 1 is what the scene hands to tabs of a right-to-left strip: the icon goes near the
    // right edge and the close button to the left corner.
    if (m_iTextDirection == 1) {
        const double right = br.x() + br.width();
        if (!m_icon.isNull())
            painter->drawPixmap(
                QPoint(int(right - 50), 5), m_icon.pixmap(kIconSize, kIconSize, QIcon::Normal, QIcon::Off));
        m_rectClose = QRectF(br.x() + 5, 2, TabStripGeometry::kCloseSize, TabStripGeometry::kCloseSize);
    } else if (!m_icon.isNull()) {
        painter->drawPixmap(QPointF(kTextStart, 5), m_icon.pixmap(kIconSize, kIconSize, QIcon::Normal, QIcon::Off));
        textX = kTextStartAfterIcon;
    }
    if (m_strText.isEmpty())
        return;
    const TabScene* strip = tabScene();
    if (strip)
        painter->setFont(strip->font());
    // Selected tabs always use white text; other tabs use the colour handed over at layout.
    painter->setPen(QPen(m_bSelected ? QColor(255, 255, 255) : m_colorText, 4));
    painter->drawText(QPointF(textX, kTextBaseline), m_strText);
}

void TabItem::paintCloseButton(QPainter* painter)
{
    if (!m_bCloseVisible)
        return;
    const QSize size(TabStripGeometry::kCloseSize, TabStripGeometry::kCloseSize);
    // The plain close picture shows only on the selected tab. The hover picture shows on any tab
    // whose close area is under the pointer and is drawn on top.
    if (m_bSelected && !m_pmClose.isNull())
        painter->drawPixmap(m_rectClose.topLeft(), sized(m_pmClose, size));
    if (m_bCloseHovered && !m_pmCloseHover.isNull())
        painter->drawPixmap(m_rectClose.topLeft(), sized(m_pmCloseHover, size));
}

void TabItem::paintTabLine(QPainter* painter, const QRectF& br)
{
    if (m_pmTabLine.isNull())
        return;
    // This draws a 2-pixel separator on the trailing edge: the right edge for direction 0,
    // otherwise the left edge.
    const int left = m_iTextDirection == 0 ? int(br.x() + br.width() - 2) : int(br.x() - 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_pmTabLine));
    painter->drawRect(QRect(left, int(br.y() + 6), 2, 30));
}

void TabItem::SetSelected(bool selected)
{
    // ClickItem calls this for every shown tab on each layout, so unchanged tabs skip the repaint.
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    update();
}

bool TabItem::IsClickCloseBtn(QPointF scenePos)
{
    // Before the first paint the rectangle is null, so no point matches.
    return mapRectToScene(m_rectClose).contains(scenePos);
}

void TabItem::SetLineAtEnd(bool show)
{
    m_bDropLine = show;
    // The start-edge flag is set for direction 1 because a right-to-left strip ends at the tab's
    // left edge.
    m_bDropLineAtStart = m_iTextDirection != 0;
    update();
}

void TabItem::SetCloseBtnVisiable(bool visible)
{
    m_bCloseVisible = visible;
}

void TabItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press on the close area only asks for closing; it does not select the tab.
    if (m_bCloseVisible && m_rectClose.contains(event->pos())) {
        emit SignalCloseTabItem();
        return;
    }
    // The tab selects itself at once; the scene's OnItemSelected then updates the other tabs
    // through ClickItem.
    m_bSelected = true;
    update();
    emit SignalItemSelected();
}

void TabItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const bool hovered = m_rectClose.contains(event->pos());
    if (hovered == m_bCloseHovered)
        return;
    m_bCloseHovered = hovered;
    update();
}

void TabItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    Q_UNUSED(event)
    if (!m_bCloseHovered)
        return;
    m_bCloseHovered = false;
    update();
}

void TabItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!TabDragData::IsTabDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    m_bDropLine = true;
    update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TabItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!TabDragData::IsTabDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Only a change of side repaints, since this runs on every move.
    const bool atStart
        = TabStripGeometry::DropLineAtStart(event->pos().x(), boundingRect().width(), m_bFixed, m_iTextDirection);
    if (atStart != m_bDropLineAtStart) {
        m_bDropLineAtStart = atStart;
        update();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TabItem::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!TabDragData::IsTabDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    m_bDropLine = false;
    update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TabItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // The indicator is cleared on any drop, whether or not it is a tab drag.
    m_bDropLine = false;
    if (TabDragData::IsTabDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        // The index was recorded in the mime data when the drag began.
        emit SignalDragDropItem(event->mimeData()->property(TabDragData::IndexKey()).toInt(), m_bDropLineAtStart);
    } else {
        event->ignore();
    }
    update();
}

} // namespace kivui
