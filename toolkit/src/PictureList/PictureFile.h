#ifndef KIVUI_PICTUREFILE_H
#define KIVUI_PICTUREFILE_H

#include "Core/LumoraGlobal.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kivui {

// The one way the toolkit reads a picture file that a client or a user names
// (picture cells and frames, picture groups, the snapshot preview and notice,
// the print dialog), so that no such file can stall the program or exhaust
// its memory:
// - only regular files are opened (links followed); a FIFO or a device is
//   refused without blocking;
// - the picture's size comes from its header, and a file above MaxFileBytes
//   or a picture above MaxPixels is refused before anything is decoded;
// - the picture is decoded at the size shown, bounded by its own size in
//   each direction (DecodedSize). Qt's readers decode JPEG, SVG and 32-bit
//   PNG pictures straight at that size (PNG row by row); other pictures are
//   decoded whole in their own format, refused when that would take more
//   than MaxDecodedBytes, and thinned out in it.
// Paths of the compiled-in resources (":/...") are read as they are.
class LUMORA_EXPORT PictureFile
{
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
    static constexpr qint64 MaxPixels = 200LL * 1000 * 1000;
    // What a picture decoded whole may take: as much as the largest file read.
    static constexpr qint64 MaxDecodedBytes = MaxFileBytes;

    // The picture's own size as its header gives it (for GIF and icon files,
    // the size they decode into, which Qt's readers do not report); an
    // invalid size when the file is no regular file, is larger than
    // MaxFileBytes, or holds no picture that Qt reads. Pictures above the
    // other limits still report it.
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

#endif // KIVUI_PICTUREFILE_H
