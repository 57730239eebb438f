#ifndef KIVUI_EDITABLEPICLABEL_H
#define KIVUI_EDITABLEPICLABEL_H

#include "PictureList/PicLabel.h"

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QVector>

namespace kivui {

// A thumbnail cell the user draws on: the picture fills the whole cell and
// each left-button drag adds a red free-hand stroke over it. Strokes stay as
// long as the cell. Selection frame, caption, check box and animation are not
// painted by this cell.
class LUMORA_EXPORT EditablePicLabel : public PicLabel
{
    Q_OBJECT

public:
    explicit EditablePicLabel(QWidget* parent = nullptr);
    ~EditablePicLabel() override;

    // Where a stroke point lands for a mouse position `pos` under a cursor
    // whose picture is `cursorSize` (the tip of a pen cursor drawn from its
    // lower left); `pos` itself for a cursor without picture.
    static QPoint AdjustedStrokePoint(const QPoint& pos, const QSize& cursorSize);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The picture fills the whole cell, margins ignored.
    QSize shownPictureSize() const override;

private:
    QPoint adjustedPoint(const QPoint& pos) const;

    bool m_bDrawing = false;
    QPoint m_ptLast;
    QPoint m_ptCurrent;
    QVector<QPoint> m_polygonCur;
    QList<QPolygon> m_listPolygon;
};

} // namespace kivui

#endif // KIVUI_EDITABLEPICLABEL_H
