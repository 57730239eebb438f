/*
 * Limits the dock widget to the left and right areas and to moving and floating. It watches
 * native-window changes to show and hide a remembered title widget. While a title widget is set, a
 * counter advances on each WinIdChange; on every second one the widget's visibility flips and the
 * counter starts again.
 */
#include "Widgets/DockWidget.h"

#include "Core/LumoraLogging_p.h"

#include <QEvent>

namespace kivui {

DockWidget::DockWidget(QWidget* parent)
    : QDockWidget(parent)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

DockWidget::~DockWidget() = default;

void DockWidget::SetTitleWidget(QWidget* widget, const QString& title)
{
    m_titleWidget = widget;
    if (widget) {
        m_titleShown = false;
        widget->hide();
    }
    setWindowTitle(title);
}

void DockWidget::SetWidget(QWidget* widget)
{
    setWidget(widget);
}

bool DockWidget::event(QEvent* event)
{
    // The native window changes when the dock widget floats and when it docks again.
    if (event->type() == QEvent::WinIdChange) {
        qCDebug(lcWidgets, "11111");
        if (m_titleWidget && ++m_eventCount == 2) {
            m_titleWidget->setVisible(!m_titleShown);
            m_titleShown = !m_titleShown;
            m_eventCount = 0;
        }
    }
    return QDockWidget::event(event);
}

} // namespace kivui
