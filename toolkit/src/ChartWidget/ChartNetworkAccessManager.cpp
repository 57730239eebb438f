#include "ChartWidget/ChartNetworkAccessManager_p.h"

#include "Core/CodecText_p.h"
#include "Core/LumoraLogging_p.h"
#include "Data/WholeFile_p.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSet>
#include <QTextCodec>
#include <QTimer>
#include <QWebSettings>

#include <cstring>

namespace kivui {

namespace {

// Whatever policy a page carries, it opens connections (WebSockets, which go
// past this network, included) to its own files only.
const QByteArray PagePolicy
    = QByteArrayLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"connect-src 'self'\">");

// A reply made here: the given content, or no data and an error; finished
// from the event loop as a reply of the network would be.
class LocalReply : public QNetworkReply
{
public:
    LocalReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, const QByteArray& content,
        NetworkError error, const QString& errorText, QObject* parent)
        : QNetworkReply(parent)
        , m_content(content)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setOpenMode(QIODevice::ReadOnly);
        if (error != NoError)
            setError(error, errorText);
        else
            setHeader(QNetworkRequest::ContentLengthHeader, m_content.size());
        setFinished(true);
        QTimer::singleShot(0, this, [this, error] {
            if (error != NoError) {
                emit errorOccurred(error);
            } else {
                emit metaDataChanged();
                if (!m_content.isEmpty())
                    emit readyRead();
            }
            emit finished();
        });
    }

    using QNetworkReply::setHeader;

    void abort() override { }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_content.size() - m_read + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_read >= m_content.size())
            return -1;
        const qint64 count = qMin(maxSize, qint64(m_content.size()) - m_read);
        memcpy(data, m_content.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }

private:
    QByteArray m_content;
    qint64 m_read = 0;
};

bool IsPage(const QUrl& url)
{
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

// White space as HTML has it. Other bytes (a vertical tab, a no-break space)
// are text, which opens the body: a policy after them would not be in the
// head, and the page's scripts would run without it.
bool IsHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool HasAt(const QByteArray& text, int at, const char* what)
{
    const int size = int(qstrlen(what));
    return at >= 0 && at + size <= text.size() && qstrnicmp(text.constData() + at, what, uint(size)) == 0;
}

// The last byte of the comment opened by "<!--" at `at`, ended as HTML ends
// it: "<!-->" and "<!--->" end at their own ">", any other at its first "-->"
// or "--!>"; -1 when it does not end.
int CommentEnd(const QByteArray& page, int at)
{
    const int body = at + 4;
    if (page.mid(body, 1) == ">")
        return body;
    if (page.mid(body, 2) == "->")
        return body + 1;
    for (int dashes = page.indexOf("--", body); dashes >= 0; dashes = page.indexOf("--", dashes + 1)) {
        if (page.mid(dashes + 2, 1) == ">")
            return dashes + 2;
        if (page.mid(dashes + 2, 2) == "!>")
            return dashes + 3;
    }
    return -1;
}

// Where the policy goes in a page's leading plain text: after whatever may
// precede the document's first element (white space, comments, the XML
// declaration, the doctype), so that the page keeps its rendering mode, and
// before anything else, so that no script of the page runs before it. A
// construct that does not end within the plain text is not skipped.
int PolicyPosition(const QByteArray& text)
{
    int at = 0;
    for (;;) {
        while (at < text.size() && IsHtmlSpace(text.at(at)))
            ++at;
        int end = -1;
        if (HasAt(text, at, "<!--"))
            end = CommentEnd(text, at);
        else if (HasAt(text, at, "<?") || HasAt(text, at, "<!DOCTYPE"))
            end = text.indexOf('>', at);
        if (end < 0)
            return at;
        at = end + 1;
    }
}

// How the browser reads a page's bytes: in which encoding, after how many
// bytes of byte-order mark, in code units of how many bytes.
struct PageForm
{
    QTextCodec* codec;
    int start;
    int width;
    bool bigEndian;
};

// The encodings a page may name for itself (in a <meta> or an XML
// declaration, or through the web settings' default): those browsers read,
// each of which reads plain ASCII text as ASCII until a shift. A page that
// names another (EBCDIC, UTF-7 ...) is read as one that names none.
const char* const PageEncodingNames[] = { "UTF-8", "ISO-8859-1", "windows-1252", "ISO-8859-2", "ISO-8859-3",
    "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-10", "ISO-8859-13", "ISO-8859-14",
    "ISO-8859-15", "ISO-8859-16", "windows-1250", "windows-1251", "windows-1253", "windows-1254", "windows-1255",
    "windows-1256", "windows-1257", "windows-1258", "windows-874", "IBM866", "KOI8-R", "KOI8-U", "macintosh", "GB2312",
    "GBK", "GB18030", "HZ-GB-2312", "Big5", "Big5-HKSCS", "EUC-JP", "ISO-2022-JP", "Shift_JIS", "EUC-KR", "ISO-2022-KR",
    "ISO-2022-CN" };

bool IsPageEncoding(const QTextCodec* codec)
{
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> known;
        for (const char* name : PageEncodingNames) {
            if (const QTextCodec* listed = QTextCodec::codecForName(name))
                known.insert(listed->name());
        }
        return known;
    }();
    return codec && names.contains(codec->name());
}

