#ifndef STOVIX_STOVIXLOGGING_H
#define STOVIX_STOVIXLOGGING_H

#include <QLoggingCategory>

// One logging category per area of the program, all named "stovix.<area>".
// Debug output is off unless a logging rule turns it on
// (QT_LOGGING_RULES="stovix.*.debug=true"); warnings always print, so a
// normal run prints nothing.
Q_DECLARE_LOGGING_CATEGORY(lcStovixEngine) // reference tables, rates, the scene table
Q_DECLARE_LOGGING_CATEGORY(lcStovixServices) // settings, languages, start-up, skins, desktop
Q_DECLARE_LOGGING_CATEGORY(lcStovixDialogs) // about panel, template update, tip and warning
Q_DECLARE_LOGGING_CATEGORY(lcStovixDeviceEditor) // the entry form and its scene selector
Q_DECLARE_LOGGING_CATEGORY(lcStovixDeviceList) // the device list, its cards and the report
Q_DECLARE_LOGGING_CATEGORY(lcStovixCalculator) // the calculator and its result pages
Q_DECLARE_LOGGING_CATEGORY(lcStovixMainWindow) // the main window and the capacity page

#endif // STOVIX_STOVIXLOGGING_H
