/*
 * Keeps three forms of the picture: the original image, a copy reduced to the chosen percentage,
 * and a pixmap of that copy stretched to the widget. setScale and setImage rebuild the reduced
 * copy and mark the pixmap stale. paintEvent rebuilds the pixmap only when it is stale or the
 * widget's size has changed, then draws it at the top-left.
 */
#include "Widgets/DisplayWidget.h"

#include <QPainter>

namespace kivui {

DisplayWidget::DisplayWidget(const QImage& image, float scale, QWidget* parent)
    : Widget(parent)
    , m_image(image)
{
    setScale(scale);
}

DisplayWidget::DisplayWidget(QWidget* parent)
    : DisplayWidget(QImage(), 1, parent)
{
}

DisplayWidget::~DisplayWidget() = default;

void DisplayWidget::setScale(float scale)
{
    Q_ASSERT_X(scale > -0.0000001, "src/Widgets/DisplayWidget", "scale>-0.0000001");
    Q_ASSERT_X(scale < 100.00001, "src/Widgets/DisplayWidget", "scale<100.00001");
    // For example, a 640 by 480 image at scale 25 becomes 160 by 120; fractions are cut off.
    const int width = int(m_image.width() / 100.0 * scale);
    const int height = int(m_image.height() / 100.0 * scale);
    m_reduced = m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_shown = QPixmap::fromImage(m_reduced);
    m_scale = scale;
    m_stale = true;
    repaint();
}

void DisplayWidget::setImage(const QImage& image)
{
    m_image = image;
    setScale(m_scale);
}

QImage DisplayWidget::reducedImage() const
{
    return m_reduced;
}

QPixmap DisplayWidget::shownPixmap() const
{
    return m_shown;
}

void DisplayWidget::paintEvent(QPaintEvent* /*event*/)
{
    if (m_stale || size() != m_paintedSize) {
        m_paintedSize = size();
        m_shown = QPixmap::fromImage(m_reduced.scaled(m_paintedSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_stale = false;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shown);
}

} // namespace kivui
