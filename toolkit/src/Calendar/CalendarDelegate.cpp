#include "Calendar/CalendarDelegate.h"

#include "Calendar/CalendarWidget.h"

#include <QApplication>

namespace kivui {

CalendarDelegate::CalendarDelegate(CalendarWidget* calendar)
    : QStyledItemDelegate(calendar)
    , m_pCalendar(calendar)
{
}

CalendarDelegate::~CalendarDelegate() = default;

void CalendarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The standard painting, with the option filled from the index once: the
    // calendar's own drawing reads the same option.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (m_pCalendar)
        m_pCalendar->paintCell(painter, cell, index);
}

} // namespace kivui
