#ifndef KIVUI_MULTITIMESLIDER_H
#define KIVUI_MULTITIMESLIDER_H

#include "TimeLine/TimeSlider.h"
#include "TimeLine/struTimeSliderData.h"

#include <QIcon>
#include <QList>
#include <QMap>
#include <QStringList>

#include <ctime>

namespace kivui {

class MultiChartView;
class ScrollBar;
class SelectRectSeries;
class TimeRectSeries;
class TimeSliderFilterPopup;

// Up to 64 rows of record segments on one time axis: a ruler band on top,
// the rows below with their names, a play line, the synchronised middle line,
// a level filter and a marquee selection on the selected row. The user drags
// the ruler to scroll in time, clicks a record of row 0 for its time and
// drags across it for an interval.
class LUMORA_EXPORT MultiTimeSlider : public TimeSlider
{
    Q_OBJECT

public:
    // At most this many rows and record series.
    static constexpr int MaxRows = 64;

    explicit MultiTimeSlider(QWidget* parent = nullptr);
    ~MultiTimeSlider() override;

    void SetTimeSliderCount(uint count);
    void LoadChartView();
    void UpdateTimeSlider();
    void SetShowSimplifyMode();
    int GetHintHeight() const;
    int GetRowCount() const { return m_nRowCount; }

    void AddTime(QList<struTimeSliderData::TimeSegmentParam>& segments, int row);
    void AddTime(QMap<uint, QList<struTimeSliderData::TimeSegmentParam>>& rows);
    void ClearTime(int row);
    void ClearAllTimeRectSeries();
    void RemoveTimeByTimeLevel(int level, int row);

    void SetPlayTime(uint row, uint time, bool follow);
    void ClearSinglePlayLine(int row);
    void OpenSynTime();
    void CloseSynTime();
    bool IsSyncTime() const;
    void SetSyncTime(uint time);

    void AddTimeLevel(const QIcon& icon, const QString& name, int level);
    void AddTimeLevels(const QList<int>& levels);
    void ClearTimeLevel();

    void SetSpanType(TimeSliderOneScale step);
    void SetCurrentTime(const QDateTime& time);
    void SetCalendarHide(bool hide);
    void SetChartName(uint row, const QString& name);
    void SetChartNames(const QStringList& names);

    void SetShowIndex(uint row);
    void SetSelectIndex(uint row);
    int GetSelectIndex() const;
    void ClearSelectTimeSlider();
    bool IsOpenSelectRect() const;
    void ClearMarqueeArea();
    void GetMarqueeAreaRects(uint& row, QList<struTimeSliderData::SelectedData>& out) const;
    void GetValidMarqueeAreaRects(uint& row, QList<struTimeSliderData::SelectedData>& out) const;

    void Reset() override;

    MultiChartView* GetChartView() const;
    TimeSliderFilterPopup* GetFilterPopup() const { return m_pFilterPopup; }

signals:
    void SignalMouseClick(time_t tmClick);
    void SignalMouseClick(int row, time_t tmClick);
    void SignalSelect(int row, time_t tmBegin, time_t tmEnd);
    void SignalClicked(int row);
    void SignalPopupCalendar();
    void SignalCalendarDateChanged(const QDate& date);

public slots:
    void OnPopupFilterMenu();
    void OnFilterTriggered(const QList<int>& levels);
    void OnScrollBarValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // AddTime of one row without the repaint; false for a row without series.
    bool addRow(const QList<struTimeSliderData::TimeSegmentParam>& segments, int row);
    QVector<TimeRectSeries*> recordSeries() const;
    SelectRectSeries* selectionSeries() const;
    void setSelectionPoints(SelectRectSeries* selection, int rows) const;
    void handLevelsToRows(const QList<int>& levels);
    // The ruler band of a press: x 0 to chart width - 1, y 0 to top - 1.
    QRect pressBand() const;
    // Unix seconds of pixel x of the current range.
    time_t timeAtX(int x) const;

    TimeSliderFilterPopup* m_pFilterPopup;
    ScrollBar* m_pScrollBar;
    QPoint m_ptPress;
    bool m_bMarqueeDrag = false;
    int m_nRowCount = 1;
    int m_nTop = 50;
    int m_nRowHeight = 24;
    int m_nRecordOffset = 10;
    int m_nSpanType = TimeSliderDayBy2Hours;
    QList<int> m_listLevels;
    int m_nHintHeight;
};

} // namespace kivui

#endif // KIVUI_MULTITIMESLIDER_H
