#include "Xml/GenericDS.h"

#include "Core/CodecText.h"
#include "Core/LumoraLogging.h"
#include "Data/WholeFile.h"
#include "Xml/XmlBounds.h"

#include <QDomProcessingInstruction>
#include <QDomText>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <iconv.h>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kivui {
namespace {

// A document of its own for every handle that stands on nothing. A default
// QDomDocument has no implementation yet, so copies of it would not share the
// content that a later load puts in; this one does.
QDomDocument emptyDocument()
{
    return QDomDocument(QDomDocumentType());
}

// Depth first, a parent before its children, earlier siblings first.
QDomElement firstDescendantNamed(const QDomElement& root, const QString& name)
{
    QDomNode node = root.firstChild();
    while (!node.isNull()) {
        if (node.isElement() && node.toElement().tagName() == name)
            return node.toElement();
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node.isNull() || node == root)
                return QDomElement();
        }
        node = node.nextSibling();
    }
    return QDomElement();
}

// The entries put into lists of children, and the nodes looked at to find
// a text, for tests that count work.
quint64& listedEntries()
{
    thread_local quint64 listed = 0;
    return listed;
}

// The steps taken to find the entry of a position (entries walked past,
// levels of the tree) and to count removed entries out of the tree.
quint64& positionSteps()
{
    thread_local quint64 steps = 0;
    return steps;
}

// The first text child among the first `limit` child nodes; `*ended` tells
// whether those were all the element's child nodes.
QDomText firstTextChild(const QDomElement& element, int limit, bool* ended)
{
    QDomNode node = element.firstChild();
    for (int looked = 0; !node.isNull() && looked < limit; node = node.nextSibling(), ++looked) {
        ++listedEntries();
        if (node.isText())
            return node.toText();
    }
    *ended = node.isNull();
    return QDomText();
}

// Tells DOM nodes apart without holding them, nor copying a reference: each
// copy counts a reference of the node up and down again, which a loop by
// position would pay several times a step.
class NodeKey : public QDomNode
{
public:
    static const void* of(const QDomNode& node) { return node.*(&NodeKey::impl); }
};

// Why the DOM must not build the tree of `text`; empty when it may.
QString boundsFault(const QString& text)
{
    return xmlBoundsFault(text, { GenericDS::MaxDepth, GenericDS::MaxEntityLength, GenericDS::MaxEntityExpansion });
}

// `text` with every character XML cannot carry (a lone surrogate among
// them: UTF-16 data can hold one, and no file can be saved with one) as the
// replacement character.
QString carriable(QString text)
{
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!isXmlCharacter(unit) || QChar::isSurrogate(unit))
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// Whether the reader reads `name` back as the name of an element or an
// attribute: a letter (or letter number), "_" or ":" first, then also
// digits and other numbers, marks, "." and "-"; nothing beyond the BMP.
bool readableName(const QString& name)
{
    const auto start = [](QChar c) {
        if (c.unicode() < 0x80)
            return std::isalpha(c.unicode()) || c == QLatin1Char('_') || c == QLatin1Char(':');
        const QChar::Category category = c.category();
        return (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other)
            || category == QChar::Number_Letter;
    };
    const auto follow = [&start](QChar c) {
        if (c.unicode() < 0x80)
            return std::isalnum(c.unicode()) || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('.')
                || c == QLatin1Char('-');
        const QChar::Category category = c.category();
        return start(c) || (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other)
            || (category >= QChar::Mark_NonSpacing && category <= QChar::Mark_Enclosing);
    };
    if (name.isEmpty() || !start(name.at(0)))
        return false;
    return std::all_of(name.cbegin() + 1, name.cend(), follow);
}

// Whether `name` may be given to an element or attribute; says why not.
bool acceptedName(const QString& name)
{
    if (readableName(name))
        return true;
    qCWarning(lcXml).noquote() << QStringLiteral("\"%1\" is no XML name its reader reads back; refused").arg(name);
    return false;
}

// The codec of an XML file in UTF-16 or UTF-32 without a byte-order mark,
// known by its first character "<" (as the DOM knows it); null for others.
QTextCodec* unmarkedUtfCodec(const QByteArray& data)
{
    static const struct
    {
        QByteArray start;
        const char* codec;
    } starts[] = { { QByteArray("<\0\0\0", 4), "UTF-32LE" }, { QByteArray("\0\0\0<", 4), "UTF-32BE" },
        { QByteArray("<\0", 2), "UTF-16LE" }, { QByteArray("\0<", 2), "UTF-16BE" } };
    for (const auto& start : starts) {
        if (data.startsWith(start.start))
            return QTextCodec::codecForName(start.codec);
    }
    return nullptr;
}

