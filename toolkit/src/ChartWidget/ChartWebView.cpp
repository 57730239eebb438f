#include "ChartWidget/ChartWebView.h"

#include "ChartWidget/ChartNetworkAccessManager.h"
#include "Core/LumoraLogging.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <utility>

namespace kivui {

namespace {

QString ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCharts) << "Chart page resource missing:" << path;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool IsChartPage(const QString& pageName)
{
    static const QStringList pages { QStringLiteral("MSColumn3D"), QStringLiteral("MSLine"), QStringLiteral("Column3D"),
        QStringLiteral("Line2D") };
    return pages.contains(pageName);
}

} // namespace

ChartWebView::ChartWebView(const QString& webFolder, const QString& pageName, QWidget* parent)
    : QWebView(parent)
    , m_webFolder(QDir(webFolder).absolutePath())
    , m_pageName(pageName)
    , m_network(new ChartNetworkAccessManager(m_webFolder, this))
{
    page()->setNetworkAccessManager(m_network);
    QWebSettings* webSettings = settings();
    webSettings->setAttribute(QWebSettings::JavascriptEnabled, true);
    webSettings->setAttribute(QWebSettings::PluginsEnabled, false);
    webSettings->setAttribute(QWebSettings::JavaEnabled, false);
    webSettings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    webSettings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    connect(this, &QWebView::loadStarted, this, [this] { m_loaded = false; });
    connect(this, &QWebView::loadFinished, this, &ChartWebView::OnLoadFinished);
    LoadPage();
}

ChartWebView::~ChartWebView() = default;

QString ChartWebView::PageName() const
{
    return m_pageName;
}

bool ChartWebView::IsPageLoaded() const
{
    return m_loaded;
}

void ChartWebView::LoadPage()
{
    m_loaded = false;
    // The trailing slash makes the folder the base of the page's relative names.
    setHtml(PageHtml(m_pageName), QUrl::fromLocalFile(m_webFolder + QLatin1Char('/')));
}

bool ChartWebView::CallLoad(int width, int height, const QString& fileName)
{
    const QString script = LoadScript(width, height, fileName);
    if (script.isEmpty()) {
        qCWarning(lcCharts) << "Chart data file name refused:" << fileName;
        return false;
    }
    m_lastScript = script;
    if (!m_loaded) {
        m_pendingScript = script;
        return true;
    }
    page()->mainFrame()->evaluateJavaScript(script);
    return true;
}

QString ChartWebView::LastScript() const
{
    return m_lastScript;
}

void ChartWebView::OnLoadFinished(bool ok)
{
    m_loaded = true;
    if (!ok)
        qCWarning(lcCharts) << "Chart page did not load:" << m_pageName;
    if (m_pendingScript.isEmpty())
        return;
    const QString script = std::exchange(m_pendingScript, QString());
    page()->mainFrame()->evaluateJavaScript(script);
}

QString ChartWebView::LoadScript(int width, int height, const QString& fileName)
{
    static const QRegularExpression plainName(QStringLiteral("^([A-Za-z0-9]+\\.xml)?$"));
    if (!plainName.match(fileName).hasMatch())
        return QString();
    return QStringLiteral("load(\"%1\",\"%2\",\"%3\")").arg(width).arg(height).arg(fileName);
}

QString ChartWebView::PageHtml(const QString& pageName)
{
    if (!IsChartPage(pageName))
        return QString();
    QString html = ReadResource(QStringLiteral(":/kivui/ChartWidget/Web/%1.html").arg(pageName));
    const QString script = ReadResource(QStringLiteral(":/kivui/ChartWidget/Web/chart.js"));
    return html.replace(QLatin1String("/*CHART_RENDERER*/"), script);
}

} // namespace kivui
