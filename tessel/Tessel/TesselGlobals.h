#ifndef TESSEL_TESSELGLOBALS_H
#define TESSEL_TESSELGLOBALS_H

#include "Core/Helpers.h"

#include <QLocale>
#include <QString>

class QTextCodec;

namespace Tessel {

// The program folder (where the executable and its data files lie), ending in "/".
QString GetTargetPath();
// The full path of `name` in the program folder; the file need not exist.
QString GetTargetPathFile(const QString& name);

// The older toolkit keeps a codec and a locale of its own, apart from the
// toolkit library's: the program hands it the system codec and the locale of
// its language at start-up. Until then the codec is the locale's and the
// locale the system's. The codec is not owned.
void InitGuiTextCodec(QTextCodec* codec);
QTextCodec* GetGuiTextCodec();
void InitGuiLocale(const QLocale& locale);
QLocale GetGuiLocale();

// The window a widget belongs to: the toolkit's own lookup.
using kivui::GetIndependentWindow;

} // namespace Tessel

#endif // TESSEL_TESSELGLOBALS_H
