/*
 * A label that paints its ordinary QLabel content and then the picture, rotated about the label's
 * centre. The angle is 2.4 degrees times a counter that every paint increments, so any repaint
 * turns it, including one caused by a resize. Its own text is then drawn upright on top.
 */
#include "Dialogs/CircleLabel.h"

#include "Dialogs/LabelText_p.h"

#include <QPainter>
#include <QtMath>

namespace kivui {

CircleLabel::CircleLabel(QWidget* parent)
    : QLabel(parent)
{
}

CircleLabel::~CircleLabel() = default;

void CircleLabel::setCirclePic(const QString& fileName)
{
    m_picture = QImage(fileName);
}

void CircleLabel::SetMovieText(const QString& text)
{
    m_text = text;
}

QString CircleLabel::movieText() const
{
    return m_text;
}

QRect CircleLabel::turningRect() const
{
    // Without a picture nothing turns, so the area is empty.
    if (m_picture.isNull())
        return QRect();
    // A turned picture stays within the circle of its diagonal; one pixel
    // more for antialiasing.
    const int side = int(std::ceil(std::hypot(m_picture.width(), m_picture.height()))) + 2;
    QRect square(0, 0, side, side);
    // For a 100 x 100 picture, hypot gives 141.4, so the side is 142 + 2 = 144; that square is
    // centred on a 290 x 200 label and is left whole by the cut.
    square.moveCenter(rect().center());
    return square & rect();
}

void CircleLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_turnCount * 2.4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    ++m_turnCount;
    painter.drawImage(QPoint(int(-m_picture.width() / 2.0), int(-m_picture.height() / 2.0)), m_picture);
    // Undoes the rotation so the text stays upright.
    painter.resetTransform();
    drawLabelText(painter, *this, m_text);
}

} // namespace kivui
