#include "ui/MainWindow/MainWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace NM_Stovix {

namespace {
// The height the pages are laid out for.
constexpr int kDesignHeight = 768;
} // namespace

MainWindowPlacement MainWindowPlacement::forAvailableArea(const QRect& available)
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
    const qint64 width = qint64(available.width()) * kDesignHeight / available.height();
    placement.size = QSize(int(width), kDesignHeight);
    return placement;
}

MainWindowPlacement MainWindowPlacement::forPrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return forAvailableArea(screen ? screen->availableGeometry() : QRect());
}

} // namespace NM_Stovix
