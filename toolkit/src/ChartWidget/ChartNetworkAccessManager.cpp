#include "ChartWidget/ChartNetworkAccessManager.h"

#include "Core/LumoraLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QTimer>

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

// Where the policy goes: after a byte-order mark and whatever may precede the
// document's first element (white space, comments, the XML declaration, the
// doctype), so that the page keeps its rendering mode, and before anything
// else, so that no script of the page runs before it.
int PolicyPosition(const QByteArray& page)
{
    int at = page.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < page.size() && IsHtmlSpace(page.at(at)))
            ++at;
        int end = -1;
        if (page.mid(at, 4) == "<!--")
            end = CommentEnd(page, at);
        else if (page.mid(at, 2) == "<?" || page.mid(at, 9).toUpper() == "<!DOCTYPE")
            end = page.indexOf('>', at);
        // An escape switches the ISO-2022 encodings to two bytes a character,
        // where a ">" may be half of one: the byte scan no longer sees what
        // the page's parser sees.
        if (end < 0 || std::memchr(page.constData() + at, '\x1B', size_t(end - at)))
            return at;
        at = end + 1;
    }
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

QNetworkReply* ChartNetworkAccessManager::createRequest(
    Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    if (op == GetOperation && IsAllowed(request.url())) {
        if (IsPage(request.url()))
            return PageReply(request);
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }
    qCWarning(lcCharts) << "Chart page request refused:" << request.url().toString();
    return new LocalReply(op, request, QByteArray(), QNetworkReply::ContentAccessDenied,
        QStringLiteral("Refused by the chart network: %1").arg(request.url().toString()), this);
}

QNetworkReply* ChartNetworkAccessManager::PageReply(const QNetworkRequest& request)
{
    // Read whole here; a special file would block the read, not end it.
    QFile file(request.url().toLocalFile());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        return new LocalReply(GetOperation, request, QByteArray(), QNetworkReply::ContentNotFoundError,
            QStringLiteral("Chart page not read: %1").arg(file.errorString()), this);
    }
    return new LocalReply(GetOperation, request, SealedPage(file.readAll()), QNetworkReply::NoError, QString(), this);
}

QByteArray ChartNetworkAccessManager::SealedPage(QByteArray page)
{
    // A page in UTF-16 gets the policy in its own form, after its mark.
    const bool little = page.startsWith("\xFF\xFE");
    if (little || page.startsWith("\xFE\xFF")) {
        QByteArray wide;
        for (const char c : PagePolicy)
            wide.append(little ? c : '\0').append(little ? '\0' : c);
        return page.insert(2, wide);
    }
    return page.insert(PolicyPosition(page), PagePolicy);
}

} // namespace kivui
