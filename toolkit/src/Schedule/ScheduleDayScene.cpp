/*
 * Keeps one day's segments as ScheduleTimeItem objects and turns mouse drags into new ones. A
 * press on empty space under the item limit arms drawing; each move creates the segment on first
 * need and stretches it from the press point to a clamped pointer position; release ends it.
 * Segments report back through two connections, which set the last touched segment and the
 * modified flag. Typed times reach only that last touched segment, after order, width and overlap
 * checks. The modified flag emits SetSaveBtnEnable whenever its value changes.
 */
#include "Schedule/ScheduleDayScene.h"

#include "Core/LumoraLogging_p.h"
#include "Notice/InformationDlg.h"
#include "Schedule/ScheduleGeometry_p.h"
#include "Schedule/ScheduleTimeItem.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace kivui {

ScheduleDayScene::ScheduleDayScene(double x, double y, double w, double h, QObject* parent)
    : QGraphicsScene(x, y, w, h, parent)
    , m_dX(x)
    , m_dY(y)
    , m_dWidth(w)
    , m_dHeight(h)
{
    // A day holds a handful of segments that move all the time: a spatial
    // index would only be rebuilt on every drag step.
    setItemIndexMethod(NoIndex);
    // Turns every selection change into SignalScenceSelect, carrying whether anything is still
    // selected.
    connect(this, &QGraphicsScene::selectionChanged, this, &ScheduleDayScene::OnTimeItemSelectChange);
}

ScheduleDayScene::~ScheduleDayScene()
{
    // The base class clears the scene after this class is gone; its
    // selection change must not reach our slot then.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &ScheduleDayScene::OnTimeItemSelectChange);
    // Deletes every item now; m_pDrawingItem and m_pLastTouched are QPointers and drop to null
    // with their segments.
    clear();
}

void ScheduleDayScene::AddTimeItem(QTime start, QTime stop, ScheduleData::ScheduleItemType type)
{
    const int x1 = TimeToPos(start);
    const int x2 = TimeToPos(stop);
    // A span under one pixel after mapping is dropped without a notice, and so is a stop at or
    // before the start.
    if (x2 - x1 < 1)
        return;
    ScheduleTimeItem* item = CreateTimeItem(type);
    // Loads, copies and drawing pass false as the last argument; only the typed-times path passes
    // true.
    item->SetGeometry(x1, x2 - x1, start, stop, false);
}

int ScheduleDayScene::TimeToPos(QTime time) const
{
    return ScheduleTimeToPixel(time, m_dWidth);
}

void ScheduleDayScene::ModifyTimeItemLastSelect(QTime start, QTime stop, QWidget* parent)
{
    // Nothing happens until a segment has reported a change through OnTimeItemChangeInScene, or
    // once that segment has been deleted.
    if (!m_pLastTouched)
        return;
    // Equal start and stop fail this check too.
    if (!(start < stop)) {
        InformationDlg::ShowInformationAtScreenRightBottom(
            tr("the start time should be earlier than the end time."), parent, false, false, false);
        return;
    }
    const int x1 = TimeToPos(start);
    const int x2 = TimeToPos(stop);
    if (x2 - x1 < 1) {
        InformationDlg::ShowInformationAtScreenRightBottom(
            tr("The time interval is too short, please enlarge the time interval."), parent, false, false, false);
        return;
    }
    // Every other segment of the day is checked; the one being changed is skipped, so its own old
    // span cannot block it.
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* other : all) {
        auto* segment = qobject_cast<ScheduleTimeItem*>(other->toGraphicsObject());
        if (!segment || segment == m_pLastTouched)
            continue;
        QTime otherStart;
        QTime otherStop;
        segment->GetGeometry(otherStart, otherStop);
        if (IsOverlap(start, stop, otherStart, otherStop)) {
            InformationDlg::ShowInformationAtScreenRightBottom(
                tr("There is overlap with the other period of time in the same day."), parent, false, false, false);
            return;
        }
    }
    m_pLastTouched->SetGeometry(x1, x2 - x1, start, stop, true);
}

bool ScheduleDayScene::IsOverlap(const QTime& start1, const QTime& stop1, const QTime& start2, const QTime& stop2) const
{
    return ScheduleTimesOverlap(start1, stop1, start2, stop2);
}

// Example: while drawing, a right neighbour at x 150 turns a pointer at 170 into 150, and a left
// neighbour whose border rectangle ends at 60 turns a pointer at 40 into 60. With no segment being
// drawn, only the clamp to the day applies.
QPointF ScheduleDayScene::GetRealMoveSize(QPointF mouse) const
{
    qreal x = mouse.x();
    if (m_pDrawingItem) {
        const ScheduleNeighbours near = FindScheduleNeighbours(items(), m_pDrawingItem);
        if (near.left) {
            qreal leftEdge = near.left->sceneBoundingRect().right();
            if (auto* segment = qobject_cast<ScheduleTimeItem*>(near.left->toGraphicsObject()))
                leftEdge = segment->mapRectToScene(segment->GetBorderRect()).right();
            if (leftEdge > mouse.x())
                x = leftEdge;
        }
        if (near.right && near.right->x() < mouse.x())
            x = near.right->x();
    }
    // The last clamp is the scene rectangle (0 to 576 for the frame's rows), so a drag past either
    // end stops at the day's edge.
    const QRectF day = sceneRect();
    if (x > day.right())
        x = day.right();
    else if (x < day.left())
        x = day.left();
    return QPointF(x, mouse.y());
}

void ScheduleDayScene::SetModify(bool modified)
{
    // Equal values do nothing, so the signal fires only on a real change; MarkModified is the
    // one-way form of this.
    if (modified == m_bModified)
        return;
    emit SetSaveBtnEnable(modified);
    m_bModified = modified;
}

