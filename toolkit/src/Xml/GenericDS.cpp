#include "Xml/GenericDS.h"

#include "Core/CodecText_p.h"
#include "Core/LumoraLogging_p.h"
#include "Data/WholeFile_p.h"
#include "Xml/XmlBounds_p.h"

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
#include <array>
#include <cctype>
#include <cstdlib>
#include <iconv.h>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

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

// The position of `child` among the element children of its parent.
int elementIndex(QDomElement child)
{
    int index = 0;
    while (!(child = child.previousSiblingElement()).isNull())
        ++index;
    return index;
}

// Whether a text node (a CDATA section is one) follows `node`.
bool textAfter(const QDomNode& node)
{
    for (QDomNode next = node.nextSibling(); !next.isNull(); next = next.nextSibling()) {
        if (next.isText())
            return true;
    }
    return false;
}

// Whether `node` is a text node and not a CDATA section: the reader reads two
// such nodes side by side as one.
bool isPlainText(const QDomNode& node)
{
    return node.isText() && !node.isCDATASection();
}

// Keeps `node` and the node after it apart when both are plain texts, which
// the reader would read as one: an empty comment between them keeps each
// text what it is, in the tree and in its file alike.
void keepTextsApart(const QDomNode& node)
{
    if (isPlainText(node) && isPlainText(node.nextSibling()))
        node.parentNode().insertAfter(node.ownerDocument().createComment(QString()), node);
}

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

} // namespace

