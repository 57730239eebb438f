/*
 * Linear searches and removals over a QLayout's items; each function gives a neutral result (-1,
 * null or nothing done) for a null layout or null item.
 */
#include "ShareTools/LayoutFunction.h"

#include <QLayout>

namespace kivui {

int LayoutFunction::IndexOfItem(const QLayout* layout, QLayoutItem* item)
{
    if (!layout || !item)
        return -1;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i) == item)
            return i;
    }
    return -1;
}

QLayoutItem* LayoutFunction::TakeItem(QLayout* layout, const QWidget* widget)
{
    // A null widget would match every spacer and nested layout.
    if (!layout || !widget)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->widget() == widget)
            return layout->takeAt(i);
    }
    return nullptr;
}

void LayoutFunction::RemoveAllItem(QLayout* layout)
{
    if (!layout)
        return;
    // Always index 0: each takeAt shifts the remaining items down, and it returns null once the
    // layout is empty, which ends the loop.
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
}

} // namespace kivui
