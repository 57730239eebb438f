/*
 * Switches the tool tip with the focus: the stored help text on focus-in, and the placeholder text
 * on focus-out when the field is empty.
 */
#include "LineEdit/PlaceholdLineEdit.h"

namespace kivui {

PlaceholdLineEdit::PlaceholdLineEdit(QWidget* parent)
    : LineEdit(parent)
{
}

void PlaceholdLineEdit::SetToolTips(const QString& tip)
{
    m_strFocusToolTip = tip;
}

void PlaceholdLineEdit::setPlaceholderText(const QString& text)
{
    setToolTip(text);
    QLineEdit::setPlaceholderText(text);
}

void PlaceholdLineEdit::focusInEvent(QFocusEvent* event)
{
    setToolTip(m_strFocusToolTip);
    LineEdit::focusInEvent(event);
}

void PlaceholdLineEdit::focusOutEvent(QFocusEvent* event)
{
    // A field that holds text keeps the help tip after it loses the focus.
    if (text().isEmpty() && !placeholderText().isEmpty())
        setToolTip(placeholderText());
    LineEdit::focusOutEvent(event);
}

} // namespace kivui
