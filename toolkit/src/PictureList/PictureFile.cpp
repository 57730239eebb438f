#include "PictureList/PictureFile_p.h"

#include "Core/LumoraLogging_p.h"

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>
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
// Qt's reader reports) gives. A PNG Qt's reader first reads whole into a
// buffer of the byte count the directory gives for it, whatever the file
// holds: that count is memory the read takes.
struct FirstIcon
{
    QSize size;
    qint64 pngBytes = 0; // 0 for a bitmap
};

FirstIcon firstIcon(QFile& file)
{
    FirstIcon icon;
    const QByteArray entry = bytesAt(file, 6, 16);
    if (entry.size() < 16)
        return icon;
    const QByteArray picture = bytesAt(file, qFromLittleEndian<quint32>(entry.constData() + 12), 24);
    if (picture.startsWith("\x89PNG\r\n\x1a\n")) {
        icon.pngBytes = qFromLittleEndian<quint32>(entry.constData() + 8);
        if (picture.size() < 24)
            return icon;
        const quint32 width = qFromBigEndian<quint32>(picture.constData() + 16);
        const quint32 height = qFromBigEndian<quint32>(picture.constData() + 20);
        icon.size = QSize(int(qMin<quint32>(width, INT_MAX)), int(qMin<quint32>(height, INT_MAX)));
        return icon;
    }
    if (picture.size() < 24)
        return icon;
    // A bitmap's height counts its mask too.
    const qint32 width = qFromLittleEndian<qint32>(picture.constData() + 4);
    const qint32 height = qFromLittleEndian<qint32>(picture.constData() + 8);
    icon.size
        = QSize(int(qMin<qint64>(qAbs(qint64(width)), INT_MAX)), int(qMin<qint64>(qAbs(qint64(height)) / 2, INT_MAX)));
    return icon;
}

bool isIcon(const QByteArray& format)
{
    return format == "ico" || format == "cur";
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
    if (isIcon(format))
        return reported.expandedTo(firstIcon(file).size);
    return reported;
}

// Bits per pixel of the picture the reader makes; 32 when its header does not say.
int decodedBits(const QImageReader& reader)
{
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? 32 : int(QImage::toPixelFormat(format).bitsPerPixel());
}

// Bits a pixel takes while the picture is decoded whole: those of the
// picture the reader makes; for a GIF, as much again for the copy of a frame
// that restores what it covered; an icon may hold a 16-bit PNG.
int wholeBits(const QImageReader& reader, const QByteArray& format)
{
    if (format == "gif")
        return 2 * decodedBits(reader);
    if (isIcon(format))
        return 64;
    return decodedBits(reader);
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

qint64 roundedUp(qint64 value, qint64 step)
{
    return (value + step - 1) / step * step;
}

// The memory libjpeg keeps for the whole picture while it decodes a JPEG of
// several scans (progressive, or not every component in its first scan): a
// coefficient block of 128 bytes for each 8 x 8 pixels of each component at
// its sampling. 0 for a picture of one scan, decoded row by row. Markers are
// found as libjpeg finds them, past any bytes between; a file where it finds
// no frame and scan is one it does not decode. -1 when the first scan does
// not begin within JpegHeaderBytes: the picture may take anything.
constexpr int JpegHeaderBytes = 1024 * 1024;

qint64 jpegWholeBytes(QFile& file)
{
    struct Component
    {
        qint64 h;
        qint64 v;
    };
    QVector<Component> components;
    qint64 width = 0;
    qint64 height = 0;
    bool progressive = false;
    const QByteArray bytes = bytesAt(file, 0, JpegHeaderBytes);
    const qint64 unknown = file.size() > bytes.size() ? -1 : 0;
    for (int at = bytes.indexOf('\xFF', 2); at >= 0 && at + 1 < bytes.size(); at = bytes.indexOf('\xFF', at)) {
        const uchar code = uchar(bytes.at(at + 1));
        if (code == 0xFF || code == 0x00 || code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) {
            at += code == 0xFF ? 1 : 2; // fill byte, stuffed zero, markers without segment
            continue;
        }
        if (at + 4 > bytes.size())
            return unknown;
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (length < 2)
            return 0;
        if ((frame || code == 0xDA) && at + 2 + length > bytes.size())
            return unknown;
        const QByteArray segment = bytes.mid(at + 4, length - 2);
        if (frame) {
            const int count = segment.size() >= 6 ? uchar(segment.at(5)) : 0;
            if (count == 0 || segment.size() < 6 + 3 * count)
                return 0;
            height = qFromBigEndian<quint16>(segment.constData() + 1);
            width = qFromBigEndian<quint16>(segment.constData() + 3);
            progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
            components.clear();
            for (int i = 0; i < count; ++i) {
                const uchar sampling = uchar(segment.at(6 + 3 * i + 1));
                components.append({ qMax(1, sampling >> 4), qMax(1, sampling & 0x0F) });
            }
        } else if (code == 0xDA) {
            if (components.isEmpty() || segment.isEmpty())
                return 0;
            if (!progressive && uchar(segment.at(0)) >= components.size())
                return 0;
            qint64 hMax = 1;
            qint64 vMax = 1;
            for (const Component& component : qAsConst(components)) {
                hMax = qMax(hMax, component.h);
                vMax = qMax(vMax, component.v);
            }
            qint64 blocks = 0;
            for (const Component& component : qAsConst(components)) {
                const qint64 across = (width * component.h + 8 * hMax - 1) / (8 * hMax);
                const qint64 down = (height * component.v + 8 * vMax - 1) / (8 * vMax);
                blocks += roundedUp(across, component.h) * roundedUp(down, component.v);
            }
            return blocks * 128;
        }
        at += 2 + length;
    }
    return unknown;
}

// The size an XBM header gives, read as Qt's XBM reader reads it: the first
// line that begins with '#' (within the first 4 KB, each line shorter than
// 299 bytes) defines the width, the next one the height, each "#define
// <name> <number>" of at most 32767. An invalid size for any other file.
QSize xbmSize(QFile& file)
{
    static const QRegularExpression define(QStringLiteral("^#define[ \\t]+[a-zA-Z0-9._]+[ \\t]+([0-9]+)\\s*$"));
    const QList<QByteArray> lines = bytesAt(file, 0, 4096 + 300).split('\n');
    qint64 read = 0;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        read += lines.at(i).size() + 1;
        if (lines.at(i).size() + 1 >= 299 || read >= 4096)
            return QSize();
        if (!lines.at(i).startsWith('#'))
            continue;
        const QRegularExpressionMatch width = define.match(QString::fromLatin1(lines.at(i)));
        const QRegularExpressionMatch height = define.match(QString::fromLatin1(lines.at(i + 1)));
        const int w = width.captured(1).toInt();
        const int h = height.captured(1).toInt();
        return w > 0 && w <= 32767 && h > 0 && h <= 32767 ? QSize(w, h) : QSize();
    }
    return QSize();
}

