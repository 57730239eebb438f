#ifndef KIVUI_CODECTEXT_P_H
#define KIVUI_CODECTEXT_P_H

#include <QByteArray>
#include <QStringView>
#include <QTextCodec>

namespace kivui {

// `text` in `codec`'s bytes, as QTextCodec::fromUnicode gives them, but only
// the bytes the codec wrote: Qt's UTF-32 codecs reserve two units for each
// character beyond the BMP, write one and leave the other uninitialised at
// the end of the result. Every encoding with a QTextCodec goes through here;
// inside the library only.
QByteArray EncodeText(QTextCodec* codec, QStringView text, QTextCodec::ConverterState* state = nullptr);

} // namespace kivui

#endif // KIVUI_CODECTEXT_P_H
