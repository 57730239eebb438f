#ifndef KIVUI_CIRCLELABEL_H
#define KIVUI_CIRCLELABEL_H

#include "Core/LumoraGlobal.h"

#include <QImage>
#include <QLabel>

namespace kivui {

// A label that turns a picture about its centre by 2.4 degrees at every
// paint (150 paints a turn) over what the label shows, and draws a text of
// its own upright on top.
class LUMORA_EXPORT CircleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CircleLabel(QWidget* parent = nullptr);
    ~CircleLabel() override;

    // Neither requests a repaint.
    void setCirclePic(const QString& fileName);
    void SetMovieText(const QString& text);
    QString movieText() const;

    // What a turn repaints: the square the picture sweeps, centred on the
    // label and cut to it.
    QRect turningRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QImage m_picture;
    int m_turnCount = 0;
};

} // namespace kivui

#endif // KIVUI_CIRCLELABEL_H
