/*
 * Draws a segment, keeps its start and stop in step with its pixels, and runs its drags. A press
 * picks move or resize from the zone under the mouse and remembers the segment's neighbours. Each
 * mouse move asks GetEnableMove or GetEnableSize for the part of the mouse delta that stays inside
 * the day and off those neighbours, applies it, and derives the times from the new pixels before
 * clamping them to the neighbours' times and signalling. Release clears the drag state and the
 * remembered neighbours. SetGeometry can instead take times as given.
 */
#include "Schedule/ScheduleTimeItem.h"

#include "Core/LumoraLogging_p.h"
#include "Schedule/ScheduleDayScene.h"
#include "Schedule/ScheduleGeometry_p.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace kivui {

namespace {

// The last pixel of a 576-pixel day: a one-pixel segment there can only grow
// to the left. Fixed, as the editor's days are always 576 pixels wide.
const int LastPixelOfDay = 575;

QColor TypeColour(ScheduleData::ScheduleItemType type)
{
    switch (type) {
    case ScheduleData::Continuous:
        return QColor(93, 128, 248);
    case ScheduleData::Command:
        return QColor(142, 212, 99);
    case ScheduleData::IntellRecord:
        return QColor(QStringLiteral("#a0aade"));
    // Event and any type not listed share this colour.
    case ScheduleData::Event:
    default:
        return QColor(197, 113, 45);
    }
}

int Trunc(qreal value)
{
    return static_cast<int>(std::trunc(value));
}

QGraphicsObject* AsGraphicsObject(QGraphicsItem* item)
{
    return item ? item->toGraphicsObject() : nullptr;
}

ScheduleTimeItem* AsSegment(QGraphicsItem* item)
{
    return item ? qobject_cast<ScheduleTimeItem*>(item->toGraphicsObject()) : nullptr;
}

// Scene x of an item's right edge: a segment's filled area ends there.
qreal RightEdge(QGraphicsItem* item)
{
    if (ScheduleTimeItem* segment = AsSegment(item))
        return segment->mapRectToScene(segment->GetBorderRect()).right();
    return item->sceneBoundingRect().right();
}

} // namespace

ScheduleTimeItem::ScheduleTimeItem(QGraphicsScene* scene)
    : m_rcDay(scene ? scene->sceneRect() : QRectF())
    , m_pScene(scene)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

ScheduleTimeItem::~ScheduleTimeItem() = default;

QRectF ScheduleTimeItem::boundingRect() const
{
    return QRectF(0, 0, m_iWidth + 1, m_rcDay.height());
}

QRectF ScheduleTimeItem::GetBorderRect() const
{
    return QRectF(0, 0, m_iWidth, m_rcDay.height());
}

void ScheduleTimeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QRectF area = GetBorderRect();
    painter->setPen(Qt::NoPen);
    QColor colour = TypeColour(m_itemType);
    if (widget && !widget->isEnabled()) {
        // A schedule that cannot be edited shows its segments grey, half
        // way to white, like the faded controls around it.
        const int grey = (qGray(colour.rgb()) + 255) / 2;
        // For Continuous, qGray of (93, 128, 248) is 134, so the grey is (134 + 255) / 2 = 194.
        colour = QColor(grey, grey, grey);
    }
    painter->fillRect(area, colour);
    const auto* day = qobject_cast<ScheduleDayScene*>(scene());
    // The dashed outline needs both the day selected and this segment selected; drawn one pixel
    // short, it stays inside the filled area.
    if (day && day->IsSelected() && (option->state & QStyle::State_Selected)) {
        painter->setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(0, 0, m_iWidth - 1, m_rcDay.height() - 1));
    }
}

void ScheduleTimeItem::SetGeometry(int x, int width, QTime start, QTime stop, bool notify)
{
    prepareGeometryChange();
    // Two null times mean a placement by pixels, whose times must not run into the neighbours.
    if (start.isNull() && stop.isNull()) {
        m_tmStart = PosToTime(x);
        m_tmStop = PosToTime(x + width);
        TimeCorrection();
    } else {
        m_tmStart = start;
        m_tmStop = (stop.hour() == 23 && stop.minute() == 59) ? QTime(23, 59, 59) : stop;
    }
    m_iWidth = width;
    // The y is pinned to the day's top, so only x ever varies.
    setPos(x, m_rcDay.y());
    update();
    // The check also ensures scene() is not null, which TopCentreOnScreen reads.
    if (notify && qobject_cast<ScheduleDayScene*>(scene())) {
        emit SignalTimeItemChange(m_tmStart, m_tmStop, TopCentreOnScreen());
        emit SignalTimeItemModify();
    }
}

