/*
 * Subclasses QRadioButton, passing both constructors' arguments straight through and adding
 * nothing else.
 */
#include "CheckRadio/RadioButton.h"

namespace kivui {

RadioButton::RadioButton(QWidget* parent)
    : QRadioButton(parent)
{
}

RadioButton::RadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
}

RadioButton::~RadioButton() = default;

} // namespace kivui
