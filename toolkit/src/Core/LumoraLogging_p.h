#ifndef KIVUI_LUMORALOGGING_P_H
#define KIVUI_LUMORALOGGING_P_H

#include <QLoggingCategory>

// One logging category per family of the toolkit, all named "lumora.<family>".
// Debug output is off unless a logging rule turns it on
// (QT_LOGGING_RULES="lumora.*.debug=true"); warnings always print.
// These are internal to the library: client programs set rules by name.
namespace kivui {

Q_DECLARE_LOGGING_CATEGORY(lcCore)       // globals, helpers, screen geometry
Q_DECLARE_LOGGING_CATEGORY(lcData)       // pair data, files, temporary store
Q_DECLARE_LOGGING_CATEGORY(lcXml)        // the XML data tree
Q_DECLARE_LOGGING_CATEGORY(lcShareTools) // layouts and shared tools
Q_DECLARE_LOGGING_CATEGORY(lcCipher)     // legacy cipher helpers (never log key material)
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)    // frames, windows, dialogs, notices, controls
Q_DECLARE_LOGGING_CATEGORY(lcCalendar)   // calendars, pickers, date and time fields
Q_DECLARE_LOGGING_CATEGORY(lcSchedule)   // the weekly schedule editor
Q_DECLARE_LOGGING_CATEGORY(lcModels)     // item models
Q_DECLARE_LOGGING_CATEGORY(lcViews)      // item views, delegates, combo boxes, pagers
Q_DECLARE_LOGGING_CATEGORY(lcTabs)       // tab strip, tool bar, tool box, volume
Q_DECLARE_LOGGING_CATEGORY(lcTimeLine)   // chart engine and time sliders
Q_DECLARE_LOGGING_CATEGORY(lcCharts)     // pie chart and web statistics charts
Q_DECLARE_LOGGING_CATEGORY(lcLayouts)    // video-window layouts
Q_DECLARE_LOGGING_CATEGORY(lcPictures)   // picture lists, snapshots, printing

} // namespace kivui

#endif // KIVUI_LUMORALOGGING_P_H
