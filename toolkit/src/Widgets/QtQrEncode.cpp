/*
 * Wraps one libqrencode symbol for the text last set. setString encodes the text and keeps the
 * result in an owning Symbol, or keeps none when encoding fails. draw paints the dark modules as
 * black rectangles over a given area and is shared by the widget's paint and by image rendering.
 * paintImage and QRCode first paint a white background and draw with no pen; draw alone leaves the
 * light modules unpainted. saveImage renders through QRCode and writes the result to a file.
 */
#include "Widgets/QtQrEncode.h"

#include "Core/LumoraLogging_p.h"
#include "Data/WholeFile_p.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

#include <qrencode.h>

namespace kivui {

// Owns one libqrencode symbol.
struct QtQrEncode::Symbol
{
    explicit Symbol(QRcode* code)
        : code(code)
    {
    }
    // QRcode_free releases the symbol and its module data. Copying is deleted so that only one
    // Symbol frees it.
    ~Symbol() { QRcode_free(code); }
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    QRcode* const code;
};

QtQrEncode::QtQrEncode() = default;

QtQrEncode::~QtQrEncode() = default;

void QtQrEncode::setString(QString text)
{
    m_text = std::move(text);
    // The old symbol is dropped before encoding, so a failed encode leaves no symbol while
    // stringValue already returns the new text.
    m_symbol.reset();
    // UTF-8 is plain ASCII for ASCII text, and keeps every other character.
    const QByteArray bytes = m_text.toUtf8();
    // The smallest version, 1, is asked for, and the library picks a larger one when the text
    // needs it. Level L is the lowest error correction, 8-bit mode keeps the UTF-8 bytes as they
    // are, and the last argument makes letters case-sensitive.
    QRcode* code = QRcode_encodeString(bytes.constData(), 1, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) {
        qCDebug(lcWidgets, "QtQrEncode: no symbol for a text of %d bytes", int(bytes.size()));
        return;
    }
    m_symbol = std::make_unique<Symbol>(code);
}

QString QtQrEncode::stringValue() const
{
    return m_text;
}

int QtQrEncode::QRWidth() const
{
    return m_symbol ? m_symbol->code->width : 0;
}

void QtQrEncode::draw(QPainter& painter, int width, int height) const
{
    if (!m_symbol)
        return;
    // Only the brush is set here, so the outline comes from the caller's pen; paintImage and
    // QRCode set NoPen.
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    // qMax keeps a zero width from dividing by zero. Cells use integer division: with a 21-module
    // symbol in 100 pixels each cell is 4 wide, so the symbol covers 84 pixels from the top-left
    // and the rest stays unpainted.
    const int n = qMax(1, m_symbol->code->width);
    const int cellWidth = width / n;
    const int cellHeight = height / n;
    // data holds width times width bytes, row after row, which the nested loop walks in order.
    const unsigned char* module = m_symbol->code->data;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j, ++module) {
            // The lowest bit of a module's byte means dark.
            if (*module & 1)
                painter.drawRect(QRectF(j * cellWidth, i * cellHeight, cellWidth, cellHeight));
        }
    }
}

bool QtQrEncode::saveImage(QString fileName, int size) const
{
    // A size below one pixel or an empty name is rejected before anything is rendered.
    if (size < 1 || fileName.isEmpty())
        return false;
    const QImage image = QRCode(size);
    // The image format comes from the file suffix in lower case; for example, "out.PNG" gives
    // "png".
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    QString reason;
    const auto writeImage = [&](QIODevice* device) {
        QImageWriter writer(device, format);
        if (writer.write(image))
            return true;
        reason = writer.errorString();
        return false;
    };
    QString error;
    // When the image writer itself failed, its reason replaces the error text that
    // WholeFile::write gave back.
    if (WholeFile::write(fileName, writeImage, &error) != WholeFile::Written) {
        if (!reason.isEmpty())
            error = QStringLiteral("cannot write %1: %2").arg(fileName, reason);
        qCWarning(lcWidgets).noquote() << "QtQrEncode:" << error;
        return false;
    }
    return true;
}

void QtQrEncode::paintImage(QWidget* target) const
{
    Q_ASSERT_X(target, "src/Widgets/QtQrEncode", "Border != NULL");
    if (!target)
        return;
    QPainter painter(target);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRect(target->rect());
    draw(painter, target->width(), target->height());
}

QImage QtQrEncode::QRCode(int size) const
{
    // The image has one bit per pixel, so the white fill and the black modules give a two-colour
    // symbol. An image that cannot be allocated comes back null, with nothing painted.
    QImage image(size, size, QImage::Format_Mono);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRect(0, 0, size, size);
    draw(painter, size, size);
    return image;
}

} // namespace kivui
