#ifndef KIVUI_CALENDARVIEW_H
#define KIVUI_CALENDARVIEW_H

#include "Core/LumoraGlobal.h"

#include <QDate>
#include <QPersistentModelIndex>
#include <QTableView>

namespace kivui {

class CalendarModel;

// The month grid of the calendar widget. Keys, the wheel and mouse gestures
// become date requests, emitted as signals for the widget to carry out; while
// the left button is held the days between the pressed one and the one under
// the pointer are selected in reading order. With a model other than
// CalendarModel it is a plain table view.
class LUMORA_EXPORT CalendarView : public QTableView
{
    Q_OBJECT

public:
    explicit CalendarView(QWidget* parent = nullptr);
    ~CalendarView() override;

    void Update();
    void keyboardSearch(const QString& search) override;
    // The date under the pointer; null off the calendar model's days, and
    // outside its allowed range.
    QDate handleMouseEvent(QMouseEvent* event) const;
    // Where navigation starts: the current cell's date, or the first day of
    // the shown month when no cell with a date is current.
    QDate GetNavigationDate() const;

signals:
    void SignalShowDate(QDate date);
    void SignalChangeDate(QDate date, bool bMultiSelectedDate);
    void SignalClicked(QDate date);
    void SignalSelectDate(QDate dtBegin, QDate dtEnd);
    void SignalEnterCalendar();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    CalendarModel* CalendarModelOf() const;
    void SelectReadingOrder(const QModelIndex& current);

    bool m_bDatePressed;
    QPersistentModelIndex m_indexPressed;
    QPersistentModelIndex m_indexLastSelected;
    bool m_bPressedInShownMonth;
    // Wheel travel not yet turned into months (touchpads send small steps).
    int m_iWheelDelta;
};

} // namespace kivui

#endif // KIVUI_CALENDARVIEW_H
