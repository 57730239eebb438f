#ifndef KIVUI_BEGINENDCALENDARWIDGET_H
#define KIVUI_BEGINENDCALENDARWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <memory>

class QLabel;
class Ui_BeginEndCalendarWidgetClassUi;

namespace kivui {

class CalendarWidget;
class HourTimeEditPopup;
class MinuteTimeEditPopup;
class TimeEdit;

// Picks a range: the begin month on the left and the end month on the right,
// each with its own header and, optionally, a time field; a label with
// today's date and a Confirm button. Confirm reports the range when its
// begin lies strictly before its end, else shows a notice.
class LUMORA_EXPORT BeginEndCalendarWidget : public QWidget
{
    Q_OBJECT

public:
    // Dates only.
    explicit BeginEndCalendarWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    BeginEndCalendarWidget(QWidget* parent, bool withTime, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BeginEndCalendarWidget() override;

    void SetWithTime();
    // The values Confirm compares with: owners set them before each opening.
    void SetDate(const QDate& begin, const QDate& end);
    void SetDateTime(const QDateTime& begin, const QDateTime& end);
    void SetDateRange(const QDate& min, const QDate& max);
    // Limits the dates only; the time fields are not limited.
    void SetDateTimeRange(const QDateTime& min, const QDateTime& max);
    void ClearBeginMark();
    void ClearEndMark();
    void SetBeginCalendarDayMarkColor(const QDate& date, const QColor& color);
    void SetEndCalendarDayMarkColor(const QDate& date, const QColor& color);
    QDate GetSelectedBeginDate() const;
    QDate GetSelectedEndDate() const;
    int GetBeginYearShown() const;
    int GetBeginMonthShown() const;
    int GetEndYearShown() const;
    int GetEndMonthShown() const;

signals:
    void SignalDateChanged(QDate dtBegin, QDate dtEnd);
    void SignalDateTimeChanged(QDateTime dtBegin, QDateTime dtEnd);
    void SignalClickedConfirmBtn();
    void SignalYearMonthChanged(int iYear, int iMonth);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnClickedTimeEdit();
    void OnHidePopupTimeWnd();
    void OnClickedConfirmBtn();
    void OnPrevMonthClicked();
    void OnNextMonthClicked();
    void OnDateChanged(QDate dtBegin, QDate dtEnd);

private:
    void SetUp();
    void ConnectTimeFields();
    void StepMonth(QObject* button, int months);
    // The label shows the month its calendar shows (a date beyond the range
    // is pulled back into it).
    void ShowMonthOf(const CalendarWidget* calendar, QLabel* label);
    void ShowNotice();

    const std::unique_ptr<Ui_BeginEndCalendarWidgetClassUi> m_pUi;
    bool m_bWithTime;
    QDate m_dtBegin;
    QDate m_dtEnd;
    QTime m_tmBegin;
    QTime m_tmEnd;
    HourTimeEditPopup* m_pBeginHourPopup;
    HourTimeEditPopup* m_pEndHourPopup;
    MinuteTimeEditPopup* m_pBeginMinutePopup;
    MinuteTimeEditPopup* m_pEndMinutePopup;
    bool m_bTimeFieldsConnected;
};

} // namespace kivui

#endif // KIVUI_BEGINENDCALENDARWIDGET_H
