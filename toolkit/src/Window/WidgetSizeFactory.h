#ifndef KIVUI_WIDGETSIZEFACTORY_H
#define KIVUI_WIDGETSIZEFACTORY_H

#include "Core/LumoraGlobal.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace kivui {

// Maximises, fills the screen with and restores a frameless window. The state
// lives on the window itself, in two dynamic properties, so every helper (and
// any other code) sees the same state of a given window:
//   "_wym_WidgetSizeFactory_" (int)   0 normal, 1 maximised, 2 full screen;
//                                     a window without it is normal;
//   "_wym_WidgetGeometry_"    (QRect) the rectangle to restore to, empty once
//                                     the window has been restored.
// Every operation does nothing for a null window.
class LUMORA_EXPORT WidgetSizeFactory
{
public:
    enum WindowState { StateNormal = 0, StateMaximized = 1, StateFullScreen = 2 };

    static const char* const StateProperty;
    static const char* const GeometryProperty;

    WidgetSizeFactory();
    virtual ~WidgetSizeFactory();

    // Fixes the window to the available area of its screen.
    void ShowMaximized(QWidget* window);
    bool IsMaximized(QWidget* window) const;

    // Moves the window back to its saved rectangle and shows it. A size with
    // a negative side stands for the saved size. Afterwards the window's size
    // bounds are the restore bounds (see setRestoreSize), so a fixed size is
    // loosened again.
    void ShowNormal(QWidget* window, const QSize& size);
    void ShowNormal(QWidget* window, const QSize& size, bool fixed);

    // Fixed: the geometry of the window's screen, the current rectangle saved.
    // Not fixed: the geometry of the screen of the window's parent, nothing
    // saved (used by widgets that leave their parent to fill the screen).
    void ShowFullScreen(QWidget* window);
    void ShowFullScreen(QWidget* window, bool fixed);
    bool IsFullScreen(QWidget* window) const;

    bool IsMinimized(QWidget* window) const;

    void SetWidgetGeometry(QWidget* window, const QRect& rect, bool fixed);
    void SetWidgetSize(QWidget* window, const QSize& size, bool fixed);

    // The minimum and maximum size ShowNormal leaves on a window;
    // (0, 0) and (10000, 10000) unless changed.
    void setRestoreSize(const QSize& minimum, const QSize& maximum);

private:
    static int stateOf(const QWidget* window);
    static void saveGeometry(QWidget* window);

    QSize m_restoreMinimum;
    QSize m_restoreMaximum;
};

} // namespace kivui

#endif // KIVUI_WIDGETSIZEFACTORY_H
