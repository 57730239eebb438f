#ifndef KIVUI_HELPERS_H
#define KIVUI_HELPERS_H

#include "Core/LumoraGlobal.h"
#include "Core/ScreenGeometry.h"
#include "Core/struSplitTypeData.h"

#include <QEvent>
#include <QModelIndex>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QObject;
class QStandardItemModel;
class QWidget;

namespace kivui {

// Regions of `rect` with rounded corners of `radius` (window and pop-up masks).
LUMORA_EXPORT QRegion RoundedRect(const QRect& rect, int radius);
LUMORA_EXPORT QRegion RoundedLeftRect(const QRect& rect, int radius);
LUMORA_EXPORT QRegion RoundedRightRect(const QRect& rect, int radius);
LUMORA_EXPORT QRegion RoundedTopRect(const QRect& rect, int radius);

// Strict "less than" predicates for std::sort.
LUMORA_EXPORT bool SortRectByX(const QRect* first, const QRect* second);
LUMORA_EXPORT bool SortRectByY(const QRect* first, const QRect* second);
LUMORA_EXPORT bool SortIndexByRow(const QModelIndex& first, const QModelIndex& second);

// Local time minus UTC, in seconds, at the moment of the call (UTC+8 gives 28800).
LUMORA_EXPORT int SystemTimeZoneToSecond();

// `size` bytes as text in `unit` ("TB", "GB", "MB", "KB" or "bytes", exact
// case), or in the largest unit the size reaches for any other unit. Numbers
// use the default locale; a non-zero size never shows as zero.
LUMORA_EXPORT QString GetFileSize(quint64 size, const QString& unit = QString(), int precision = 2);

// A readable name of the common event types, else the type's number.
LUMORA_EXPORT QString GetEventName(QEvent::Type type);

// The window `widget` belongs to. Without a class name: the nearest window
// strictly above it (null for a top-level widget). With one: the nearest
// window, `widget` itself included, that does not inherit that class.
LUMORA_EXPORT QWidget* GetIndependentWindow(QWidget* widget, const char* className = nullptr);
// The nearest widget in the parent chain of `object` (itself included) that is
// not a popup, tool, tool tip or splash screen; null when there is none.
LUMORA_EXPORT QWidget* GetParentWindow(QObject* object);

// Runs the event loop for `ms` milliseconds (at least one pass).
LUMORA_EXPORT void qWait(int ms);
// Blocks the thread for `ms` milliseconds without processing events.
LUMORA_EXPORT void qSleep(int ms);
LUMORA_EXPORT void CheckGUIThread(QObject* object);

// Counts checked rows under `parent`, descending only into checked rows. With
// role -1 a row counts when `value` is invalid; otherwise when its data for
// `role` is valid and equal to `value`.
LUMORA_EXPORT int GetCheckCount(QAbstractItemModel* model, const QModelIndex& parent, int role, const QVariant& value);
// Copies the rows under `sourceParent` (with their children) under
// `destinationParent`, in order, starting at `row` (-1 or past the end
// appends). A cell the source holds no item in gets an empty item, so the
// later cells keep their columns. Returns the number of source rows.
LUMORA_EXPORT int CopyModelData(QStandardItemModel* source, const QModelIndex& sourceParent,
    QStandardItemModel* destination, const QModelIndex& destinationParent, unsigned int row);

// 201 to 205, 300 to 303 and 400.
LUMORA_EXPORT bool IsCustomSplitType(struSplitTypeData::SplitType type);
// 201 to 205, the layouts the user edits.
LUMORA_EXPORT bool IsConfigurableCustomSplitType(struSplitTypeData::SplitType type);

} // namespace kivui

#endif // KIVUI_HELPERS_H
