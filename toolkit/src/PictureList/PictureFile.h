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
// - the picture's size comes from its header, and a file above MaxFileBytes,
//   a picture above MaxPixels or one that decoded whole would take more than
//   MaxDecodedBytes (16-bit colour above 100 megapixels) is refused before
//   anything is decoded;
// - the picture is decoded at the size shown, bounded by its own size in
//   each direction (DecodedSize), so Qt's readers decode it row by row into
//   an image no larger than what is shown where they can (32-bit PNG and
//   JPEG pictures); other pictures are decoded whole in their own format
//   (at most MaxDecodedBytes, mostly far less) and thinned out in it.
// Paths of the compiled-in resources (":/...") are read as they are.
class LUMORA_EXPORT PictureFile
{
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
    static constexpr qint64 MaxPixels = 200LL * 1000 * 1000;
    static constexpr qint64 MaxDecodedBytes = MaxPixels * 4;

    // The picture's own size as its header gives it; an invalid size when
    // the file is no regular file, is larger than MaxFileBytes, or holds no
    // picture that Qt reads. Pictures above the other limits still report it.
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
