#ifndef KIVUI_CALENDARWIDGET_H
#define KIVUI_CALENDARWIDGET_H

#include "Calendar/struCalendarData.h"
#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QHash>
#include <QMap>
#include <QPixmap>
#include <QTextCharFormat>

#include <memory>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class Ui_CalendarWidgetUi;

namespace kivui {

class CalendarModel;

// The toolkit's month calendar: a fixed 191 x 200 frame with month and year
// navigation above a month grid. It shows the selection by selection mode,
// keeps a date range, marks days with coloured corner triangles and draws the
// weekday header over pictures that the style sheet sets.
class LUMORA_EXPORT CalendarWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QDate GetSelectedDate READ GetSelectedDate WRITE SetSelectedDate)
    Q_PROPERTY(QDate GetMinimumDate READ GetMinimumDate WRITE SetMinimumDate)
    Q_PROPERTY(QDate GetMaximumDate READ GetMaximumDate WRITE SetMaximumDate)
    Q_PROPERTY(Qt::DayOfWeek GetFirstDayOfWeek READ GetFirstDayOfWeek WRITE SetFirstDayOfWeek)
    Q_PROPERTY(SelectionMode GetSelectionMode READ GetSelectionMode WRITE SetSelectionMode)
    Q_PROPERTY(QPixmap m_pixLeftWeek READ GetLeftWeekPixmap WRITE SetLeftWeekPixmap)
    Q_PROPERTY(QPixmap m_pixMidWeek READ GetMidWeekPixmap WRITE SetMidWeekPixmap)
    Q_PROPERTY(QPixmap m_pixRightWeek READ GetRightWeekPixmap WRITE SetRightWeekPixmap)

public:
    // Handed to the view's selection mode unchanged.
    enum SelectionMode {
        NoSelection = 0,
        SingleSelection = 1,
        MultiSelection = 2,
    };
    Q_ENUM(SelectionMode)

    explicit CalendarWidget(QWidget* parent = nullptr);
    ~CalendarWidget() override;

    // Called by the delegate for every cell, after the standard painting.
    virtual void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void SetHeaderVisible(bool visible);
    bool IsHeaderVisible() const;
    void SetHorizontalHeaderFormat(struCalendarData::HorizontalHeaderFormat format);
    struCalendarData::HorizontalHeaderFormat GetHorizontalHeaderFormat() const;
    void SetSelectionMode(SelectionMode mode);
    SelectionMode GetSelectionMode() const;
    void SetOtherDayShown(bool show);
    void SetFirstDayOfWeek(Qt::DayOfWeek dayOfWeek);
    Qt::DayOfWeek GetFirstDayOfWeek() const;

    QTextCharFormat GetHeaderTextFormat() const;
    void SetHeaderTextFormat(const QTextCharFormat& format);
    QTextCharFormat GetWeekdayTextFormat(Qt::DayOfWeek dayOfWeek) const;
    void SetWeekdayTextFormat(Qt::DayOfWeek dayOfWeek, const QTextCharFormat& format);
    QMap<QDate, QTextCharFormat> GetDateTextFormat() const;
    QTextCharFormat GetDateTextFormat(const QDate& date) const;
    // A null date clears every date's format.
    void SetDateTextFormat(const QDate& date, const QTextCharFormat& format);

    QDate GetSelectedDate() const;
    void GetSelectedDate(QDate& begin, QDate& end) const;
    void SetSelectedDate(const QDate& date);
    // Makes `begin` the current date, then selects the range as given.
    void SetSelectedDate(const QDate& begin, const QDate& end);
    // The date of the grid's current cell; null when there is none.
    QDate GetCurrentDate() const;
    int GetYearShown() const;
    int GetMonthShown() const;
    // These do not consult the allowed range.
    void ShowYearMonth(int year, int month);
    void SetCurrentYearMonth(int year, int month);
    void ShowNextMonth();
    void ShowPreviousMonth();
    void ShowNextYear();
    void ShowPreviousYear();

    void SetMinimumDate(const QDate& date);
    QDate GetMinimumDate() const;
    void SetMaximumDate(const QDate& date);
    QDate GetMaximumDate() const;
    void SetDateRange(const QDate& min, const QDate& max);

    // At most one mark per date: a new colour replaces the old one.
    void SetDayMarkColor(const QDate& date, const QColor& color);
    void RemoveDayMark(const QDate& date);
    void RemoveAllDayMarkByColor(const QColor& color);
    void ClearAllDayMark();
    // The mark's colour, or an invalid colour.
    QColor GetColorByTickType(const QDate& date) const;
    void UpdateCell(const QDate& date);
    void UpdateCells();

    QPixmap GetLeftWeekPixmap() const;
    void SetLeftWeekPixmap(const QPixmap& pixmap);
    QPixmap GetMidWeekPixmap() const;
    void SetMidWeekPixmap(const QPixmap& pixmap);
    QPixmap GetRightWeekPixmap() const;
    void SetRightWeekPixmap(const QPixmap& pixmap);

signals:
    void SignalSelectionChanged();
    void SignalClicked(QDate date);
    void SignalDateChanged(QDate dtBegin, QDate dtEnd);
    void SignalYearMonthChanged(int iYear, int iMonth);
    void SignalEnterCalendar();

protected slots:
    void OnShowDate(QDate date);
    void OnChangeDate(QDate date, bool bMultiSelectedDate);
    void OnSelectDate(QDate dtBegin, QDate dtEnd);
    void OnPrevMonthClicked();
    void OnNextMonthClicked();
    void OnPrevYearClicked();
    void OnNextYearClicked();

private:
    void Update();
    void UpdateCurrentPage(QDate date);
    // ShowYearMonth(); false when a client deleted the calendar from its signal.
    bool ShowYearMonthKept(int year, int month);
    void UpdateBtnState();
    void UpdateYearMonthLabel();
    void UpdateButtonIcons();
    void RefreshView();
    void MakeCurrent(const QDate& date);
    // Shows the current date's month and tells about it, after a bound moved it.
    void FollowCurrentDate(const QDate& before);

    const std::unique_ptr<Ui_CalendarWidgetUi> m_pUi;
    QPixmap m_pixLeftWeek;
    QPixmap m_pixMidWeek;
    QPixmap m_pixRightWeek;
    // Looked up for every painted cell, so kept by date.
    QHash<QDate, QColor> m_hashDayMark;
    CalendarModel* m_pModel;
};

} // namespace kivui

#endif // KIVUI_CALENDARWIDGET_H
