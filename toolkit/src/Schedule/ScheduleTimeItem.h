#ifndef KIVUI_SCHEDULETIMEITEM_H
#define KIVUI_SCHEDULETIMEITEM_H

#include "Core/LumoraGlobal.h"
#include "Schedule/ScheduleData.h"
#include "Schedule/ScheduleGeometry.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QTime>

class QGraphicsScene;

namespace kivui {

// One recording segment on a day strip: a coloured bar moved by dragging its
// body and resized by dragging an edge, whose start and stop follow its
// pixels. Moves and resizes stay inside the day and never pass a neighbour;
// a segment is at least one pixel wide. It lives on a ScheduleDayScene, which
// creates it, adds it and forwards its signals.
class LUMORA_EXPORT ScheduleTimeItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // Copies the scene's rectangle as its day; does not add itself to
    // `scene` (the caller does). The scene is not owned.
    explicit ScheduleTimeItem(QGraphicsScene* scene);
    ~ScheduleTimeItem() override;

    QRectF boundingRect() const override;
    // The filled area: (0, 0, width, day height).
    QRectF GetBorderRect() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Places the segment at pixel `x` with `width` pixels. With both times
    // null the times follow from the pixels and are corrected against the
    // neighbours; otherwise they are taken as given (a stop of 23:59 becomes
    // 23:59:59). With `notify` the change is announced with the screen
    // position of the segment's top centre.
    void SetGeometry(int x, int width, QTime start, QTime stop, bool notify);
    void GetGeometry(QTime& start, QTime& stop) const;

    // The time of a pixel of this segment's day.
    QTime PosToTime(int x) const;
    // A start before the left neighbour's stop takes that stop; a stop after
    // the right neighbour's start takes that start.
    void TimeCorrection();
    // The part of a horizontal move by `delta` that keeps the segment inside
    // the day and off its neighbours.
    QPointF GetEnableMove(QPointF delta) const;
    // The same for a resize of the edge being dragged; the first call of a
    // drag decides the edge when the press could not.
    QPointF GetEnableSize(QPointF delta);
    // The cursor for a point of the segment: arrow when not editable, the
    // resize arrows on an edge (which also picks the edge), else an open hand.
    Qt::CursorShape GetMouseType(QPointF pos);

    void SetEnableEdit(bool enable);
    void SetItemType(ScheduleData::ScheduleItemType type);
    ScheduleData::ScheduleItemType GetItemType() const;

signals:
    void SignalTimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse);
    void SignalTimeItemModify();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The filled area in scene coordinates.
    QRectF SceneBorderRect() const;
    QList<QGraphicsItem*> SceneItems() const;
    ScheduleNeighbours Neighbours() const;
    void KeepNeighbours();
    void ForgetNeighbours();
    void SetViewsCursor(Qt::CursorShape shape);
    void UnsetViewsCursor();
    QPoint TopCentreOnScreen() const;

    QRectF m_rcDay;
    int m_iWidth = 0;
    bool m_bMoving = false;
    QPointF m_ptMovePress;
    QPointF m_ptMoveApplied;
    bool m_bResizing = false;
    QPointF m_ptResizePress;
    QPointF m_ptResizeApplied;
    int m_iResizeSide = 0;
    QPointer<QGraphicsScene> m_pScene;
    bool m_bEditable = true;
    ScheduleData::ScheduleItemType m_itemType = ScheduleData::Continuous;
    QTime m_tmStart;
    QTime m_tmStop;
    // The neighbours of a drag in progress; the pointers notice a deletion.
    bool m_bNeighboursKept = false;
    ScheduleNeighbours m_keptNeighbours;
    QPointer<QGraphicsObject> m_pKeptLeft;
    QPointer<QGraphicsObject> m_pKeptRight;
};

// Orders two items by the x of their positions, ascending.
LUMORA_EXPORT bool SortTimeItemByX(const QGraphicsItem* first, const QGraphicsItem* second);

} // namespace kivui

#endif // KIVUI_SCHEDULETIMEITEM_H
