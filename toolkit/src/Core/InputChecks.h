#ifndef KIVUI_INPUTCHECKS_H
#define KIVUI_INPUTCHECKS_H

#include "Core/LumoraGlobal.h"

#include <QString>

// Checks of names and values typed by a user, and three small text helpers.
// All are pure functions of their arguments.
//
// Kept as client programs know it: ParseMonthValid only refuses the days a
// month never has (30 and 31 February, 31 April, June, September and
// November). It has no leap-year rule and no range check, so a day of 0 or 40,
// or a month of 13, passes.
namespace kivui {

// None of ' \ / : * ? " < > | in the text; an empty text is valid.
LUMORA_EXPORT bool IsInputValid(const QString& text);
// As IsInputValid, but the apostrophe is allowed.
LUMORA_EXPORT bool IsInputValidV2(const QString& text);
// The zero-terminated bytes hold a double-byte GBK character: a byte of 81 to
// FE (hex) followed by one of 40 to FE. Null gives false.
LUMORA_EXPORT bool ParseGBK(const char* bytes);
// The day can occur in the month (see above).
LUMORA_EXPORT bool ParseMonthValid(int month, int day);

// The text in double quotes; every "&quot;", also one already in the text,
// becomes a double quote.
LUMORA_EXPORT QString ParseUrl(const QString& text);
// `text` with `length` characters from `position` replaced (QString::replace,
// which clamps a span that runs out of the text).
LUMORA_EXPORT QString ReplaceString(QString text, int position, int length, const QString& replacement);
// Every "//" replaced by "/" in one left-to-right pass: "///" becomes "//".
LUMORA_EXPORT QString ParsePathName(QString path);

} // namespace kivui

#endif // KIVUI_INPUTCHECKS_H
