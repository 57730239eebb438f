#include "Widgets/Widget.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace kivui {

Widget::Widget(QWidget* parent)
    : QWidget(parent)
{
}

Widget::~Widget() = default;

bool Widget::event(QEvent* event)
{
    // A client's slot may delete the widget (a click that closes its window).
    const QPointer<Widget> alive(this);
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
        return QWidget::event(event);
    }
    return alive ? QWidget::event(event) : true;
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
