#include "Data/MadeFolders_p.h"

#include <QDir>
#include <QFileInfo>

namespace kivui {

MadeFolders::~MadeFolders()
{
    RemoveMade();
}

bool MadeFolders::Make(const QString& path)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString& folder : qAsConst(missing)) {
        // The folder keeps the umask's permissions, as every folder the
        // toolkit makes. One that appeared meanwhile is someone else's.
        if (QDir().mkdir(folder)) {
            m_made.append(folder);
        } else if (!QFileInfo(folder).isDir()) {
            RemoveMade();
            return false;
        }
    }
    return true;
}

void MadeFolders::Keep()
{
    m_made.clear();
}

void MadeFolders::RemoveMade()
{
    // rmdir takes empty folders only.
    while (!m_made.isEmpty())
        QDir().rmdir(m_made.takeLast());
}

} // namespace kivui
