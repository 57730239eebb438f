#ifndef KIVUI_VQDCHARTWIDGET_H
#define KIVUI_VQDCHARTWIDGET_H

#include "ChartWidget/WebChartWidget.h"

#include <map>

// Statistics of one count per column: a single series shown as a table, a
// column chart ("Column3D") or a line chart ("Line2D"). Inputs: columnHeader
// index -> column key, columnNames index -> column title (the table's
// headers and the chart's names), values column key -> count.
class LUMORA_EXPORT VQDChartWidget : public kivui::WebChartWidget
{
    Q_OBJECT

public:
    using IndexMap = std::map<int, int>;
    using NameMap = std::map<int, QString>;
    using ValueMap = std::map<int, int>;

    explicit VQDChartWidget(QWidget* parent = nullptr);
    ~VQDChartWidget() override;

    void ShowStatResult(
        _CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);
    void ShowStatResultEx(
        _CHART_TYPE_ type, const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);

    bool ShowStatList(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);
    bool ShowStatBar(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);
    bool ShowStatLine(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);

    QString GenerateXMLValue(QString color, QString name, int value);
    QString GenerateXMLValue(QString name, int value);
};

#endif // KIVUI_VQDCHARTWIDGET_H
