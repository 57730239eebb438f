#include "ChartWidget/ChartNetworkAccessManager.h"

#include "Core/LumoraLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QTimer>

namespace kivui {

namespace {

// The answer to a refused request: no data, an access error, finished
// from the event loop as a real reply would be.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setOpenMode(QIODevice::ReadOnly);
        setError(ContentAccessDenied, QStringLiteral("Refused by the chart network: %1").arg(request.url().toString()));
        setFinished(true);
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(ContentAccessDenied);
            emit finished();
        });
    }

    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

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
    if (op == GetOperation && IsAllowed(request.url()))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    qCWarning(lcCharts) << "Chart page request refused:" << request.url().toString();
    return new RefusedReply(op, request, this);
}

} // namespace kivui