// The text of an XML file as its parser sees it: the encoding of its
// byte-order mark, else the UTF-16 or UTF-32 its first character "<" shows,
// else that of its declaration, else UTF-8; bytes the encoding does not know
// become replacement characters. A UTF-8 byte-order mark is
// dropped (editors on other systems put one before the declaration).
QString decodeXml(const QByteArray& data)
{
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    if (data.startsWith(utf8Bom))
        return QString::fromUtf8(data.mid(utf8Bom.size()));
    QTextCodec* codec = QTextCodec::codecForUtfText(data, nullptr);
    if (!codec)
        codec = unmarkedUtfCodec(data);
    // The declaration's target is "xml" alone: "<?xml-stylesheet" and the
    // like are instructions that name no encoding of the file.
    const bool declared = data.startsWith("<?xml") && data.size() > 5 && QByteArray(" \t\r\n").contains(data.at(5));
    if (!codec && declared) {
        const QByteArray declaration = data.left(data.indexOf("?>"));
        const int at = declaration.indexOf("encoding");
        const int open = at < 0 ? -1 : declaration.indexOf('=', at);
        if (open >= 0) {
            const QByteArray rest = declaration.mid(open + 1).trimmed();
            if (!rest.isEmpty() && (rest.at(0) == '"' || rest.at(0) == '\'')) {
                const int close = rest.indexOf(rest.at(0), 1);
                if (close > 1)
                    codec = QTextCodec::codecForName(rest.mid(1, close - 1));
            }
        }
    }
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    QString text = codec->toUnicode(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The value of `name` in an XML declaration when it matches `pattern` whole,
// else empty.
QString declaredValue(const QString& declaration, const QString& name, const QString& pattern)
{
    const QRegularExpression re(name + QStringLiteral("\\s*=\\s*(['\"])(") + pattern + QStringLiteral(")\\1"));
    return re.match(declaration).captured(2);
}

// A declaration a reader accepts, for the document about to be written. The
// DOM keeps whatever a loaded file declared, and a version or an encoding
// name that is not well-formed (or names no encoding we have) would make the
// saved file unreadable: those fall back to 1.0 and UTF-8.
QString soundDeclaration(const QString& declaration)
{
    QString version = declaredValue(declaration, QStringLiteral("version"), QStringLiteral("1\\.[0-9]+"));
    if (version.isEmpty())
        version = QStringLiteral("1.0");
    QString encoding
        = declaredValue(declaration, QStringLiteral("encoding"), QStringLiteral("[A-Za-z][A-Za-z0-9._-]*"));
    if (encoding.isEmpty() || !QTextCodec::codecForName(encoding.toLatin1()))
        encoding = QStringLiteral("UTF-8");
    QString sound = QStringLiteral("version=\"%1\" encoding=\"%2\"").arg(version, encoding);
    const QString standalone = declaredValue(declaration, QStringLiteral("standalone"), QStringLiteral("yes|no"));
    if (!standalone.isEmpty())
        sound += QStringLiteral(" standalone=\"%1\"").arg(standalone);
    return sound;
}

// The DOM writes a character the document's encoding cannot hold as a
// character reference, but one UTF-16 unit at a time: a character outside the
// BMP comes out as two units, each raw (the encoder then writes "?") or a
// reference to a lone surrogate, which no reader accepts. Join each such pair
// into one reference to the whole character.
class SurrogateJoiner
{
public:
    explicit SurrogateJoiner(const QString& xml)
        : m_xml(xml)
    {
    }

    QString joined()
    {
        QString out;
        out.reserve(m_xml.size());
        int i = 0;
        while (i < m_xml.size()) {
            int highLength = 0;
            int lowLength = 0;
            const ushort high = unitAt(i, &highLength);
            const ushort low = QChar::isHighSurrogate(high) ? unitAt(i + highLength, &lowLength) : 0;
            // A pair written raw is one the encoding holds.
            const bool referenced = highLength > 1 || lowLength > 1;
            if (referenced && QChar::isHighSurrogate(high) && QChar::isLowSurrogate(low)) {
                out += QStringLiteral("&#x%1;").arg(QChar::surrogateToUcs4(high, low), 0, 16);
                i += highLength + lowLength;
            } else {
                out += m_xml.at(i);
                ++i;
            }
        }
        return out;
    }

private:
    // The UTF-16 unit at `i`, raw or written as "&#xHHHH;", and its length.
    ushort unitAt(int i, int* length) const
    {
        constexpr int referenceLength = 8;
        if (i >= m_xml.size())
            return 0;
        if (m_xml.midRef(i, 3) == QLatin1String("&#x")
            && m_xml.midRef(i + referenceLength - 1, 1) == QLatin1String(";")) {
            bool ok = false;
            const uint unit = m_xml.midRef(i + 3, 4).toUInt(&ok, 16);
            if (ok && QChar::isSurrogate(unit)) {
                *length = referenceLength;
                return ushort(unit);
            }
        }
        *length = 1;
        return m_xml.at(i).unicode();
    }

    const QString& m_xml;
};

// Just past the comment, CDATA section or processing instruction that starts
// at `at` (the end of the text when it never ends); -1 when none starts there.
int literalEnd(const QString& xml, int at)
{
    static const char* const literals[][2] = { { "<!--", "-->" }, { "<![CDATA[", "]]>" }, { "<?", "?>" } };
    for (const auto& literal : literals) {
        if (!xml.midRef(at).startsWith(QLatin1String(literal[0])))
            continue;
        const int close = xml.indexOf(QLatin1String(literal[1]), at + int(qstrlen(literal[0])));
        return close < 0 ? xml.size() : close + int(qstrlen(literal[1]));
    }
    return -1;
}

bool isAsciiDigit(QChar c, bool hex)
{
    const ushort unit = c.unicode();
    return unit < 0x80 && (hex ? std::isxdigit(unit) : std::isdigit(unit));
}

// The code point of the character reference ("&#...;") that starts at `at`
// and where it ends; false when none starts there.
bool characterReference(const QString& xml, int at, uint* codePoint, int* end)
{
    if (xml.at(at) != QLatin1Char('&') || at + 1 >= xml.size() || xml.at(at + 1) != QLatin1Char('#'))
        return false;
    const bool hex = at + 2 < xml.size() && (xml.at(at + 2) == QLatin1Char('x') || xml.at(at + 2) == QLatin1Char('X'));
    int digits = at + (hex ? 3 : 2);
    // Digits only up to the semicolon: a search for it past them would make
    // a text of many ampersands quadratic.
    int close = digits;
    while (close < xml.size() && isAsciiDigit(xml.at(close), hex))
        ++close;
    if (close >= xml.size() || xml.at(close) != QLatin1Char(';'))
        return false;
    while (digits < close - 1 && xml.at(digits) == QLatin1Char('0'))
        ++digits;
    if (close == digits)
        return false;
    // No character needs more than eight digits: more stand beyond Unicode.
    bool ok = close - digits <= 8;
    *codePoint = ok ? xml.midRef(digits, close - digits).toUInt(&ok, hex ? 16 : 10) : 0x110000;
    *end = close + 1;
    return true;
}

// Character references as the DOM's parser should read them. It keeps only
// the low 16 bits of a reference beyond the BMP ("&#x1F600;" reads as
// U+F600): written as the references of its two surrogates it reads as the
// character itself. A reference to a character XML cannot carry (a lone
// surrogate, a control, U+FFFE, U+FFFF, anything beyond Unicode: none a file
// can be saved with) reads as the replacement character, as bytes the
// encoding does not know do; a pair of surrogates is the character it joins
// to. In
// a comment, a CDATA section or a processing instruction a reference is plain
// text and stays as written. Done on the decoded text, so that it holds
// whatever the encoding of a file, and for text handed over as such.
QString readableReferences(const QString& xml)
{
    static const QString replacement = QStringLiteral("&#xfffd;");
    QString out;
    int last = 0;
    int at = 0;
    while (at < xml.size()) {
        if (xml.at(at) == QLatin1Char('<')) {
            const int end = literalEnd(xml, at);
            at = end < 0 ? at + 1 : end;
            continue;
        }
        uint codePoint = 0;
        int end = 0;
        if (!characterReference(xml, at, &codePoint, &end)) {
            ++at;
            continue;
        }
        QString written;
        if (!QChar::isSurrogate(codePoint) && !isXmlCharacter(codePoint)) {
            written = replacement;
        } else if (QChar::requiresSurrogates(codePoint)) {
            written = QStringLiteral("&#x%1;&#x%2;")
                          .arg(QChar::highSurrogate(codePoint), 0, 16)
                          .arg(QChar::lowSurrogate(codePoint), 0, 16);
        } else if (QChar::isHighSurrogate(codePoint)) {
            uint next = 0;
            int nextEnd = 0;
            if (end < xml.size() && characterReference(xml, end, &next, &nextEnd) && QChar::isLowSurrogate(next)) {
                at = nextEnd;
                continue;
            }
            written = replacement;
        } else if (QChar::isLowSurrogate(codePoint)) {
            written = replacement;
        } else {
            at = end;
            continue;
        }
        out += xml.midRef(last, at - last);
        out += written;
        last = at = end;
    }
    if (last == 0)
        return xml;
    out += xml.midRef(last);
    return out;
}

// A declared encoding that means GB2312 (EUC-CN).
bool isGb2312(const QString& encoding)
{
    for (const char* name : { "GB2312", "csGB2312", "EUC-CN" }) {
        if (encoding.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Where a character of the written document stands. A character reference
// stands for a character only in text and in attribute values: in a name (an
// entity reference's too) it is not allowed, and in a comment, a CDATA
// section, an instruction or a document type it is plain text.
class MarkupScanner
{
public:
    explicit MarkupScanner(const QString& xml)
        : m_xml(xml)
    {
    }

    // Whether a reference may stand for the character at `i`; `i` only grows.
    bool referable(int i)
    {
        while (m_at <= i)
            step();
        return (m_state == State::Text || m_state == State::Value) && !m_inReference;
    }

private:
    enum class State { Text, Tag, Value, Literal };

    void step()
    {
        const QChar c = m_xml.at(m_at);
        // The writer escapes every ampersand of text and values, so one that
        // is left starts a reference, up to its semicolon.
        if (m_inReference) {
            m_inReference = c != QLatin1Char(';');
        } else if ((m_state == State::Text || m_state == State::Value) && c == QLatin1Char('&')) {
            m_inReference = true;
        } else if (m_state == State::Text && c == QLatin1Char('<')) {
            m_state = State::Tag;
            for (const auto& literal : { std::make_pair("<!--", "-->"), std::make_pair("<![CDATA[", "]]>"),
                     std::make_pair("<?", "?>"), std::make_pair("<!", ">") }) {
                if (m_xml.midRef(m_at).startsWith(QLatin1String(literal.first))) {
                    m_state = State::Literal;
                    m_end = QLatin1String(literal.second);
                    m_at += int(qstrlen(literal.first)) - 1;
                    break;
                }
            }
        } else if (m_state == State::Tag && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            m_state = State::Value;
            m_quote = c;
        } else if (m_state == State::Tag && c == QLatin1Char('>')) {
            m_state = State::Text;
        } else if (m_state == State::Value && c == m_quote) {
            m_state = State::Tag;
        } else if (m_state == State::Literal && m_xml.midRef(0, m_at + 1).endsWith(m_end)) {
            m_state = State::Text;
        }
        ++m_at;
    }

    const QString& m_xml;
    int m_at = 0;
    State m_state = State::Text;
    QChar m_quote;
    QString m_end;
    bool m_inReference = false;
};

// Text for a file that declares GB2312. Qt answers that name with GBK, which
// also writes characters GB2312 lacks (the euro sign as the single byte 0x80,
// every GBK extension) and reads two GB2312 codes as other characters than
// GB2312 does. A character is written as bytes only when GB2312 itself (the
// C library's converter) writes the same bytes as GBK, so that readers of
// either encoding read it back; every other one becomes a character
// reference, where the document allows one, and else stays in GBK's bytes,
// the only way to keep it (a name, a comment, a CDATA section).
class Gb2312Encoder
{
public:
    explicit Gb2312Encoder(QTextCodec* gbk)
        : m_gbk(gbk->makeEncoder())
        , m_gb2312(::iconv_open("GB2312", "UTF-32LE"))
    {
        // Without the converter only ASCII is written as bytes: still GB2312.
        if (!converts())
            qCWarning(lcXml, "no GB2312 converter: every character beyond ASCII is written as a reference");
    }
    ~Gb2312Encoder()
    {
        if (converts())
            ::iconv_close(m_gb2312);
    }
    Gb2312Encoder(const Gb2312Encoder&) = delete;
    Gb2312Encoder& operator=(const Gb2312Encoder&) = delete;

    QByteArray encode(const QString& text)
    {
        QByteArray out;
        out.reserve(text.size());
        MarkupScanner markup(text);
        for (int i = 0; i < text.size(); ++i) {
            const ushort unit = text.at(i).unicode();
            if (unit < 0x80) {
                out += char(unit);
                continue;
            }
            const bool referable = markup.referable(i);
            uint codePoint = unit;
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                codePoint = QChar::surrogateToUcs4(unit, text.at(++i).unicode());
            const QString character = QString::fromUcs4(&codePoint, 1);
            const QByteArray bytes = gb2312(codePoint);
            if (!bytes.isEmpty() && bytes == m_gbk->fromUnicode(character))
                out += bytes;
            else if (referable)
                out += "&#x" + QByteArray::number(codePoint, 16) + ';';
            else
                out += m_gbk->fromUnicode(character);
        }
        return out;
    }

private:
    bool converts() const { return m_gb2312 != iconv_t(-1); }

    // The character's GB2312 bytes; empty when GB2312 has no such character.
    QByteArray gb2312(uint codePoint)
    {
        if (!converts())
            return QByteArray();
        quint32 in = qToLittleEndian(quint32(codePoint));
        char* inAt = reinterpret_cast<char*>(&in);
        size_t inLeft = sizeof in;
        char out[8];
        char* outAt = out;
        size_t outLeft = sizeof out;
        if (::iconv(m_gb2312, &inAt, &inLeft, &outAt, &outLeft) == size_t(-1)) {
            ::iconv(m_gb2312, nullptr, nullptr, nullptr, nullptr);
            return QByteArray();
        }
        return QByteArray(out, int(outAt - out));
    }

    // One encoder for the whole text: the codec would open a converter per call.
    const std::unique_ptr<QTextEncoder> m_gbk;
    const iconv_t m_gb2312;
};

// The texts of `document` that follow a processing instruction.
QVector<QDomText> textsAfterInstructions(const QDomDocument& document)
{
    QVector<QDomText> texts;
    QVector<QDomNode> parents { document };
    while (!parents.isEmpty()) {
        const QDomNode parent = parents.takeLast();
        for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isProcessingInstruction() && child.nextSibling().nodeType() == QDomNode::TextNode)
                texts.append(child.nextSibling().toText());
            else if (child.isElement())
                parents.append(child);
        }
    }
    return texts;
}

// The document as text and the codec it is to be written with: the DOM
// switches the stream to the encoding of the document's own declaration
// (UTF-8 when it has none) and writes what that codec cannot encode in text
// and attribute values as character references.
QString serialized(const QDomDocument& document, QTextCodec** codec)
{
    // The DOM ends every processing instruction with a line break, also
    // before text, which would read back with one more line break at every
    // save. Such a text is marked while the document is written, and the
    // break before the mark taken out.
    QVector<QDomText> marked = textsAfterInstructions(document);
    const QString mark
        = QStringLiteral("lumora%1:").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    for (QDomText& text : marked)
        text.setData(mark + text.data());

    QString xml;
    QTextStream stream(&xml);
    stream.setCodec("GB2312");
    document.save(stream, 0);
    stream.flush();
    *codec = stream.codec();

    if (!marked.isEmpty()) {
        for (QDomText& text : marked)
            text.setData(text.data().mid(mark.size()));
        xml.replace(QStringLiteral("?>\n") + mark, QStringLiteral("?>"));
    }
    return SurrogateJoiner(xml).joined();
}

// Whether `codec` writes every character of the markup that no reference can
// stand for (in names, comments, CDATA sections, instructions).
bool markupEncodable(const QString& xml, QTextCodec* codec)
{
    MarkupScanner markup(xml);
    for (int i = 0; i < xml.size(); ++i) {
        if (xml.at(i).unicode() < 0x80 || markup.referable(i))
            continue;
        const int length = xml.at(i).isHighSurrogate() && i + 1 < xml.size() ? 2 : 1;
        if (!codec->canEncode(xml.mid(i, length)))
            return false;
        i += length - 1;
    }
    return true;
}

// Why the DOM must not parse `text`; empty when it may. The text becomes
// what the DOM is to parse: line ends as XML reads them (which the DOM
// leaves to its input), every character XML cannot carry and every
// reference the DOM would misread mended. The bounds are measured on the
// mended text.
QString preparedForDom(QString* text)
{
    if (text->size() > GenericDS::MaxDocumentSize)
        return QStringLiteral("longer than %1 characters").arg(GenericDS::MaxDocumentSize);
    text->replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text->replace(QLatin1Char('\r'), QLatin1Char('\n'));
    *text = readableReferences(carriable(*text));
    return boundsFault(*text);
}

// Why the reader refuses a file holding `data`, whose text is `text`,
// unparsed; empty when it reads it.
QString readRefusal(const QByteArray& data, QString text)
{
    if (data.size() > GenericDS::MaxDocumentSize)
        return QStringLiteral("it would take %1 bytes, more than the %2 its reader reads")
            .arg(data.size())
            .arg(GenericDS::MaxDocumentSize);
    return preparedForDom(&text);
}

// Why the DOM would write `document` as text that reads back otherwise;
// empty when it would not. It writes the data of CDATA sections, comments
// and processing instructions as they are: one holding the sequence that
// ends it would end early, and what follows would read as markup.
QString rawTextFault(const QDomDocument& document)
{
    QDomNode node = document.firstChild();
    while (!node.isNull()) {
        const QString data = node.nodeValue();
        if (node.isCDATASection() && data.contains(QLatin1String("]]>")))
            return QStringLiteral("a CDATA section holds \"]]>\"");
        if (node.isComment() && (data.contains(QLatin1String("--")) || data.endsWith(QLatin1Char('-'))))
            return QStringLiteral("a comment holds \"--\" or ends with \"-\"");
        if (node.isProcessingInstruction() && data.contains(QLatin1String("?>")))
            return QStringLiteral("a processing instruction holds \"?>\"");
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return QString();
}

// The element children of `document`.
std::vector<const void*> topElements(const QDomDocument& document)
{
    std::vector<const void*> tops;
    for (QDomElement top = document.firstChildElement(); !top.isNull(); top = top.nextSiblingElement())
        tops.push_back(NodeKey::of(top));
    return tops;
}

// Whether `element` stands below one of `tops`, the top elements of its
// document, and not in a subtree taken out of it or in content a load
// replaced: the DOM leaves the top nodes of such content naming the document
// as their parent.
bool inDocument(QDomNode element, const std::vector<const void*>& tops)
{
    for (QDomNode parent = element.parentNode(); !parent.isNull() && !parent.isDocument();
         parent = element.parentNode())
        element = parent;
    return std::find(tops.cbegin(), tops.cend(), NodeKey::of(element)) != tops.cend();
}

} // namespace

// The element children of one element in order, as the handles last saw
// them. A removed child leaves a hole until holes make up half the list and
// it is packed: a removal by position costs no move of every later entry. A
// position is found by a walk from the last one looked at, or, when that
// lies far, through a Fenwick tree of the entries still there.
class GenericDS::ChildList
{
public:
    explicit ChildList(const QDomElement& owner)
        : m_owner(owner)
    {
        for (QDomNode child = owner.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElement())
                m_entries.append(child.toElement());
            else if (child.isText() && m_text.isNull())
                m_text = child.toText();
        }
        m_textKnown = true;
        m_live = m_entries.size();
        listedEntries() += quint64(m_live);
        seen();
    }
    ~ChildList();

    // The list stands for an element out of the document, found through
    // `lists` while handles hold it: it takes its entry there along.
    void outsideOf(const std::shared_ptr<DocumentLists>& lists) { m_outsideOf = lists; }
    // Keeps `list`, that of the child `child`, while this list is kept and
    // the child stays: out of the document nothing else would keep it from
    // one fresh handle on the child to the next.
    void holdListOf(const QDomElement& child, const std::shared_ptr<ChildList>& list)
    {
        m_childLists.insert(NodeKey::of(child), list);
    }

    // Whether the element's children are those the list was last told of: a
    // change made straight through the DOM, behind the handles' back, shows
    // at either end.
    bool current() const { return m_first == m_owner.firstChild() && m_last == m_owner.lastChild(); }
    // Takes in the element's children as they are now, after a change the
    // list was told of.
    void seen()
    {
        // Compared first: an assignment counts references even when the
        // node stays.
        const QDomNode first = m_owner.firstChild();
        if (first != m_first)
            m_first = first;
        const QDomNode last = m_owner.lastChild();
        if (last != m_last)
            m_last = last;
    }

    // `text` is now the element's first text child: the only one, or put
    // where the first stood.
    void textIs(const QDomText& text)
    {
        m_text = text;
        m_textKnown = true;
    }

    // The element's first text child; null when it has none.
    QDomText firstText()
    {
        if (!m_textKnown) {
            bool ended = false;
            m_text = firstTextChild(m_owner, std::numeric_limits<int>::max(), &ended);
            m_textKnown = true;
        }
        return m_text;
    }

    const QDomElement& owner() const { return m_owner; }
    int count() const { return m_live; }

    QDomElement at(int index)
    {
        if (index < 0 || index >= m_live)
            return QDomElement();
        const int entry = entryOf(index);
        m_anchor = { entry, index };
        return m_entries.at(entry);
    }

    void append(const QDomElement& child)
    {
        // The new entry's sum is made from those before it.
        if (!m_tree.isEmpty())
            updateTree();
        m_entries.append(child);
        ++m_live;
        if (!m_positions.isEmpty())
            m_positions.insert(NodeKey::of(child), m_entries.size() - 1);
        if (m_tree.isEmpty())
            return;
        // The new sum covers the entries the Fenwick tree gives its position.
        const int position = m_entries.size();
        int sum = 1;
        for (int k = position - 1; k > position - lowest(position); k -= lowest(k))
            sum += m_tree.at(k - 1);
        m_tree.append(sum);
    }

    // A removal by position follows a look at that position: its entry is
    // found again at the anchor.
    void removeAt(int index) { removeEntry(entryOf(index)); }

    // Takes out `child`, a child node of any kind.
    void remove(const QDomNode& child)
    {
        if (!child.isElement()) {
            if (child == m_text)
                m_textKnown = false;
            return;
        }
        if (m_positions.isEmpty()) {
            for (int i = 0; i < m_entries.size(); ++i) {
                if (!m_entries.at(i).isNull())
                    m_positions.insert(NodeKey::of(m_entries.at(i)), i);
            }
            listedEntries() += quint64(m_positions.size());
        }
        const auto found = m_positions.constFind(NodeKey::of(child));
        if (found != m_positions.constEnd())
            removeEntry(found.value());
    }

private:
    // Positions near the last one looked at are found by walking the
    // entries from there: a loop by position then costs a step a child, and
    // touches the entries in order, not a path through the Fenwick tree.
    static constexpr int MaxWalk = 32;

    static int lowest(int position) { return position & -position; }

    // The entry of the index-th child still there.
    int entryOf(int index)
    {
        if (m_live == m_entries.size())
            return index;
        const int walked = walkedEntry(index);
        return walked >= 0 ? walked : searchedEntry(index);
    }

    // The entry of the index-th child, when it lies a short walk from the
    // anchor; -1 when not.
    int walkedEntry(int index) const
    {
        if (m_anchor.entry < 0)
            return -1;
        int entry = m_anchor.entry;
        int before = m_anchor.index;
        int found = -1;
        int steps = 0;
        while (found < 0 && steps < MaxWalk) {
            ++steps;
            if (index >= before) {
                if (entry >= m_entries.size())
                    break;
                if (!m_entries.at(entry).isNull() && before++ == index)
                    found = entry;
                ++entry;
            } else {
                // A child stands before the anchor, so an entry does.
                --entry;
                if (!m_entries.at(entry).isNull() && --before == index)
                    found = entry;
            }
        }
        positionSteps() += quint64(steps);
        return found;
    }

    // The entry of the index-th child, found through the Fenwick tree.
    int searchedEntry(int index)
    {
        updateTree();
        int position = 0;
        int left = index;
        for (int step = 1 << (31 - __builtin_clz(uint(m_entries.size()))); step > 0; step >>= 1) {
            ++positionSteps();
            if (position + step <= m_entries.size() && m_tree.at(position + step - 1) <= left) {
                position += step;
                left -= m_tree.at(position - 1);
            }
        }
        return position;
    }

    void removeEntry(int entry)
    {
        const void* key = NodeKey::of(m_entries.at(entry));
        if (!m_positions.isEmpty())
            m_positions.remove(key);
        m_childLists.remove(key);
        m_entries[entry] = QDomElement();
        --m_live;
        // The tree is told only when a search needs it.
        if (!m_tree.isEmpty())
            m_pending.append(entry);
        if (m_anchor.entry > entry)
            --m_anchor.index;
        if (m_entries.size() - m_live >= qMax(m_live, 16))
            pack();
    }

    // Counts the entries removed since the tree was last told out of it, one
    // path each; rebuilt whole when that costs less.
    void updateTree()
    {
        if (m_tree.isEmpty() || m_pending.size() > m_entries.size() / 16) {
            buildTree();
            return;
        }
        for (const int entry : qAsConst(m_pending)) {
            for (int position = entry + 1; position <= m_entries.size(); position += lowest(position)) {
                ++positionSteps();
                --m_tree[position - 1];
            }
        }
        m_pending.clear();
    }

    void buildTree()
    {
        m_tree.fill(0, m_entries.size());
        m_pending.clear();
        listedEntries() += quint64(m_entries.size());
        for (int position = 1; position <= m_entries.size(); ++position) {
            m_tree[position - 1] += m_entries.at(position - 1).isNull() ? 0 : 1;
            const int parent = position + lowest(position);
            if (parent <= m_entries.size())
                m_tree[parent - 1] += m_tree.at(position - 1);
        }
    }

    void pack()
    {
        m_entries.erase(
            std::remove_if(m_entries.begin(), m_entries.end(), [](const QDomElement& entry) { return entry.isNull(); }),
            m_entries.end());
        listedEntries() += quint64(m_entries.size());
        m_tree.clear();
        m_pending.clear();
        m_positions.clear();
        m_anchor = {};
    }

    const QDomElement m_owner;
    QDomNode m_first;
    QDomNode m_last;
    // The children in order, a null element where one was removed.
    QVector<QDomElement> m_entries;
    int m_live = 0;
    // Fenwick sums of the entries still there, made when a position lies too
    // far from the anchor to be walked to.
    QVector<int> m_tree;
    // Entries removed since then, not yet counted out of the tree.
    QVector<int> m_pending;
    // Where each child stands, made for the first removal of a child found
    // otherwise than by position.
    QHash<const void*, int> m_positions;
    // The first text child, kept with the list: a parent's value is read
    // and written while its children are walked, and the text may stand
    // after all of them.
    QDomText m_text;
    bool m_textKnown = false;
    // An entry and the number of children before it: the last position
    // looked at, kept through the removals after it.
    struct Anchor
    {
        int entry = -1;
        int index = 0;
    } m_anchor;
    std::weak_ptr<DocumentLists> m_outsideOf;
    // Lists of children's children, held for an element out of the document.
    QHash<const void*, std::shared_ptr<ChildList>> m_childLists;
};

// The list of an element out of the document, shared by a handle and its
// copies.
struct GenericDS::OutsideList
{
    std::shared_ptr<ChildList> list;
};

// The lists of children of one document's elements. A list holds its
// element, so no other node has the element's address while it is kept.
struct GenericDS::DocumentLists
{
    // Lists of the elements in the document, kept while they are in it.
    std::unordered_map<const void*, std::unique_ptr<ChildList>> lists;
    // Lists of elements out of it (removed, below a removed element, or of
    // content a load replaced), which only handles kept from before can
    // reach: the handles on such an element hold its list, and the last of
    // them takes it along; the document only finds it for them.
    std::unordered_map<const void*, std::weak_ptr<ChildList>> outside;
    // The document's top elements (its root; more only after a second
    // CreateASRoot), which tell the elements in it from those out of it.
    std::vector<const void*> tops;

    // Drops the lists of `removed`, just taken out of the document, and of
    // the elements below it: a list holds its element and its children,
    // which would keep the whole subtree alive.
    void forget(const QDomNode& removed)
    {
        if (lists.empty() || !removed.isElement())
            return;
        // The subtree is walked while that is cheaper than asking every list
        // where its element stands.
        size_t budget = 4 * lists.size() + 16;
        QDomNode node = removed;
        while (!node.isNull()) {
            if (node.isElement() && lists.erase(NodeKey::of(node)) > 0 && lists.empty())
                return;
            if (--budget == 0) {
                forgetBelowByLists(removed);
                return;
            }
            node = nextBelow(node, removed);
        }
    }

private:
    // The node after `node` in document order, staying below `top`.
    static QDomNode nextBelow(QDomNode node, const QDomNode& top)
    {
        if (node.hasChildNodes())
            return node.firstChild();
        while (node != top && node.nextSibling().isNull())
            node = node.parentNode();
        return node == top ? QDomNode() : node.nextSibling();
    }

    void forgetBelowByLists(const QDomNode& removed)
    {
        for (auto list = lists.begin(); list != lists.end();) {
            QDomNode node = list->second->owner();
            while (!node.isNull() && node != removed)
                node = node.parentNode();
            if (node.isNull())
                ++list;
            else
                list = lists.erase(list);
        }
    }
};

GenericDS::ChildList::~ChildList()
{
    const std::shared_ptr<DocumentLists> lists = m_outsideOf.lock();
    if (!lists)
        return;
    const auto entry = lists->outside.find(NodeKey::of(m_owner));
    if (entry != lists->outside.end() && entry->second.expired())
        lists->outside.erase(entry);
}

GenericDS::GenericDS()
    : m_document(emptyDocument())
    , m_lists(std::make_shared<DocumentLists>())
{
}

GenericDS::GenericDS(
    const QDomElement& element, const QDomDocument& document, const std::shared_ptr<DocumentLists>& lists)
    : m_element(element)
    , m_document(document)
    , m_lists(lists)
{
}

GenericDS::GenericDS(const GenericDS& other)
    : m_element(other.m_element)
    , m_document(other.m_document)
    , m_lists(other.m_lists)
    , m_outsideList(other.m_element.isNull() ? nullptr : other.outsideListShared())
{
}

// A move copies: the handle moved from stays on its element, as it did when
// the class had only copies, and both share the lists like any two copies.
GenericDS::GenericDS(GenericDS&& other)
    : GenericDS(static_cast<const GenericDS&>(other))
{
}

GenericDS& GenericDS::operator=(const GenericDS& other)
{
    if (this != &other) {
        m_element = other.m_element;
        m_document = other.m_document;
        m_lists = other.m_lists;
        m_outsideList = other.m_element.isNull() ? nullptr : other.outsideListShared();
    }
    return *this;
}

GenericDS& GenericDS::operator=(GenericDS&& other)
{
    return *this = static_cast<const GenericDS&>(other);
}

GenericDS::~GenericDS() = default;

bool GenericDS::loadXML(const QString& path)
{
    return loadXML(path, nullptr);
}

bool GenericDS::loadXML(const QString& path, bool* wellFormed)
{
    if (wellFormed)
        *wellFormed = false;
    if (path.isNull())
        return false;
    if (path.isEmpty()) {
        qCWarning(lcXml, "cannot open a file without a name");
        return false;
    }
    QByteArray content;
    QString readError;
    // Read as bytes: a text mode drops every byte 0x0D, which cuts UTF-16
    // apart. Line ends are made plain in the decoded text.
    if (!WholeFile::read(path, &content, &readError, MaxDocumentSize)) {
        qCWarning(lcXml).noquote() << "cannot open" << path << "-" << readError;
        return false;
    }
    QString text = decodeXml(content);
    const QString fault = preparedForDom(&text);
    if (!fault.isEmpty()) {
        qCWarning(lcXml).noquote() << path << "is refused:" << fault;
        return false;
    }
    // The file loads even when it is not well-formed: callers read what could
    // be parsed, so the parse error is only reported.
    bool parsed = false;
    if (!read(text, path, &parsed))
        return false;
    standOn(m_document.documentElement());
    if (wellFormed)
        *wellFormed = parsed;
    return true;
}

bool GenericDS::loadXmlString(const QString& xml)
{
    const QString source = QStringLiteral("the text");
    QString text = xml;
    const QString fault = preparedForDom(&text);
    if (!fault.isEmpty()) {
        qCWarning(lcXml).noquote() << source << "is refused:" << fault;
        return false;
    }
    // Parsed apart first: a text refused for not being well-formed leaves the
    // document, and what the next save writes, as it was.
    QDomDocument trial;
    QString error;
    int line = 0;
    int column = 0;
    if (!trial.setContent(text, false, &error, &line, &column)) {
        qCWarning(lcXml).noquote() << QStringLiteral("%1 is not well-formed XML (line %2, column %3): %4")
                                          .arg(source)
                                          .arg(line)
                                          .arg(column)
                                          .arg(error);
        return false;
    }
    if (xmlTreeDepth(trial) > MaxDepth) {
        qCWarning(lcXml).noquote() << source << "is refused: its tree is nested deeper than" << MaxDepth << "levels";
        return false;
    }
    bool parsed = false;
    if (!read(text, source, &parsed) || !parsed)
        return false;
    standOn(m_document.documentElement());
    return true;
}

bool GenericDS::read(const QString& text, const QString& source, bool* parsed)
{
    QString error;
    int line = 0;
    int column = 0;
    *parsed = m_document.setContent(text, false, &error, &line, &column);
    m_lists->lists.clear();
    m_lists->tops = topElements(m_document);
    if (!withinDepth(source))
        return false;
    if (!*parsed)
        qCWarning(lcXml).noquote() << QStringLiteral("%1 is not well-formed XML (line %2, column %3): %4")
                                          .arg(source)
                                          .arg(line)
                                          .arg(column)
                                          .arg(error);
    return true;
}

bool GenericDS::withinDepth(const QString& source)
{
    if (xmlTreeDepth(m_document) <= MaxDepth)
        return true;
    // The scan of the text lets no such tree through; should one come, the
    // promise still holds: the tree is dropped before anyone walks it.
    qCWarning(lcXml).noquote() << source << "is refused: its tree is nested deeper than" << MaxDepth << "levels";
    m_document.setContent(QString());
    m_lists->tops.clear();
    standOn(QDomElement());
    return false;
}

bool GenericDS::SaveXML(const QString& path)
{
    return SaveXML(path, nullptr);
}

bool GenericDS::SaveXML(const QString& path, QString* error)
{
    QDomProcessingInstruction declaration = m_document.firstChild().toProcessingInstruction();
    QString encoding;
    if (!declaration.isNull() && declaration.target() == QLatin1String("xml")) {
        declaration.setData(soundDeclaration(declaration.data()));
        encoding = declaredValue(declaration.data(), QStringLiteral("encoding"), QStringLiteral("[^'\"]+"));
    }
    QTextCodec* codec = nullptr;
    QString xml = serialized(m_document, &codec);
    QByteArray data;
    QString readBack;
    const auto encode = [&]() {
        data = isGb2312(encoding) ? Gb2312Encoder(codec).encode(xml) : EncodeText(codec, xml);
        readBack = decodeXml(data);
        // The GB2312 encoder writes some characters as references, which
        // read as the same characters.
        return isGb2312(encoding) || readBack == xml;
    };
    // A name, comment or CDATA section can hold a character only as itself:
    // when the declared encoding has no such character, the document is
    // written in UTF-8, which has them all. So it is when the reader would
    // not read the encoding's bytes back as the text (an encoding that
    // shifts with escape sequences before the declaration, or has no ASCII
    // "<?xml"): the declaration would name it, but the file not read.
    const bool encodable = markupEncodable(xml, codec);
    if (!encodable || !encode()) {
        const QString utf8 = QStringLiteral("UTF-8");
        declaration.setData(declaration.data().replace(
            QStringLiteral("encoding=\"%1\"").arg(encoding), QStringLiteral("encoding=\"%1\"").arg(utf8)));
        qCWarning(lcXml).noquote() << path
                                   << (encodable ? QStringLiteral("would not read back in %1; written as %2")
                                                 : QStringLiteral("holds names that %1 cannot write; written as %2"))
                                          .arg(encoding, utf8);
        encoding = utf8;
        xml = serialized(m_document, &codec);
        if (!encode()) {
            const QString refusal = QStringLiteral("it would not read back as written");
            qCWarning(lcXml).noquote() << path << "is not written:" << refusal;
            if (error)
                *error = refusal;
            return false;
        }
    }
    // What the reader would refuse is not written: the file keeps what it
    // held, which still reads.
    QString refusal = rawTextFault(m_document);
    if (refusal.isEmpty())
        refusal = readRefusal(data, readBack);
    if (!refusal.isEmpty()) {
        qCWarning(lcXml).noquote() << path << "is not written:" << refusal;
        if (error)
            *error = refusal;
        return false;
    }
    // A writable file in a read-only folder is written in place.
    QString writeError;
    if (WholeFile::write(path, data, &writeError, WholeFile::AtomicOrInPlace) != WholeFile::Written) {
        qCWarning(lcXml).noquote() << "writing" << path << "failed -" << writeError;
        if (error)
            *error = writeError;
        return false;
    }
    return true;
}

bool GenericDS::CreateASRoot(const QString& name)
{
    if (!acceptedName(name))
        return false;
    m_document.appendChild(m_document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"GB2312\"")));
    standOn(m_document.createElement(name));
    m_document.appendChild(m_element);
    m_lists->tops.push_back(NodeKey::of(m_element));
    return true;
}

