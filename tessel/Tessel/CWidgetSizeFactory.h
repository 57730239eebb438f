#ifndef TESSEL_CWIDGETSIZEFACTORY_H
#define TESSEL_CWIDGETSIZEFACTORY_H

#include "Window/WidgetSizeFactory.h"

namespace Tessel {

// The older toolkit's window-state helper is the toolkit's: both read and
// write the same state properties of the window, so they always agree.
using CWidgetSizeFactory = kivui::WidgetSizeFactory;

} // namespace Tessel

#endif // TESSEL_CWIDGETSIZEFACTORY_H
