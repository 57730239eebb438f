#include "TimeLine/SingleChartView.h"

#include "Button/PushButton.h"
#include "Button/ToolButton.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

namespace kivui {

namespace {

const int LeftMargin = 24;
const int NormalRightMargin = 8;
const int MaximisedRightMargin = 100;
// The calendar button's least height; it is as wide as its text.
const int CalendarHeight = 20;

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
    SetCalendarButtonSize(0, CalendarHeight);
    // The base's white hover time is meant for the multi-row view's dark
    // band; on this view's light ground the player's red reads.
    SetMouseTextColor(QColor(191, 20, 0));
}

SingleChartView::~SingleChartView() = default;

void SingleChartView::ShowMaxsize()
{
    m_nLeftMargin = LeftMargin;
    m_nRightMargin = MaximisedRightMargin;
    UpdateState();
    PlaceCalendarButton();
    m_pZoomInBtn->show();
    m_pZoomOutBtn->show();
}

void SingleChartView::ShowNormalSize()
{
    m_nLeftMargin = LeftMargin;
    m_nRightMargin = NormalRightMargin;
    UpdateState();
    PlaceCalendarButton();
    m_pZoomInBtn->hide();
    m_pZoomOutBtn->hide();
}

void SingleChartView::UpdateState()
{
    const int x = width() - m_nRightMargin + 2;
    m_pZoomOutBtn->move(x, 17);
    m_pZoomInBtn->move(x + m_pZoomOutBtn->width() + 3, 17);
}

void SingleChartView::PlaceCalendarButton()
{
    // Above the groove, at the right end of the chart.
    m_pCalendarBtn->move(width() - m_nRightMargin - m_pCalendarBtn->width(), 0);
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
