#ifndef KIVUI_MAINCHARTSTATISTIC_H
#define KIVUI_MAINCHARTSTATISTIC_H

#include "ChartWidget/ChartTypes.h"
#include "Core/LumoraGlobal.h"

#include <QWidget>

#include <map>

class VCAChartWidget;
class VQDChartWidget;

namespace kivui {

class WebChartWidget;

// The statistics front: owns one several-series and one one-series chart
// widget, each its own top-level window, and forwards to the one the
// statistics type chooses (1 several-series, 0 one-series).
class LUMORA_EXPORT MainChartStatistic : public QWidget
{
    Q_OBJECT

public:
    explicit MainChartStatistic(QWidget* parent = nullptr);
    ~MainChartStatistic() override;

    bool Init();
    void Release();
    void UnInit();

    void SetStatType(_CHART_DATA_TYPE_ type);

    void ShowStatistis(_CHART_TYPE_ type, const std::map<int, int>& columnHeader,
        const std::map<int, QString>& columnNames, const std::map<int, int>& values);
    void ShowStatistis(_CHART_TYPE_ type, const std::map<int, int>& columnHeader,
        const std::map<int, QString>& columnNames, const std::map<int, int>& rowHeader,
        const std::map<int, QString>& rowNames, const std::map<int, std::map<int, int>>& values);

    void ShowWin();
    void ResizeWin(int width, int height);
    void ClearData();
    bool ExportChart(QString path);

    // The two windows, owned by this front; null before Init and after Release.
    VQDChartWidget* SingleSeriesWidget() const;
    VCAChartWidget* MultiSeriesWidget() const;

private:
    // The widget the statistics type chooses; null for an unknown type.
    WebChartWidget* Chosen() const;

    VQDChartWidget* m_vqd = nullptr;
    VCAChartWidget* m_vca = nullptr;
    int m_statType = CHART_DATA_SINGLE;
};

} // namespace kivui

#endif // KIVUI_MAINCHARTSTATISTIC_H
