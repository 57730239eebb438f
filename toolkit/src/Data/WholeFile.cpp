#include "Data/WholeFile_p.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivui {
namespace {

// The toolkit's category for files, of its own: the program links this code
// too, beside the library.
Q_LOGGING_CATEGORY(lcFiles, "lumora.data")

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Why a step failed: the words for the log, and the system's own words when
// a system call failed (empty otherwise), for callers that tell a user why.
struct Reason
{
    QString text;
    QString system;
};

// A system call failed with `code`: its words, after the step's name when given.
void setSystemReason(Reason* reason, int code, const QString& step = QString())
{
    reason->system = qt_error_string(code);
    reason->text = step.isEmpty() ? reason->system : step + QStringLiteral(": ") + reason->system;
}

// fsync reports what did not reach the disk. Some file systems (NFS, FUSE)
// report a lost write-back only when the file is closed, and QSaveFile's
// commit closes without looking: closing a duplicate of the descriptor runs
// the same check while a failure can still keep the old file.
bool syncToDisk(int fd, Reason* reason)
{
    if (::fsync(fd) != 0) {
        setSystemReason(reason, errno, QStringLiteral("fsync"));
        return false;
    }
    const int duplicate = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0 || ::close(duplicate) != 0) {
        setSystemReason(reason, errno, QStringLiteral("close"));
        return false;
    }
    return true;
}

// A regular file rewritten where it lies, for a folder that takes no new file.
// Nothing changes before the new size is reserved, so a full disk or a size
// limit refuses the write up front; the old bytes are kept and written back
// over whatever a later failing step changed.
class InPlaceWriter
{
public:
    explicit InPlaceWriter(const QString& path)
        : m_path(path)
    {
    }
    ~InPlaceWriter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InPlaceWriter(const InPlaceWriter&) = delete;
    InPlaceWriter& operator=(const InPlaceWriter&) = delete;

    WholeFile::WriteResult write(const QByteArray& data, Reason* reason)
    {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0) {
            setSystemReason(reason, errno);
            return WholeFile::OpenFailed;
        }
        struct stat status
        {
        };
        if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            reason->text = QStringLiteral("not a regular file");
            return WholeFile::NotReplaceable;
        }
        if (status.st_size > WholeFile::MaxInPlaceSize) {
            reason->text
                = QStringLiteral("larger than %1 bytes, too large to rewrite in place").arg(WholeFile::MaxInPlaceSize);
            return WholeFile::OpenFailed;
        }
        if (!readOld(status.st_size, reason))
            return WholeFile::OpenFailed;
        return replace(data, reason) ? WholeFile::Written : WholeFile::WriteFailed;
    }

private:
    bool readOld(qint64 size, Reason* reason)
    {
        m_old.resize(int(size));
        qint64 done = 0;
        while (done < size) {
            const ssize_t part = ::pread(m_fd, m_old.data() + done, size_t(size - done), done);
            if (part < 0 && errno == EINTR)
                continue;
            if (part < 0) {
                setSystemReason(reason, errno);
                return false;
            }
            if (part == 0) {
                reason->text = QStringLiteral("the file shrank while read");
                return false;
            }
            done += part;
        }
        return true;
    }

    bool replace(const QByteArray& data, Reason* reason)
    {
        if (!data.isEmpty()) {
            const int reserved = ::posix_fallocate(m_fd, 0, data.size());
            if (reserved != 0) {
                setSystemReason(reason, reserved, QStringLiteral("cannot reserve %1 bytes").arg(data.size()));
                restore(0);
                return false;
            }
        }
        qint64 written = 0;
        if (!writeAt(data, &written)) {
            setSystemReason(reason, errno);
            restore(written);
            return false;
        }
        const qint64 changed = qMax(data.size(), m_old.size());
        if (data.size() < m_old.size() && ::ftruncate(m_fd, data.size()) != 0) {
            setSystemReason(reason, errno);
            restore(changed);
            return false;
        }
        if (!syncToDisk(m_fd, reason)) {
            restore(changed);
            return false;
        }
        return true;
    }

    // Writes `data` from the start of the file; `written` counts what got there.
    bool writeAt(const QByteArray& data, qint64* written) const
    {
        while (*written < data.size()) {
            const ssize_t part
                = ::pwrite(m_fd, data.constData() + *written, size_t(data.size() - *written), off_t(*written));
            if (part < 0 && errno == EINTR)
                continue;
            if (part <= 0)
                return false;
            *written += part;
        }
        return true;
    }

    // Puts the old content back over the first `changed` bytes, at its old size.
    void restore(qint64 changed) const
    {
        qint64 written = 0;
        const QByteArray back = m_old.left(int(qMin<qint64>(changed, m_old.size())));
        if (writeAt(back, &written) && ::ftruncate(m_fd, m_old.size()) == 0 && ::fsync(m_fd) == 0)
            return;
        qCWarning(lcFiles).noquote() << "the old content of" << m_path
                                     << "could not be written back:" << qt_error_string(errno);
    }

    const QString m_path;
    int m_fd = -1;
    QByteArray m_old;
};

