#ifndef TESTSUPPORT_PICTUREFILES_H
#define TESTSUPPORT_PICTUREFILES_H

// Picture files that try a reader's limits, and what a read costs; include it
// with #include "TestSupport/PictureFiles.h".

#include <QByteArray>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace TestSupport {

// Writes a PNG of `size` black pixels, 8-bit grey or 24-bit colour. Its rows
// of zeros compress about 150 to one, so a picture of a hundred megapixels is
// a small file that decodes into a hundred megabytes and more.
// Interlaced pictures are stored in seven passes, which Qt's reader decodes whole.
enum class PngColour { Grey, Rgb };
QByteArray blackPng(const QSize& size, PngColour colour = PngColour::Grey, bool interlaced = false);
bool writeBlackPng(const QString& path, const QSize& size, PngColour colour = PngColour::Grey, bool interlaced = false);

// A gzip file of `head` (ASCII) and then `count` zero bytes (its CRC left 0):
// a few kilobytes that inflate to any size, as a compressed SVG may.
QByteArray gzipZeros(const QByteArray& head, quint64 count);

// How far the peak resident memory of the process rose while `work` ran, in
// kilobytes; the peak is first brought down to the memory in use (Linux
// /proc/self/clear_refs). The system's counts are approximate to about a
// megabyte: a decode of a large picture shows, a few pages do not, and the
// result is never below 0. -1 when the system gives no such figures.
qint64 peakMemoryGrowthKb(const std::function<void()>& work);

// Makes a FIFO at `path` (which must not exist). From `delayMs` after its
// making on, it opens the FIFO for writing and closes it again every 50 ms
// while anyone waits to read it, so a reader stuck on the FIFO comes free
// (it reads an empty file) instead of hanging the test, and the test learns
// of it from releasedReader().
class FifoReleaser
{
public:
    FifoReleaser(const QString& path, int delayMs);
    ~FifoReleaser();
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

    bool isMade() const { return m_made; }
    // Whether a reader had to be set free.
    bool releasedReader() const { return m_released; }

private:
    void run(int delayMs);

    const QString m_path;
    bool m_made = false;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_released { false };
    std::thread m_thread;
};

} // namespace TestSupport

#endif // TESTSUPPORT_PICTUREFILES_H
