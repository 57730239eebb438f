/*
 * Builds a vertical ScrollBar with two hidden ToolButtons as page buttons. The buttons are named
 * so callers can find them, and the base class keeps them at the bottom end. Clicking one steps
 * the bar a page back or forward.
 */
#include "ScrollBar/VerScrollBar.h"

#include "Button/ToolButton.h"

namespace kivui {

VerScrollBar::VerScrollBar(QWidget* parent)
    : ScrollBar(Qt::Vertical, parent)
    , m_pPreToolButton(new ToolButton(this))
    , m_pNextToolButton(new ToolButton(this))
{
    m_pPreToolButton->setObjectName(QStringLiteral("m_pPreToolButton"));
    m_pNextToolButton->setObjectName(QStringLiteral("m_pNextToolButton"));
    m_pPreToolButton->hide();
    m_pNextToolButton->hide();
    // The buttons are placed now and again whenever they are shown or resized.
    keepPageButtonsAtEnd(m_pPreToolButton, m_pNextToolButton);
    connect(m_pPreToolButton, &ToolButton::clicked, this, &VerScrollBar::OnPrePageBtnClicked);
    connect(m_pNextToolButton, &ToolButton::clicked, this, &VerScrollBar::OnNextPageBtnClicked);
}

VerScrollBar::~VerScrollBar() = default;

void VerScrollBar::OnPrePageBtnClicked()
{
    // Takes the same path as the bar's own page step: it moves by pageStep and emits
    // actionTriggered.
    triggerAction(QAbstractSlider::SliderPageStepSub);
}

void VerScrollBar::OnNextPageBtnClicked()
{
    triggerAction(QAbstractSlider::SliderPageStepAdd);
}

} // namespace kivui
