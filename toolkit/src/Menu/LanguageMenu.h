#ifndef KIVUI_LANGUAGEMENU_H
#define KIVUI_LANGUAGEMENU_H

#include "Core/LumoraGlobal.h"
#include "Menu/Menu.h"

class QPixmap;

namespace kivui {

class CLanguageAction;

// A menu whose entries are pictures: each entry is made as wide as its
// picture (with blanks) and the picture is painted over it.
class LUMORA_EXPORT LanguageMenu : public Menu
{
    Q_OBJECT

public:
    explicit LanguageMenu(QWidget* parent = nullptr);
    explicit LanguageMenu(const QString& title, QWidget* parent = nullptr);
    ~LanguageMenu() override;

    // The new entry is a child of the menu.
    CLanguageAction* AddLanguageAction(const QPixmap& pixmap);
    CLanguageAction* AddLanguageAction(const QIcon& icon, const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pictureRect(CLanguageAction* action);
};

} // namespace kivui

#endif // KIVUI_LANGUAGEMENU_H
