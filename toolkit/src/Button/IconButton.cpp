#include "Button/IconButton.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace kivui {

namespace {
const int kFadeDuration = 160;
}

IconButton::IconButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

IconButton::~IconButton() = default;

void IconButton::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

QPixmap IconButton::GetPixmap() const
{
    return m_pixmap;
}

void IconButton::SetIconOpacity(float opacity)
{
    m_fIconOpacity = opacity;
    update();
}

float IconButton::GetIconOpacity() const
{
    return m_fIconOpacity;
}

void IconButton::SetOpenAnimation(bool animate)
{
    m_bOpenAnimation = animate;
}

bool IconButton::IsOpenAnimation() const
{
    return m_bOpenAnimation;
}

void IconButton::AnimateShow(bool show)
{
    // A child of the button, so a fade still running dies with it.
    auto* animation = new QPropertyAnimation(this, "m_fIconOpacity", this);
    animation->setDuration(kFadeDuration);
    animation->setEndValue(show ? 1.0f : 0.0f);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void IconButton::paintEvent(QPaintEvent*)
{
    // No picture (e.g. the skin that supplies it is not loaded): nothing to draw,
    // and a null pixmap's device pixel ratio must not be divided by.
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    if (m_bOpenAnimation)
        painter.setOpacity(m_fIconOpacity);

    const QSize size = m_pixmap.size() / m_pixmap.devicePixelRatioF();
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    painter.drawPixmap(target, m_pixmap);
}

} // namespace kivui
