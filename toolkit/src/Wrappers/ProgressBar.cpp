/*
 * Constructs a plain QProgressBar; the subclass adds no state or behaviour.
 */
#include "Wrappers/ProgressBar.h"

namespace kivui {

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}

ProgressBar::~ProgressBar() = default;

} // namespace kivui
