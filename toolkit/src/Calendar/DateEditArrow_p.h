#ifndef KIVUI_DATEEDITARROW_P_H
#define KIVUI_DATEEDITARROW_P_H

#include <QStyle>

class QMouseEvent;
class QWidget;

namespace kivui {

// Internal to the library: the date fields draw their drop-down arrow as a
// combo box does, and their pop-ups must recognise a press on it.

// The combo-box part of `edit` (a QDateTimeEdit) under `pos`, in its coordinates.
QStyle::SubControl DateEditSubControlAt(const QWidget* edit, const QPoint& pos);

// True when `popup`'s parent is a date-time edit and the press lies on that
// edit's drop-down arrow or inside `popup` itself:
// such a press must not be replayed once the pop-up has closed, or the
// arrow would open the pop-up again.
bool IsPressKeptFromReplay(const QWidget* popup, const QMouseEvent* event);

} // namespace kivui

#endif // KIVUI_DATEEDITARROW_P_H
