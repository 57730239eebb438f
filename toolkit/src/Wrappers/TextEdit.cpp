#include "Wrappers/TextEdit.h"

#include "Core/ToolkitGlobals.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"
#include "Validator/TextByteCounter_p.h"

#include <QScopedValueRollback>
#include <QTextCursor>

namespace kivui {
TextEdit::TextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    Init();
}

TextEdit::TextEdit(const QString& text, QWidget* parent)
    : QTextEdit(text, parent)
{
    Init();
}

TextEdit::~TextEdit() = default;

void TextEdit::Init()
{
    setTabChangesFocus(true);
    setVerticalScrollBar(new VerScrollBar(this));
    setHorizontalScrollBar(new HorScrollBar(this));
    m_pCodec = GetGuiTextCodec();
    connect(this, &QTextEdit::textChanged, this, &TextEdit::OnTextChanged);
}

void TextEdit::SetMaxTextLength(int maxBytes)
{
    m_nMaxLength = maxBytes < 0 ? -1 : maxBytes;
    // Older steps may not fit the new limit; undo must not bring them back.
    if (m_nMaxLength >= 0)
        document()->clearUndoRedoStacks();
}

void TextEdit::OnTextChanged()
{
    if (m_bCutting)
        return;
    const QString text = toPlainText();
    if (m_nMaxLength < 0) {
        emit SignalTextChanged(text);
        return;
    }

    // Plain-text indexes are document positions: each block separator and
    // frame boundary counts one in both.
    const int n = text.size();
    const TextByteCounter::Cut cut = TextByteCounter(m_pCodec).CutToLimit(text, textCursor().position(), m_nMaxLength);
    if (cut.keepBefore == cut.cursor && cut.keepAfter == n) {
        emit SignalTextChanged(text);
        return;
    }

    {
        // Cut inside the document, so the rest keeps its formatting and typed
        // markup stays text. The edit's own cursor follows the removed range.
        const QScopedValueRollback<bool> guard(m_bCutting, true);
        QTextCursor editor(document());
        editor.beginEditBlock();
        if (cut.keepAfter < n) {
            editor.setPosition(cut.keepAfter);
            editor.setPosition(n, QTextCursor::KeepAnchor);
            editor.removeSelectedText();
        }
        if (cut.keepBefore < cut.cursor) {
            editor.setPosition(cut.keepBefore);
            editor.setPosition(cut.cursor, QTextCursor::KeepAnchor);
            editor.removeSelectedText();
        }
        editor.endEditBlock();
        // Undoing the cut would bring back the text that did not fit, and
        // the cut would follow at once: the history starts afresh instead.
        document()->clearUndoRedoStacks();
    }
    emit SignalTextChanged(toPlainText());
}

} // namespace kivui