// The codec a page's declaration names; UTF-16 and UTF-32 named in ASCII
// bytes are read as UTF-8, as browsers read them. Null for a name no codec has.
QTextCodec* DeclaredCodec(const QByteArray& name)
{
    QTextCodec* codec = QTextCodec::codecForName(name.trimmed());
    const int mib = codec ? codec->mibEnum() : 0;
    const bool wide = (mib >= 1013 && mib <= 1015) || (mib >= 1017 && mib <= 1019);
    return wide ? QTextCodec::codecForName("UTF-8") : codec;
}

// The value of the first `name` = value in `text` (quoted, or up to white
// space or one of `stops`); empty when it has none.
QByteArray ValueAfter(const QByteArray& text, const char* name, const char* stops)
{
    const int found = text.toLower().indexOf(name);
    if (found < 0)
        return QByteArray();
    int at = found + int(qstrlen(name));
    while (at < text.size() && IsHtmlSpace(text.at(at)))
        ++at;
    if (at >= text.size() || text.at(at) != '=')
        return QByteArray();
    ++at;
    while (at < text.size() && IsHtmlSpace(text.at(at)))
        ++at;
    if (at < text.size() && (text.at(at) == '"' || text.at(at) == '\'')) {
        const int close = text.indexOf(text.at(at), at + 1);
        return close < 0 ? QByteArray() : text.mid(at + 1, close - at - 1);
    }
    int end = at;
    while (end < text.size() && !IsHtmlSpace(text.at(end)) && !std::strchr(stops, text.at(end)))
        ++end;
    return text.mid(at, end - at);
}

// One attribute of a tag as the browsers' prescan reads it.
struct Attribute
{
    QByteArray name;
    QByteArray value;
};

// Reads the attribute at `at`, moving past it; false at the tag's end (its
// ">", where `at` stays, or the page's).
bool NextAttribute(const QByteArray& page, int& at, Attribute& attribute)
{
    const int size = page.size();
    while (at < size && (IsHtmlSpace(page.at(at)) || page.at(at) == '/'))
        ++at;
    if (at >= size || page.at(at) == '>')
        return false;
    const int nameStart = at++;
    while (at < size && !IsHtmlSpace(page.at(at)) && !std::strchr("/>=", page.at(at)))
        ++at;
    attribute.name = page.mid(nameStart, at - nameStart).toLower();
    attribute.value.clear();
    while (at < size && IsHtmlSpace(page.at(at)))
        ++at;
    if (at >= size || page.at(at) != '=')
        return true;
    ++at;
    while (at < size && IsHtmlSpace(page.at(at)))
        ++at;
    if (at < size && (page.at(at) == '"' || page.at(at) == '\'')) {
        const int close = page.indexOf(page.at(at), at + 1);
        const int end = close < 0 ? size : close;
        attribute.value = page.mid(at + 1, end - at - 1);
        at = qMin(size, end + 1);
        return true;
    }
    const int valueStart = at;
    while (at < size && !IsHtmlSpace(page.at(at)) && page.at(at) != '>')
        ++at;
    attribute.value = page.mid(valueStart, at - valueStart);
    return true;
}

// The encoding name the attributes of a <meta> from `at` on give (its
// charset, or the charset of an http-equiv Content-Type); `at` ends on the
// tag's end.
QByteArray MetaCharset(const QByteArray& page, int& at)
{
    QSet<QByteArray> seen;
    bool contentType = false;
    bool needsContentType = false;
    QByteArray charset;
    Attribute attribute;
    while (NextAttribute(page, at, attribute)) {
        if (seen.contains(attribute.name))
            continue;
        seen.insert(attribute.name);
        if (attribute.name == "http-equiv") {
            contentType = attribute.value.trimmed().toLower() == "content-type";
        } else if (attribute.name == "content" && charset.isEmpty()) {
            charset = ValueAfter(attribute.value, "charset", ";");
            needsContentType = !charset.isEmpty();
        } else if (attribute.name == "charset") {
            charset = attribute.value;
            needsContentType = false;
        }
    }
    return needsContentType && !contentType ? QByteArray() : charset;
}

