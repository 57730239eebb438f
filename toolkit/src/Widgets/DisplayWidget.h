#ifndef KIVUI_DISPLAYWIDGET_H
#define KIVUI_DISPLAYWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Widgets/Widget.h"

#include <QImage>
#include <QPixmap>

namespace kivui {

// Shows an image stretched over the whole widget at a chosen resolution, a
// percentage of the image's own size: a low scale gives a coarse, blocky
// picture. Nothing else is painted (no style-sheet background).
class LUMORA_EXPORT DisplayWidget : public Widget
{
    Q_OBJECT

public:
    // `scale` in percent, 0 to 100.
    DisplayWidget(const QImage& image, float scale, QWidget* parent = nullptr);
    // No image, scale 1.
    explicit DisplayWidget(QWidget* parent = nullptr);
    ~DisplayWidget() override;

    // Reduces the image to `scale` percent of its width and height (no
    // smoothing) and repaints at once. A scale outside 0 to 100 is a
    // programming error.
    void setScale(float scale);
    // Keeps the current scale.
    void setImage(const QImage& image);

    // The image at the chosen scale, before stretching.
    QImage reducedImage() const;
    // The picture last painted: the reduced image stretched to the widget.
    QPixmap shownPixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QImage m_reduced;
    QPixmap m_shown;
    float m_scale = 1;
    bool m_stale = true;
    QSize m_paintedSize = QSize(0, 0);
};

} // namespace kivui

#endif // KIVUI_DISPLAYWIDGET_H
