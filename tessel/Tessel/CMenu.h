#ifndef TESSEL_CMENU_H
#define TESSEL_CMENU_H

#include "Menu/Menu.h"

namespace Tessel {

// The older toolkit's menu: the toolkit's menu under a class name of its own,
// which the style sheets select as Tessel--CMenu.
class CMenu : public kivui::Menu
{
    Q_OBJECT

public:
    explicit CMenu(QWidget* parent = nullptr);
    explicit CMenu(const QString& title, QWidget* parent = nullptr);
    ~CMenu() override;
};

} // namespace Tessel

#endif // TESSEL_CMENU_H
