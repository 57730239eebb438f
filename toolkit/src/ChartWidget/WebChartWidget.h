#ifndef KIVUI_WEBCHARTWIDGET_H
#define KIVUI_WEBCHARTWIDGET_H

#include "ChartWidget/ChartTypes.h"
#include "Core/LumoraGlobal.h"

#include <QStringList>
#include <QWidget>

#include <map>

class QScrollArea;
class QTableWidget;
class QTableWidgetItem;
class QWebView;

namespace kivui {

class ChartWebView;

// What the two statistics chart widgets share: a table, a column-chart and a
// line-chart web view of which the scroll area shows one, the series colours,
// and the chart folder ("Web" beside the executable unless set otherwise
// before Init) that holds the pages the views load and the data files they
// draw. The children are made by Init, again after Release; the views not
// shown have no parent and belong to this widget until Release.
class LUMORA_EXPORT WebChartWidget : public QWidget
{
    Q_OBJECT

public:
    ~WebChartWidget() override;

    bool Init();
    // Deletes the table, the column view, the line view and the scroll area.
    void Release();

    void ShowCtrl(_CHART_TYPE_ type);
    void ClearData();
    void ClearList();
    void ResizeWin(int width, int height);
    // Saves a picture of the widget's window to path, in the format its suffix
    // names; an old file there is replaced only when the new one is written.
    bool GrabWidget(QString path);

    // The chart folder; set it before Init.
    void SetWebFolder(const QString& folder);
    QString WebFolder() const;

    int ChartType() const;
    QTableWidget* Table() const;
    // The web views of the column chart and the line chart pages.
    QWebView* ColumnView() const;
    QWebView* LineView() const;

protected:
    // columnPage and linePage: the page and data file base names, e.g. "MSColumn3D".
    WebChartWidget(const QString& columnPage, const QString& linePage, QWidget* parent);

    bool InitData();
    bool InitChild();
    bool InitLayout();

    // Writes the data file of the chart page of `type` (CHART_TYPE_COLUMN or
    // CHART_TYPE_LINE) and asks its view to draw it; false when the file could
    // not be written or the page could not draw it.
    bool ShowChart(int type, const QString& xml);
    QString ColourAt(int index) const;
    void SetChartType(int type);
    // Sizes the table and quiets its model: the cells and headers set until
    // AnnounceTable reach the views as one change instead of one per cell.
    void PrepareTable(int rowCount, int columnCount);
    void AnnounceTable();
    // Horizontal headers from the titles in index order, left-aligned.
    void SetColumnTitles(const std::map<int, QString>& titles);
    // A table cell showing the count, with the count as its tool tip.
    static QTableWidgetItem* CountItem(int count);

    void resizeEvent(QResizeEvent* event) override;

    QStringList m_colours;

private:
    // Asks the view to draw its data file at a chart of width x height; false
    // when the page did not draw it.
    bool CallLoad(ChartWebView* view, int width, int height);
    QString DataFileName(const ChartWebView* view) const;
    bool WriteDataFile(const QString& path, const QString& xml);
    void ClearChart(ChartWebView* view);

    QString m_columnPage;
    QString m_linePage;
    QString m_webFolder;
    QTableWidget* m_table = nullptr;
    ChartWebView* m_columnView = nullptr;
    ChartWebView* m_lineView = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    bool m_tableWasQuiet = false;
    int m_chartType = CHART_TYPE_LIST;
    ChartWebView* m_shownView = nullptr;
};

} // namespace kivui

#endif // KIVUI_WEBCHARTWIDGET_H
