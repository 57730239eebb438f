#ifndef KIVUI_WINDOWTITLE_H
#define KIVUI_WINDOWTITLE_H

#include "Core/LumoraGlobal.h"
#include "Title/FancyTitle.h"

#include <QList>
#include <QMap>
#include <QPointer>

class QAbstractButton;
class QIcon;
class QToolButton;

namespace kivui {

class ElidedLabel;
class HBoxLayout;
class TitleMenu;
class ToolButton;

// The main-window title bar: icon, title, extra buttons, then system-menu,
// minimise, maximise/restore and close buttons. It acts on its own window
// (the nearest window above it): it minimises, maximises through
// kivui::WidgetSizeFactory, restores and closes it. The system-menu button
// only emits signalSystemMenu(); the owner opens whatever menu it wants.
// While the window is maximised the maximise button is named "m_btnResore"
// (style sheets show the restore picture on that name), else "m_btnMaximize".
// A title longer than the bar's room is cut at its end with an ellipsis and
// shown whole as the label's tip; it never widens the window.
class LUMORA_EXPORT WindowTitle : public FancyTitle
{
    Q_OBJECT

public:
    enum WindowTitleButton {
        IconButton = 0,
        SystemMenuButton = 1,
        MinimizeButton = 2,
        MaximizeButton = 3,
        CloseButton = 4,
    };
    Q_ENUM(WindowTitleButton)

    explicit WindowTitle(QWidget* parent = nullptr);
    ~WindowTitle() override;

    // Also the window's icon and title when the bar has a window.
    void setAppIcon(const QIcon& icon);
    void setAppTitle(const QString& title);

    // Takes ownership: the button joins the extra-button row (once). A
    // button its caller deletes after all leaves the row and the list.
    void addCustomButton(const QAbstractButton* button);
    // Deletes the button, whether it was added or not.
    void removeCustomButton(const QAbstractButton* button);
    // Deletes every extra button.
    void clearCustomButtons();
    // The extra buttons still alive, in the order they were added.
    QList<QAbstractButton*> customButtons() const;
    HBoxLayout* customLayout() const;

    QToolButton* windowTitleButton(WindowTitleButton button) const;

signals:
    // After the close button closed the window.
    void signalCloseApp();
    void signalSystemMenu();

protected slots:
    // Protected and virtual so that a subclass can act around the default
    // window handling (the buttons are wired to them).
    virtual void minimizeWindow();
    virtual void maxOrRestoreWindow();
    virtual void closeWindow();
    virtual void displaySystemMenu();

protected:
    // A left double-click minimises the window, whatever
    // SetOpenDoubleClickEnable says.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ToolButton* createButton(const char* name, Qt::FocusPolicy focus);
    // Position of a living `button` in the list, -1 when it is not there.
    int indexOfCustomButton(const QAbstractButton* button) const;

    ElidedLabel* m_labelTitle;
    ToolButton* m_btnIcon = nullptr;
    ToolButton* m_btnMinimize = nullptr;
    ToolButton* m_btnMaximize = nullptr;
    ToolButton* m_btnClose = nullptr;
    ToolButton* m_btnSystemMenu = nullptr;
    TitleMenu* m_systemMenu = nullptr;
    HBoxLayout* m_customLayout = nullptr;
    // Guarded: the title owns the buttons, but a caller may still delete one.
    QList<QPointer<QAbstractButton>> m_customButtons;
    QMap<WindowTitleButton, QToolButton*> m_interalBtns;
};

} // namespace kivui

#endif // KIVUI_WINDOWTITLE_H