WholeFile::WriteResult writeInPlace(
    const QString& path, const WholeFile::Producer& produce, QString* error, QString* systemError)
{
    // The new size must be known before the file is touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!produce(&buffer)) {
        setError(error, QStringLiteral("cannot write %1: the content could not be produced").arg(path));
        return WholeFile::WriteFailed;
    }
    Reason reason;
    const WholeFile::WriteResult result = InPlaceWriter(path).write(buffer.data(), &reason);
    if (result != WholeFile::Written) {
        setError(error, QStringLiteral("cannot write %1 in place: %2").arg(path, reason.text));
        setError(systemError, reason.system);
    }
    return result;
}

} // namespace

bool WholeFile::read(const QString& path, QByteArray* data, QString* error, qint64 limit, QIODevice::OpenMode mode)
{
    const QFileInfo info(path);
    // Checked before opening: opening a FIFO for reading would block.
    if (!info.exists()) {
        setError(error, QStringLiteral("%1 does not exist").arg(path));
        return false;
    }
    if (!info.isFile()) {
        setError(error, QStringLiteral("%1 is not a regular file").arg(path));
        return false;
    }
    if (info.size() > limit) {
        setError(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(limit));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | mode)) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    // In pieces: a file that grew since it was looked at is still read no
    // further than the limit, and a small file costs no buffer of that size.
    constexpr qint64 piece = 64 * 1024;
    QByteArray content;
    content.reserve(int(info.size()));
    while (!file.atEnd() && file.error() == QFileDevice::NoError) {
        const QByteArray part = file.read(piece);
        if (part.isEmpty())
            break;
        content += part;
        if (content.size() > limit) {
            setError(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(limit));
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    // An empty file reads as an empty, not a null, array.
    if (content.isNull())
        content = QByteArray("");
    *data = content;
    return true;
}

bool WholeFile::isReplaceable(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        setError(error, QStringLiteral("no file name"));
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        setError(error, QStringLiteral("%1 is not a regular file").arg(path));
        return false;
    }
    return true;
}

WholeFile::WriteResult WholeFile::write(
    const QString& path, const QByteArray& data, QString* error, WriteMode mode, QString* systemError)
{
    return write(
        path, [&data](QIODevice* device) { return device->write(data) == data.size(); }, error, mode, systemError);
}

WholeFile::WriteResult WholeFile::write(
    const QString& path, const Producer& produce, QString* error, WriteMode mode, QString* systemError)
{
    setError(systemError, QString());
    if (!isReplaceable(path, error))
        return NotReplaceable;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // The device's own error is the system's word for what failed; Qt has
    // none for a short write (a disk that filled half-way).
    const auto fileError = [&file] {
        const bool said = file.error() != QFileDevice::NoError && file.errorString() != QFile().errorString();
        return said ? file.errorString() : QString();
    };
    if (!file.open(QIODevice::WriteOnly)) {
        // No temporary file beside an existing one: the folder takes no new file.
        if (mode == AtomicOrInPlace && QFileInfo(path).isFile())
            return writeInPlace(path, produce, error, systemError);
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        setError(systemError, fileError());
        return OpenFailed;
    }
    // Small data stays in the device's buffer until commit(), whose own flush
    // failing still renames the cut-short file into place: flush first.
    const bool produced = produce(&file);
    const bool flushed = produced && file.flush();
    // A flush cut short ends in the write that failed: its reason.
    const int flushErrno = errno;
    if (!flushed || file.error() != QFileDevice::NoError) {
        QString said = fileError();
        if (said.isEmpty() && produced && !flushed && flushErrno != 0)
            said = qt_error_string(flushErrno);
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, said.isEmpty() ? file.errorString() : said));
        setError(systemError, said);
        file.cancelWriting();
        return WriteFailed;
    }
    // commit() syncs too, but renames whatever the sync said.
    Reason reason;
    if (!syncToDisk(file.handle(), &reason)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, reason.text));
        setError(systemError, reason.system);
        file.cancelWriting();
        return WriteFailed;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        setError(systemError, fileError());
        return WriteFailed;
    }
    return Written;
}

} // namespace kivui
