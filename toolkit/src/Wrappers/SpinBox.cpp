/*
 * Constructs a plain QSpinBox; the subclass adds no state or behaviour.
 */
#include "Wrappers/SpinBox.h"

namespace kivui {

SpinBox::SpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

SpinBox::~SpinBox() = default;

} // namespace kivui
