#include "Data/WholeFile.h"

#include "Core/LumoraLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kivui {
namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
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

WholeFile::WriteResult WholeFile::write(const QString& path, const QByteArray& data, QString* error, WriteMode mode)
{
    return write(
        path, [&data](QIODevice* device) { return device->write(data) == data.size(); }, error, mode);
}

WholeFile::WriteResult WholeFile::write(const QString& path, const Producer& produce, QString* error, WriteMode mode)
{
    if (!isReplaceable(path, error))
        return NotReplaceable;
    QSaveFile file(path);
    file.setDirectWriteFallback(mode == AtomicOrInPlace);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return OpenFailed;
    }
    // Small data stays in the device's buffer until commit(), whose own flush
    // failing still renames the cut-short file into place: flush first.
    if (!produce(&file) || !file.flush() || file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        file.cancelWriting();
        return WriteFailed;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return WriteFailed;
    }
    return Written;
}

} // namespace kivui
