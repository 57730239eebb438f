#ifndef KIVUI_CHARTNETWORKACCESSMANAGER_H
#define KIVUI_CHARTNETWORKACCESSMANAGER_H

#include "Core/LumoraGlobal.h"

#include <QNetworkAccessManager>

namespace kivui {

// The network of the chart pages: it reads local files inside the chart
// folder and refuses everything else (remote hosts, other schemes, files
// elsewhere), so a page can reach nothing but its own data files.
class LUMORA_EXPORT ChartNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit ChartNetworkAccessManager(const QString& webFolder, QObject* parent = nullptr);
    ~ChartNetworkAccessManager() override;

    // Whether a request for this URL would be served.
    bool IsAllowed(const QUrl& url) const;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QString m_webFolder; // cleaned absolute path, no trailing slash
};

} // namespace kivui

#endif // KIVUI_CHARTNETWORKACCESSMANAGER_H
