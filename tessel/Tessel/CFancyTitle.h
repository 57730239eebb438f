#ifndef TESSEL_CFANCYTITLE_H
#define TESSEL_CFANCYTITLE_H

#include "Tessel/CWidgetSizeFactory.h"
#include "Title/FancyTitle.h"

namespace Tessel {

// The older toolkit's draggable title frame (a QFrame with the window-state
// helper as second base) is the toolkit's.
using CFancyTitle = kivui::FancyTitle;

} // namespace Tessel

#endif // TESSEL_CFANCYTITLE_H
