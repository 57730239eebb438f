/*
 * Paints a one-line label cut with a trailing ellipsis when its text is wider than the area inside
 * the contents rect and margin, and then shows the whole text as its tool tip; otherwise the base
 * label paints and handles tips as usual. The minimum size hint shrinks to the margins plus one
 * ellipsis.
 */
#include "Label/ElidedLabel_p.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

namespace kivui {

ElidedLabel::ElidedLabel(QWidget* parent)
    : Label(parent)
{
}

ElidedLabel::~ElidedLabel() = default;

QRect ElidedLabel::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool ElidedLabel::isElided() const
{
    // Measured in the label's font, e.g. a text 120 pixels wide in a 100-pixel text area counts as
    // cut.
    return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > textArea().width();
}

QSize ElidedLabel::minimumSizeHint() const
{
    QSize least = Label::minimumSizeHint();
    if (text().isEmpty())
        return least;
    const QMargins margins = contentsMargins();
    const int ellipsis = fontMetrics().horizontalAdvance(QChar(0x2026));
    // Takes the smaller of QLabel's own minimum and the margins plus one ellipsis, e.g. contents
    // margins 2 and 2, margin 1 and an ellipsis 8 wide give 14.
    least.setWidth(std::min(least.width(), margins.left() + margins.right() + 2 * margin() + ellipsis));
    return least;
}

bool ElidedLabel::event(QEvent* event)
{
    // The whole text where it is cut, unless the client gave its own tip.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this, rect());
        return true;
    }
    return Label::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    if (!isElided()) {
        Label::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = textArea();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    QStyleOption option;
    option.initFrom(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextSingleLine;
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shown, foregroundRole());
}

} // namespace kivui
