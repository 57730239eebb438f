/*
 * Adds nothing to QFrame; only the constructor and destructor are defined here.
 */
#include "Widgets/Frame.h"

namespace kivui {

Frame::Frame(QWidget* parent)
    : QFrame(parent)
{
}

Frame::~Frame() = default;

} // namespace kivui