void GenericDS::standOn(const QDomElement& element)
{
    m_element = element;
    // Copies left on the former element keep what they share.
    m_outsideList.reset();
}

const std::shared_ptr<GenericDS::OutsideList>& GenericDS::outsideListShared() const
{
    if (!m_outsideList)
        m_outsideList = std::make_shared<OutsideList>();
    return m_outsideList;
}

QDomElement GenericDS::copyOfElement(bool deep) const
{
    return m_element.cloneNode(deep).toElement();
}

quint64 GenericDS::childrenListed()
{
    return listedEntries();
}

quint64 GenericDS::positionStepsTaken()
{
    return positionSteps();
}

int GenericDS::childListsKept() const
{
    const auto held = std::count_if(m_lists->outside.cbegin(), m_lists->outside.cend(),
        [](const std::pair<const void* const, std::weak_ptr<ChildList>>& entry) { return !entry.second.expired(); });
    return int(m_lists->lists.size()) + int(held);
}

GenericDS::ChildList* GenericDS::keptChildren() const
{
    const void* key = NodeKey::of(m_element);
    const auto found = m_lists->lists.find(key);
    if (found != m_lists->lists.end()) {
        if (found->second->current())
            return found->second.get();
        m_lists->lists.erase(found);
        return nullptr;
    }
    const auto outside = m_lists->outside.find(key);
    if (outside == m_lists->outside.end())
        return nullptr;
    std::shared_ptr<ChildList> held = outside->second.lock();
    if (!held || !held->current()) {
        m_lists->outside.erase(outside);
        return nullptr;
    }
    ChildList* list = held.get();
    outsideListShared()->list = std::move(held);
    return list;
}

