/*
 * Passes the parent and window flags straight to QFrame and adds nothing else.
 */
#include "Widgets/Line.h"

namespace kivui {

Line::Line(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

Line::~Line() = default;

} // namespace kivui
