/*
 * Builds the horizontal scroll bar with two hidden page buttons, placed by keepPageButtonsAtEnd. A
 * click on either one triggers QAbstractSlider's page-step action, moving the value one pageStep
 * back or forward.
 */
#include "ScrollBar/HorScrollBar.h"

#include "Button/ToolButton.h"

namespace kivui {

HorScrollBar::HorScrollBar(QWidget* parent)
    : ScrollBar(Qt::Horizontal, parent)
    , m_pLeftToolButton(new ToolButton(this))
    , m_pRightToolButton(new ToolButton(this))
{
    m_pLeftToolButton->setObjectName(QStringLiteral("m_pLeftToolButton"));
    m_pRightToolButton->setObjectName(QStringLiteral("m_pRightToolButton"));
    m_pLeftToolButton->hide();
    m_pRightToolButton->hide();
    keepPageButtonsAtEnd(m_pLeftToolButton, m_pRightToolButton);
    connect(m_pLeftToolButton, &ToolButton::clicked, this, &HorScrollBar::OnLeftPageBtnClicked);
    connect(m_pRightToolButton, &ToolButton::clicked, this, &HorScrollBar::OnRightPageBtnClicked);
}

HorScrollBar::~HorScrollBar() = default;

void HorScrollBar::OnLeftPageBtnClicked()
{
    // Goes through triggerAction, so the step is clamped to the range and actionTriggered is
    // emitted as for a click on the groove.
    triggerAction(QAbstractSlider::SliderPageStepSub);
}

void HorScrollBar::OnRightPageBtnClicked()
{
    triggerAction(QAbstractSlider::SliderPageStepAdd);
}

} // namespace kivui
