#ifndef KIVUI_PICTUREFILE_P_H
#define KIVUI_PICTUREFILE_P_H

#include "Core/LumoraGlobal.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kivui {

// The one way the toolkit reads a picture file that a client or a user names
// (picture cells and frames, picture groups, the snapshot preview and notice,
// the print dialog), so that no such file can stall the program or exhaust
// its memory, whatever its header promises:
// - only regular files are opened (links followed); a FIFO or a device is
//   refused without blocking;
// - what decoding will cost comes from the header, and a file above
//   MaxFileBytes or a picture above the limits below is refused before
//   anything is decoded. Qt's readers decode JPEG pictures of one scan, SVG
//   and non-interlaced 32-bit PNG straight at the size shown (MaxPixels
//   bounds their work); every other picture (GIF, BMP, icons, PBM/PGM/PPM,
//   XPM, XBM, other PNG, progressive or multi-scan JPEG) they decode whole,
//   at its own size, first: at most MaxWholePixels and MaxDecodedBytes, in
//   which an icon's PNG counts with the bytes its directory claims for it
//   (Qt's reader takes a buffer of that size before it reads the PNG);
// - an SVG is parsed whole: above MaxSvgBytes, or loading pictures of its
//   own (which Qt's reader would decode whole, from any file) or declaring
//   entities, it is refused; so is a compressed SVG, which Qt's reader
//   inflates without bound to learn its size;
// - the picture is decoded at the size shown, bounded by its own size in
//   each direction (DecodedSize); a picture decoded whole is thinned out in
//   its own format.
// Qt 5 has no allocation limit of QImageReader's own (Qt 6 added one): these
// bounds are checked here, from the header, instead.
// Paths of the compiled-in resources (":/...") are read as they are.
class LUMORA_AUTOTEST_EXPORT PictureFile
{
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
    static constexpr qint64 MaxPixels = 200LL * 1000 * 1000;
    // A 16-megapixel camera picture (4608 x 3456) decodes whole; 4K and 8 to
    // 12-megapixel snapshots well within.
    static constexpr qint64 MaxWholePixels = 16LL * 1024 * 1024;
    // What a picture decoded whole may take: such a picture in 32 bits.
    static constexpr qint64 MaxDecodedBytes = 4 * MaxWholePixels;
    static constexpr qint64 MaxSvgBytes = 2 * 1024 * 1024;

    // The picture's own size as its header gives it (for GIF and icon files,
    // the size they decode into, which Qt's readers do not report); an
    // invalid size when the file is no regular file, is larger than
    // MaxFileBytes, holds no picture that Qt reads, or is an SVG refused
    // unread (see above). Pictures above the other limits still report it.
    static QSize HeaderSize(const QString& path);

    // The picture at `path` decoded at DecodedSize(its size, shown), its own
    // size in `pictureSize` (when given); a null image when the file is
    // refused (see above), the picture is above the limits, `shown` is
    // empty, or the picture cannot be decoded.
    static QImage Read(const QString& path, const QSize& shown, QSize* pictureSize = nullptr);

    // The size a picture of `picture` size is decoded at to be shown at
    // `shown`: the smaller width and the smaller height, each on its own.
    static QSize DecodedSize(const QSize& picture, const QSize& shown);
};

} // namespace kivui

#endif // KIVUI_PICTUREFILE_P_H
