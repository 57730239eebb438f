#ifndef KIVUI_TEXTBYTECOUNTER_P_H
#define KIVUI_TEXTBYTECOUNTER_P_H

#include "Core/LumoraGlobal.h"

#include <QStringView>

class QTextCodec;

namespace kivui {

// Counts the bytes a text takes in a codec, for length limits that are given
// in bytes rather than characters. Count() agrees with
// ConvertFromUnicode(text, codec).size(), except that a surrogate left
// unpaired at the end counts what a lone half costs anywhere else (the
// codec's replacement), not the nothing an encoder writes for a half it holds
// back for its partner. So counts add up: Count(a + b) is what a and b count
// apart (less one byte-order mark), which holds for every stateless codec
// (UTF-8, GBK, Latin-1, the UTF-16/32 family). FittingEnd() finds the longest
// prefix within a limit while encoding little more than that prefix, so a
// limiter never has to re-encode the whole text once per removed character.
class LUMORA_AUTOTEST_EXPORT TextByteCounter
{
public:
    // A null codec means the toolkit's GUI text codec. The codec is not owned.
    explicit TextByteCounter(QTextCodec* codec = nullptr);

    QTextCodec* Codec() const { return m_pCodec; }

    // Bytes of `text` as one encoded string (a byte-order mark included).
    int Count(QStringView text) const;
    // Bytes that `text` adds to an encoded string: Count() less the mark.
    int ContentBytes(QStringView text) const;

    // The largest end e in [from, to] that splits no surrogate pair and keeps
    // Count(text.mid(from, e - from)) <= maxBytes, or -1 when not even the
    // empty text fits (maxBytes below the byte-order mark). `from` and `to`
    // must not split a pair themselves.
    int FittingEnd(QStringView text, int from, int to, int maxBytes) const;

    // What a byte limit keeps of an edited text: text[0, keepBefore) +
    // text[cursor, keepAfter). Characters go from just before the cursor
    // (what was just typed or pasted) and, when nothing before it can stay
    // (fromEnd), from the end of the text after it.
    struct Cut
    {
        int keepBefore;
        int cursor;
        int keepAfter;
        bool fromEnd;
    };
    // `cursor` is taken through Boundary() first.
    Cut CutToLimit(QStringView text, int cursor, int maxBytes) const;

    // Whether `index` lies between the two halves of a surrogate pair.
    static bool SplitsPair(QStringView text, int index);
    // `index` bounded to the text and moved off the middle of a pair, forwards.
    static int Boundary(QStringView text, int index);

private:
    int chunkBytes(QStringView text, int from, int to) const;

    QTextCodec* m_pCodec;
    int m_nHeaderBytes;
    // The bytes of one plain letter as a string of its own, mark included.
    int m_nFollowerBytes;
};

} // namespace kivui

#endif // KIVUI_TEXTBYTECOUNTER_P_H
