#include "PictureList/PictureFile.h"

#include "Core/LumoraLogging.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <climits>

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

// `count` bytes of the opened file from `offset` on (fewer at its end); the
// reader's position in it is put back.
QByteArray bytesAt(QFile& file, qint64 offset, int count)
{
    const qint64 position = file.pos();
    const QByteArray bytes = file.seek(offset) ? file.read(count) : QByteArray();
    file.seek(position);
    return bytes;
}

// A GIF is decoded into its logical screen, which Qt's reader does not
// report (it gives the first frame's size).
QSize gifScreenSize(QFile& file)
{
    const QByteArray header = bytesAt(file, 0, 10);
    if (header.size() < 10)
        return QSize();
    return QSize(
        qFromLittleEndian<quint16>(header.constData() + 6), qFromLittleEndian<quint16>(header.constData() + 8));
}

// An icon file is decoded into its first icon's own picture, a PNG of any
// size or a bitmap, which may differ from the size its directory (which
// Qt's reader reports) gives.
QSize firstIconSize(QFile& file)
{
    const QByteArray entry = bytesAt(file, 6, 16);
    if (entry.size() < 16)
        return QSize();
    const QByteArray picture = bytesAt(file, qFromLittleEndian<quint32>(entry.constData() + 12), 24);
    if (picture.size() < 24)
        return QSize();
    if (picture.startsWith("\x89PNG\r\n\x1a\n")) {
        const quint32 width = qFromBigEndian<quint32>(picture.constData() + 16);
        const quint32 height = qFromBigEndian<quint32>(picture.constData() + 20);
        return QSize(int(qMin<quint32>(width, INT_MAX)), int(qMin<quint32>(height, INT_MAX)));
    }
    // A bitmap's height counts its mask too.
    const qint32 width = qFromLittleEndian<qint32>(picture.constData() + 4);
    const qint32 height = qFromLittleEndian<qint32>(picture.constData() + 8);
    return QSize(int(qMin<qint64>(qAbs(qint64(width)), INT_MAX)), int(qMin<qint64>(qAbs(qint64(height)) / 2, INT_MAX)));
}

// The size the reader of `format` decodes the picture into, from the file's
// header: Qt's readers report it, but for GIF and icon files another size.
// The format is asked of the reader first: the icon reader no longer names
// it once it has read the header.
QSize ownSize(QImageReader& reader, const QByteArray& format, QFile& file)
{
    const QSize reported = reader.size();
    if (!reported.isValid())
        return reported;
    if (format == "gif")
        return reported.expandedTo(gifScreenSize(file));
    if (format == "ico" || format == "cur")
        return reported.expandedTo(firstIconSize(file));
    return reported;
}

// Bits per pixel of the picture the reader makes; 32 when its header does not say.
int decodedBits(const QImageReader& reader)
{
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? 32 : int(QImage::toPixelFormat(format).bitsPerPixel());
}

// Whether the PNG file is interlaced, which Qt's reader decodes whole.
bool isInterlacedPng(QFile& file)
{
    const QByteArray header = bytesAt(file, 0, 29);
    return header.size() == 29 && header.startsWith("\x89PNG\r\n\x1a\n") && header.at(28) != 0;
}

// Whether the reader decodes straight at a smaller size: Qt's JPEG reader by
// its own scaling, its SVG reader by drawing at that size, its PNG reader
// row by row, but only pictures of 32 bits that are not interlaced. Others
// are decoded whole (and then scaled in 32 bits, four times the memory of an
// 8-bit picture, were the reader asked to scale).
bool shrinksWhileDecoding(QImageReader& reader, const QByteArray& format, QFile& file)
{
    if (!reader.supportsOption(QImageIOHandler::ScaledSize))
        return false;
    if (format == "jpeg" || format == "svg" || format == "svgz")
        return true;
    return format == "png" && decodedBits(reader) == 32 && !isInterlacedPng(file);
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
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    return ownSize(reader, format, file);
}

QImage PictureFile::Read(const QString& path, const QSize& shown, QSize* pictureSize)
{
    QFile file;
    if (shown.isEmpty() || !openPictureFile(path, file)) {
        qCDebug(lcPictures) << "no regular file within the size limit:" << path;
        return QImage();
    }
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    const QSize own = ownSize(reader, format, file);
    const qint64 pixels = qint64(own.width()) * own.height();
    const bool shrinks = shrinksWhileDecoding(reader, format, file);
    if (!own.isValid() || own.isEmpty() || pixels > MaxPixels
        || (!shrinks && pixels * decodedBits(reader) / 8 > MaxDecodedBytes)) {
        qCDebug(lcPictures) << "no picture within the size limits:" << path << own;
        return QImage();
    }
    const QSize target = DecodedSize(own, shown);
    if (target != own && shrinks)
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
