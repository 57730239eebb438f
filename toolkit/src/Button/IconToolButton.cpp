/*
 * Defines the style-sheet-selectable tool button; construction and destruction only pass through
 * to QToolButton.
 */
#include "Button/IconToolButton.h"

namespace kivui {

IconToolButton::IconToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

IconToolButton::~IconToolButton() = default;

} // namespace kivui