GenericDS::ChildList& GenericDS::children() const
{
    if (ChildList* kept = keptChildren())
        return *kept;
    const void* key = NodeKey::of(m_element);
    if (inDocument(m_element, m_lists->tops)) {
        ChildList* made = new ChildList(m_element);
        m_lists->lists[key].reset(made);
        return *made;
    }
    // Out of the document no removal will tell the list to go: it goes with
    // the last handle that holds it, or with the list of its parent.
    const auto made = std::make_shared<ChildList>(m_element);
    made->outsideOf(m_lists);
    outsideListShared()->list = made;
    m_lists->outside[key] = made;
    const auto parent = m_lists->outside.find(NodeKey::of(m_element.parentNode()));
    if (parent != m_lists->outside.end()) {
        if (const std::shared_ptr<ChildList> parentList = parent->second.lock())
            parentList->holdListOf(m_element, made);
    }
    return *made;
}

QDomElement GenericDS::childAt(int index, ChildList** list) const
{
    ChildList* looked = &children();
    QDomElement child = looked->at(index);
    if (!child.isNull() && child.parentNode() != m_element) {
        // Taken out straight through the DOM from amid the children.
        m_lists->lists.erase(NodeKey::of(m_element));
        m_lists->outside.erase(NodeKey::of(m_element));
        if (m_outsideList)
            m_outsideList->list.reset();
        looked = &children();
        child = looked->at(index);
    }
    if (list)
        *list = looked;
    return child;
}

