#ifndef STOVIX_FILEFAULTS_H
#define STOVIX_FILEFAULTS_H

// File-system faults made inside a test, for the writers and readers of the
// toolkit and the program; include it with #include "TestSupport/FileFaults.h".

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace FileFaults {

// While alive, no file this process writes grows beyond `bytes`: a write past
// it fails (EFBIG) as one on a full disk fails (ENOSPC), at the moment the
// data leaves the program's buffers.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Without this the write past the limit ends the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_active)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};

// While alive, file permissions apply to this thread as to an ordinary user,
// even when the test runs as root (who may write anywhere).
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
            m_switched = true;
        }
    }
    ~OrdinaryUser()
    {
        if (m_switched) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

inline bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Larger than any reader of the program and the toolkit takes (16 MB).
constexpr qint64 HugeFileSize = 17 * 1024 * 1024;

// Puts in place of the file at `path` (whatever stood there goes; the folder
// is made) the file object `kind` names:
//   "file"        `content`
//   "empty"       a file of no bytes
//   "huge"        a file of HugeFileSize bytes (sparse: made at once)
//   "garbage"     a file of every byte value, NUL included
//   "folder"      a folder
//   "fifo"        a FIFO, which a reader that opens it waits on
//   "zero"        a link to /dev/zero, a device without end
//   "dangling"    a link that leads nowhere
//   "loop"        a link to itself
//   "unreadable"  `content`, mode 000: unreadable while an OrdinaryUser reads
//                 (the folders above it must let that user through)
//   "wrong case"  `content` under the file name in lower case
//   "missing"     nothing
inline bool putInPlace(const QString& path, const QString& kind, const QByteArray& content)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.path()))
        return false;
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            QDir(path).removeRecursively();
        else
            ::unlink(QFile::encodeName(path).constData());
    }
    const auto write = [](const QString& target, const QByteArray& bytes) {
        QFile file(target);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    if (kind == QLatin1String("file"))
        return write(path, content);
    if (kind == QLatin1String("empty"))
        return write(path, QByteArray());
    if (kind == QLatin1String("huge")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(HugeFileSize);
    }
    if (kind == QLatin1String("garbage")) {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 7) & 0xFF);
        return write(path, bytes);
    }
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("fifo"))
        return makeFifo(path);
    if (kind == QLatin1String("zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("dangling"))
        return QFile::link(path + QStringLiteral(".gone"), path);
    if (kind == QLatin1String("loop"))
        return QFile::link(path, path);
    if (kind == QLatin1String("unreadable"))
        return write(path, content) && setMode(path, 0);
    if (kind == QLatin1String("wrong case"))
        return write(info.dir().filePath(info.fileName().toLower()), content);
    return kind == QLatin1String("missing");
}

} // namespace FileFaults

#endif // STOVIX_FILEFAULTS_H
