#ifndef KIVUI_EDITABLELABEL_H
#define KIVUI_EDITABLELABEL_H

#include "Label/Label.h"

#include <QList>
#include <QPolygon>

namespace kivui {

// A label on which the user draws freehand red strokes with the left mouse
// button (marks on a previewed picture). The strokes stay until the preview
// changes (OnPreviewChanged()).
class LUMORA_EXPORT EditableLabel : public Label
{
    Q_OBJECT

public:
    explicit EditableLabel(QWidget* parent = nullptr);
    ~EditableLabel() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    // Drops the finished strokes; a stroke being drawn stays.
    void OnPreviewChanged();

private:
    bool m_drawing = false;
    QPoint m_currentPoint;
    QPolygon m_currentStroke;
    QList<QPolygon> m_strokes;
};

} // namespace kivui

#endif // KIVUI_EDITABLELABEL_H
