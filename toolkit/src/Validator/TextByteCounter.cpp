#include "Validator/TextByteCounter_p.h"

#include "Core/CodecText_p.h"
#include "Core/ToolkitGlobals.h"

#include <QTextCodec>

namespace kivui {
namespace {

const QChar kFollower = QLatin1Char('a');

// A boundary strictly between lo and hi near `index`, or -1 when the only
// unit between them is one surrogate pair.
int interiorBoundary(QStringView text, int index, int lo, int hi)
{
    if (!TextByteCounter::SplitsPair(text, index))
        return index;
    if (index + 1 < hi)
        return index + 1;
    if (index - 1 > lo)
        return index - 1;
    return -1;
}

} // namespace

TextByteCounter::TextByteCounter(QTextCodec* codec)
    : m_pCodec(codec ? codec : GetGuiTextCodec())
    , m_nHeaderBytes(0)
    , m_nFollowerBytes(0)
{
    if (!m_pCodec)
        m_pCodec = QTextCodec::codecForLocale();
    // Codecs of the UTF-16/32 family put a byte-order mark before every
    // string they encode on their own; count it once, not once per chunk.
    m_nHeaderBytes = EncodeText(m_pCodec, QStringView()).size();
    m_nFollowerBytes = EncodeText(m_pCodec, QStringView(&kFollower, 1)).size();
}

int TextByteCounter::Count(QStringView text) const
{
    return m_nHeaderBytes + ContentBytes(text);
}

int TextByteCounter::ContentBytes(QStringView text) const
{
    if (text.isEmpty())
        return 0;
    if (!text.back().isSurrogate())
        return EncodeText(m_pCodec, text).size() - m_nHeaderBytes;
    // Encoders hold a surrogate at the very end of their input back for the
    // half that may follow, and write nothing for it when none comes (Qt's
    // UTF-8 any surrogate, ICU's codecs a high one). Anywhere else a lone
    // half is written as the codec's replacement: counted so here too, with
    // a character after it that pairs with nothing.
    QString followed;
    followed.reserve(text.size() + 1);
    followed.append(text.data(), text.size());
    followed.append(kFollower);
    return EncodeText(m_pCodec, followed).size() - m_nFollowerBytes;
}

int TextByteCounter::chunkBytes(QStringView text, int from, int to) const
{
    return ContentBytes(text.mid(from, to - from));
}

int TextByteCounter::FittingEnd(QStringView text, int from, int to, int maxBytes) const
{
    int budget = maxBytes - m_nHeaderBytes;
    if (budget < 0)
        return -1;

    // Gallop: the first chunk is as long as the budget could hold if every
    // character took one byte, then the chunks double, so a text far over a
    // small limit costs a few short conversions and a text within the limit
    // costs about one conversion of itself.
    const int span = to - from;
    int end = from;
    int step = qMin(span, budget) + 1;
    while (end < to) {
        int next = end + qMin(step, to - end);
        if (SplitsPair(text, next))
            ++next;
        const int bytes = chunkBytes(text, end, next);
        if (bytes > budget) {
            // Bisect [end, next): bytes(from..end) fit, bytes(from..next) do not.
            int lo = end;
            int hi = next;
            for (;;) {
                const int mid = interiorBoundary(text, lo + (hi - lo) / 2, lo, hi);
                if (mid <= lo || mid >= hi)
                    return lo;
                const int midBytes = chunkBytes(text, lo, mid);
                if (midBytes <= budget) {
                    budget -= midBytes;
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
        }
        budget -= bytes;
        end = next;
        step = step > span / 2 ? span : step * 2;
    }
    return to;
}

TextByteCounter::Cut TextByteCounter::CutToLimit(QStringView text, int cursor, int maxBytes) const
{
    const int n = text.size();
    Cut cut { 0, Boundary(text, cursor), n, false };
    cut.keepBefore = FittingEnd(text, 0, cut.cursor, maxBytes - ContentBytes(text.mid(cut.cursor)));
    // A lone high half kept against a lone low half after the cursor makes a
    // pair with it, which costs what the two halves apart do not (four bytes
    // in UTF-8 for two replacements): the highs go until the text fits.
    while (cut.keepBefore > 0 && cut.keepBefore < cut.cursor && cut.cursor < n
        && text.at(cut.keepBefore - 1).isHighSurrogate() && text.at(cut.cursor).isLowSurrogate()) {
        QString kept;
        kept.reserve(cut.keepBefore + n - cut.cursor);
        kept.append(text.data(), cut.keepBefore);
        kept.append(text.data() + cut.cursor, n - cut.cursor);
        if (Count(kept) <= maxBytes)
            break;
        --cut.keepBefore;
    }
    if (cut.keepBefore < 0) {
        cut.keepBefore = 0;
        cut.fromEnd = true;
        cut.keepAfter = qMax(cut.cursor, FittingEnd(text, cut.cursor, n, maxBytes));
    }
    return cut;
}

bool TextByteCounter::SplitsPair(QStringView text, int index)
{
    return index > 0 && index < text.size() && text.at(index - 1).isHighSurrogate() && text.at(index).isLowSurrogate();
}

int TextByteCounter::Boundary(QStringView text, int index)
{
    const int bounded = qBound(0, index, int(text.size()));
    return SplitsPair(text, bounded) ? bounded + 1 : bounded;
}

} // namespace kivui
