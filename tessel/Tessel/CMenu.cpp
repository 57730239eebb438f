/*
 * Both constructors pass title and parent straight to the toolkit's menu and add nothing.
 */
#include "Tessel/CMenu.h"

namespace Tessel {

CMenu::CMenu(QWidget* parent)
    : kivui::Menu(parent)
{
}

CMenu::CMenu(const QString& title, QWidget* parent)
    : kivui::Menu(title, parent)
{
}

CMenu::~CMenu() = default;

} // namespace Tessel
