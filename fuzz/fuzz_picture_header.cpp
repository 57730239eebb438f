// Picture files through the one picture reader: whatever a file holds, the
// reader answers at once and without decoding more than it shows. A picture
// it decodes has exactly the size asked for, bounded by its own size, which
// its header gave and which lies within the reader's limits; a file whose
// header gives no size within them is refused. The run's memory limit and
// time-out catch a decoder that takes more than the header promised.

#include "FuzzSupport.h"
#include "PictureList/PictureFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QSize>

namespace {

using kivui::PictureFile;

void checkRead(const QString& path, const QSize& shown, const QSize& header)
{
    QSize own;
    const QImage image = PictureFile::Read(path, shown, &own);
    if (image.isNull())
        return;
    FuzzSupport::check(own == header, "the decoded picture's size differs from its header's");
    FuzzSupport::check(!own.isEmpty() && qint64(own.width()) * own.height() <= PictureFile::MaxPixels,
        "a picture above the limit was decoded");
    FuzzSupport::check(image.size() == PictureFile::DecodedSize(own, shown), "decoded at another size than shown");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // As in a program: readers of pictures with text (SVG) need fonts.
    FuzzSupport::init<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader picks the format from the content, whatever the name says.
    const QString path = FuzzSupport::scratch().filePath(QStringLiteral("picture.png"));
    FuzzSupport::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));

    const QSize header = PictureFile::HeaderSize(path);
    checkRead(path, QSize(160, 120), header);
    checkRead(path, QSize(7, 300), header);
    return 0;
}
