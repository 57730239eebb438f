/*
 * Owns a one-series and a several-series chart widget and routes calls to them. Init creates
 * whichever widget is missing and initialises both. Release, UnInit and the destructor delete them
 * and null the pointers, so Init can run again afterwards. The one-series ShowStatistis always
 * goes to m_vqd and the several-series one to m_vca, whatever the type. ShowWin, ResizeWin,
 * ClearData and ExportChart go through Chosen, which picks by the type set with SetStatType.
 */
#include "ChartWidget/MainChartStatistic.h"

#include "ChartWidget/VCAChartWidget.h"
#include "ChartWidget/VQDChartWidget.h"

namespace kivui {

MainChartStatistic::MainChartStatistic(QWidget* parent)
    : QWidget(parent)
{
}

MainChartStatistic::~MainChartStatistic()
{
    Release();
}

bool MainChartStatistic::Init()
{
    if (!m_vca)
        m_vca = new VCAChartWidget;
    if (!m_vqd)
        m_vqd = new VQDChartWidget;
    // The && short-circuits: when m_vqd fails to initialise, m_vca's Init is not called and the
    // result is false.
    return m_vqd->Init() && m_vca->Init();
}

void MainChartStatistic::Release()
{
    delete m_vca;
    m_vca = nullptr;
    delete m_vqd;
    m_vqd = nullptr;
}

void MainChartStatistic::UnInit()
{
    Release();
}

void MainChartStatistic::SetStatType(_CHART_DATA_TYPE_ type)
{
    m_statType = type;
}

WebChartWidget* MainChartStatistic::Chosen() const
{
    if (!m_vca || !m_vqd)
        return nullptr;
    if (m_statType == CHART_DATA_MULTI)
        return m_vca;
    if (m_statType == CHART_DATA_SINGLE)
        return m_vqd;
    return nullptr;
}

void MainChartStatistic::ShowStatistis(_CHART_TYPE_ type, const std::map<int, int>& columnHeader,
    const std::map<int, QString>& columnNames, const std::map<int, int>& values)
{
    if (m_vqd)
        m_vqd->ShowStatResult(type, columnHeader, columnNames, values);
}

void MainChartStatistic::ShowStatistis(_CHART_TYPE_ type, const std::map<int, int>& columnHeader,
    const std::map<int, QString>& columnNames, const std::map<int, int>& rowHeader,
    const std::map<int, QString>& rowNames, const std::map<int, std::map<int, int>>& values)
{
    if (m_vca)
        m_vca->ShowStatResult(type, columnHeader, columnNames, rowHeader, rowNames, values);
}

void MainChartStatistic::ShowWin()
{
    if (WebChartWidget* widget = Chosen())
        widget->window()->show();
}

void MainChartStatistic::ResizeWin(int width, int height)
{
    if (WebChartWidget* widget = Chosen())
        widget->ResizeWin(width, height);
}

void MainChartStatistic::ClearData()
{
    if (WebChartWidget* widget = Chosen())
        widget->ClearData();
}

bool MainChartStatistic::ExportChart(QString path)
{
    if (!m_vca || !m_vqd)
        return false;
    WebChartWidget* widget = Chosen();
    // With both widgets present but a type that chooses neither, nothing is grabbed and the call
    // reports true.
    return !widget || widget->GrabWidget(path);
}

VQDChartWidget* MainChartStatistic::SingleSeriesWidget() const
{
    return m_vqd;
}

VCAChartWidget* MainChartStatistic::MultiSeriesWidget() const
{
    return m_vca;
}

} // namespace kivui
