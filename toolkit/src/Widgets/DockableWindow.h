#ifndef KIVUI_DOCKABLEWINDOW_H
#define KIVUI_DOCKABLEWINDOW_H

#include "Core/LumoraGlobal.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace kivui {

class DockWidget;

// Turns the contents of a grid-layout host into the central area of an inner
// main window, so that a widget can be docked beside them.
class LUMORA_EXPORT DockableWindow : public QObject
{
    Q_OBJECT

public:
    explicit DockableWindow(QObject* parent = nullptr);
    ~DockableWindow() override;

    // Moves every widget of `host`'s grid, at the same row and column, into
    // the central grid of a new inner main window that takes the host grid's
    // cell (0, 0), and docks `content` in `area` in a DockWidget (created on
    // the first call, reused later; it lives in the inner main window). A
    // title widget, when given, becomes the dock widget's title widget with
    // `title`. Left and right areas allow docking left and right, any other
    // area top and bottom. Nothing happens without a host, a content or a
    // host grid.
    void SetDockWidget(
        QWidget* host, QWidget* content, Qt::DockWidgetArea area, QWidget* titleWidget, const QString& title);
    // Passed to the dock widget, once there is one.
    void SetAllowedAreas(Qt::DockWidgetAreas areas);

    DockWidget* dockWidget() const;

private:
    QPointer<DockWidget> m_dockWidget;
};

} // namespace kivui

#endif // KIVUI_DOCKABLEWINDOW_H
