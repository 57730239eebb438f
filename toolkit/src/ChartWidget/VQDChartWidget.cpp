/*
 * Feeds one series of counts, one per column key, into WebChartWidget's table or its single-series
 * column or line page. ShowStatResult stores the chart type, runs the matching Show method and, if
 * the widget survived the event loop that charts wait in, switches the visible child with
 * ShowCtrl. The table gets a single row; the column chart XML is built with the series colours,
 * the line chart XML without them.
 */
#include "ChartWidget/VQDChartWidget.h"

#include "ChartWidget/ChartXml_p.h"

#include <QPointer>
#include <QTableWidget>

VQDChartWidget::VQDChartWidget(QWidget* parent)
    : WebChartWidget(QStringLiteral("Column3D"), QStringLiteral("Line2D"), parent)
{
}

VQDChartWidget::~VQDChartWidget() = default;

void VQDChartWidget::ShowStatResult(
    _CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    // A chart waits for its page in the event loop, where the client may
    // delete this widget.
    const QPointer<VQDChartWidget> self(this);
    switch (type) {
    case CHART_TYPE_COLUMN:
        SetChartType(type);
        ShowStatBar(columnHeader, columnNames, values);
        break;
    case CHART_TYPE_LINE:
        SetChartType(type);
        ShowStatLine(columnHeader, columnNames, values);
        break;
    case CHART_TYPE_LIST:
        SetChartType(type);
        ShowStatList(columnHeader, columnNames, values);
        break;
    default:
        // Unknown types assert in debug builds and otherwise return with nothing changed.
        Q_ASSERT_X(false, "src/ChartWidget/VQDChartWidget", "false");
        return;
    }
    if (self)
        ShowCtrl(type);
}

void VQDChartWidget::ShowStatResultEx(
    _CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    ShowStatResult(type, columnHeader, columnNames, values);
}

bool VQDChartWidget::ShowStatList(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    QTableWidget* table = Table();
    // Table is null before Init and after Release, so nothing is filled then.
    if (!table)
        return false;
    Q_ASSERT_X(columnHeader.size() == columnNames.size(), "src/ChartWidget/VQDChartWidget",
        "columnHeaderList.size() == columnNameList.size()");
    // One row, one column per columnHeader entry in index order; each cell holds the count
    // ChartXml::CountOf returns for that entry's column key.
    PrepareTable(1, int(columnHeader.size()));
    SetColumnTitles(columnNames);
    table->setVerticalHeaderItem(0, new QTableWidgetItem(tr("")));
    int column = 0;
    for (const auto& key : columnHeader)
        table->setItem(0, column++, CountItem(kivui::ChartXml::CountOf(values, key.second)));
    AnnounceTable();
    return true;
}

bool VQDChartWidget::ShowStatBar(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    return ShowChart(CHART_TYPE_COLUMN, kivui::ChartXml::ColumnFile(m_colours, columnHeader, columnNames, values));
}

bool VQDChartWidget::ShowStatLine(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    // Unlike the column chart, no colour list is passed.
    return ShowChart(CHART_TYPE_LINE, kivui::ChartXml::LineFile(columnHeader, columnNames, values));
}

QString VQDChartWidget::GenerateXMLValue(QString color, QString name, int value)
{
    return kivui::ChartXml::ColumnSetElement(color, name, value);
}

QString VQDChartWidget::GenerateXMLValue(QString name, int value)
{
    return kivui::ChartXml::LineSetElement(name, value);
}
