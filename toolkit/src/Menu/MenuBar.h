#ifndef KIVUI_MENUBAR_H
#define KIVUI_MENUBAR_H

#include "Core/LumoraGlobal.h"

#include <QMenuBar>

namespace kivui {

// A menu bar whose empty area lets mouse presses, the moves that follow and
// the release through to its parent (so a title bar under it still drags
// its window). Presses on a menu title open the menu as usual.
class LUMORA_EXPORT MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget* parent = nullptr);
    ~MenuBar() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Set by a press on the empty area, until the release.
    bool m_passThrough = false;
};

} // namespace kivui

#endif // KIVUI_MENUBAR_H
