#ifndef KIVUI_CHARTWEBVIEW_H
#define KIVUI_CHARTWEBVIEW_H

#include "Core/LumoraGlobal.h"

#include <QWebView>

namespace kivui {

class ChartNetworkAccessManager;

// A web view that hosts one of the compiled-in chart pages with the chart
// folder as its base, so the page reads its data file from there. JavaScript
// runs, plug-ins do not, and the page reaches nothing outside the folder.
// A chart call made before the page finished loading is kept and made once
// it has loaded.
class LUMORA_EXPORT ChartWebView : public QWebView
{
    Q_OBJECT

public:
    // webFolder: the folder of the data files; pageName: "MSColumn3D",
    // "MSLine", "Column3D" or "Line2D".
    ChartWebView(const QString& webFolder, const QString& pageName, QWidget* parent = nullptr);
    ~ChartWebView() override;

    QString PageName() const;
    // (Re)loads the page; chart calls made meanwhile wait for it.
    void LoadPage();
    bool IsPageLoaded() const;

    // Asks the page to draw fileName (a plain file name in the chart folder,
    // or empty to clear) at width x height pixels. False when the name is not
    // a plain data file name.
    bool CallLoad(int width, int height, const QString& fileName);
    // The last chart call asked for, made or still waiting for the page.
    QString LastScript() const;

    // The page's script call for these arguments; empty when the name is not
    // a plain data file name (letters and digits, ".xml"), or empty itself.
    static QString LoadScript(int width, int height, const QString& fileName);
    // The whole page of that name, its renderer inlined; empty for an unknown name.
    static QString PageHtml(const QString& pageName);

private:
    void OnLoadFinished(bool ok);

    QString m_webFolder;
    QString m_pageName;
    ChartNetworkAccessManager* m_network = nullptr; // owned as a child
    bool m_loaded = false;
    QString m_pendingScript; // the last call made while loading
    QString m_lastScript;
};

} // namespace kivui

#endif // KIVUI_CHARTWEBVIEW_H
