/*
 * Shows a widget's custom tip text in Qt's tool tip.
 */
#include "ToolTip/CustomToolTip_p.h"

#include <QHelpEvent>
#include <QString>
#include <QToolTip>

namespace kivui {

bool ShowCustomToolTip(QEvent* event, const QString& text, QWidget* widget)
{
    if (event->type() != QEvent::ToolTip || text.isEmpty())
        return false;
    // The cast holds because Qt delivers ToolTip events as QHelpEvent objects.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    return true;
}

} // namespace kivui
