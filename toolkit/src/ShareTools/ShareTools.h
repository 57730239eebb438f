#ifndef SHARETOOLS_SHARETOOLS_H
#define SHARETOOLS_SHARETOOLS_H

#include "Core/LumoraGlobal.h"

#include <QByteArray>
#include <QString>

class QBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPointF;
class QRectF;
class QWidget;

// Small tools shared by the toolkit's widgets and the program's pages.
namespace ShareTools {

// Carries `<<` for ShareTools::clearLayout(): clearLayout() << layout.
class LUMORA_EXPORT ShareLayoutClearner
{
public:
    ShareLayoutClearner& clearLayoutRealize(QBoxLayout* layout);
    ShareLayoutClearner& operator<<(QBoxLayout* layout) { return clearLayoutRealize(layout); }
};

// Carries `<<` for ShareTools::reloadStyle(): reloadStyle() << widget.
class LUMORA_EXPORT ShareStyleReloader
{
public:
    ShareStyleReloader& reloadStyleRealize(QWidget* widget);
    ShareStyleReloader& operator<<(QWidget* widget) { return reloadStyleRealize(widget); }
};

// Carries `<<` for ShareTools::debugMessage(); discards what it is given.
class LUMORA_EXPORT MessgaeDebugger
{
public:
    MessgaeDebugger& debugMessageRealize(const QString& message);
    MessgaeDebugger& operator<<(const QString& message) { return debugMessageRealize(message); }
};

LUMORA_EXPORT double dpi();

// Takes every item out of `layout` and deletes it; the widgets stay alive with
// their parent. `layout` must not be null.
LUMORA_EXPORT void clearLayout(QBoxLayout* layout);
LUMORA_EXPORT ShareLayoutClearner clearLayout();

// Un-polishes and polishes `w` so that style sheets see changed properties.
// `w` must not be null.
LUMORA_EXPORT void reloadStyle(QWidget* w);
LUMORA_EXPORT ShareStyleReloader reloadStyle();

// The toolkit's debug sink: discards the message.
LUMORA_EXPORT void debugMessage(const QString& message);
LUMORA_EXPORT MessgaeDebugger debugMessage();

// Appends `item` to `list` and shows `widget` in it. The list takes both.
LUMORA_EXPORT void addWidgetToListWidget(QListWidget* list, QWidget* widget, QListWidgetItem* item);
// Finds the item whose item widget is `widget`. Writes it (or null when none
// matches) to `*item` when `item` is given; returns whether one was found.
LUMORA_EXPORT bool getListItemFromWidget(QListWidget* list, QWidget* widget, QListWidgetItem** item);

LUMORA_EXPORT quint64 getPointerAddress(void* pointer);

// Conversions with the system's (the locale's) codec.
LUMORA_EXPORT QString decodeFromSytemEncode(const QByteArray& data);
LUMORA_EXPORT QByteArray encodeToSytemCodec(const QString& text);

// The whole content of the file read in text mode; a null array when the file
// is missing or cannot be opened (an existing empty file gives an empty array).
LUMORA_EXPORT QByteArray getFileContent(const QString& path);
// Replaces the content of an existing file, whole or not at all; false when the
// file does not exist or cannot be written (its old content then stays).
LUMORA_EXPORT bool saveFileContent(const QString& path, const QByteArray& data);

// Whether `point` lies in `rect`, edges included, within 0.0001.
LUMORA_EXPORT bool rectIn(const QRectF& rect, const QPointF& point);

} // namespace ShareTools

#endif // SHARETOOLS_SHARETOOLS_H
