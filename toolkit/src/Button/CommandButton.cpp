/*
 * Only constructs and destroys; all behaviour comes from PushButton.
 */
#include "Button/CommandButton.h"

namespace kivui {

CommandButton::CommandButton(QWidget* parent)
    : PushButton(parent)
{
}

CommandButton::~CommandButton() = default;

} // namespace kivui
