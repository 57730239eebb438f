/*
 * Both constructors pass text and parent straight to the toolkit's push button, so this class adds
 * no behaviour of its own.
 */
#include "Tessel/CPushButton.h"

namespace Tessel {

CPushButton::CPushButton(QWidget* parent)
    : kivui::PushButton(parent)
{
}

CPushButton::CPushButton(const QString& text, QWidget* parent)
    : kivui::PushButton(text, parent)
{
}

CPushButton::~CPushButton() = default;

} // namespace Tessel
