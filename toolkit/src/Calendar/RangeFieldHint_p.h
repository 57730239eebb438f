#ifndef KIVUI_RANGEFIELDHINT_P_H
#define KIVUI_RANGEFIELDHINT_P_H

#include <QSize>
#include <QString>

class QLineEdit;

namespace kivui {

// The size hint of a range field: a line edit's own hint with the room it
// keeps for seventeen letters replaced by the room the widest range of this
// date format takes ("format-format") in the field's font, so the field
// shows its whole range at its own size.
QSize RangeFieldSizeHint(const QLineEdit* field, const QSize& lineEditHint, const QString& format);

} // namespace kivui

#endif // KIVUI_RANGEFIELDHINT_P_H
