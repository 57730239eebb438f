#ifndef KIVUI_FULLSCREENWIDGET_H
#define KIVUI_FULLSCREENWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Window/WidgetSizeFactory.h"

#include <QWidget>

namespace kivui {

// A widget that can step out of its parent and fill the screen of that parent
// (a frameless window that stays on top), hiding the window it came from, and
// step back in. Escape without modifiers leaves full screen.
class LUMORA_EXPORT FullScreenWidget : public QWidget, public WidgetSizeFactory
{
    Q_OBJECT

public:
    explicit FullScreenWidget(QWidget* parent = nullptr);
    ~FullScreenWidget() override;

    void SetFullScreen(bool fullScreen);
    void EnterFullScreen();
    void ExitFullScreen();
    bool IsFullScreen() const;

signals:
    // After every SetFullScreen, also when the state did not change.
    void SignalScreenChanged();

public slots:
    void OnChangeScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enterFullScreen();
    void leaveFullScreen();
    QWidget* hostWindow() const;

    // The widget's window-type bits (Qt::Window and Qt::SubWindow) before it
    // entered full screen.
    int m_windowTypeBits = 0;
};

} // namespace kivui

#endif // KIVUI_FULLSCREENWIDGET_H
