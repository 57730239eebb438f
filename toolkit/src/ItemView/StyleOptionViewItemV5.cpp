/*
 * Copies a row's item option into the grid-line option, leaving the grid settings at their
 * defaults.
 */
#include "ItemView/StyleOptionViewItemV5.h"

namespace kivui {

StyleOptionViewItemV5::StyleOptionViewItemV5(const QStyleOptionViewItem& other)
    : QStyleOptionViewItem(other)
{
}

} // namespace kivui