int GenericDS::GetChildrenCount() const
{
    return m_element.isNull() ? 0 : children().count();
}

GenericDS GenericDS::GetChild(int index) const
{
    const QDomElement child = m_element.isNull() ? QDomElement() : childAt(index);
    if (child.isNull())
        return GenericDS();
    return GenericDS(child, m_document, m_lists);
}

QVector<GenericDS> GenericDS::GetChildren() const
{
    QVector<GenericDS> children;
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(GenericDS(child, m_document, m_lists));
    return children;
}

GenericDS GenericDS::GetChildByName(const QString& name) const
{
    const QDomElement match = firstDescendantNamed(m_element, name);
    if (match.isNull())
        return GenericDS();
    return GenericDS(match, m_document, m_lists);
}

bool GenericDS::hasChild(const QString& name)
{
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == name)
            return true;
    }
    return false;
}

QString GenericDS::GetName() const
{
    return m_element.tagName();
}

GenericDS GenericDS::CreateChild(const QString& name)
{
    if (m_element.isNull() || !acceptedName(name))
        return GenericDS(QDomElement(), m_document, m_lists);
    QDomElement child = m_document.createElement(name);
    ChildList* list = keptChildren();
    m_element.appendChild(child);
    if (list) {
        list->append(child);
        list->seen();
    }
    return GenericDS(child, m_document, m_lists);
}

