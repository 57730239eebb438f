/*
 * Constructors pass the title and parent to QMenu and set nothing else.
 */
#include "Menu/Menu.h"

namespace kivui {

Menu::Menu(QWidget* parent)
    : QMenu(parent)
{
}

Menu::Menu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

Menu::~Menu() = default;

} // namespace kivui
