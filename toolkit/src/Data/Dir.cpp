#include "Data/Dir.h"

#include <QDir>
#include <QFileInfo>

namespace kivui {

bool Dir::MkDir(const QString& path)
{
    // The folder keeps the umask's permissions: opening it to group and others
    // would let any local user plant files in it.
    return !path.isEmpty() && QDir().mkdir(path);
}

bool Dir::MkPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QChar separator = QDir::separator();
    int start = 0;
    while (true) {
        const int next = path.indexOf(separator, start);
        const int end = next < 0 ? path.size() : next;
        // The path ended with a separator that was already handled.
        if (next < 0 && end == start)
            return true;
        // An absolute path begins with an empty prefix: the root exists.
        const QString prefix = path.left(end);
        if (!prefix.isEmpty() && !QFileInfo::exists(prefix) && !MkDir(prefix))
            return false;
        if (next < 0)
            return true;
        start = next + 1;
    }
}

} // namespace kivui
