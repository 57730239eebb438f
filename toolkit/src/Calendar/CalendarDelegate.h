#ifndef KIVUI_CALENDARDELEGATE_H
#define KIVUI_CALENDARDELEGATE_H

#include "Core/LumoraGlobal.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace kivui {

class CalendarWidget;

// Paints a calendar cell the standard way, then lets the calendar widget
// draw its day mark and header picture over it.
class LUMORA_EXPORT CalendarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // `calendar` is the delegate's Qt parent and the widget it calls.
    explicit CalendarDelegate(CalendarWidget* calendar);
    ~CalendarDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<CalendarWidget> m_pCalendar;
};

} // namespace kivui

#endif // KIVUI_CALENDARDELEGATE_H
