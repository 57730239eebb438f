#ifndef KIVUI_FANCYTITLE_H
#define KIVUI_FANCYTITLE_H

#include "Core/LumoraGlobal.h"
#include "Window/WidgetSizeFactory.h"

#include <QFrame>
#include <QPoint>

namespace kivui {

// The draggable frame every title bar of the toolkit derives from: a left
// press and drag moves the window the title belongs to (the nearest window
// above it), kept on the screens' available areas. Mouse events stop here;
// they do not travel on to the parent.
class LUMORA_EXPORT FancyTitle : public QFrame, public WidgetSizeFactory
{
    Q_OBJECT

public:
    explicit FancyTitle(QWidget* parent = nullptr);
    ~FancyTitle() override;

    // Dragging the title moves its window (on by default).
    void SetOpenWidgetMoveEnable(bool enable);
    // A double-click minimises the window, and so does dragging it while it
    // is maximised or full screen (off by default).
    void SetOpenDoubleClickEnable(bool enable);

signals:
    void SignalWndSizeStatusChanged();
    // On every press, whatever the button.
    void SignalClicked();

public slots:
    void OnImitateDoubleClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The window the title moves, minimises and maximises; null when none.
    QWidget* titleWindow() const;
    void minimizeTitleWindow();

private:
    static const QPoint NoPress;

    // The cursor's offset from the window's top-left at the press; NoPress
    // while no drag is under way.
    QPoint m_pressOffset;
    bool m_moveEnabled = true;
    bool m_doubleClickEnabled = false;
};

} // namespace kivui

#endif // KIVUI_FANCYTITLE_H
