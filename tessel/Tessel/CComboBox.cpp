#include "Tessel/CComboBox.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QWheelEvent>

namespace Tessel {

CComboBox::CComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A focused box would keep its focus look after a choice made with the
    // mouse, and take the wheel meant for the page.
    setFocusPolicy(Qt::TabFocus);
}

CComboBox::~CComboBox() = default;

void CComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // The list held the pointer while it was open, so the box saw it neither
    // leave nor come back: it still counts itself under the pointer, and its
    // hover look would stay until the pointer crossed it again.
    if (testAttribute(Qt::WA_UnderMouse) && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        setAttribute(Qt::WA_UnderMouse, false);
        update();
    }
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    // Scrolling a form over a closed box must not change its value unseen.
    if (!hasFocus() && !(view() && view()->isVisible())) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace Tessel
