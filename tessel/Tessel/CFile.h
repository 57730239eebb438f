#ifndef TESSEL_CFILE_H
#define TESSEL_CFILE_H

#include <QString>
#include <QStringList>

namespace Tessel {

// Whole-file reads of text resources (style sheets and the like), UTF-8.
class CFile
{
public:
    // The texts of `fileNames` in `folder`, in the given order, each followed
    // by a line feed so that the last line of one file never runs into the
    // next. A file that cannot be read is left out with a warning.
    static QString ReadAll(const QStringList& fileNames, const QString& folder);
    // The whole text of `path`; empty (with a warning) when it cannot be read.
    static QString ReadAll(const QString& path);
};

} // namespace Tessel

#endif // TESSEL_CFILE_H
