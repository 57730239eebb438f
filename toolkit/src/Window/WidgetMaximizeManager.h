#ifndef KIVUI_WIDGETMAXIMIZEMANAGER_H
#define KIVUI_WIDGETMAXIMIZEMANAGER_H

#include "Core/LumoraGlobal.h"
#include "Core/UiSingleton.h"

namespace kivui {

// How a client program wants its windows maximised.
enum WidgetMaximizeMode {
    WidgetMaximizeToAvailableArea = 0, // the screen minus docks and panels
    WidgetMaximizeToScreen = 1, // the whole screen
};

// Process-wide holder of the maximise mode chosen by a client program. The
// toolkit itself neither sets nor reads it.
class LUMORA_EXPORT WidgetMaximizeManager : public UiSingleton<WidgetMaximizeManager>
{
public:
    ~WidgetMaximizeManager() override;

    void SetWidgetMaximizeMode(WidgetMaximizeMode mode);
    WidgetMaximizeMode GetWidgetMaximizeMode() const;

private:
    friend class UiSingleton<WidgetMaximizeManager>;
    WidgetMaximizeManager();

    WidgetMaximizeMode m_mode = WidgetMaximizeToAvailableArea;
};

} // namespace kivui

#endif // KIVUI_WIDGETMAXIMIZEMANAGER_H
