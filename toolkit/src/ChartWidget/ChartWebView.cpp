#include "ChartWidget/ChartWebView_p.h"

#include "ChartWidget/ChartNetworkAccessManager_p.h"
#include "Core/LumoraLogging_p.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <utility>

namespace kivui {

namespace {

// A page of local files loads in milliseconds; this only bounds a page that
// never finishes.
constexpr int PageLoadTimeoutMs = 10000;
constexpr int ReadyPollMs = 10;

} // namespace

// The page of a chart view: it goes to its own page and nowhere else, in no
// frame and no new window, whatever its script or a click asks for.
class ChartWebPage : public QWebPage
{
public:
    using QWebPage::QWebPage;

    void SetPageUrl(const QUrl& url) { m_pageUrl = url; }

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType) override
    {
        if (frame && frame == mainFrame() && request.url().adjusted(QUrl::RemoveFragment) == m_pageUrl)
            return true;
        qCWarning(lcCharts) << "Chart page navigation refused:" << request.url().toString();
        return false;
    }

private:
    QUrl m_pageUrl;
};

ChartWebView::ChartWebView(const QString& webFolder, const QString& pageName, QWidget* parent)
    : QWebView(parent)
    , m_webFolder(QDir(webFolder).absolutePath())
    , m_pageName(pageName)
    , m_page(new ChartWebPage(this))
{
    m_page->setNetworkAccessManager(new ChartNetworkAccessManager(m_webFolder, m_page));
    setPage(m_page);
    QWebSettings* webSettings = settings();
    webSettings->setAttribute(QWebSettings::JavascriptEnabled, true);
    webSettings->setAttribute(QWebSettings::PluginsEnabled, false);
    webSettings->setAttribute(QWebSettings::JavaEnabled, false);
    webSettings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    webSettings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    m_page->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    m_page->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    m_readyTimer.setSingleShot(true);
    m_readyTimer.setInterval(ReadyPollMs);
    connect(&m_readyTimer, &QTimer::timeout, this, &ChartWebView::CheckReady);
    connect(this, &QWebView::loadStarted, this, [this] { m_state = PageState::Loading; });
    connect(this, &QWebView::loadFinished, this, &ChartWebView::OnLoadFinished);
    LoadPage();
}

ChartWebView::~ChartWebView()
{
    // A load still running ends when the page goes, after this part of the
    // view has: its end must not reach it.
    disconnect(this, nullptr, this, nullptr);
}

QString ChartWebView::PageName() const
{
    return m_pageName;
}

void ChartWebView::LoadPage()
{
    const QString path = m_webFolder + QLatin1Char('/') + m_pageName + QStringLiteral(".html");
    m_readyTimer.stop();
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcCharts) << "Chart page missing:" << path;
        SetPageState(PageState::Failed);
        return;
    }
    m_state = PageState::Loading;
    const QUrl url = QUrl::fromLocalFile(path);
    m_page->SetPageUrl(url);
    load(url);
}

bool ChartWebView::IsPageLoaded() const
{
    return m_state != PageState::Loading;
}

bool ChartWebView::WaitForPage()
{
    if (m_state == PageState::Failed)
        LoadPage();
    if (m_state == PageState::Loading) {
        QPointer<ChartWebView> self(this);
        QEventLoop loop;
        connect(this, &ChartWebView::SignalPageReady, &loop, &QEventLoop::quit);
        // Deleted meanwhile, the view never says its page is ready.
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(PageLoadTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!self)
            return false;
    }
    if (m_state != PageState::Loaded)
        return false;
    if (m_page->mainFrame()->evaluateJavaScript(QStringLiteral("typeof load")).toString()
        != QLatin1String("function")) {
        qCWarning(lcCharts) << "Chart page has no chart renderer:" << url().toString();
        return false;
    }
    return true;
}

bool ChartWebView::CallLoad(int width, int height, const QString& fileName)
{
    const QString script = LoadScript(width, height, fileName);
    if (script.isEmpty()) {
        qCWarning(lcCharts) << "Chart data file name refused:" << fileName;
        return false;
    }
    m_lastScript = script;
    switch (m_state) {
    case PageState::Loading:
        m_pendingScript = script;
        return true;
    case PageState::Failed:
        return false;
    case PageState::Loaded:
        break;
    }
    return Evaluate(script);
}

QString ChartWebView::LastScript() const
{
    return m_lastScript;
}

void ChartWebView::OnLoadFinished(bool ok)
{
    if (!ok) {
        qCWarning(lcCharts) << "Chart page did not load:" << url().toString();
        SetPageState(PageState::Failed);
        return;
    }
    m_readyPolls = 0;
    CheckReady();
}

// QtWebKit shares the load of a file that several pages ask for at once (the
// renderer) and may report a page finished before that file arrived and ran:
// the page is ready once its document is complete.
void ChartWebView::CheckReady()
{
    const QString readyState
        = m_page->mainFrame()->evaluateJavaScript(QStringLiteral("document.readyState")).toString();
    if (readyState == QLatin1String("complete")) {
        SetPageState(PageState::Loaded);
        return;
    }
    if (++m_readyPolls * ReadyPollMs > PageLoadTimeoutMs) {
        qCWarning(lcCharts) << "Chart page did not complete:" << url().toString();
        SetPageState(PageState::Failed);
        return;
    }
    m_readyTimer.start();
}

void ChartWebView::SetPageState(PageState state)
{
    m_state = state;
    const QString script = std::exchange(m_pendingScript, QString());
    if (state == PageState::Loaded && !script.isEmpty())
        Evaluate(script);
    emit SignalPageReady(state == PageState::Loaded);
}

bool ChartWebView::Evaluate(const QString& script)
{
    // Pages say false when they could not read or draw the file; a page that
    // says nothing is taken at its word.
    const QVariant answer = m_page->mainFrame()->evaluateJavaScript(script);
    if (answer.type() == QVariant::Bool && !answer.toBool()) {
        qCWarning(lcCharts) << "Chart page could not draw its data:" << m_pageName << script;
        return false;
    }
    return true;
}

QString ChartWebView::LoadScript(int width, int height, const QString& fileName)
{
    static const QRegularExpression plainName(QStringLiteral("^([A-Za-z0-9]+\\.xml)?$"));
    if (!plainName.match(fileName).hasMatch())
        return QString();
    return QStringLiteral("load(\"%1\",\"%2\",\"%3\")").arg(width).arg(height).arg(fileName);
}

} // namespace kivui
