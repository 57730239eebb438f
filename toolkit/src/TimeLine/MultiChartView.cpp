/*
 * Sets up the multi-row chart view's margins and button sizes, adds its own colour properties to
 * each repaint's style option, and draws the row names after every series so they sit over the row
 * recordings. On resize it places the zoom buttons in the top right corner; the calendar button is
 * centred near the top; tool-tip events over a row name show that name in full.
 */
#include "TimeLine/MultiChartView.h"

#include "Button/PushButton.h"
#include "Button/ToolButton.h"
#include "TimeLine/BackGroundSeries.h"
#include "TimeLine/QStyleOptionTimeSlider.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kivui {

MultiChartView::MultiChartView(QWidget* parent)
    : ChartView(parent)
{
    setObjectName(QStringLiteral("MultiChartView"));
    // Wider than the base view's 9-pixel margins.
    m_nLeftMargin = 15;
    m_nRightMargin = 15;
    m_pZoomInBtn->setFixedSize(17, 16);
    m_pZoomOutBtn->setFixedSize(17, 16);
    // Sets the calendar button to 165 by 20, grown if its text needs more.
    SetCalendarButtonSize(165, 20);
}

MultiChartView::~MultiChartView() = default;

void MultiChartView::SetChartNames(const QStringList& names)
{
    m_listChartNames = names;
}

void MultiChartView::SetShowSimplifyMode()
{
    setObjectName(QStringLiteral("SimplifyMultiChartView"));
    SetCalendarHide(true);
    m_pZoomInBtn->setFixedSize(15, 15);
    m_pZoomOutBtn->setFixedSize(15, 15);
    m_nRightMargin = 50;
    m_bSimplifyMode = true;
}

void MultiChartView::GetMargins(int& left, int& right) const
{
    left = m_nLeftMargin;
    right = m_nRightMargin;
}

void MultiChartView::InitStyleOption(QStyleOptionTimeSlider* option) const
{
    option->nCustom = 15;
    option->colorTopBackground = m_colorTopBackground;
    option->colorGridLine = m_colorGridLine;
    option->colorLeftChartBackground = m_colorLeftChartBackground;
    option->colorRightChartBackground = m_colorRightChartBackground;
    option->colorSelectGridLine = m_colorSelectGridLine;
    option->bOpenSelectRect = m_bOpenSelectRect;
    option->colorSelectRect = m_colorSelectRect;
    option->dSelectRectOpacity = m_dSelectRectOpacity;
}

void MultiChartView::Draw(QPainter* painter)
{
    // The flag is set before the base draw paints every series, and the names are then drawn in a
    // pass of their own.
    auto* names = static_cast<BackGroundSeries*>(GetSeries(ChartSeries::BackGroundType));
    if (names)
        names->SetNamesOnTop(true);
    ChartView::Draw(painter);
    if (!names)
        return;
    // A fresh option filled the same way as the base draw's, since that one is not reachable here.
    QStyleOptionTimeSlider option;
    FillStyleOption(&option);
    // save and restore keep the pen, brush and font changes of the names pass from reaching later
    // drawing with this painter.
    painter->save();
    names->DrawNames(painter, &option, true);
    painter->restore();
}

void MultiChartView::placeButtons()
{
    const int w = width();
    // Zoom out sits 4 pixels from the right edge and zoom in 4 pixels left of it; e.g. width 400
    // with 17-pixel buttons puts zoom in at x 358 and zoom out at 379.
    m_pZoomInBtn->move(w - m_pZoomOutBtn->width() - m_pZoomInBtn->width() - 8, 4);
    m_pZoomOutBtn->move(w - m_pZoomOutBtn->width() - 4, 4);
}

void MultiChartView::PlaceCalendarButton()
{
    // Centred across the width, 2 pixels from the top; e.g. width 400 and a 165-pixel button give
    // x 117.
    m_pCalendarBtn->move((width() - m_pCalendarBtn->width()) / 2, 2);
}

bool MultiChartView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return ChartView::event(event);
    // Row names cut to their room read whole in the tool tip.
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto* names = static_cast<const BackGroundSeries*>(GetSeries(ChartSeries::BackGroundType));
    // A missing background series counts as a point over no name.
    const int row = names ? names->NameRowAt(help->pos()) : -1;
    if (row < 0) {
        QToolTip::hideText();
        // Ignoring the event lets the parent widget handle the tip, after any tip shown here is
        // hidden.
        event->ignore();
    } else {
        // Passing the name's rectangle hides the tip once the mouse leaves that name.
        QToolTip::showText(help->globalPos(), names->GetChartNames().at(row), this, names->NameRect(row));
    }
    return true;
}

void MultiChartView::resizeEvent(QResizeEvent* event)
{
    // Buttons are placed before the base resize, which rebuilds the picture.
    placeButtons();
    ChartView::resizeEvent(event);
}

} // namespace kivui
