/*
 * Stores the singleton's maximise mode, which starts as the available area and changes only
 * through the setter.
 */
#include "Window/WidgetMaximizeManager.h"

namespace kivui {

WidgetMaximizeManager::WidgetMaximizeManager() = default;

WidgetMaximizeManager::~WidgetMaximizeManager() = default;

void WidgetMaximizeManager::SetWidgetMaximizeMode(WidgetMaximizeMode mode)
{
    m_mode = mode;
}

WidgetMaximizeMode WidgetMaximizeManager::GetWidgetMaximizeMode() const
{
    return m_mode;
}

} // namespace kivui
