#ifndef KIVUI_CHARTWEBVIEW_P_H
#define KIVUI_CHARTWEBVIEW_P_H

#include "Core/LumoraGlobal.h"

#include <QTimer>
#include <QUrl>
#include <QWebView>

namespace kivui {

class ChartNetworkAccessManager;
class ChartWebPage;

// A web view that hosts one chart page, loaded from its file in the chart
// folder, where the page also reads its data files. JavaScript runs, plug-ins
// do not; the page reaches nothing outside the folder and never navigates
// away from itself. A chart call made before the page finished loading is
// kept and made once it has loaded.
class LUMORA_AUTOTEST_EXPORT ChartWebView : public QWebView
{
    Q_OBJECT

public:
    // webFolder: the folder of the pages and data files; pageName:
    // "MSColumn3D", "MSLine", "Column3D" or "Line2D", the page being
    // webFolder/pageName.html.
    ChartWebView(const QString& webFolder, const QString& pageName, QWidget* parent = nullptr);
    ~ChartWebView() override;

    QString PageName() const;
    // (Re)loads the page; chart calls made meanwhile wait for it.
    void LoadPage();
    // Whether the page finished loading, well or not (its document complete).
    bool IsPageLoaded() const;
    // Waits (user input aside) until the page finished loading, loading it
    // again when it failed before; whether it is loaded and offers `load`.
    // The wait runs the event loop: when the view is deleted meanwhile the
    // result is false and nothing of the view is touched after.
    bool WaitForPage();

    // Asks the page to draw fileName (a plain file name in the chart folder,
    // or empty to clear) at width x height pixels. False when the name is not
    // a plain data file name, the page did not load, or the page answered
    // that it could not draw the file; true when the call waits for the page.
    bool CallLoad(int width, int height, const QString& fileName);
    // The last chart call asked for, made or still waiting for the page.
    QString LastScript() const;

    // The page's script call for these arguments; empty when the name is not
    // a plain data file name (letters and digits, ".xml"), or empty itself.
    static QString LoadScript(int width, int height, const QString& fileName);

signals:
    // The page finished loading: ready for chart calls, or not (ok false).
    void SignalPageReady(bool ok);

private:
    enum class PageState { Loading, Loaded, Failed };

    void OnLoadFinished(bool ok);
    void CheckReady();
    void SetPageState(PageState state);
    bool Evaluate(const QString& script);

    QString m_webFolder;
    QString m_pageName;
    ChartWebPage* m_page = nullptr; // owned as a child
    PageState m_state = PageState::Loading;
    QTimer m_readyTimer; // polls a finished page until its document is complete
    int m_readyPolls = 0;
    QString m_pendingScript; // the last call made while loading
    QString m_lastScript;
};

} // namespace kivui

#endif // KIVUI_CHARTWEBVIEW_P_H
