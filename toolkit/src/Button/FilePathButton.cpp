/*
 * Only constructs and destroys; it acts as a plain QToolButton.
 */
#include "Button/FilePathButton.h"

namespace kivui {

FilePathButton::FilePathButton(QWidget* parent)
    : QToolButton(parent)
{
}

FilePathButton::~FilePathButton() = default;

} // namespace kivui