bool GenericDS::RemoveChild(const QString& name)
{
    const QDomElement match = firstDescendantNamed(m_element, name);
    if (!match.isNull() && match.parentNode() == m_element)
        takeOutChild(match);
    return true;
}

bool GenericDS::RemoveChild(int index)
{
    ChildList* list = nullptr;
    const QDomElement child = m_element.isNull() ? QDomElement() : childAt(index, &list);
    if (child.isNull())
        return false;
    m_element.removeChild(child);
    list->removeAt(index);
    list->seen();
    m_lists->forget(child);
    return true;
}

bool GenericDS::RemoveChild(const GenericDS& child)
{
    if (m_element.isNull() || child.m_element.isNull() || child.m_element.parentNode() != m_element)
        return false;
    takeOutChild(child.m_element);
    return true;
}

bool GenericDS::removeChildNode(int position)
{
    if (position < 0)
        return false;
    QDomNode child = m_element.firstChild();
    for (int i = 0; i < position && !child.isNull(); ++i)
        child = child.nextSibling();
    if (child.isNull())
        return false;
    takeOutChild(child);
    return true;
}

QDomText GenericDS::textChild() const
{
    // A leaf's text comes first.
    const QDomNode first = m_element.firstChild();
    if (first.isNull() || first.isText())
        return first.toText();
    // Past other nodes the list of children keeps the text: a walk at each
    // call would cost a parent's value a step for every child before it.
    if (ChildList* kept = keptChildren())
        return kept->firstText();
    bool ended = false;
    const QDomText text = firstTextChild(m_element, 8, &ended);
    if (!text.isNull() || ended)
        return text;
    return children().firstText();
}

