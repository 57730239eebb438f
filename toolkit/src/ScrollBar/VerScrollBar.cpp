#include "ScrollBar/VerScrollBar.h"

#include "Button/ToolButton.h"

#include <QEvent>

namespace kivui {

VerScrollBar::VerScrollBar(QWidget* parent)
    : ScrollBar(Qt::Vertical, parent)
    , m_pPreToolButton(new ToolButton(this))
    , m_pNextToolButton(new ToolButton(this))
{
    m_pPreToolButton->setObjectName(QStringLiteral("m_pPreToolButton"));
    m_pNextToolButton->setObjectName(QStringLiteral("m_pNextToolButton"));
    for (ToolButton* button : { m_pPreToolButton, m_pNextToolButton }) {
        button->hide();
        // A button shown later takes its size then; it must land at the end
        // of the bar all the same.
        button->installEventFilter(this);
    }
    connect(m_pPreToolButton, &ToolButton::clicked, this, &VerScrollBar::OnPrePageBtnClicked);
    connect(m_pNextToolButton, &ToolButton::clicked, this, &VerScrollBar::OnNextPageBtnClicked);
}

VerScrollBar::~VerScrollBar() = default;

bool VerScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_pPreToolButton || watched == m_pNextToolButton)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placePageButtons(m_pPreToolButton, m_pNextToolButton);
    return ScrollBar::eventFilter(watched, event);
}

void VerScrollBar::resizeEvent(QResizeEvent* event)
{
    ScrollBar::resizeEvent(event);
    placePageButtons(m_pPreToolButton, m_pNextToolButton);
}

void VerScrollBar::OnPrePageBtnClicked()
{
    triggerAction(QAbstractSlider::SliderPageStepSub);
}

void VerScrollBar::OnNextPageBtnClicked()
{
    triggerAction(QAbstractSlider::SliderPageStepAdd);
}

} // namespace kivui
