#ifndef KIVUI_CHARTNETWORKACCESSMANAGER_P_H
#define KIVUI_CHARTNETWORKACCESSMANAGER_P_H

#include "Core/LumoraGlobal.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>

namespace kivui {

// The network of the chart pages: it reads local files inside the chart
// folder and refuses everything else (remote hosts, other schemes, files
// elsewhere, links out of the folder), so a page can reach nothing but its
// own files. It serves regular files of at most MaxFileSize bytes, read
// whole: a FIFO, a device or a socket in the folder, or a link to one, is
// refused without being opened, so nothing a page names can stall the thread
// the pages run on. WebKit opens WebSockets past it: the pages it serves carry
// a policy that refuses those.
class LUMORA_AUTOTEST_EXPORT ChartNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    // A chart's data file holds a few thousand values; this leaves room for
    // far more than a chart can show.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    explicit ChartNetworkAccessManager(const QString& webFolder, QObject* parent = nullptr);
    ~ChartNetworkAccessManager() override;

    // Whether a request for this URL would be served.
    bool IsAllowed(const QUrl& url) const;

    // An HTML page as served: its bytes with a policy that keeps its
    // connections (WebSockets among them) to its own files put before any of
    // its own content, whatever policy the page itself holds; and the
    // encoding it is read in, which the reply names, so that nothing in the
    // page can make the browser read it, policy included, otherwise. Empty
    // content when the policy finds no place that reads as itself.
    struct ServedPage
    {
        QByteArray content;
        QByteArray encoding;
    };
    static ServedPage SealedPage(const QByteArray& page);

    // The encodings a page may name for itself: it is read in the one it
    // names. A page that names any other is read as one that names none.
    static QList<QByteArray> PageEncodings();

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QNetworkReply* FileReply(const QNetworkRequest& request);

    QString m_webFolder; // absolute, as given: resolved on each request
};

} // namespace kivui

#endif // KIVUI_CHARTNETWORKACCESSMANAGER_P_H