// Whether an SVG makes its reader load pictures (image elements, inline or
// from any file, which Qt's SVG reader decodes whole as it meets them) or
// declares entities (which could hide such elements), read with the parser
// Qt's SVG reader uses, in whatever encoding the document has.
bool svgLoadsPictures(QFile& file)
{
    QXmlStreamReader xml(bytesAt(file, 0, int(PictureFile::MaxSvgBytes)));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if ((token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            || (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("image")))
            return true;
    }
    return false;
}

// What decoding the picture in `file` costs, from its header alone.
struct Promise
{
    QSize size; // what the reader decodes into
    bool shrinks = false; // the reader decodes straight at a smaller size
    qint64 wholeBytes = 0; // memory taken at the picture's own size meanwhile; 0 for none
};

// Reads the promise without decoding anything; false for a file the reader
// refuses unread. Qt's XBM reader decodes a whole picture to tell whether it
// reads a file, which QImageReader asks of it while it looks for the format:
// an XBM header is read here first, and the reader does not look at one
// above the limits. Qt's SVG reader parses the whole document, and inflates a
// compressed one without bound, to give its size.
bool readPromise(QImageReader& reader, QFile& file, Promise& promise)
{
    const QSize xbm = xbmSize(file);
    if (xbm.isValid()) {
        promise = { xbm, false, (qint64(xbm.width()) + 7) / 8 * xbm.height() };
        if (qint64(xbm.width()) * xbm.height() > PictureFile::MaxWholePixels)
            return true;
    }
    if (bytesAt(file, 0, 2) == "\x1F\x8B")
        return false;
    const QByteArray format = reader.format();
    const bool svg = format == "svg" || format == "svgz";
    if (svg && (file.size() > PictureFile::MaxSvgBytes || svgLoadsPictures(file)))
        return false;
    promise.size = ownSize(reader, format, file);
    promise.shrinks = shrinksWhileDecoding(reader, format, file);
    const qint64 pixels = qint64(promise.size.width()) * promise.size.height();
    if (pixels > PictureFile::MaxPixels)
        return true; // above every limit already; its bytes could not even be counted
    if (format == "jpeg") {
        // Unknown: as if every one of four components were kept whole.
        const qint64 buffer = jpegWholeBytes(file);
        promise.wholeBytes = buffer >= 0 ? buffer : pixels * 8;
    } else if (!promise.shrinks) {
        promise.wholeBytes = pixels * wholeBits(reader, format) / 8;
    }
    if (isIcon(format))
        promise.wholeBytes += firstIcon(file).pngBytes;
    return true;
}

// Whether decoding what the header promised stays within the limits.
bool withinLimits(const Promise& promise)
{
    const qint64 pixels = qint64(promise.size.width()) * promise.size.height();
    if (!promise.size.isValid() || promise.size.isEmpty() || pixels > PictureFile::MaxPixels)
        return false;
    return promise.wholeBytes == 0
        || (pixels <= PictureFile::MaxWholePixels && promise.wholeBytes <= PictureFile::MaxDecodedBytes);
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
    Promise promise;
    return readPromise(reader, file, promise) ? promise.size : QSize();
}

QImage PictureFile::Read(const QString& path, const QSize& shown, QSize* pictureSize)
{
    QFile file;
    if (shown.isEmpty() || !openPictureFile(path, file)) {
        qCDebug(lcPictures) << "no regular file within the size limit:" << path;
        return QImage();
    }
    QImageReader reader(&file);
    Promise promise;
    if (!readPromise(reader, file, promise) || !withinLimits(promise)) {
        qCDebug(lcPictures) << "no picture within the limits:" << path << promise.size << promise.wholeBytes;
        return QImage();
    }
    const QSize target = DecodedSize(promise.size, shown);
    if (target != promise.size && promise.shrinks)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lcPictures) << "cannot decode picture" << path << reader.errorString();
        return image;
    }
    if (image.size() != target)
        image = shrink(image, target);
    if (pictureSize)
        *pictureSize = promise.size;
    return image;
}

QSize PictureFile::DecodedSize(const QSize& picture, const QSize& shown)
{
    return picture.boundedTo(shown);
}

} // namespace kivui
