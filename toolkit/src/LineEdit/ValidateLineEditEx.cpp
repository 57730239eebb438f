/*
 * Gives the validating line edit a pattern that also refuses the apostrophe, with a tool tip
 * listing every refused character.
 */
#include "LineEdit/ValidateLineEditEx.h"

namespace kivui {

ValidateLineEditEx::ValidateLineEditEx(QWidget* parent)
    : ValidateLineEdit(parent)
{
    SetRegExp(QRegExp(QStringLiteral("('|\\\\|/|:|\\*|\\?|\"|<|>|\\|)")),
        tr("Input cannot contain any of the following characters:") + QStringLiteral("\n ' / \\ : * ? \" < > |"));
}

} // namespace kivui
