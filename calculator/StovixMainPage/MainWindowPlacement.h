#ifndef NM_STOVIX_MAINWINDOWPLACEMENT_H
#define NM_STOVIX_MAINWINDOWPLACEMENT_H

#include <QPoint>
#include <QRect>
#include <QSize>

namespace NM_Stovix {

// Where the main window opens on a screen, from the screen's available area
// alone, so the rule can be checked for any screen: 768 pixels high and as wide
// as the area's proportions give, but not narrower than the pages need where
// the screen has room for them; on a screen less than 768 high, the whole
// available area.
struct MainWindowPlacement
{
    QSize size;
    // Whether the window is moved to `position`; otherwise the window system
    // places it.
    bool moved = false;
    QPoint position;

    // `contentWidth`: the width the window's pages need without scrolling.
    static MainWindowPlacement forAvailableArea(const QRect& available, int contentWidth = 0);
    // The same for the available area of the primary screen.
    static MainWindowPlacement forPrimaryScreen(int contentWidth = 0);
};

} // namespace NM_Stovix

#endif // NM_STOVIX_MAINWINDOWPLACEMENT_H
