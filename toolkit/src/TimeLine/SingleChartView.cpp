#include "TimeLine/SingleChartView.h"

#include "Button/ToolButton.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

namespace kivui {

namespace {

const int LeftMargin = 24;
const int NormalRightMargin = 8;
const int MaximisedRightMargin = 100;

} // namespace

SingleChartView::SingleChartView(QWidget* parent)
    : ChartView(parent)
{
    m_nLeftMargin = LeftMargin;
    m_nRightMargin = NormalRightMargin;
    m_pZoomInBtn->setFixedSize(32, 26);
    m_pZoomOutBtn->setFixedSize(32, 26);
    m_pZoomInBtn->hide();
    m_pZoomOutBtn->hide();
}

SingleChartView::~SingleChartView() = default;

void SingleChartView::ShowMaxsize()
{
    m_nLeftMargin = LeftMargin;
    m_nRightMargin = MaximisedRightMargin;
    UpdateState();
    m_pZoomInBtn->show();
    m_pZoomOutBtn->show();
}

void SingleChartView::ShowNormalSize()
{
    m_nLeftMargin = LeftMargin;
    m_nRightMargin = NormalRightMargin;
    UpdateState();
    m_pZoomInBtn->hide();
    m_pZoomOutBtn->hide();
}

void SingleChartView::UpdateState()
{
    const int x = width() - m_nRightMargin + 2;
    m_pZoomOutBtn->move(x, 17);
    m_pZoomInBtn->move(x + m_pZoomOutBtn->width() + 3, 17);
}

void SingleChartView::SetGroovePixmap(const QPixmap& pixmap)
{
    m_pixGroove = pixmap;
    RepaintPixmap();
}

QPixmap SingleChartView::GetGroovePixmap() const
{
    return m_pixGroove;
}

void SingleChartView::SetTagPixmap(const QPixmap& pixmap)
{
    m_pixTag = pixmap;
    RepaintPixmap();
}

QPixmap SingleChartView::GetTagPixmap() const
{
    return m_pixTag;
}

void SingleChartView::InitStyleOption(QStyleOptionTimeSlider* option) const
{
    option->pixGroove = m_pixGroove;
    option->pixTag = m_pixTag;
}

void SingleChartView::resizeEvent(QResizeEvent* event)
{
    UpdateState();
    ChartView::resizeEvent(event);
}

} // namespace kivui
