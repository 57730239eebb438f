#ifndef KIVUI_TOOLKITGLOBALS_H
#define KIVUI_TOOLKITGLOBALS_H

#include "Core/LumoraGlobal.h"

#include <QByteArray>
#include <QLocale>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QMimeData;
class QTextCodec;

namespace kivui {

// The 8-bit codec in which the toolkit measures and converts text (the byte
// limits of its validators and text edits). Set to the locale's codec when the
// library is loaded; the toolkit never owns it.
LUMORA_EXPORT void InitGuiTextCodec(QTextCodec* codec);
LUMORA_EXPORT QTextCodec* GetGuiTextCodec();

// The locale whose day and month names the calendars show. Set to
// QLocale::system() when the library is loaded.
LUMORA_EXPORT void InitGuiLocale(const QLocale& locale);
LUMORA_EXPORT QLocale GetGuiLocale();

// Decode/encode with `codec`, or with the GUI text codec when it is null.
LUMORA_EXPORT QString ConvertToUnicode(const char* data, QTextCodec* codec = nullptr);
LUMORA_EXPORT QByteArray ConvertFromUnicode(const QString& text, QTextCodec* codec = nullptr);

// The folder of the running executable followed by "/"; data files live there.
LUMORA_EXPORT QString GetTargetPath();
// `path` unchanged when absolute, else GetTargetPath() + path (not normalised).
LUMORA_EXPORT QString GetTargetPathFile(const QString& path);
// GetTargetPath() + "../Resources/", the resource folder of an application bundle.
LUMORA_EXPORT QString GetResources();

// Loads a picture through the global QPixmapCache, keyed by `path` as written.
// A picture that cannot be read gives a null pixmap and is not cached.
LUMORA_EXPORT QPixmap QStringCovertPixmap(const QString& path);

// The local file paths of the URLs a drag carries, in order; other URLs drop out.
LUMORA_EXPORT QStringList GetDragFiles(const QMimeData* mimeData);

} // namespace kivui

#endif // KIVUI_TOOLKITGLOBALS_H
