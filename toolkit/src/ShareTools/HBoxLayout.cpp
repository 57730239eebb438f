/*
 * Wraps QBoxLayout's add and insert calls with null checks, so a null widget, item or layout is
 * ignored. Insertions can be placed in front of a reference widget found with indexOf. Item
 * insertions set their stretch afterwards by index.
 */
#include "ShareTools/HBoxLayout.h"

#include <QSpacerItem>
#include <QWidget>

namespace kivui {

HBoxLayout::HBoxLayout(QWidget* parent)
    : QBoxLayout(QBoxLayout::LeftToRight, parent)
{
}

HBoxLayout::~HBoxLayout() = default;

void HBoxLayout::AddWidget(QWidget* widget)
{
    if (widget)
        addWidget(widget, 0, Qt::Alignment());
}

void HBoxLayout::InsertWidget(int index, QWidget* widget, int stretch, Qt::Alignment alignment)
{
    if (widget)
        insertWidget(index, widget, stretch, alignment);
}

void HBoxLayout::InsertWidget(QWidget* reference, QWidget* widget, int stretch, Qt::Alignment alignment)
{
    if (reference && widget)
        insertWidget(indexOf(reference), widget, stretch, alignment);
}

void HBoxLayout::AddItem(QLayoutItem* item, int stretch)
{
    if (!item)
        return;
    addItem(item);
    // The item just appended is the last one, so its index is count() - 1.
    setStretch(count() - 1, stretch);
}

int HBoxLayout::IndexOfItem(QLayoutItem* item) const
{
    return LayoutFunction::IndexOfItem(this, item);
}

void HBoxLayout::InsertItem(QWidget* reference, QLayoutItem* item, int stretch)
{
    if (!reference || !item)
        return;
    insertItem(indexOf(reference), item);
    // The index is looked up again because a reference not in the layout puts the item at the end,
    // not at -1.
    setStretch(IndexOfItem(item), stretch);
}

void HBoxLayout::InsertItem(int index, QLayoutItem* item)
{
    if (item)
        insertItem(index, item);
}

void HBoxLayout::InsertSpacerItem(QWidget* reference, QSpacerItem* spacer)
{
    if (reference && spacer)
        insertSpacerItem(indexOf(reference), spacer);
}

void HBoxLayout::AddLayout(QLayout* layout)
{
    if (layout)
        addLayout(layout, 0);
}

void HBoxLayout::SetLayoutContentsMargins(int left, int top, int right, int bottom)
{
    setContentsMargins(left, top, right, bottom);
}

void HBoxLayout::SetLayoutSpacing(int spacing)
{
    setSpacing(spacing);
}

} // namespace kivui
