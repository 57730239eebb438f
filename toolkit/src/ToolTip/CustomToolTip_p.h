#ifndef KIVUI_CUSTOMTOOLTIP_P_H
#define KIVUI_CUSTOMTOOLTIP_P_H

class QEvent;
class QString;
class QWidget;

namespace kivui {

// The custom tool tip of the toolkit's buttons and check boxes: for a
// tool-tip event while `text` is not empty, shows `text` in Qt's tool tip at
// the event's global position for `widget` and returns true (handled).
// Returns false for any other event or an empty text, so the caller goes on
// with its base class's handling (and its ordinary toolTip property).
bool ShowCustomToolTip(QEvent* event, const QString& text, QWidget* widget);

} // namespace kivui

#endif // KIVUI_CUSTOMTOOLTIP_P_H
