// Picture files through the one picture reader: whatever a file holds, the
// reader answers at once and without decoding more than it shows. A picture
// it decodes has exactly the size asked for, bounded by its own size, which
// its header gave and which lies within the reader's limits; a file whose
// header gives no size within them is refused. What reading one file takes
// on the heap at its peak is counted (the sanitizer's allocation hooks) and
// kept to what a picture decoded whole may take; the run's time-out catches
// a decoder that works longer than the header promised.

#include "FuzzSupport.h"
#include "PictureList/PictureFile_p.h"

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include <sanitizer/allocator_interface.h>

#include <atomic>

namespace {

using kivui::PictureFile;

// A picture decoded whole, and what its reader and the thinning take beside.
constexpr qint64 HeapBudgetBytes = PictureFile::MaxDecodedBytes + 64 * 1024 * 1024;

// Bytes on the heap now and at the highest since the last reset.
std::atomic<qint64> heapNow { 0 };
std::atomic<qint64> heapPeak { 0 };

void onAllocated(const volatile void*, size_t size)
{
    const qint64 now = heapNow += qint64(size);
    qint64 peak = heapPeak;
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) { }
}

void onFreed(const volatile void* pointer)
{
    heapNow -= qint64(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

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
    __sanitizer_install_malloc_and_free_hooks(onAllocated, onFreed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader picks the format from the content, whatever the name says.
    const QString path = FuzzSupport::scratch().filePath(QStringLiteral("picture.png"));
    FuzzSupport::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));

    const qint64 before = heapNow;
    heapPeak = before;
    const QSize header = PictureFile::HeaderSize(path);
    checkRead(path, QSize(160, 120), header);
    checkRead(path, QSize(7, 300), header);
    FuzzSupport::check(heapPeak - before <= HeapBudgetBytes, "reading took more memory than a picture decoded whole");
    return 0;
}
