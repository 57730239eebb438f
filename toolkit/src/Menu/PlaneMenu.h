#ifndef KIVUI_PLANEMENU_H
#define KIVUI_PLANEMENU_H

#include "Core/LumoraGlobal.h"

#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>

namespace kivui {

// A frameless, translucent pop-up menu whose look comes entirely from style
// sheets (kivui--PlaneMenu); it often hosts a single panel such as an about
// box. Named "Menu" for the sheets; its sub-menus are PlaneMenus too.
class LUMORA_EXPORT PlaneMenu : public QMenu
{
    Q_OBJECT

public:
    // A drawing style for menus named "CustomMenu": a nine-patch shadow frame
    // and flat items. The frame picture comes from the compiled-in images;
    // without it the base style draws the frame. (moc gives nested classes no
    // meta object of their own; the style answers as QProxyStyle.)
    class LUMORA_EXPORT CCustomStyle : public QProxyStyle
    {
    public:
        static const char* const FramePicturePath;

        // Takes ownership of `style`; null stands for the application style.
        explicit CCustomStyle(QStyle* style = nullptr);
        ~CCustomStyle() override;

        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
            const QWidget* widget = nullptr) const override;
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
            const QWidget* widget = nullptr) const override;
        int pixelMetric(
            PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

        virtual void _DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    private:
        QPixmap m_framePicture;
    };

    explicit PlaneMenu(QWidget* parent = nullptr);
    explicit PlaneMenu(const QString& title, QWidget* parent = nullptr);
    ~PlaneMenu() override;

    // Popup and frameless, translucent background, object name "Menu".
    void Init();

    using QMenu::addMenu;
    QAction* addMenu(PlaneMenu* menu);
    // A new PlaneMenu, child of this one, appended as a sub-menu.
    PlaneMenu* addMenu(const QString& title);
    PlaneMenu* addMenu(const QIcon& icon, const QString& title);

protected:
    bool event(QEvent* event) override;
};

// `source` drawn onto a transparent picture of `size` in nine pieces: the
// source is cut at x = 10 and 19 and at y = 10 and 19; the edges keep their
// size and the 9-pixel middle pieces are stretched over the rest.
LUMORA_EXPORT QPixmap _DrawNinePatch(const QSize& size, const QPixmap& source);

} // namespace kivui

#endif // KIVUI_PLANEMENU_H
