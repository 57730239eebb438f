#include "Menu/MenuBar.h"

#include <QMouseEvent>

namespace kivui {

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
{
}

MenuBar::~MenuBar() = default;

// QWidget's handlers ignore the event, so Qt hands it on to the parent.
void MenuBar::mousePressEvent(QMouseEvent* event)
{
    QMenuBar::mousePressEvent(event);
    m_passThrough = !actionAt(event->pos());
    if (m_passThrough)
        QWidget::mousePressEvent(event);
}

void MenuBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_passThrough)
        QWidget::mouseMoveEvent(event);
    else
        QMenuBar::mouseMoveEvent(event);
}

void MenuBar::mouseReleaseEvent(QMouseEvent* event)
{
    QMenuBar::mouseReleaseEvent(event);
    if (m_passThrough) {
        QWidget::mouseReleaseEvent(event);
        m_passThrough = false;
    }
}

} // namespace kivui
