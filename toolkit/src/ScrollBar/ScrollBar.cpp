/*
 * Keeps two page buttons pinned to the far end of a Qt scroll bar. keepPageButtonsAtEnd records
 * the buttons and installs this bar as their event filter. From then on, eventFilter and
 * resizeEvent both rerun placePageButtons, so the buttons are put back whenever the bar is resized
 * or a button is resized or shown.
 */
#include "ScrollBar/ScrollBar.h"

#include <QEvent>

namespace kivui {

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(parent)
{
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::keepPageButtonsAtEnd(QWidget* back, QWidget* forward)
{
    m_backButton = back;
    m_forwardButton = forward;
    // The bar watches both buttons because each button's size can change after this call, for
    // example when it is first shown.
    back->installEventFilter(this);
    forward->installEventFilter(this);
    placePageButtons();
}

bool ScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_backButton || watched == m_forwardButton)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placePageButtons();
    return QScrollBar::eventFilter(watched, event);
}

void ScrollBar::resizeEvent(QResizeEvent* event)
{
    QScrollBar::resizeEvent(event);
    placePageButtons();
}

void ScrollBar::placePageButtons()
{
    if (!m_backButton || !m_forwardButton)
        return;
    if (orientation() == Qt::Horizontal) {
        // Example: on a horizontal bar 200 wide with buttons 16 wide each, back goes to x=168 and
        // forward to back's right()+1 = 184, ending flush at 200.
        m_backButton->move(width() - m_backButton->width() - m_forwardButton->width(), 0);
        m_forwardButton->move(m_backButton->geometry().right() + 1, 0);
    } else {
        m_backButton->move(0, height() - m_backButton->height() - m_forwardButton->height());
        m_forwardButton->move(0, m_backButton->geometry().bottom() + 1);
    }
}

} // namespace kivui