void ScheduleTimeItem::GetGeometry(QTime& start, QTime& stop) const
{
    start = m_tmStart;
    stop = m_tmStop;
}

QTime ScheduleTimeItem::PosToTime(int x) const
{
    return SchedulePixelToTime(x, m_rcDay.width());
}

void ScheduleTimeItem::TimeCorrection()
{
    if (!m_pScene)
        return;
    const ScheduleNeighbours near = Neighbours();
    // A segment not yet among the scene's items keeps its pixel-derived times.
    if (!near.found)
        return;
    QTime start;
    QTime stop;
    // Only neighbours that are segments clamp. Example: a left neighbour stopping at 10:00 moves a
    // start of 09:58 to 10:00.
    if (ScheduleTimeItem* left = AsSegment(near.left)) {
        left->GetGeometry(start, stop);
        if (stop > m_tmStart)
            m_tmStart = stop;
    }
    if (ScheduleTimeItem* right = AsSegment(near.right)) {
        right->GetGeometry(start, stop);
        if (start < m_tmStop)
            m_tmStop = start;
    }
}

QPointF ScheduleTimeItem::GetEnableMove(QPointF delta) const
{
    const QRectF r = SceneBorderRect();
    const qreal dx = delta.x();
    qreal t = dx;
    // First the day's walls. Example: day from 0, width 576, segment at 10, delta -15: the wall
    // cuts t to -10.
    if (m_rcDay.x() > r.x() + dx)
        t = m_rcDay.x() - r.x();
    if (dx + r.right() > m_rcDay.x() + m_rcDay.width())
        t = m_rcDay.x() + m_rcDay.width() - r.right();
    int g = Trunc(t);

    const ScheduleNeighbours near = Neighbours();
    // Then the neighbour on the side of travel. Continuing: a left neighbour ending at 5 cuts g to
    // 5 - 10 = -5. RightEdge keeps the neighbour's extra bounding pixel out of the limit.
    if (g < 0 && near.left && RightEdge(near.left) > g + r.x())
        g = Trunc(RightEdge(near.left) - r.x());
    else if (g > 0 && near.right && near.right->x() < g + r.right())
        g = Trunc(near.right->x() - r.right());
    return QPointF(g, 0);
}

QPointF ScheduleTimeItem::GetEnableSize(QPointF delta)
{
    const QRectF r = SceneBorderRect();
    const qreal dayRight = m_rcDay.x() + m_rcDay.width();
    int c = Trunc(delta.x());
    int result = 0;
    if (m_iResizeSide == 1) {
        if (delta.x() + r.right() > dayRight)
            c = Trunc(dayRight - r.right());
        // A right edge may shrink the segment no further than one pixel. Example: width 10, step
        // -12 gives 1 - 10 = -9, leaving width 1.
        result = m_iWidth + c >= 2 ? c : 1 - m_iWidth;
    } else if (m_iResizeSide == -1) {
        if (m_rcDay.x() > delta.x() + r.x())
            c = Trunc(m_rcDay.x() - r.x());
        // A left edge likewise: width 10, step 12 gives 9, moving the left edge to one pixel
        // before the right edge.
        result = m_iWidth - c >= 2 ? c : m_iWidth - 1;
    } else {
        // Side 0 comes from a press on both zones at once; the first step's direction picks the
        // edge, and this step moves nothing.
        m_iResizeSide = c < 0 ? -1 : 1;
    }

    const ScheduleNeighbours near = Neighbours();
    // The neighbour limit is tested on the step before the minimum-width clamp and, when hit,
    // replaces the result.
    if (c < 0 && m_iResizeSide == -1 && near.left && RightEdge(near.left) > c + r.x())
        result = Trunc(RightEdge(near.left) - r.x());
    else if (c > 0 && m_iResizeSide == 1 && near.right && near.right->x() < c + r.right())
        result = Trunc(near.right->x() - r.right());
    return QPointF(result, 0);
}

