#ifndef KIVUI_MENU_H
#define KIVUI_MENU_H

#include "Core/LumoraGlobal.h"

#include <QMenu>

namespace kivui {

// The toolkit's menu: a QMenu that style sheets select as kivui--Menu (the
// rule also styles the menus inside it).
class LUMORA_EXPORT Menu : public QMenu
{
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);
    explicit Menu(const QString& title, QWidget* parent = nullptr);
    ~Menu() override;
};

} // namespace kivui

#endif // KIVUI_MENU_H
