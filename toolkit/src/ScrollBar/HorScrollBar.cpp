#include "ScrollBar/HorScrollBar.h"

#include "Button/ToolButton.h"

#include <QEvent>

namespace kivui {

HorScrollBar::HorScrollBar(QWidget* parent)
    : ScrollBar(Qt::Horizontal, parent)
    , m_pLeftToolButton(new ToolButton(this))
    , m_pRightToolButton(new ToolButton(this))
{
    m_pLeftToolButton->setObjectName(QStringLiteral("m_pLeftToolButton"));
    m_pRightToolButton->setObjectName(QStringLiteral("m_pRightToolButton"));
    for (ToolButton* button : { m_pLeftToolButton, m_pRightToolButton }) {
        button->hide();
        // A button shown later takes its size then; it must land at the end
        // of the bar all the same.
        button->installEventFilter(this);
    }
    connect(m_pLeftToolButton, &ToolButton::clicked, this, &HorScrollBar::OnLeftPageBtnClicked);
    connect(m_pRightToolButton, &ToolButton::clicked, this, &HorScrollBar::OnRightPageBtnClicked);
}

HorScrollBar::~HorScrollBar() = default;

bool HorScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_pLeftToolButton || watched == m_pRightToolButton)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placePageButtons(m_pLeftToolButton, m_pRightToolButton);
    return ScrollBar::eventFilter(watched, event);
}

void HorScrollBar::resizeEvent(QResizeEvent* event)
{
    ScrollBar::resizeEvent(event);
    placePageButtons(m_pLeftToolButton, m_pRightToolButton);
}

void HorScrollBar::OnLeftPageBtnClicked()
{
    triggerAction(QAbstractSlider::SliderPageStepSub);
}

void HorScrollBar::OnRightPageBtnClicked()
{
    triggerAction(QAbstractSlider::SliderPageStepAdd);
}

} // namespace kivui
