#ifndef KIVUI_QTQRENCODE_H
#define KIVUI_QTQRENCODE_H

#include "Core/LumoraGlobal.h"

#include <QImage>
#include <QString>

#include <memory>

class QPainter;
class QWidget;

namespace kivui {

// Encodes a text as a QR symbol (smallest version that fits, error correction
// level L, text as UTF-8) and draws its dark modules from the top-left corner,
// without a quiet zone. Each module is (width / modules) x (height / modules)
// pixels, so what the integer division leaves at the right and bottom stays
// unpainted. A text that cannot be encoded leaves no symbol: nothing is drawn.
class LUMORA_EXPORT QtQrEncode
{
public:
    QtQrEncode();
    virtual ~QtQrEncode();
    QtQrEncode(const QtQrEncode&) = delete;
    QtQrEncode& operator=(const QtQrEncode&) = delete;

    void setString(QString text);
    QString stringValue() const;
    // Modules per side of the current symbol; 0 without one.
    int QRWidth() const;

    // Fills the dark modules in (0, 0, width, height) with a solid black
    // brush; the painter's pen is left as the caller set it, so a visible pen
    // outlines every module.
    void draw(QPainter& painter, int width, int height) const;
    // Writes a size x size monochrome image of the symbol to `fileName`, whole
    // or not at all (format from the suffix). False for a size below 1, an
    // empty name or a failed write; the first two touch no file.
    bool saveImage(QString fileName, int size) const;
    // Paints a white background and the symbol over the whole `target`. Call
    // it from the target's paint handler.
    void paintImage(QWidget* target) const;
    // A size x size monochrome image: white, with the symbol drawn over it.
    QImage QRCode(int size) const;

private:
    struct Symbol;

    QString m_text;
    std::unique_ptr<Symbol> m_symbol;
};

} // namespace kivui

#endif // KIVUI_QTQRENCODE_H
