#ifndef KIVUI_WHOLEFILE_P_H
#define KIVUI_WHOLEFILE_P_H

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace kivui {

// Reading and writing a file as a whole, for every reader and writer of the
// toolkit and its programs. Not in the toolkit's interface: the static
// library LumoraFiles, which the toolkit and the program each link.
//
// Reading takes regular files only, up to a size limit: a link to an endless
// device or a huge file is refused instead of stalling the caller.
//
// Writing replaces a regular file (or makes a new one) whole or not at all:
// the data goes to a temporary file beside the target that is renamed over it
// only when every byte reached the disk. A full disk or a size limit that the
// system reports only when the buffer is flushed, a failed fsync or a failed
// close is a failure, and the old file stays as it was. A target that exists
// and is no regular file (a FIFO, a device, a folder) is never replaced.
class WholeFile
{
public:
    // Generous for every table, style sheet and settings file we read.
    static constexpr qint64 DefaultReadLimit = 16 * 1024 * 1024;
    // The old content of a file written in place is held in memory.
    static constexpr qint64 MaxInPlaceSize = 256 * 1024 * 1024;

    // Writes into the device; false when the data could not be produced.
    using Producer = std::function<bool(QIODevice* device)>;

    enum WriteMode {
        Atomic,
        // When the folder takes no new file (a writable file in a read-only
        // folder), the file is written in place: its new size is reserved
        // before anything changes (no room refuses the write), and its old
        // content, kept in memory, is written back when a later step fails.
        // Files larger than MaxInPlaceSize are not written in place.
        AtomicOrInPlace,
    };

    // The content of the regular file `path` (links followed), when it holds
    // at most `limit` bytes. `mode` may add QIODevice::Text. False, with the
    // reason in `error` (when given), otherwise.
    static bool read(const QString& path, QByteArray* data, QString* error = nullptr, qint64 limit = DefaultReadLimit,
        QIODevice::OpenMode mode = QIODevice::NotOpen);

    // Whether a write to `path` may replace what is there: nothing, or a
    // regular file (links followed). False, with the reason, otherwise.
    static bool isReplaceable(const QString& path, QString* error = nullptr);

    enum WriteResult {
        Written,
        NotReplaceable, // the target is no regular file, or has no name
        OpenFailed, // nothing could be written (old content unchanged)
        WriteFailed, // the data did not all reach the disk (old content unchanged)
    };

    // `error` gets the reason for the log; `systemError` (when given) the
    // system's own words for it where a system call failed ("No space left on
    // device", as strerror says it), for telling a user why; empty otherwise.
    static WriteResult write(const QString& path, const QByteArray& data, QString* error = nullptr,
        WriteMode mode = Atomic, QString* systemError = nullptr);
    // As above, with the content written by `produce`.
    static WriteResult write(const QString& path, const Producer& produce, QString* error = nullptr,
        WriteMode mode = Atomic, QString* systemError = nullptr);
};

} // namespace kivui

#endif // KIVUI_WHOLEFILE_P_H
