#ifndef KIVUI_SCHEDULEFRAME_H
#define KIVUI_SCHEDULEFRAME_H

#include "Core/LumoraGlobal.h"
#include "Schedule/ScheduleData.h"

#include <QFrame>
#include <QPoint>
#include <QTime>
#include <QVector>

class QCursor;
class QFormLayout;
class QPushButton;

namespace kivui {

class GraphicsView;
class ScheduleDayScene;
class ScheduleTimeFrame;

// The week grid of the schedule editor: a row per day, Monday to Sunday and
// optionally Holiday, each a day button and a 576-pixel day strip. It keeps
// one current day, shows the time bar under the segment being touched,
// copies the current day onto others, and loads and reads back a whole week.
// Row index = day index of ScheduleTemplateData; a copy id is the row + 1.
class LUMORA_EXPORT ScheduleFrame : public QFrame
{
    Q_OBJECT

public:
    explicit ScheduleFrame(QWidget* parent = nullptr);
    ~ScheduleFrame() override;

    // Adds the Holiday row; call at most once.
    void LoadHoliday();
    // Adds row `row` (its day button, strip, scene and view).
    void InitScheduleWeek(int row);

    // Shows `tmpl` on the rows: at most the limit of segments per day, records
    // with equal start and stop skipped (they still count). Afterwards nothing
    // is modified.
    void LoadScheduleTemplate(ScheduleTemplateData tmpl);
    // The week now on the rows: one key per row, segments in stacking order.
    ScheduleTemplateData GetCurTemplateData() const;
    // True when any day was changed since it was loaded.
    bool CheckForSave() const;
    // Empties every day and marks it modified.
    void Clear();

    // 0 to 8 segments per day, for loading and drawing alike; other values
    // are ignored.
    void SetMaxItemNum(int n);
    void SetEnableEdit(bool on);
    // Makes `scene` the current day; null deselects every day.
    void SetSelectScene(ScheduleDayScene* scene);
    void SetNoSelected();
    // The cursor over empty space of every editable day.
    void SetCursor(const QCursor& cursor);

signals:
    void SignalTypeChange(ScheduleData::ScheduleItemType type);
    void SignalDeleteSelectItem();
    void SignalScenceSelected(bool bSel);

public slots:
    // Copies the current day onto the day with copy id `iDay`.
    void OnCheckdDay(int iDay);
    void OnTimeItemDeleteSelect();

private slots:
    void OnTimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse);
    void OnCopy(int iForm, int iTo);
    void OnBtnClickedDay();
    void OnSceneSelectChaned(bool bSel);
    void OnScheduleTimeEditFinished(QTime tmStartTime, QTime tmStopTime);

protected:
    // Keeps the time bar inside the frame when it grows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The templates dialog reads the current day and locks the day views.
    friend class ScheduleWidget;

    void MarkDayButton(int row, bool current);
    // Where the time bar goes for a segment of `row` when its left edge
    // should be at `left`: wholly inside the frame.
    QPoint timeBarPlace(int row, int left) const;

    QVector<QPushButton*> m_vecDayButton;
    QVector<ScheduleDayScene*> m_vecDayScene;
    QVector<GraphicsView*> m_vecDayView;
    ScheduleTimeFrame* m_pTimeFrame = nullptr;
    int m_iCurDay = -1;
    int m_iMaxItemNum = 8;
    bool m_bEnableEdit = false;
    QFormLayout* m_pFormLayout = nullptr;
    ScheduleTemplateData m_mapTemplate;
};

} // namespace kivui

#endif // KIVUI_SCHEDULEFRAME_H
