#include "Widgets/Widget.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace kivui {

Widget::Widget(QWidget* parent)
    : QWidget(parent)
{
}

Widget::~Widget() = default;

bool Widget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit signalMouseClicked();
        break;
    case QEvent::MouseButtonDblClick:
        emit signalDoubleClicked();
        break;
    case QEvent::Enter:
        emit signalMouseEnter();
        break;
    case QEvent::Leave:
        emit signalMouseLeave();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Widget::paintEvent(QPaintEvent* event)
{
    // A QWidget subclass shows its style-sheet background only when it draws
    // PE_Widget itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

} // namespace kivui