namespace {

// Looks this many steps apart are near: a walk from the first or the last
// child costs no more.
constexpr int Few = 16;
// A look that walks fewer steps than this makes the document keep no places
// for an element that has none: its first children are as near from the
// first one. More would make a walk of short lists, each child of each
// element reached from the root, cost several steps a child.
constexpr int WorthKeeping = 2;
// Elements out of the tree (taken out, or of content a load replaced) whose
// places the document keeps: nothing tells when the last handle on one goes.
constexpr int OutsideKept = 4;

// QDom offers no hash of a node; the one pointer a node handle holds tells
// nodes apart.
class NodeKey : public QDomNode
{
public:
    static const void* of(const QDomNode& node) { return node.*(&NodeKey::impl); }
};

// Whether `node` is `ancestor` or stands below it.
bool isWithin(QDomNode node, const QDomNode& ancestor)
{
    for (; !node.isNull(); node = node.parentNode()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// Whether `element` stands in the tree of `document`.
bool inTree(const QDomElement& element, const QDomDocument& document)
{
    QDomNode top = element;
    while (!top.parentNode().isNull())
        top = top.parentNode();
    return top == document;
}

// Where a look stood among an element's children: the child (null when
// none) and its position among the element children.
struct Place
{
    QDomElement child;
    int index = 0;

    // Made to hold once `removed`, an element child at element position
    // `index` (-1 when not known), is taken out; let go when it cannot tell
    // where it then stands.
    void adjust(const QDomElement& removed, int removedIndex)
    {
        if (child.isNull())
            return;
        if (removed == child) {
            // The next child takes the removed one's position.
            const QDomElement next = child.nextSiblingElement();
            if (!next.isNull()) {
                child = next;
            } else if (index > 0) {
                child = child.previousSiblingElement();
                --index;
            } else {
                child = QDomElement();
            }
        } else if (removedIndex < 0) {
            child = QDomElement();
        } else if (removedIndex < index) {
            --index;
        }
    }
};

// What the document keeps of an element whose children a look walked:
// the number of its element children (-1 when not known) and two places,
// the latest first, so that a walk from the other end or beside the first
// keeps its own.
using Looks = std::array<Place, 2>;
const Looks NoLooks {};

struct Places
{
    QDomElement parent;
    int count = -1;
    Looks looks;
};

} // namespace

// Where handles on one document looked among the children of each element
// whose children they walked. Every change to an element's children goes through the
// handles, which keep its places right; nothing else keeps a place, so none
// goes stale.
struct GenericDS::Shared
{
    // Those of the elements in the tree, and of the last OutsideKept out of
    // it: an element taken out loses its places and those of the elements
    // below it, so that what is kept never outgrows the tree.
    QHash<const void*, Places> places;
    QVector<QDomElement> outside;

    Places* find(const QDomElement& parent)
    {
        const auto found = places.find(NodeKey::of(parent));
        return found == places.end() ? nullptr : &*found;
    }

    Places& add(const QDomElement& parent, const QDomDocument& document)
    {
        // An element whose places went with a removal may still be listed.
        if (!outside.contains(parent) && !inTree(parent, document)) {
            if (outside.size() == OutsideKept)
                places.remove(NodeKey::of(outside.takeFirst()));
            outside.append(parent);
        }
        Places& added = places[NodeKey::of(parent)];
        added.parent = parent;
        return added;
    }

    // Keeps `look` (null child: none) and `count` (-1: not known) of the
    // children of `parent`, reached in `steps` steps: for an element with
    // places, or one a look walked far.
    void remember(const QDomElement& parent, const QDomDocument& document, const Place& look, int count, int steps)
    {
        Places* kept = find(parent);
        if (!kept) {
            if (steps < WorthKeeping)
                return;
            kept = &add(parent, document);
        } else {
            // The element out of the tree walked last is kept longest, so a
            // walk below one such element keeps the places of its parent.
            const int at = outside.indexOf(parent);
            if (at >= 0)
                outside.move(at, outside.size() - 1);
        }
        if (count >= 0)
            kept->count = count;
        if (look.child.isNull())
            return;
        // The place near the new one moves; one far from it stays, unless
        // the look walked far from both.
        auto& looks = kept->looks;
        const auto near
            = [&look](const Place& known) { return known.child.isNull() || std::abs(known.index - look.index) < Few; };
        if (near(looks[0])) {
            looks[0] = look;
        } else if (near(looks[1]) || steps >= Few) {
            looks[1] = looks[0];
            looks[0] = look;
        }
    }

    // `removed`, a child node of `parent` at element position `index` (-1
    // when not known), is about to be taken out; null `removed`: an element
    // was appended.
    void changing(const QDomElement& parent, const QDomNode& removed, int index)
    {
        Places* kept = find(parent);
        if (removed.isNull()) {
            if (kept && kept->count >= 0)
                ++kept->count;
            return;
        }
        if (!removed.isElement())
            return;
        const QDomElement element = removed.toElement();
        if (kept) {
            if (kept->count >= 0)
                --kept->count;
            for (Place& look : kept->looks)
                look.adjust(element, index);
        }
        forgetWithin(element);
    }

    // Lets go of the places of `removed` and of every element below it, by
    // the shorter way: through the elements below it, or through the places.
    void forgetWithin(const QDomElement& removed)
    {
        places.remove(NodeKey::of(removed));
        if (places.isEmpty() || removed.firstChildElement().isNull())
            return;
        const int budget = places.size();
        int visited = 0;
        QDomElement element = removed.firstChildElement();
        while (!element.isNull() && visited++ <= budget) {
            places.remove(NodeKey::of(element));
            if (!element.firstChildElement().isNull()) {
                element = element.firstChildElement();
                continue;
            }
            while (element.nextSiblingElement().isNull() && element != removed)
                element = element.parentNode().toElement();
            element = element == removed ? QDomElement() : element.nextSiblingElement();
        }
        if (element.isNull())
            return;
        for (auto kept = places.begin(); kept != places.end();)
            kept = isWithin(kept->parent, removed) ? places.erase(kept) : std::next(kept);
    }

    void forget()
    {
        places.clear();
        outside.clear();
    }
};

GenericDS::GenericDS()
    : m_document(emptyDocument())
    , m_shared(std::make_shared<Shared>())
{
}

GenericDS::GenericDS(const QDomElement& element, const QDomDocument& document, const std::shared_ptr<Shared>& shared)
    : m_element(element)
    , m_document(document)
    , m_shared(shared)
{
}

GenericDS::GenericDS(const GenericDS& other)
    : m_element(other.m_element)
    , m_document(other.m_document)
    , m_shared(other.m_shared)
{
}

GenericDS& GenericDS::operator=(const GenericDS& other)
{
    // The document goes last, as in the destructor: QDom frees a root that a
    // load left behind through that document, also when a place still holds
    // one of its children.
    m_shared = other.m_shared;
    m_element = other.m_element;
    m_document = other.m_document;
    return *this;
}

GenericDS::~GenericDS() = default;

GenericDS GenericDS::sharing(const QDomElement& element) const
{
    return GenericDS(element, m_document, m_shared);
}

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
    m_element = m_document.documentElement();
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
    m_element = m_document.documentElement();
    return true;
}

bool GenericDS::read(const QString& text, const QString& source, bool* parsed)
{
    QString error;
    int line = 0;
    int column = 0;
    *parsed = m_document.setContent(text, false, &error, &line, &column);
    forgetPlaces();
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
    forgetPlaces();
    m_element = QDomElement();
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
    m_element = m_document.createElement(name);
    m_document.appendChild(m_element);
    return true;
}

QDomElement GenericDS::copyOfElement(bool deep) const
{
    return m_element.cloneNode(deep).toElement();
}

void GenericDS::forgetPlaces()
{
    m_shared->forget();
}

QDomElement GenericDS::childAt(int index) const
{
    if (m_element.isNull() || index < 0)
        return QDomElement();
    const Places* kept = m_shared->find(m_element);
    int count = kept ? kept->count : -1;
    if (count >= 0 && index >= count)
        return QDomElement();
    // From the nearest of the first child, the places and the last child.
    QDomElement child = m_element.firstChildElement();
    int at = 0;
    for (const Place& look : kept ? kept->looks : NoLooks) {
        if (!look.child.isNull() && std::abs(index - look.index) < std::abs(index - at)) {
            child = look.child;
            at = look.index;
        }
    }
    if (count >= 0 && count - 1 - index < std::abs(index - at)) {
        child = m_element.lastChildElement();
        at = count - 1;
    }
    const int from = at;
    for (; at < index && !child.isNull(); ++at)
        child = child.nextSiblingElement();
    for (; at > index; --at)
        child = child.previousSiblingElement();
    // Past the last child: their number is known now.
    if (child.isNull())
        count = at;
    if (at != from)
        m_shared->remember(
            m_element, m_document, child.isNull() ? Place() : Place { child, index }, count, std::abs(at - from));
    return child;
}

int GenericDS::GetChildrenCount() const
{
    if (m_element.isNull())
        return 0;
    const Places* kept = m_shared->find(m_element);
    if (kept && kept->count >= 0)
        return kept->count;
    // From the place farthest on.
    Place from { m_element.firstChildElement(), 0 };
    for (const Place& look : kept ? kept->looks : NoLooks) {
        if (!look.child.isNull() && look.index > from.index)
            from = look;
    }
    int steps = 0;
    for (QDomElement child = from.child; !child.isNull(); child = child.nextSiblingElement())
        ++steps;
    const int count = from.index + steps;
    m_shared->remember(m_element, m_document, Place(), count, steps);
    return count;
}

GenericDS GenericDS::GetChild(int index) const
{
    const QDomElement child = childAt(index);
    return child.isNull() ? GenericDS() : sharing(child);
}

QVector<GenericDS> GenericDS::GetChildren() const
{
    QVector<GenericDS> children;
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(sharing(child));
    return children;
}

GenericDS GenericDS::GetChildByName(const QString& name) const
{
    const QDomElement match = firstDescendantNamed(m_element, name);
    return match.isNull() ? GenericDS() : sharing(match);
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
        return sharing(QDomElement());
    const QDomElement child = m_document.createElement(name);
    m_element.appendChild(child);
    childrenChanging(QDomNode(), -1);
    return sharing(child);
}

bool GenericDS::RemoveChild(const QString& name)
{
    const QDomElement match = firstDescendantNamed(m_element, name);
    // Its position costs no more steps than the search that found it.
    if (!match.isNull() && match.parentNode() == m_element)
        takeOutChild(match, elementIndex(match));
    return true;
}

bool GenericDS::RemoveChild(int index)
{
    const QDomElement child = childAt(index);
    if (child.isNull())
        return false;
    takeOutChild(child, index);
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
    int elements = 0;
    for (int i = 0; i < position && !child.isNull(); ++i) {
        elements += child.isElement() ? 1 : 0;
        child = child.nextSibling();
    }
    if (child.isNull())
        return false;
    takeOutChild(child, child.isElement() ? elements : -1);
    return true;
}

void GenericDS::childrenChanging(const QDomNode& removed, int index)
{
    m_shared->changing(m_element, removed, index);
}

void GenericDS::takeOutChild(const QDomNode& child, int index)
{
    childrenChanging(child, index);
    const QDomNode before = child.previousSibling();
    m_element.removeChild(child);
    keepTextsApart(before);
}

QDomText GenericDS::textChild() const
{
    for (QDomNode node = m_element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText())
            return node.toText();
    }
    return QDomText();
}

bool GenericDS::SetValue(const QString& value)
{
    if (m_element.isNull())
        return false;
    QString data = carriable(value);
    // The reader drops text that is nothing but white space; a CDATA section
    // keeps it, its line ends read as line feeds. An empty text is written
    // as nothing, and a later text would read in its place: an empty CDATA
    // section is read. A CDATA section cannot hold "]]>" nor a carriage
    // return (it would read as a line feed): such a value goes into a text
    // node in its place.
    const bool blank = !data.isEmpty() && data.trimmed().isEmpty();
    if (blank) {
        data.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        data.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const QDomText text = textChild();
    const bool cdata = blank || (data.isEmpty() && textAfter(text))
        || (text.isCDATASection() && !data.contains(QLatin1String("]]>")) && !data.contains(QLatin1Char('\r')));
    QDomText written = text;
    if (!text.isNull() && text.isCDATASection() == cdata) {
        written.setData(data);
    } else {
        written = cdata ? QDomText(m_document.createCDATASection(data)) : m_document.createTextNode(data);
        if (text.isNull())
            m_element.appendChild(written);
        else
            m_element.replaceChild(written, text);
    }
    // A CDATA section made text may now stand before another text.
    keepTextsApart(written);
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
