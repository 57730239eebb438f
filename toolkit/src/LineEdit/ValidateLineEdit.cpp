#include "LineEdit/ValidateLineEdit.h"

#include "ToolTip/ToolTip.h"

namespace kivui {

ValidateLineEdit::ValidateLineEdit(QWidget* parent)
    : LineEdit(parent)
    , m_regExp(QStringLiteral("(\\\\|/|:|\\*|\\?|\"|<|>|\\|)"))
{
    connect(this, &QLineEdit::textChanged, this, &ValidateLineEdit::OnTextChanged);
}

void ValidateLineEdit::SetRegExp(const QRegExp& forbidden, const QString& message)
{
    m_regExp = forbidden;
    m_strMessage = message;
    m_bCustomMessage = true;
}

void ValidateLineEdit::OnTextChanged(const QString& strText)
{
    if (m_regExp.indexIn(strText) < 0) {
        if (strText != m_strLastText) {
            m_strLastText = strText;
            // The refusal is mended: its explanation goes.
            ToolTip::HideTextBelow(this);
            emit SignalTextChanged(strText);
        }
        return;
    }

    // Raises textChanged again with the accepted text, which passes unreported.
    setText(m_strLastText);
    const QString message = m_bCustomMessage
        ? m_strMessage
        : tr("Input cannot contain any of the following characters:") + QStringLiteral("\n / \\ : * ? \" < > |");
    // Below the field, so the tip does not cover the text being typed.
    ToolTip::ShowTextBelow(this, message);
}

} // namespace kivui
