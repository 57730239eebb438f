#ifndef KIVUI_FILE_H
#define KIVUI_FILE_H

#include "Core/LumoraGlobal.h"

#include <QString>
#include <QStringList>

namespace kivui {

// Whole-file reading for client programs (style sheets, small text files).
class LUMORA_EXPORT File
{
public:
    // The bytes of the file up to its first zero byte, one character per byte
    // (Latin-1); an empty string when it cannot be opened.
    static QString ReadAll(const QString& path);
    // The contents of `names` in `folder`, joined in list order without
    // separators; a file that cannot be opened adds nothing. An empty folder
    // reads nothing.
    static QString ReadAll(const QStringList& names, const QString& folder);
};

} // namespace kivui

#endif // KIVUI_FILE_H
