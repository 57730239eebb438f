#include "Widgets/MenuStyleWidget.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace kivui {

MenuStyleWidget::MenuStyleWidget(QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameStyle(QFrame::NoFrame);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
}

MenuStyleWidget::~MenuStyleWidget() = default;

void MenuStyleWidget::SetContentWidget(QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!widget || !grid)
        return;
    grid->addWidget(widget);
}

bool MenuStyleWidget::event(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QFrame::event(event);
    auto* press = dynamic_cast<QMouseEvent*>(event);
    if (press && !geometry().contains(press->globalPos())) {
        // The press that closes the popup is not delivered again to the
        // widget under the mouse.
        setAttribute(Qt::WA_NoMouseReplay);
        hide();
    }
    return true;
}

} // namespace kivui
