/*
 * Defines the categories declared in the header. Each one starts with info and more severe
 * messages on, so debug output needs a logging rule.
 */
#include "StovixLogging.h"

Q_LOGGING_CATEGORY(lcStovixEngine, "stovix.engine", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStovixServices, "stovix.services", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStovixDialogs, "stovix.dialogs", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStovixDeviceEditor, "stovix.deviceeditor", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStovixDeviceList, "stovix.devicelist", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStovixCalculator, "stovix.calculator", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStovixMainWindow, "stovix.mainwindow", QtInfoMsg)
