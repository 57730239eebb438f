#include "Widgets/QRWidget.h"

#include <QPainter>

namespace kivui {

QRWidget::QRWidget(QWidget* parent)
    : Widget(parent)
{
}

QRWidget::~QRWidget() = default;

QString QRWidget::text() const
{
    return stringValue();
}

void QRWidget::setText(const QString& text)
{
    setString(text);
    emit textChanged(text);
    repaint();
}

void QRWidget::paintEvent(QPaintEvent* /*event*/)
{
    // Only the symbol: the style-sheet background of Widget is deliberately
    // not painted, so what lies behind shows between the modules.
    QPainter painter(this);
    draw(painter, width(), height());
}

} // namespace kivui
