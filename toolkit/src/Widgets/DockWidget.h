#ifndef KIVUI_DOCKWIDGET_H
#define KIVUI_DOCKWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QDockWidget>
#include <QPointer>

namespace kivui {

// A dock widget that may dock left or right, can move and float but not
// close. A title widget given to it starts hidden and is shown and hidden in
// turn as the dock widget floats and docks again (every second change of its
// native window).
class LUMORA_EXPORT DockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit DockWidget(QWidget* parent = nullptr);
    ~DockWidget() override;

    // Remembers `widget` (not owned, not placed: the caller lays it out) and
    // hides it; the window title becomes `title` in every case.
    void SetTitleWidget(QWidget* widget, const QString& title);
    void SetWidget(QWidget* widget);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> m_titleWidget;
    bool m_titleShown = false;
    int m_eventCount = 0;
};

} // namespace kivui

#endif // KIVUI_DOCKWIDGET_H
