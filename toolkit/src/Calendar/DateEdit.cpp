/*
 * Only constructs the QDateEdit subclass; it adds no behaviour of its own.
 */
#include "Calendar/DateEdit.h"

namespace kivui {

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent)
{
}

DateEdit::~DateEdit() = default;

} // namespace kivui
