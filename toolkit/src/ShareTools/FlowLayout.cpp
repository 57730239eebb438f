/*
 * Flows items into rows. doLayout walks the items in order, puts each at its size hint, and starts
 * a new row when the next item would pass the right edge. setGeometry runs it to place items, and
 * heightForWidth runs it only to measure. A spacing of -1 falls back to the parent's spacing, then
 * to the item's style push-button spacing.
 */
#include "ShareTools/FlowLayout.h"

#include "ShareTools/LayoutFunction.h"

#include <QApplication>
#include <QWidget>

namespace kivui {

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // Items are removed through the shared LayoutFunction helper when the layout is destroyed.
    LayoutFunction::RemoveAllItem(this);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    // A widget parent gives its style's pixel metric and a layout parent gives its spacing.
    // Otherwise the result is -1, which doLayout turns into the item's style spacing.
    QObject* parentObject = parent();
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto* parentWidget = static_cast<QWidget*>(parentObject);
        return parentWidget->style()->pixelMetric(metric, nullptr, parentWidget);
    }
    if (auto* parentLayout = qobject_cast<QLayout*>(parentObject))
        return parentLayout->spacing();
    return -1;
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect area = rect.adjusted(left, top, -right, -bottom);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;

    for (QLayoutItem* item : m_itemList) {
        // Spacers have no widget: ask the application's style then.
        const QWidget* widget = item->widget();
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // Resolved per item, because the fallback depends on each item's own style.
        int spaceX = horizontalSpacing();
        if (spaceX == -1)
            spaceX = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1)
            spaceY = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);

        const QSize hint = item->sizeHint();
        // Because of lineHeight > 0, the first item of a row never wraps, even when it is wider
        // than the area. Example: area 0..99, items 50 wide, spacing 6: the second item at x=56
        // would end at 106 > 99, so it wraps.
        if (x + hint.width() > area.right() && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spaceY;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spaceX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // The top margin is already in y through area. Example: rect at y 0, margins 9, two rows 20
    // high, spacing 6: y = 9+26 = 35, and the result is 35+20+9 = 64.
    return y + lineHeight - rect.y() + bottom;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_itemList.append(item);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return Qt::Orientations();
}

QSize FlowLayout::minimumSize() const
{
    // Starting from (-1,-1), the result is the widest and tallest single item minimum plus
    // margins; an empty layout yields (-1,-1) plus margins.
    QSize size(-1, -1);
    for (const QLayoutItem* item : m_itemList)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // An out-of-range index gives nullptr, which ends QLayout's iteration over the items.
    return m_itemList.value(index, nullptr);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_itemList.size())
        return nullptr;
    // The removed item passes to the caller.
    return m_itemList.takeAt(index);
}

int FlowLayout::count() const
{
    return m_itemList.size();
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // A dry run at this width with zero height yields the height the rows need.
    return doLayout(QRect(0, 0, width, 0), true);
}

QSize FlowLayout::sizeHint() const
{
    // Equal to minimumSize: this is the largest single item, not a one-row layout.
    return minimumSize();
}

} // namespace kivui
