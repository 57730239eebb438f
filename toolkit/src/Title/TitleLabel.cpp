/*
 * Paints m_titleText, or the label's pixmap, itself instead of QLabel's text. When aligned to the
 * horizontal centre, the content is centred on the parent's centre and falls back to right or left
 * alignment where it would cross an edge. Text too wide for the label is elided at its end.
 * sizeHint grows so the whole text fits, and SetTitleText keeps the tool tip and the layout in
 * step.
 */
#include "Title/TitleLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kivui {

TitleLabel::TitleLabel(QWidget* parent)
    : QLabel(parent)
{
    // The centred default is what turns on parent-centring in paintEvent.
    setAlignment(Qt::AlignCenter);
}

TitleLabel::~TitleLabel() = default;

void TitleLabel::SetTitleText(const QString& text)
{
    m_titleText = text;
    setToolTip(text);
    // Needed because sizeHint depends on the text width; without it the layout keeps the old
    // width.
    updateGeometry();
    update();
}

QString TitleLabel::GetTitleText() const
{
    return m_titleText;
}

QSize TitleLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    // With a pixmap or no title, QLabel's own hint is used unchanged.
    if (!pixmap(Qt::ReturnByValue).isNull() || m_titleText.isEmpty())
        return hint;
    const QMargins frame = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    // Example: text 120 px wide, contents margins of 2 on each side and margin() 3 gives 120 + 2 +
    // 2 + 6 = 130.
    const int width = metrics.horizontalAdvance(m_titleText) + frame.left() + frame.right() + 2 * margin();
    const int height = metrics.height() + frame.top() + frame.bottom() + 2 * margin();
    return hint.expandedTo(QSize(width, height));
}

void TitleLabel::paintEvent(QPaintEvent*)
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    const bool hasPicture = !picture.isNull();
    int width = 0;
    // Nothing to draw returns before even the frame is painted.
    if (hasPicture)
        width = picture.width();
    else if (!m_titleText.isEmpty())
        width = fontMetrics().horizontalAdvance(m_titleText);
    else
        return;

    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());

    const bool rightToLeft = m_titleText.isRightToLeft();
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    // visualAlignment swaps left and right for right-to-left text, and the force flag fixes the
    // text's direction.
    int flags = int(QStyle::visualAlignment(direction, alignment()))
        | (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);

    const QWidget* parent = parentWidget();
    if (parent && (alignment() & Qt::AlignHCenter) && width < area.width()) {
        // The parent's centre is mapped into label coordinates. Example: parent 401 px wide gives
        // 200; with the label at x = 50 in the parent, centreX is 150.
        const int centreX = mapFrom(parent, QPoint((parent->width() - 1) / 2, (parent->height() - 1) / 2)).x();
        const int half = width / 2;
        // Example: area right edge 300, centreX 250, width 120 gives half 60; 250 + 60 = 310 >
        // 300, so the content is right-aligned.
        if (centreX > area.right() || centreX + half > area.right()) {
            flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignRight;
        } else if (centreX - half < area.left()) {
            flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
        } else {
            // The area is narrowed to the centred span, so the alignment flags then place the
            // content inside it.
            area.setLeft(centreX - half);
            area.setRight(centreX + half);
        }
    }

    QString shown = m_titleText;
    // Only text is elided; a pixmap is drawn as it is.
    if (!hasPicture && width > area.width()) {
        // Cut at its end, from its start, rather than clipped at both edges.
        shown = fontMetrics().elidedText(m_titleText, Qt::ElideRight, area.width());
        // Elided text starts at the leading edge instead of being centred.
        flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }

    QStyle* style = this->style();
    if (hasPicture) {
        style->drawItemPixmap(&painter, area, flags, picture);
    } else {
        QStyleOption option;
        option.initFrom(this);
        style->drawItemText(&painter, area, flags, option.palette, isEnabled(), shown, foregroundRole());
    }
}

} // namespace kivui
