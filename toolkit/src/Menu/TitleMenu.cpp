/*
 * Defines the title menu's constructor and slot bodies; getHelp always returns true and each slot
 * body is empty.
 */
#include "Menu/TitleMenu.h"

namespace kivui {

TitleMenu::TitleMenu(QWidget* parent)
    : Menu(parent)
{
}

TitleMenu::~TitleMenu() = default;

bool TitleMenu::getHelp()
{
    return true;
}

void TitleMenu::openUserManual() { }

void TitleMenu::updateData() { }

void TitleMenu::settings() { }

void TitleMenu::about() { }

} // namespace kivui
