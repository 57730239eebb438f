#ifndef KIVUI_TITLEMENU_H
#define KIVUI_TITLEMENU_H

#include "Core/LumoraGlobal.h"
#include "Menu/Menu.h"

namespace kivui {

// The system menu of a main-window title bar. Its entries' slots are hooks
// for a client program and do nothing here.
class LUMORA_EXPORT TitleMenu : public Menu
{
    Q_OBJECT

public:
    explicit TitleMenu(QWidget* parent = nullptr);
    ~TitleMenu() override;

    bool getHelp();

private slots:
    void openUserManual();
    void updateData();
    void settings();
    void about();
};

} // namespace kivui

#endif // KIVUI_TITLEMENU_H
