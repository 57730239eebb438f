/*
 * Defines the categories the private header declares. Each is enabled from info level up without
 * rules, so info messages, warnings and errors print, and debug output needs a logging rule.
 */
#include "Core/LumoraLogging_p.h"

namespace kivui {

// The third argument is the lowest level enabled when no rule applies.
Q_LOGGING_CATEGORY(lcCore, "lumora.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcData, "lumora.data", QtInfoMsg)
Q_LOGGING_CATEGORY(lcXml, "lumora.xml", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShareTools, "lumora.sharetools", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCipher, "lumora.cipher", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWidgets, "lumora.widgets", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCalendar, "lumora.calendar", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSchedule, "lumora.schedule", QtInfoMsg)
Q_LOGGING_CATEGORY(lcModels, "lumora.models", QtInfoMsg)
Q_LOGGING_CATEGORY(lcViews, "lumora.views", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTabs, "lumora.tabs", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTimeLine, "lumora.timeline", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCharts, "lumora.charts", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLayouts, "lumora.layouts", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPictures, "lumora.pictures", QtInfoMsg)

} // namespace kivui
