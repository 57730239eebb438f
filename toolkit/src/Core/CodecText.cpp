#include "Core/CodecText_p.h"

namespace kivui {
namespace {

bool isUtf32(const QTextCodec* codec)
{
    // UTF-32, UTF-32BE, UTF-32LE (ISO-10646-UCS-4 and UCS-4 are names of the first).
    const int mib = codec->mibEnum();
    return mib == 1017 || mib == 1018 || mib == 1019;
}

} // namespace

QByteArray EncodeText(QTextCodec* codec, QStringView text, QTextCodec::ConverterState* state)
{
    // A byte-order mark comes first unless the state says to leave it out.
    const bool marked = !state || !(state->flags & QTextCodec::IgnoreHeader);
    QByteArray bytes = codec->fromUnicode(text.data(), int(text.size()), state);
    if (!isUtf32(codec))
        return bytes;
    int units = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++units;
    }
    bytes.truncate(4 * (units + (marked ? 1 : 0)));
    return bytes;
}

} // namespace kivui
