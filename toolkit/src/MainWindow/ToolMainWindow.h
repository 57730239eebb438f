#ifndef KIVUI_TOOLMAINWINDOW_H
#define KIVUI_TOOLMAINWINDOW_H

#include "Core/LumoraGlobal.h"
#include "MainWindow/MainWindow.h"

#include <QPointer>

#include <memory>

class QHBoxLayout;
class QStatusBar;
class QVBoxLayout;

namespace kivui {

class DialogAbout;
class PlaneMenu;
class ScrollArea;
class Widget;
class WindowTitle;

// A frameless 400 x 300 tool window: the toolkit's window title bar on top, a
// scroll area whose content widget the client builds its form into, optional
// widgets left and right of it, a 16 x 16 resize grip 2 pixels from the
// bottom-right corner and an about menu that drops down from the title bar's
// system-menu button once an about panel is set.
class LUMORA_EXPORT ToolMainWindow : public MainWindow
{
    Q_OBJECT

public:
    explicit ToolMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ToolMainWindow() override;

    // Builds the window's parts into `window` (this window).
    void initUi(QMainWindow* window);

    // The widget to build the client's form into.
    QWidget* getSetupUiWidget() const;
    // The title bar (this hides QWidget::windowTitle()).
    WindowTitle* windowTitle() const;
    DialogAbout* aboutDialog() const;
    PlaneMenu* aboutMenu() const;

    // Exactly Qt::AlignLeft puts `widget` left of the scroll area, exactly
    // Qt::AlignRight right of it; any other alignment does nothing.
    void setSpecialWidget(QWidget* widget, Qt::Alignment alignment);
    void setAppIcon(const QIcon& icon);
    void setAppTitle(const QString& title);
    // Only into an empty about menu, once, until removeAboutDialog. The menu
    // does not own the action; the window deletes it when it goes.
    void setAboutDialog(DialogAbout* about);
    void removeAboutDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Where the about menu drops: right of the window's right edge by the
    // first (-299: left of it) and below its top by the second.
    virtual int getAboutXOffset() const;
    virtual int getAboutYOffset() const;

private slots:
    void onBtnSystemMenu();

private:
    Widget* m_centralWidget = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    WindowTitle* m_winTitle = nullptr;
    ScrollArea* m_scrollArea = nullptr;
    Widget* m_contents = nullptr;
    QStatusBar* m_grip = nullptr;
    QHBoxLayout* m_contentRow = nullptr;
    QHBoxLayout* m_leftRow = nullptr;
    QHBoxLayout* m_rightRow = nullptr;
    QPointer<DialogAbout> m_about;
    std::unique_ptr<PlaneMenu> m_aboutMenu;
};

} // namespace kivui

#endif // KIVUI_TOOLMAINWINDOW_H