bool IsRawTextElement(const QByteArray& name)
{
    return name == "script" || name == "style" || name == "title" || name == "textarea";
}

bool MayStandInHead(const QByteArray& name)
{
    static const QSet<QByteArray> names { "html", "head", "meta", "title", "script", "style", "link", "base",
        "noscript", "object" };
    return names.contains(name);
}

// The encoding a page without byte-order mark names for itself, found as
// browsers find it: an XML declaration at its beginning, else the first
// <meta> that names a known one, looked for through the first 1024 bytes
// and on while the head lasts. Null when it names none.
QTextCodec* NamedCodec(const QByteArray& page)
{
    if (page.startsWith("<?xml")) {
        if (QTextCodec* codec = DeclaredCodec(ValueAfter(page.left(page.indexOf('>')), "encoding", "?>")))
            return codec;
    }
    const QByteArray lower = page.toLower();
    const int size = page.size();
    bool inHead = true;
    for (int at = 0; at < size && (inHead || at < 1024);) {
        if (HasAt(page, at, "<!--")) {
            const int end = page.indexOf("-->", at + 2);
            at = end < 0 ? size : end + 3;
        } else if (page.at(at) == '<' && at + 2 < size
            && (IsAsciiLetter(page.at(at + 1)) || (page.at(at + 1) == '/' && IsAsciiLetter(page.at(at + 2))))) {
            const bool endTag = page.at(at + 1) == '/';
            at += endTag ? 2 : 1;
            const int nameStart = at;
            while (at < size && !IsHtmlSpace(page.at(at)) && page.at(at) != '/' && page.at(at) != '>')
                ++at;
            const QByteArray name = lower.mid(nameStart, at - nameStart);
            if (!endTag && name == "meta") {
                if (QTextCodec* codec = DeclaredCodec(MetaCharset(page, at)))
                    return codec;
            } else {
                Attribute skipped;
                while (NextAttribute(page, at, skipped)) { }
            }
            ++at;
            if (!endTag && IsRawTextElement(name)) {
                const int close = lower.indexOf("</" + name, at);
                at = close < 0 ? size : close;
            }
            if (!MayStandInHead(name) || (endTag && (name == "html" || name == "head")))
                inHead = false;
        } else if (HasAt(page, at, "<!") || HasAt(page, at, "</") || HasAt(page, at, "<?")) {
            const int end = page.indexOf('>', at);
            at = end < 0 ? size : end + 1;
        } else {
            ++at;
        }
    }
    return nullptr;
}

// The encoding of a page that names none: the web settings' default where
// that is a page encoding, else Latin-1, as browsers read such pages.
QTextCodec* DefaultCodec()
{
    QTextCodec* codec = QTextCodec::codecForName(QWebSettings::globalSettings()->defaultTextEncoding().toLatin1());
    return IsPageEncoding(codec) ? codec : QTextCodec::codecForName("ISO-8859-1");
}

// How the browser reads the page, in its order: a byte-order mark; else a
// beginning "<?" in units of two or four bytes; else the encoding the page
// names, when it is a page encoding; else the default.
PageForm FormOf(const QByteArray& page)
{
    struct Beginning
    {
        QByteArray bytes;
        const char* encoding;
        int width;
        bool bigEndian;
        bool isMark;
    };
    // UTF-32 first: its little-endian mark begins with UTF-16's.
    static const Beginning beginnings[] = {
        { QByteArray("\xFF\xFE\0\0", 4), "UTF-32LE", 4, false, true },
        { QByteArray("\0\0\xFE\xFF", 4), "UTF-32BE", 4, true, true },
        { QByteArray("\xEF\xBB\xBF"), "UTF-8", 1, false, true },
        { QByteArray("\xFF\xFE"), "UTF-16LE", 2, false, true },
        { QByteArray("\xFE\xFF"), "UTF-16BE", 2, true, true },
        { QByteArray("<\0\0\0?\0\0\0", 8), "UTF-32LE", 4, false, false },
        { QByteArray("\0\0\0<\0\0\0?", 8), "UTF-32BE", 4, true, false },
        { QByteArray("<\0?\0", 4), "UTF-16LE", 2, false, false },
        { QByteArray("\0<\0?", 4), "UTF-16BE", 2, true, false },
    };
    for (const Beginning& beginning : beginnings) {
        if (page.startsWith(beginning.bytes)) {
            return { QTextCodec::codecForName(beginning.encoding), beginning.isMark ? beginning.bytes.size() : 0,
                beginning.width, beginning.bigEndian };
        }
    }
    QTextCodec* named = NamedCodec(page);
    return { IsPageEncoding(named) ? named : DefaultCodec(), 0, 1, false };
}

