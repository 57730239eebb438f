/*
 * Holds drawLabelText, which both MovieLabel and CircleLabel use to draw their own text.
 * MovieLabel paints the label as usual, then its text over it with the label's margin, alignment
 * and palette.
 */
#include "Dialogs/MovieLabel.h"

#include "Dialogs/LabelText_p.h"

#include <QPainter>
#include <QStyle>

namespace kivui {

void drawLabelText(QPainter& painter, const QLabel& label, const QString& text)
{
    QStyle* style = label.style();
    // Empty text draws nothing and leaves the label's painting as it is.
    if (!style || text.isEmpty())
        return;
    const int margin = label.margin();
    const QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rightToLeft = text.isRightToLeft();
    // Alignment follows the text's own direction, not the widget's: for right-to-left text,
    // AlignLeft is mirrored to the right edge.
    int flags = int(QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, label.alignment()));
    flags |= rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    // Passing isEnabled lets the style grey the text of a disabled label.
    style->drawItemText(&painter, area, flags, label.palette(), label.isEnabled(), text, label.foregroundRole());
}

MovieLabel::MovieLabel(QWidget* parent)
    : QLabel(parent)
{
}

MovieLabel::~MovieLabel() = default;

void MovieLabel::SetMovieText(const QString& text)
{
    m_movieText = text;
}

QString MovieLabel::movieText() const
{
    return m_movieText;
}

void MovieLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawLabelText(painter, *this, m_movieText);
}

} // namespace kivui
