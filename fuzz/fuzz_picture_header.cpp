// Picture files through the one picture reader: whatever a file holds, the
// reader answers without decoding more than it shows. A picture it decodes
// has exactly the size asked for, bounded by its own size, which its header
// gave and which lies within the reader's limits; a file whose header gives
// no size within them is refused.

#include "FuzzSupport.h"
#include "PictureList/PictureFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QSize>

namespace {

using kivui::PictureFile;

// Readers pick their format by the name's suffix first: the input's first
// byte picks one, so every reader sees every input.
const char* const Suffixes[]
    = { "png", "jpg", "gif", "bmp", "ico", "svg", "xpm", "xbm", "ppm", "pgm", "pbm", "cur", "svgz", "jpeg", "dat" };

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FuzzSupport::quiet);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv); // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int suffixes = int(sizeof(Suffixes) / sizeof(Suffixes[0]));
    const char* suffix = Suffixes[size > 0 ? data[0] % suffixes : 0];
    const QString path = FuzzSupport::scratch().filePath(QStringLiteral("picture.") + QLatin1String(suffix));
    FuzzSupport::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));

    const QSize header = PictureFile::HeaderSize(path);
    checkRead(path, QSize(160, 120), header);
    checkRead(path, QSize(7, 300), header);
    return 0;
}
