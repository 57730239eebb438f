/*
 * Feeds row-by-column count statistics into WebChartWidget's table or one of its two web charts.
 * ShowStatResult records the chart type, runs ShowStatList, ShowStatBar or ShowStatLine, and then
 * lets ShowCtrl switch the visible child, unless the widget was deleted meanwhile. The list fills
 * the base class's table between PrepareTable and AnnounceTable. The bar and line variants hand
 * the XML that ChartXml builds, with the series colours, to ShowChart.
 */
#include "ChartWidget/VCAChartWidget.h"

#include "ChartWidget/ChartXml_p.h"

#include <QPointer>
#include <QTableWidget>

namespace {

// Looks the title up without inserting, as the map is const; an index with no entry gives an empty
// title rather than failing.
QString NameAt(const std::map<int, QString>& names, int index)
{
    const auto found = names.find(index);
    return found == names.end() ? QString() : found->second;
}

} // namespace

VCAChartWidget::VCAChartWidget(QWidget* parent)
    : WebChartWidget(QStringLiteral("MSColumn3D"), QStringLiteral("MSLine"), parent)
{
}

VCAChartWidget::~VCAChartWidget() = default;

void VCAChartWidget::ShowStatResult(_CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames,
    const IndexMap& rowHeader, const NameMap& rowNames, const ValueTable& values)
{
    // A chart waits for its page in the event loop, where the client may
    // delete this widget.
    const QPointer<VCAChartWidget> self(this);
    // The type is stored before drawing because ShowChart runs the event loop, and ResizeWin picks
    // the view to redraw from it.
    switch (type) {
    case CHART_TYPE_COLUMN:
        SetChartType(type);
        // ShowStatBar and ShowStatLine ignore the column names, so an empty map is passed.
        ShowStatBar(columnHeader, NameMap(), rowHeader, rowNames, values);
        break;
    case CHART_TYPE_LINE:
        SetChartType(type);
        ShowStatLine(columnHeader, NameMap(), rowHeader, rowNames, values);
        break;
    case CHART_TYPE_LIST:
        SetChartType(type);
        ShowStatList(columnHeader, columnNames, rowHeader, rowNames, values);
        break;
    default:
        // Any other type only trips the assertion in debug builds; release builds return without
        // touching the chart type or the shown child.
        Q_ASSERT_X(false, "src/ChartWidget/VCAChartWidget", "false");
        return;
    }
    // The Show methods' results are ignored: the child is switched even when the table or chart
    // could not be filled.
    if (self)
        ShowCtrl(type);
}

void VCAChartWidget::ShowStatResultEx(_CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames,
    const IndexMap& rowHeader, const NameMap& rowNames, const ValueTable& values)
{
    ShowStatResult(type, columnHeader, columnNames, rowHeader, rowNames, values);
}

bool VCAChartWidget::ShowStatList(const IndexMap& columnHeader, const NameMap& columnNames, const IndexMap& rowHeader,
    const NameMap& rowNames, const ValueTable& values)
{
    QTableWidget* table = Table();
    if (!table)
        return false;
    Q_ASSERT_X(columnHeader.size() == columnNames.size(), "src/ChartWidget/VCAChartWidget",
        "columnHeaderList.size() == columnNameList.size()");
    Q_ASSERT_X(rowHeader.size() == rowNames.size(), "src/ChartWidget/VCAChartWidget",
        "rowHeaderLsit.size() == rowNameList.size()");
    // Rows and columns follow the maps' ascending index order. Example: rowHeader {0→7, 1→3} and
    // columnHeader {0→2} give two rows by one column; row 1 shows rowNames[1] and the count for
    // row key 3, column key 2.
    PrepareTable(int(rowHeader.size()), int(columnHeader.size()));
    SetColumnTitles(columnNames);
    int row = 0;
    for (const auto& rowKey : rowHeader) {
        table->setVerticalHeaderItem(row, new QTableWidgetItem(NameAt(rowNames, rowKey.first)));
        int k = 0;
        for (const auto& columnKey : columnHeader)
            table->setItem(row, k++, CountItem(kivui::ChartXml::CountOf(values, rowKey.second, columnKey.second)));
        ++row;
    }
    AnnounceTable();
    return true;
}

bool VCAChartWidget::ShowStatBar(const IndexMap& columnHeader, const NameMap&, const IndexMap& rowHeader,
    const NameMap& rowNames, const ValueTable& values)
{
    Q_ASSERT_X(rowHeader.size() == rowNames.size(), "src/ChartWidget/VCAChartWidget",
        "rowHeaderLsit.size() == rowNameList.size()");
    return ShowChart(
        CHART_TYPE_COLUMN, kivui::ChartXml::MultiColumnFile(m_colours, columnHeader, rowHeader, rowNames, values));
}

bool VCAChartWidget::ShowStatLine(const IndexMap& columnHeader, const NameMap&, const IndexMap& rowHeader,
    const NameMap& rowNames, const ValueTable& values)
{
    Q_ASSERT_X(rowHeader.size() == rowNames.size(), "src/ChartWidget/VCAChartWidget",
        "rowHeaderLsit.size() == rowNameList.size()");
    return ShowChart(
        CHART_TYPE_LINE, kivui::ChartXml::MultiLineFile(m_colours, columnHeader, rowHeader, rowNames, values));
}

QString VCAChartWidget::GenerateCategory(int name)
{
    // The number becomes decimal text first, so 42 yields the same element as
    // GenerateCategory("42").
    return kivui::ChartXml::CategoryElement(QString::number(name));
}

QString VCAChartWidget::GenerateCategory(QString name)
{
    return kivui::ChartXml::CategoryElement(name);
}

QString VCAChartWidget::GenerateXMLValue(int value)
{
    return kivui::ChartXml::SeriesSetElement(value);
}
