/*
 * Lets the user draw freehand strokes over a label. A left press starts a polyline, each move adds
 * a point while drawing, and a release files the polyline among the finished strokes. Painting
 * draws the label first, then every finished stroke and the one in progress in red on top.
 * OnPreviewChanged drops the finished strokes, and the cursor turns into a pen picture while over
 * the label.
 */
#include "Label/EditableLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace kivui {

namespace {

// The pen picture comes from the skin in use; without it the arrow stays.
QCursor penCursor()
{
    const QPixmap pen(QStringLiteral(":/Tavrin/Tree/Images/Public/Control/Tree/EditPen.png"));
    if (pen.isNull())
        return QCursor(Qt::ArrowCursor);
    // The hot spot sits 7 pixels from the picture's left edge and 4 pixels above its bottom edge.
    return QCursor(pen, 7, pen.height() - 4);
}

} // namespace

EditableLabel::EditableLabel(QWidget* parent)
    : Label(parent)
{
}

EditableLabel::~EditableLabel() = default;

void EditableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_currentPoint = event->pos();
        m_currentStroke.append(m_currentPoint);
        m_drawing = true;
    }
    Label::mousePressEvent(event);
}

void EditableLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drawing) {
        m_currentPoint = event->pos();
        m_currentStroke.append(m_currentPoint);
        update();
    }
    Label::mouseMoveEvent(event);
}

void EditableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    m_drawing = false;
    // A release of any button appends the current stroke, even an empty one when no left press
    // started it.
    m_strokes.append(m_currentStroke);
    m_currentStroke.clear();
    Label::mouseReleaseEvent(event);
}

void EditableLabel::enterEvent(QEvent* event)
{
    Label::enterEvent(event);
    setCursor(penCursor());
}

void EditableLabel::leaveEvent(QEvent* event)
{
    Label::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
}

void EditableLabel::paintEvent(QPaintEvent* event)
{
    Label::paintEvent(event);

    QPainter painter(this);
    painter.setPen(QColor(255, 0, 0, 255));
    for (const QPolygon& stroke : qAsConst(m_strokes))
        painter.drawPolyline(stroke);
    painter.drawPolyline(m_currentStroke);
}

void EditableLabel::OnPreviewChanged()
{
    m_strokes.clear();
    update();
}

} // namespace kivui
