/*
 * Builds the spin box with nothing beyond QSpinBox's own setup.
 */
#include "LineEdit/LineEditInterger.h"

namespace kivui {

LineEditInterger::LineEditInterger(QWidget* parent)
    : QSpinBox(parent)
{
}

} // namespace kivui
