#ifndef KIVUI_LAYOUTELEMENTCONFIG_P_H
#define KIVUI_LAYOUTELEMENTCONFIG_P_H

#include "Core/LumoraGlobal.h"
#include "WidgetLayout/LayoutElementConfig.h"

#include <QString>
#include <QVector>

namespace kivui {

// Whether the element lies inside the grid cap: row and column at least 0,
// spans at least 1, row + span and column + span at most MaxLayoutGridSpan.
LUMORA_AUTOTEST_EXPORT bool IsPlaceableElement(const struLayoutElementData& element);

// The comma-separated stretch text as factors, one per part (empty parts
// kept; a part that is no number is 0), each bounded to 0..MaxLayoutStretch.
LUMORA_AUTOTEST_EXPORT QVector<int> LayoutStretchFactors(const QString& text);

} // namespace kivui

#endif // KIVUI_LAYOUTELEMENTCONFIG_P_H
