#ifndef KIVUI_ICONBUTTON_H
#define KIVUI_ICONBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QPixmap>
#include <QPushButton>

namespace kivui {

// A borderless button that paints only its picture, centred. With the open
// animation on, the picture is drawn at the icon opacity, which AnimateShow()
// fades in or out; the fancy line edit uses it for its side buttons.
class LUMORA_EXPORT IconButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(float m_fIconOpacity READ GetIconOpacity WRITE SetIconOpacity)
    Q_PROPERTY(bool m_bOpenAnimation READ IsOpenAnimation WRITE SetOpenAnimation)
    Q_PROPERTY(QPixmap m_pixmap READ GetPixmap WRITE SetPixmap)

public:
    explicit IconButton(QWidget* parent = nullptr);
    ~IconButton() override;

    void SetPixmap(const QPixmap& pixmap);
    QPixmap GetPixmap() const;

    void SetIconOpacity(float opacity);
    float GetIconOpacity() const;

    void SetOpenAnimation(bool animate);
    bool IsOpenAnimation() const;

    // Fades the picture to fully opaque (true) or transparent (false) over
    // 160 ms, starting from the current opacity.
    void AnimateShow(bool show);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Callers set the opacity before they switch the animation on; starting
    // opaque keeps a button visible when one forgets.
    float m_fIconOpacity = 1.0f;
    bool m_bOpenAnimation = false;
    QPixmap m_pixmap;
};

} // namespace kivui

#endif // KIVUI_ICONBUTTON_H
