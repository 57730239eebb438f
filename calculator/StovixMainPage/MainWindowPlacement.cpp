#include "StovixMainPage/MainWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace NM_Stovix {

namespace {
// The height the pages are laid out for.
constexpr int kDesignHeight = 768;
} // namespace

MainWindowPlacement MainWindowPlacement::forAvailableArea(const QRect& available, int contentWidth)
{
    MainWindowPlacement placement;
    if (available.height() < kDesignHeight) {
        placement.size = available.size();
        placement.moved = true;
        // The area's own corner, so a panel at the top or left of the screen
        // does not cover the title bar.
        placement.position = available.topLeft();
        return placement;
    }
    const int proportional = int(qint64(available.width()) * kDesignHeight / available.height());
    // A screen of 4:3 proportions would give a window narrower than its pages
    // (960 on 1280 x 1024) and a horizontal scroll bar for no reason.
    const int width = qMax(proportional, qMin(contentWidth, available.width()));
    placement.size = QSize(width, kDesignHeight);
    return placement;
}

MainWindowPlacement MainWindowPlacement::forPrimaryScreen(int contentWidth)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return forAvailableArea(screen ? screen->availableGeometry() : QRect(), contentWidth);
}

} // namespace NM_Stovix
