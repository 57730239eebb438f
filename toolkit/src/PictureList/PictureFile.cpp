#include "PictureList/PictureFile.h"

#include "Core/LumoraLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivui {

namespace {

bool isResource(const QString& path)
{
    return path.startsWith(QLatin1Char(':'));
}

// Opens `path` for reading when it names a regular file within the size
// limit. The file is opened without waiting and then checked as opened, so a
// FIFO or a device is refused even when it takes the file's place between a
// look and the opening.
bool openPictureFile(const QString& path, QFile& file)
{
    if (isResource(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly) && file.size() <= PictureFile::MaxFileBytes;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > PictureFile::MaxFileBytes
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Readers pick their format from the suffix first and from the content after.
QByteArray formatHint(const QString& path)
{
    return QFileInfo(path).suffix().toLower().toLatin1();
}

// Bits per pixel of the picture the reader makes; 32 when its header does not say.
int decodedBits(const QImageReader& reader)
{
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? 32 : int(QImage::toPixelFormat(format).bitsPerPixel());
}

// Whether the reader decodes straight at a smaller size. Qt's readers do so
// (PNG row by row, JPEG by its own scaling) only for pictures of 32 bits;
// the others decode whole and then scale in 32 bits, four times the memory
// of an 8-bit picture.
bool shrinksWhileDecoding(const QImageReader& reader)
{
    return reader.supportsOption(QImageIOHandler::ScaledSize)
        && (reader.format() == "jpeg" || decodedBits(reader) == 32);
}

// A picture decoded whole brought down to `target`: thinned out in its own
// format to twice the target at most, then smoothed, so no copy of its whole
// size is ever made in 32 bits.
QImage shrink(const QImage& image, const QSize& target)
{
    const QSize step = (target * 2).boundedTo(image.size());
    const QImage thinned
        = step == image.size() ? image : image.scaled(step, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return thinned.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QSize PictureFile::HeaderSize(const QString& path)
{
    QFile file;
    if (!openPictureFile(path, file))
        return QSize();
    QImageReader reader(&file, formatHint(path));
    return reader.size();
}

QImage PictureFile::Read(const QString& path, const QSize& shown, QSize* pictureSize)
{
    QFile file;
    if (shown.isEmpty() || !openPictureFile(path, file)) {
        qCDebug(lcPictures) << "no regular file within the size limit:" << path;
        return QImage();
    }
    QImageReader reader(&file, formatHint(path));
    const QSize own = reader.size();
    const qint64 pixels = qint64(own.width()) * own.height();
    if (!own.isValid() || own.isEmpty() || pixels > MaxPixels || pixels * decodedBits(reader) / 8 > MaxDecodedBytes) {
        qCDebug(lcPictures) << "no picture within the size limits:" << path << own;
        return QImage();
    }
    const QSize target = DecodedSize(own, shown);
    if (target != own && shrinksWhileDecoding(reader))
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lcPictures) << "cannot decode picture" << path << reader.errorString();
        return image;
    }
    if (image.size() != target)
        image = shrink(image, target);
    if (pictureSize)
        *pictureSize = own;
    return image;
}

QSize PictureFile::DecodedSize(const QSize& picture, const QSize& shown)
{
    return picture.boundedTo(shown);
}

} // namespace kivui
