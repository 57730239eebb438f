/*
 * Records free-hand strokes over a picture cell: a left-button press starts a stroke, moves append
 * points while drawing, and a release stores the points as a finished stroke. Points are shifted
 * by the cursor picture's size so that they land under a pen cursor's tip. Painting draws the
 * picture stretched over the whole cell and then every stroke in red.
 */
#include "PictureList/EditablePicLabel.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace kivui {

EditablePicLabel::EditablePicLabel(QWidget* parent)
    : PicLabel(parent)
{
}

EditablePicLabel::~EditablePicLabel() = default;

// With a 32 by 32 cursor picture, (100, 100) becomes (100 - 8, 100 + 12) = (92, 112).
QPoint EditablePicLabel::AdjustedStrokePoint(const QPoint& pos, const QSize& cursorSize)
{
    if (cursorSize.isEmpty())
        return pos;
    return QPoint(pos.x() - cursorSize.width() / 4, pos.y() + 3 * cursorSize.height() / 8);
}

QPoint EditablePicLabel::adjustedPoint(const QPoint& pos) const
{
    const QPixmap cursorPicture = cursor().pixmap();
    return AdjustedStrokePoint(pos, cursorPicture.isNull() ? QSize() : cursorPicture.size());
}

QSize EditablePicLabel::shownPictureSize() const
{
    return size();
}

void EditablePicLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_ptLast = m_ptCurrent = adjustedPoint(event->pos());
        m_bDrawing = true;
        m_polygonCur.append(m_ptCurrent);
    }
    PicLabel::mousePressEvent(event);
}

void EditablePicLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDrawing) {
        m_ptLast = m_ptCurrent;
        m_ptCurrent = adjustedPoint(event->pos());
        m_polygonCur.append(m_ptCurrent);
        update();
    }
    PicLabel::mouseMoveEvent(event);
}

void EditablePicLabel::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDrawing = false;
    // The release stores the collected points as one stroke and empties the buffer for the next
    // press.
    m_listPolygon.append(QPolygon(m_polygonCur));
    m_polygonCur.clear();
    PicLabel::mouseReleaseEvent(event);
}

void EditablePicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    if (!m_pixPicture.isNull() && !size().isEmpty())
        painter.drawPixmap(0, 0, scaledPicture(m_pixPicture, size()));
    // A width of 0 gives a one-pixel cosmetic pen.
    painter.setPen(QPen(QColor(255, 0, 0), 0));
    for (const QPolygon& stroke : qAsConst(m_listPolygon))
        painter.drawPolyline(stroke);
    // The stroke still being drawn is painted too.
    painter.drawPolyline(QPolygon(m_polygonCur));
}

} // namespace kivui
