/*
 * Sets a QToolButton at construction to auto-raise and to place its text beside the icon; nothing
 * else differs from QToolButton.
 */
#include "Button/ToolPushButton.h"

namespace kivui {

ToolPushButton::ToolPushButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

ToolPushButton::~ToolPushButton() = default;

} // namespace kivui