Qt::CursorShape ScheduleTimeItem::GetMouseType(QPointF pos)
{
    // Hovering also sets m_iResizeSide, which a following press relies on.
    if (!m_bEditable)
        return Qt::ArrowCursor;
    int leftZone = 2;
    int rightZone = 2;
    // On a one-pixel segment the zones shrink to one pixel, and a zone that would lead past pixel
    // 0 or LastPixelOfDay is dropped.
    if (m_iWidth == 1) {
        const qreal sceneX = scenePos().x();
        leftZone = sceneX == 0 ? 0 : 1;
        rightZone = sceneX == LastPixelOfDay ? 0 : 1;
    }
    const qreal height = m_rcDay.height();
    const bool inLeft = leftZone > 0 && QRectF(0, 0, leftZone, height).contains(pos);
    const bool inRight = rightZone > 0 && QRectF(m_iWidth - rightZone, 0, rightZone, height).contains(pos);
    // Both zones match when they overlap, as on a segment two pixels or fewer wide.
    if (inLeft && inRight)
        m_iResizeSide = 0;
    else if (inLeft)
        m_iResizeSide = -1;
    else if (inRight)
        m_iResizeSide = 1;
    else
        return Qt::OpenHandCursor;
    return Qt::SizeHorCursor;
}

void ScheduleTimeItem::SetEnableEdit(bool enable)
{
    m_bEditable = enable;
}

void ScheduleTimeItem::SetItemType(ScheduleData::ScheduleItemType type)
{
    m_itemType = type;
    update();
}

ScheduleData::ScheduleItemType ScheduleTimeItem::GetItemType() const
{
    return m_itemType;
}

void ScheduleTimeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt's own item drag would move the segment freely in both directions.
    if (!m_bEditable)
        return;
    const int oldX = Trunc(x());
    const int oldWidth = m_iWidth;
    if (m_bMoving) {
        // The step is measured from the press, less what was already applied, so movement refused
        // at a wall or neighbour is retried later rather than lost. Example: press at 100, 5
        // applied, mouse at 112: the request is 7.
        const QPointF d = GetEnableMove(event->scenePos() - m_ptMovePress - m_ptMoveApplied);
        setPos(pos() + d);
        m_ptMoveApplied += d;
    }
    if (m_bResizing) {
        prepareGeometryChange();
        const QPointF d = GetEnableSize(event->scenePos() - m_ptResizePress - m_ptResizeApplied);
        if (m_iResizeSide == 1) {
            m_iWidth = Trunc(m_iWidth + d.x());
        } else if (m_iResizeSide == -1) {
            // Moving the position by d while shrinking the width by d keeps the right edge fixed.
            setPos(pos() + d);
            m_iWidth = Trunc(m_iWidth - d.x());
        }
        m_ptResizeApplied += d;
        update();
    }
    // Sub-pixel mouse movement changes no truncated pixel and so signals nothing.
    if (Trunc(x()) == oldX && m_iWidth == oldWidth)
        return;
    // The times follow the new pixels and are then clamped to the neighbours.
    m_tmStart = PosToTime(Trunc(x()));
    m_tmStop = PosToTime(Trunc(m_iWidth + x()));
    TimeCorrection();
    emit SignalTimeItemChange(m_tmStart, m_tmStop, event->screenPos());
    emit SignalTimeItemModify();
}

void ScheduleTimeItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    SetViewsCursor(GetMouseType(event->pos()));
}

void ScheduleTimeItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    Q_UNUSED(event)
    UnsetViewsCursor();
}

void ScheduleTimeItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    SetViewsCursor(GetMouseType(event->pos()));
}

void ScheduleTimeItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    qCDebug(lcSchedule) << "ScheduleTimeItem::mousePressEvent";
    const Qt::CursorShape shape = GetMouseType(event->pos());
    if (shape == Qt::OpenHandCursor) {
        m_bMoving = true;
        SetViewsCursor(Qt::ClosedHandCursor);
        m_ptMovePress = event->scenePos();
        m_ptMoveApplied = QPointF();
    } else if (shape == Qt::SizeHorCursor) {
        m_bResizing = true;
        m_ptResizePress = event->scenePos();
        m_ptResizeApplied = QPointF();
    }
    // Neighbours are kept only when a drag begins.
    if (m_bMoving || m_bResizing)
        KeepNeighbours();
    // Emitted on every press, even of a segment that cannot be edited, so the time bar follows the
    // segment touched.
    emit SignalTimeItemChange(m_tmStart, m_tmStop, event->screenPos());
    QGraphicsObject::mousePressEvent(event);
}

void ScheduleTimeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_bMoving) {
        SetViewsCursor(Qt::OpenHandCursor);
        m_bMoving = false;
        m_ptMovePress = QPointF();
        m_ptMoveApplied = QPointF();
    }
    if (m_bResizing) {
        m_bResizing = false;
        m_ptResizePress = QPointF();
        m_ptResizeApplied = QPointF();
    }
    // Always forgotten, so a later correction outside a drag searches afresh.
    ForgetNeighbours();
    QGraphicsObject::mouseReleaseEvent(event);
}

QRectF ScheduleTimeItem::SceneBorderRect() const
{
    return QRectF(pos().x(), m_rcDay.y(), m_iWidth, m_rcDay.height());
}

ScheduleNeighbours ScheduleTimeItem::Neighbours() const
{
    const auto same = [](const QPointer<QGraphicsObject>& kept, const QGraphicsItem* found) {
        return static_cast<const QGraphicsItem*>(kept.data()) == found;
    };
    // Kept neighbours serve only while each guard still matches its raw pointer; a deleted
    // neighbour nulls its guard, the match fails and a fresh search runs.
    if (m_bNeighboursKept && same(m_pKeptLeft, m_keptNeighbours.left) && same(m_pKeptRight, m_keptNeighbours.right))
        return m_keptNeighbours;
    return FindScheduleNeighbours(SceneItems(), this);
}

void ScheduleTimeItem::KeepNeighbours()
{
    // A drag never passes a neighbour, so the neighbours found at the press
    // hold for every step: a step on a crowded day then costs no search.
    m_keptNeighbours = FindScheduleNeighbours(SceneItems(), this);
    m_pKeptLeft = AsGraphicsObject(m_keptNeighbours.left);
    m_pKeptRight = AsGraphicsObject(m_keptNeighbours.right);
    // A neighbour that is no QGraphicsObject cannot be guarded, so nothing is kept and each step
    // searches.
    m_bNeighboursKept
        = (m_keptNeighbours.left == nullptr || m_pKeptLeft) && (m_keptNeighbours.right == nullptr || m_pKeptRight);
}

void ScheduleTimeItem::ForgetNeighbours()
{
    m_bNeighboursKept = false;
    m_keptNeighbours = ScheduleNeighbours();
    m_pKeptLeft = nullptr;
    m_pKeptRight = nullptr;
}

QList<QGraphicsItem*> ScheduleTimeItem::SceneItems() const
{
    return m_pScene ? m_pScene->items() : QList<QGraphicsItem*>();
}

void ScheduleTimeItem::SetViewsCursor(Qt::CursorShape shape)
{
    if (!scene())
        return;
    const QList<QGraphicsView*> views = scene()->views();
    // Only the view under the mouse changes, so other views of the same scene keep their cursors.
    for (QGraphicsView* view : views) {
        if (view->underMouse())
            view->setCursor(shape);
    }
}

void ScheduleTimeItem::UnsetViewsCursor()
{
    if (!scene())
        return;
    const QList<QGraphicsView*> views = scene()->views();
    for (QGraphicsView* view : views) {
        if (view->underMouse())
            view->unsetCursor();
    }
}

QPoint ScheduleTimeItem::TopCentreOnScreen() const
{
    // Integer halving: a width of 7 takes scene x + 3.
    const QPointF onScene = mapToScene(QPointF(m_iWidth / 2, 0));
    const QList<QGraphicsView*> views = scene()->views();
    // A scene shown nowhere has no screen: the scene point stands in.
    if (views.isEmpty())
        return onScene.toPoint();
    QGraphicsView* view = views.first();
    // mapFromScene gives viewport coordinates, so the viewport maps them to the screen.
    return view->viewport()->mapToGlobal(view->mapFromScene(onScene));
}

bool SortTimeItemByX(const QGraphicsItem* first, const QGraphicsItem* second)
{
    // Items with equal x compare equivalent, so their order after a sort is fixed only by a stable
    // sort.
    return first->pos().x() < second->pos().x();
}

} // namespace kivui
