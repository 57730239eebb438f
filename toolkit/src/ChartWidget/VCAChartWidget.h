#ifndef KIVUI_VCACHARTWIDGET_H
#define KIVUI_VCACHARTWIDGET_H

#include "ChartWidget/WebChartWidget.h"

#include <map>

// Statistics of counts by row and column: one series per row, shown as a
// table, a column chart ("MSColumn3D") or a line chart ("MSLine").
// Inputs: columnHeader index -> column key (the chart's category labels),
// columnNames index -> column title (the table's headers), rowHeader index ->
// row key, rowNames index -> row title (the series names), values row key ->
// column key -> count. Every index from 0 to size - 1 has an entry.
class LUMORA_EXPORT VCAChartWidget : public kivui::WebChartWidget
{
    Q_OBJECT

public:
    using IndexMap = std::map<int, int>;
    using NameMap = std::map<int, QString>;
    using ValueTable = std::map<int, std::map<int, int>>;

    explicit VCAChartWidget(QWidget* parent = nullptr);
    ~VCAChartWidget() override;

    void ShowStatResult(_CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames,
        const IndexMap& rowHeader, const NameMap& rowNames, const ValueTable& values);
    void ShowStatResultEx(_CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames,
        const IndexMap& rowHeader, const NameMap& rowNames, const ValueTable& values);

    bool ShowStatList(const IndexMap& columnHeader, const NameMap& columnNames, const IndexMap& rowHeader,
        const NameMap& rowNames, const ValueTable& values);
    bool ShowStatBar(const IndexMap& columnHeader, const NameMap& columnNames, const IndexMap& rowHeader,
        const NameMap& rowNames, const ValueTable& values);
    bool ShowStatLine(const IndexMap& columnHeader, const NameMap& columnNames, const IndexMap& rowHeader,
        const NameMap& rowNames, const ValueTable& values);

    QString GenerateCategory(int name);
    QString GenerateCategory(QString name);
    QString GenerateXMLValue(int value);
};

#endif // KIVUI_VCACHARTWIDGET_H