bool ScheduleDayScene::HasModify() const
{
    return m_bModified;
}

void ScheduleDayScene::SetEnableEdit(bool enable)
{
    // The flag is stored as well, so segments that CreateTimeItem makes later get it too.
    m_bEnableEdit = enable;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        if (auto* segment = qobject_cast<ScheduleTimeItem*>(item->toGraphicsObject()))
            segment->SetEnableEdit(enable);
    }
}

void ScheduleDayScene::SetSelected(bool selected)
{
    if (selected == m_bSelected)
        return;
    m_bSelected = selected;
    update();
}

bool ScheduleDayScene::IsSelected() const
{
    return m_bSelected;
}

void ScheduleDayScene::SetSelectTimeItemType(ScheduleData::ScheduleItemType type)
{
    // Only one selected item changes; selectedItems() comes in no particular order, so with
    // several selected, any one of them may take the type.
    const QList<QGraphicsItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    if (auto* segment = qobject_cast<ScheduleTimeItem*>(selected.first()->toGraphicsObject()))
        segment->SetItemType(type);
}

void ScheduleDayScene::SetMaxItemNum(int max)
{
    // Values out of range keep the previous limit. mousePressEvent compares the limit with
    // items().size(), which counts every item in the scene.
    if (max >= 0 && max <= 8)
        m_iMaxItemNum = max;
}

void ScheduleDayScene::OnTimeItemSelectChange()
{
    emit SignalScenceSelect(!selectedItems().isEmpty());
}

void ScheduleDayScene::OnTypeChange(ScheduleData::ScheduleItemType type)
{
    m_curType = type;
}

void ScheduleDayScene::OnTimeItemModify()
{
    MarkModified();
}

void ScheduleDayScene::DeleteSelectItem()
{
    // The frame's delete signal reaches every row; only the week's selected day acts on it.
    if (!m_bSelected)
        return;
    const QList<QGraphicsItem*> selected = selectedItems();
    for (QGraphicsItem* item : selected)
        delete item;
    // The day is marked modified and the signal is sent even when nothing was selected.
    MarkModified();
    emit SignalTimeItemDeleteSelect();
}

void ScheduleDayScene::OnTimeItemChangeInScene(QTime timeStart, QTime timeStop, QPoint ptMouse)
{
    // sender() is a segment only through the connection CreateTimeItem made; a direct call leaves
    // m_pLastTouched as it was.
    if (auto* segment = qobject_cast<ScheduleTimeItem*>(sender()))
        m_pLastTouched = segment;
    emit SignalTimeItemChange(timeStart, timeStop, ptMouse);
}

void ScheduleDayScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    qCDebug(lcSchedule) << "ScheduleDayScene::mousePressEvent";
    // The base handler runs first, so a press on a segment has already selected it and no drawing
    // starts. A press on empty space clears the selection and may start drawing.
    QGraphicsScene::mousePressEvent(event);
    // At or above the limit a day takes no new segment (a lowered limit
    // must not let a full day grow further).
    if (selectedItems().isEmpty() && !m_bDrawing && items().size() < m_iMaxItemNum) {
        m_bDrawing = true;
        // Only the press point is kept; the segment appears on the first move, so a plain click
        // adds nothing.
        m_ptPress = event->scenePos();
    }
}

void ScheduleDayScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
    if (!m_bDrawing)
        return;
    // Pixel positions are truncated to whole numbers; the new segment starts one pixel wide at the
    // press point.
    const int pressX = static_cast<int>(std::trunc(m_ptPress.x()));
    if (!m_pDrawingItem) {
        m_pDrawingItem = CreateTimeItem(m_curType);
        m_pDrawingItem->SetGeometry(pressX, 1, QTime(), QTime(), false);
    }
    const qreal x = GetRealMoveSize(event->scenePos()).x();
    // Example: a press at 100.7 with the pointer clamped to 80.2 gives d = trunc(-20.5) = -20, so
    // left = 80 and width = 20. A pointer back at the press point gives d = 0, which is kept as
    // width 1.
    int d = static_cast<int>(std::trunc(x - m_ptPress.x()));
    int left = pressX;
    if (d < 0) {
        left += d;
        d = -d;
    }
    m_pDrawingItem->SetGeometry(left, d > 0 ? d : 1, QTime(), QTime(), false);
    // Every move step marks the day; MarkModified emits only on the first one.
    MarkModified();
}

void ScheduleDayScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_bDrawing = false;
    // The drawn segment stays in the scene; forgetting it here means the next drag creates a new
    // one.
    m_pDrawingItem = nullptr;
    QGraphicsScene::mouseReleaseEvent(event);
}

ScheduleTimeItem* ScheduleDayScene::CreateTimeItem(ScheduleData::ScheduleItemType type)
{
    // The scene is the item's QObject parent and addItem places it, so clear() or the scene's end
    // deletes it.
    auto* item = new ScheduleTimeItem(this);
    item->SetEnableEdit(m_bEnableEdit);
    item->SetItemType(type);
    addItem(item);
    connect(item, &ScheduleTimeItem::SignalTimeItemChange, this, &ScheduleDayScene::OnTimeItemChangeInScene);
    connect(item, &ScheduleTimeItem::SignalTimeItemModify, this, &ScheduleDayScene::OnTimeItemModify);
    return item;
}

void ScheduleDayScene::MarkModified()
{
    // One-way: once set, only SetModify(false) clears it, as the frame does when loading a
    // template.
    if (m_bModified)
        return;
    emit SetSaveBtnEnable(true);
    m_bModified = true;
}

} // namespace kivui
