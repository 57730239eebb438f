#ifndef KIVUI_SCHEDULEDAYSCENE_H
#define KIVUI_SCHEDULEDAYSCENE_H

#include "Core/LumoraGlobal.h"
#include "Schedule/ScheduleData.h"

#include <QGraphicsScene>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QTime>

namespace kivui {

class ScheduleTimeItem;

// One day of the weekly schedule: a strip on which the user draws new
// segments by dragging over empty space, and whose last touched segment takes
// times typed by the user after three checks (start before stop, at least one
// pixel long, no overlap with another segment). Owns its segments. The scene
// rectangle's width is the pixel width of 24 hours.
class LUMORA_EXPORT ScheduleDayScene : public QGraphicsScene
{
    Q_OBJECT

public:
    ScheduleDayScene(double x, double y, double w, double h, QObject* parent = nullptr);
    ~ScheduleDayScene() override;

    // Adds a segment for a stored record, unless it is shorter than a pixel;
    // no overlap or count check.
    void AddTimeItem(QTime start, QTime stop, ScheduleData::ScheduleItemType type);
    // Pixel position of a time of day.
    int TimeToPos(QTime time) const;
    // Applies typed times to the last touched segment, or shows why not in
    // the shared notice (placed for `parent`). Nothing without such a segment.
    void ModifyTimeItemLastSelect(QTime start, QTime stop, QWidget* parent);
    bool IsOverlap(const QTime& start1, const QTime& stop1, const QTime& start2, const QTime& stop2) const;
    // The mouse position for drawing: kept off the neighbours of the segment
    // being drawn and inside the day.
    QPointF GetRealMoveSize(QPointF mouse) const;

    // Emits SetSaveBtnEnable when the flag changes.
    void SetModify(bool modified);
    bool HasModify() const;
    // Passed to every segment, now and later.
    void SetEnableEdit(bool enable);
    // This day is the week's selected day; only it outlines its selected
    // segments and deletes on request.
    void SetSelected(bool selected);
    bool IsSelected() const;
    // The first selected segment, if any, takes the type.
    void SetSelectTimeItemType(ScheduleData::ScheduleItemType type);
    // 0 to 8; other values are ignored.
    void SetMaxItemNum(int max);

signals:
    void SignalTimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse);
    void SignalTimeItemDeleteSelect();
    // For clients; never emitted by the scene.
    void SceneSelectChaned();
    void SetSaveBtnEnable(bool bEnabled);
    void SignalScenceSelect(bool bSelected);

protected slots:
    void OnTimeItemSelectChange();
    void OnTypeChange(ScheduleData::ScheduleItemType type);
    void OnTimeItemModify();
    void DeleteSelectItem();
    void OnTimeItemChangeInScene(QTime timeStart, QTime timeStop, QPoint ptMouse);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The week frame wires its rows to the protected slots.
    friend class ScheduleFrame;

    ScheduleTimeItem* CreateTimeItem(ScheduleData::ScheduleItemType type);
    void MarkModified();

    bool m_bDrawing = false;
    bool m_bEnableEdit = true;
    double m_dX;
    double m_dY;
    double m_dWidth;
    double m_dHeight;
    QPointer<ScheduleTimeItem> m_pDrawingItem;
    QPointF m_ptPress;
    ScheduleData::ScheduleItemType m_curType = ScheduleData::Continuous;
    bool m_bSelected = false;
    bool m_bModified = false;
    int m_iMaxItemNum = 8;
    QPointer<ScheduleTimeItem> m_pLastTouched;
};

} // namespace kivui

#endif // KIVUI_SCHEDULEDAYSCENE_H
