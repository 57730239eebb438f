#ifndef KIVUI_RANGEDATETIMEEDIT_H
#define KIVUI_RANGEDATETIMEEDIT_H

#include "LineEdit/FancyLineEdit.h"

#include <QColor>
#include <QDateTime>

namespace kivui {

class BeginEndCalendarTimePopup;

// A read-only field showing a date-time range of at most seven calendar days,
// "yyyy.MM.dd hh:mm:ss-yyyy.MM.dd hh:mm:ss"; its right button opens the
// begin/end picker with times. A longer range is refused with a notice.
class LUMORA_EXPORT RangeDateTimeEdit : public FancyLineEdit
{
    Q_OBJECT

public:
    explicit RangeDateTimeEdit(QWidget* parent = nullptr);
    ~RangeDateTimeEdit() override;

    // Wide enough for the whole range in the field's font.
    QSize sizeHint() const override;

    // As a range confirmed in the picker: the seven-day rule applies.
    void setDateTimeRange(const QDateTime& begin, const QDateTime& end);
    void getDateTimeRange(QDateTime& begin, QDateTime& end);

    void clearBeginMark();
    void clearEndMark();
    void setBeginCalendarDayMarkColor(const QDate& date, const QColor& color);
    void setEndCalendarDayMarkColor(const QDate& date, const QColor& color);
    QDate getSelectedBeginDate() const;
    QDate getSelectedEndDate() const;
    int getBeginYearShown() const;
    int getBeginMonthShown() const;
    int getEndYearShown() const;
    int getEndMonthShown() const;

signals:
    void signalCalendarShow();
    void signalDateChanged(QDate dtBegin, QDate dtEnd);
    void signalYearMonthChanged(int iYear, int iMonth);
    void signalDataTimeChanged(QDateTime dtBegin, QDateTime dtEnd);

private slots:
    void onShowCalendar();
    void onDateTimeChanged(QDateTime dtBegin, QDateTime dtEnd);

private:
    BeginEndCalendarTimePopup* m_pPopup;
    QDateTime m_dtBegin;
    QDateTime m_dtEnd;
};

} // namespace kivui

#endif // KIVUI_RANGEDATETIMEEDIT_H