// The page's leading plain ASCII text (HTML white space and printable
// characters), a byte for each code unit: it ends at the first unit that is
// anything else, a shift or escape byte, NUL or any byte above ASCII.
QByteArray PlainText(const QByteArray& page, const PageForm& form)
{
    QByteArray text;
    for (int at = form.start; at + form.width <= page.size(); at += form.width) {
        quint32 unit = 0;
        for (int i = 0; i < form.width; ++i)
            unit |= quint32(uchar(page.at(at + i))) << (8 * (form.bigEndian ? form.width - 1 - i : i));
        if (unit > 0x7E || (unit < 0x20 && !IsHtmlSpace(char(unit))))
            break;
        text.append(char(unit));
    }
    return text;
}

QString Decoded(QTextCodec* codec, const QByteArray& bytes)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->toUnicode(bytes.constData(), bytes.size(), &state);
}

QByteArray Encoded(QTextCodec* codec, const QString& text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return EncodeText(codec, text, &state);
}

} // namespace

ChartNetworkAccessManager::ChartNetworkAccessManager(const QString& webFolder, QObject* parent)
    : QNetworkAccessManager(parent)
    , m_webFolder(QDir(webFolder).absolutePath())
{
}

ChartNetworkAccessManager::~ChartNetworkAccessManager() = default;

bool ChartNetworkAccessManager::IsAllowed(const QUrl& url) const
{
    if (!url.isLocalFile() || !url.host().isEmpty())
        return false;
    // Both sides resolved now, as the folder may be made, or named through a
    // link, after the pages were; what does not exist is served by no one.
    const QString folder = QFileInfo(m_webFolder).canonicalFilePath();
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !folder.isEmpty() && !path.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

QNetworkReply* ChartNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request, QIODevice*)
{
    if (op == GetOperation && IsAllowed(request.url()))
        return FileReply(request);
    qCWarning(lcCharts) << "Chart page request refused:" << request.url().toString();
    return new LocalReply(op, request, QByteArray(), QNetworkReply::ContentAccessDenied,
        QStringLiteral("Refused by the chart network: %1").arg(request.url().toString()), this);
}

QNetworkReply* ChartNetworkAccessManager::FileReply(const QNetworkRequest& request)
{
    // Every file is read here, whole and from regular files only: Qt's own
    // file backend opens a file on the calling thread, where a FIFO or a
    // device blocks the opening or the reading, and it reads an endless or
    // huge file on.
    QByteArray content;
    QString error;
    if (!WholeFile::read(request.url().toLocalFile(), &content, &error, MaxFileSize)) {
        qCWarning(lcCharts).noquote() << "Chart file not served:" << error;
        return new LocalReply(GetOperation, request, QByteArray(), QNetworkReply::ContentNotFoundError,
            QStringLiteral("Chart file not read: %1").arg(error), this);
    }
    if (!IsPage(request.url()))
        return new LocalReply(GetOperation, request, content, QNetworkReply::NoError, QString(), this);
    const ServedPage page = SealedPage(content);
    if (page.content.isEmpty()) {
        qCWarning(lcCharts) << "Chart page refused, no place for its connection policy:" << request.url().toString();
        return new LocalReply(GetOperation, request, QByteArray(), QNetworkReply::ContentAccessDenied,
            QStringLiteral("Chart page refused: %1").arg(request.url().toString()), this);
    }
    auto* reply = new LocalReply(GetOperation, request, page.content, QNetworkReply::NoError, QString(), this);
    reply->setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/html; charset=" + page.encoding));
    return reply;
}

ChartNetworkAccessManager::ServedPage ChartNetworkAccessManager::SealedPage(const QByteArray& page)
{
    const PageForm form = FormOf(page);
    const QString policy = QString::fromLatin1(PagePolicy);
    const QByteArray policyBytes = form.width == 1 ? PagePolicy : Encoded(form.codec, policy);
    const QByteArray plain = PlainText(page, form);
    const QString text = Decoded(form.codec, page.mid(form.start));
    // After what the scan skipped, when that reads in the page's encoding as
    // it was scanned and the policy and the rest read as themselves; else
    // first, after the mark.
    for (const int units : { PolicyPosition(plain), 0 }) {
        const QString before = QString::fromLatin1(plain.left(units));
        QByteArray sealed = page;
        sealed.insert(form.start + units * form.width, policyBytes);
        if (text.startsWith(before) && Decoded(form.codec, sealed.mid(form.start)) == before + policy + text.mid(units))
            return { sealed, form.codec->name() };
    }
    return {};
}

QList<QByteArray> ChartNetworkAccessManager::PageEncodings()
{
    QList<QByteArray> names;
    for (const char* name : PageEncodingNames)
        names.append(name);
    return names;
}

} // namespace kivui
