#include "TestSupport/PictureFiles.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Deflate's bits go out least significant first; Huffman codes go out with
// their most significant bit first.
class BitWriter
{
public:
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_byte |= ((value >> i) & 1u) << m_used;
            if (++m_used == 8)
                flush();
        }
    }
    void code(quint32 code, int length)
    {
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    QByteArray finish()
    {
        if (m_used > 0)
            flush();
        return m_data;
    }

private:
    void flush()
    {
        m_data.append(char(m_byte));
        m_byte = 0;
        m_used = 0;
    }

    QByteArray m_data;
    quint32 m_byte = 0;
    int m_used = 0;
};

// Deflate data of `head` (ASCII) and then `count` zero bytes: one block of
// deflate's fixed codes, literals and then matches of 258 bytes one byte back.
QByteArray deflateZeros(const QByteArray& head, quint64 count)
{
    const quint32 literalBase = 0x30; // literals 0 to 143: 8 bits from 0x30
    const quint32 length258 = 0xC5; // code 285, 8 bits, no extra bits
    const quint32 distance1 = 0; // code 0, 5 bits
    const quint32 endOfBlock = 0; // code 256, 7 bits
    BitWriter writer;
    writer.bits(1, 1); // the last block
    writer.bits(1, 2); // fixed codes
    for (const char byte : head)
        writer.code(literalBase + quint8(byte), 8);
    quint64 left = count;
    if (left > 0) {
        writer.code(literalBase, 8);
        --left;
    }
    for (; left >= 258; left -= 258) {
        writer.code(length258, 8);
        writer.code(distance1, 5);
    }
    for (; left > 0; --left)
        writer.code(literalBase, 8);
    writer.code(endOfBlock, 7);
    return writer.finish();
}

// A zlib stream of `count` zero bytes.
QByteArray zlibZeros(quint64 count)
{
    QByteArray stream("\x78\x01", 2);
    stream += deflateZeros(QByteArray(), count);
    // Adler-32 of zeros: the sum of bytes stays 1, the sum of sums is the count.
    const quint32 adler = (quint32(count % 65521) << 16) | 1u;
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.append(char((adler >> shift) & 0xFF));
    return stream;
}

quint32 crc32(const QByteArray& data)
{
    static quint32 table[256];
    static bool ready = false;
    if (!ready) {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& data, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        data.append(char((value >> shift) & 0xFF));
}

QByteArray chunk(const char* type, const QByteArray& content)
{
    QByteArray typed(type, 4);
    typed += content;
    QByteArray out;
    appendBigEndian(out, quint32(content.size()));
    out += typed;
    appendBigEndian(out, crc32(typed));
    return out;
}

qint64 statusKb(const QByteArray& status, const char* key)
{
    const QRegularExpression line(QStringLiteral("%1:\\s*(\\d+) kB").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

QByteArray procStatus()
{
    QFile file(QStringLiteral("/proc/self/status"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray blackPng(const QSize& size, PngColour colour, bool interlaced)
{
    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    header.append(char(8)); // bits per sample
    header.append(char(colour == PngColour::Grey ? 0 : 2));
    header.append("\x00\x00", 2); // deflate, the standard filters
    header.append(char(interlaced ? 1 : 0));
    // Each row (of each pass) is its filter byte (none) and its pixels, all zero.
    const quint64 bytesPerPixel = colour == PngColour::Grey ? 1 : 3;
    const auto rowsOf
        = [&](quint64 width, quint64 height) { return width && height ? height * (width * bytesPerPixel + 1) : 0; };
    quint64 raw = 0;
    if (interlaced) {
        // Adam7: start column and row, column and row step of each pass.
        const int passes[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 }, { 0, 2, 2, 4 },
            { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
        for (const auto& pass : passes) {
            const quint64 width = size.width() > pass[0] ? (size.width() - pass[0] + pass[2] - 1) / pass[2] : 0;
            const quint64 height = size.height() > pass[1] ? (size.height() - pass[1] + pass[3] - 1) / pass[3] : 0;
            raw += rowsOf(width, height);
        }
    } else {
        raw = rowsOf(quint64(size.width()), quint64(size.height()));
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", header);
    png += chunk("IDAT", zlibZeros(raw));
    png += chunk("IEND", QByteArray());
    return png;
}

bool writeBlackPng(const QString& path, const QSize& size, PngColour colour, bool interlaced)
{
    const QByteArray png = blackPng(size, colour, interlaced);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(png) == png.size();
}

QByteArray gzipZeros(const QByteArray& head, quint64 count)
{
    QByteArray gzip("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gzip += deflateZeros(head, count);
    gzip.append(4, '\0'); // CRC-32, left 0
    const quint64 size = quint64(head.size()) + count;
    for (int shift = 0; shift < 32; shift += 8)
        gzip.append(char((size >> shift) & 0xFF));
    return gzip;
}

qint64 peakMemoryGrowthKb(const std::function<void()>& work)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return -1;
    reset.close();
    const qint64 before = statusKb(procStatus(), "VmHWM");
    work();
    const qint64 after = statusKb(procStatus(), "VmHWM");
    if (before < 0 || after < 0)
        return -1;
    // The system keeps its memory counts per processor and adds them up
    // lazily, so both readings may be off by a megabyte or so: a peak that
    // seems to fall did not rise.
    return qMax<qint64>(0, after - before);
}

FifoReleaser::FifoReleaser(const QString& path, int delayMs)
    : m_path(path)
{
    m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (m_made)
        m_thread = std::thread(&FifoReleaser::run, this, delayMs);
}

FifoReleaser::~FifoReleaser()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_made)
        QFile::remove(m_path);
}

void FifoReleaser::run(int delayMs)
{
    using namespace std::chrono;
    const auto start = steady_clock::now();
    const QByteArray name = QFile::encodeName(m_path);
    while (!m_stop) {
        if (steady_clock::now() - start >= milliseconds(delayMs)) {
            // Opens only while someone waits to read: nobody is left blocked here.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
}

} // namespace TestSupport
