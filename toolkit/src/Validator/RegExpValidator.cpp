#include "Validator/RegExpValidator.h"

#include "Core/ToolkitGlobals.h"
#include "Validator/TextByteCounter_p.h"

namespace kivui {
namespace {

const int NoLimit = -1;

// The start of the character (one code unit, or a whole surrogate pair)
// that holds the code unit at `index`.
int unitStart(QStringView text, int index)
{
    return TextByteCounter::SplitsPair(text, index) ? index - 1 : index;
}

QString joined(QStringView head, QStringView tail)
{
    QString text;
    text.reserve(head.size() + tail.size());
    text.append(head.data(), head.size());
    text.append(tail.data(), tail.size());
    return text;
}

} // namespace

RegExpValidator::RegExpValidator(int maxBytes, QObject* parent)
    : QRegExpValidator(parent)
    , m_nMaxLength(maxBytes)
    , m_pTextCodec(GetGuiTextCodec())
{
}

RegExpValidator::RegExpValidator(const QRegExp& forbidden, QObject* parent)
    : QRegExpValidator(forbidden, parent)
    , m_nMaxLength(NoLimit)
    , m_pTextCodec(GetGuiTextCodec())
{
}

RegExpValidator::RegExpValidator(int maxBytes, const QRegExp& forbidden, QObject* parent)
    : QRegExpValidator(forbidden, parent)
    , m_nMaxLength(maxBytes)
    , m_pTextCodec(GetGuiTextCodec())
{
}

void RegExpValidator::SetTextCodec(QTextCodec* codec)
{
    m_pTextCodec = codec;
}

void RegExpValidator::InitValidator()
{
    m_pTextCodec = GetGuiTextCodec();
}

// The first match of at least one character: a pattern that can match the
// empty text must not make every text faulty.
bool RegExpValidator::findForbidden(const QString& text, int* start, int* end) const
{
    QRegExp forbidden = regExp();
    int from = 0;
    while (from <= text.size()) {
        const int index = forbidden.indexIn(text, from);
        if (index < 0)
            return false;
        if (forbidden.matchedLength() > 0) {
            *start = index;
            *end = index + forbidden.matchedLength();
            return true;
        }
        from = index + 1;
    }
    return false;
}

// Qt's line edit validates again whenever a validator changed the text, so
// removing one character before the cursor per call would cut a text back
// one character at a time: the characters before the cursor from the cursor
// down, then (the cursor having reached 0) the text from its end. This call
// goes straight to the text where that sequence stops: the first one within
// the byte limit that holds no forbidden character. The kept text is always
// T[0, p) + T[c, n) while characters before the cursor c go, then T[c, q)
// once they are all gone.
QValidator::State RegExpValidator::validate(QString& text, int& pos) const
{
    const bool hasPattern = regExp().pattern() != QLatin1String(".*");
    if (m_nMaxLength == NoLimit && !hasPattern)
        return QRegExpValidator::validate(text, pos);

    const QStringView whole(text);
    const int n = whole.size();
    const int c = TextByteCounter::Boundary(whole, pos);
    int p = c;
    bool fromEnd = false;
    int q = n;

    if (m_nMaxLength != NoLimit) {
        const TextByteCounter::Cut cut = TextByteCounter(m_pTextCodec).CutToLimit(whole, c, m_nMaxLength);
        p = cut.keepBefore;
        fromEnd = cut.fromEnd;
        q = cut.keepAfter;
    }

    // A set of forbidden characters matches the same characters whatever is
    // removed around them, so the cut can jump to where the first match
    // found loses a character; the text is searched again from there.
    if (hasPattern) {
        int start = 0;
        int end = 0;
        for (;;) {
            const QString kept = fromEnd ? whole.mid(c, q - c).toString() : joined(whole.left(p), whole.mid(c));
            if (!findForbidden(kept, &start, &end))
                break;
            if (!fromEnd && start < p) {
                p = unitStart(whole, qMin(end, p) - 1);
            } else {
                const int last = fromEnd ? c + end - 1 : c + (end - p) - 1;
                p = 0;
                fromEnd = true;
                q = unitStart(whole, last);
            }
        }
    }

    if (!fromEnd && p == c)
        return hasPattern ? Acceptable : QRegExpValidator::validate(text, pos);

    if (!fromEnd) {
        text = joined(whole.left(p), whole.mid(c));
        pos = p;
        return Intermediate;
    }

    // The one character removed from the end had the cursor at 0 and leaves
    // it at -1 (Qt's line edit then puts it at the end); a longer cut from
    // the end leaves it at the new end.
    const bool oneFromEnd = n > c && q == unitStart(whole, n - 1);
    text = whole.mid(c, q - c).toString();
    pos = oneFromEnd ? -1 : text.size();
    return Intermediate;
}

} // namespace kivui
