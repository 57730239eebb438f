/*
 * Replaces QWidgetItem's placement for AlignHCenter items with one worked out from the parent
 * widget's width, while the size keeps QWidgetItem's limits of maximum size, hint and
 * height-for-width.
 */
#include "ShareTools/WidgetItem.h"

#include <QWidget>

namespace kivui {

WidgetItem::WidgetItem(QWidget* widget, Qt::Alignment alignment)
    : QWidgetItem(widget)
{
    setAlignment(alignment);
}

void WidgetItem::setGeometry(const QRect& rect)
{
    if (isEmpty())
        return;
    QWidget* widget = this->widget();
    const Qt::Alignment align = alignment();
    QWidget* parent = widget->parentWidget();
    if (!(align & Qt::AlignHCenter) || !parent) {
        QWidgetItem::setGeometry(rect);
        return;
    }

    // The width is the cell capped by the maximum size and then by the preferred width; an Ignored
    // direction takes the widget's own hint (at least its minimum) instead of the item's.
    QSize size = rect.size().boundedTo(maximumSize());
    QSize preferred = sizeHint();
    const QSize ownHint = widget->sizeHint().expandedTo(widget->minimumSize());
    const QSizePolicy policy = widget->sizePolicy();
    if (policy.horizontalPolicy() == QSizePolicy::Ignored)
        preferred.setWidth(ownHint.width());
    if (policy.verticalPolicy() == QSizePolicy::Ignored)
        preferred.setHeight(ownHint.height());
    size.setWidth(qMin(size.width(), preferred.width()));
    if (align & Qt::AlignVertical_Mask) {
        const int wanted = hasHeightForWidth() ? heightForWidth(size.width()) : preferred.height();
        size.setHeight(qMin(size.height(), wanted));
    }

    // Centred on the parent, never left of the cell: parent 401 wide and widget 100 give 400/2 -
    // 50 = 150, and a cell starting at 200 moves it to 200.
    const int x = qMax((parent->width() - 1) / 2 - size.width() / 2, rect.left());
    int y;
    if (align & Qt::AlignBottom)
        y = rect.bottom() - size.height() + 1;
    else if (align & Qt::AlignTop)
        y = rect.top();
    else
        y = rect.top() + (rect.bottom() - size.height() - rect.top() + 1) / 2;
    widget->setGeometry(x, y, size.width(), size.height());
}

} // namespace kivui