void GenericDS::takeOutChild(const QDomNode& child)
{
    ChildList* list = keptChildren();
    m_element.removeChild(child);
    if (list) {
        list->remove(child);
        list->seen();
    }
    m_lists->forget(child);
}

bool GenericDS::SetValue(const QString& value)
{
    if (m_element.isNull())
        return false;
    QString data = carriable(value);
    // The reader drops text that is nothing but white space; a CDATA section
    // keeps it, its line ends read as line feeds. A CDATA section cannot
    // hold "]]>" nor a carriage return (it would read as a line feed): such
    // a value goes into a text node in its place.
    const bool blank = !data.isEmpty() && data.trimmed().isEmpty();
    if (blank) {
        data.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        data.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    QDomText text = textChild();
    const bool cdata = blank
        || (text.isCDATASection() && !data.contains(QLatin1String("]]>")) && !data.contains(QLatin1Char('\r')));
    if (!text.isNull() && text.isCDATASection() == cdata) {
        text.setData(data);
        return true;
    }
    ChildList* list = keptChildren();
    const QDomText written = cdata ? QDomText(m_document.createCDATASection(data)) : m_document.createTextNode(data);
    if (text.isNull())
        m_element.appendChild(written);
    else
        m_element.replaceChild(written, text);
    if (list) {
        list->textIs(written);
        list->seen();
    }
    return true;
}

bool GenericDS::GetValue(QString& value) const
{
    const QDomText text = textChild();
    if (text.isNull())
        return false;
    value = text.data();
    return true;
}

QString GenericDS::GetValue() const
{
    return textChild().data();
}

bool GenericDS::SetAttribute(const QString& name, const QString& value)
{
    if (m_element.isNull() || !acceptedName(name))
        return false;
    m_element.setAttribute(name, carriable(value));
    return true;
}

QString GenericDS::GetAttribute(const QString& name, const QString& defaultValue) const
{
    return m_element.attribute(name, defaultValue);
}

} // namespace kivui
