#include "Wrappers/TextEdit.h"

#include "Core/ToolkitGlobals.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"
#include "Validator/TextByteCounter.h"

#include <QScopedValueRollback>
#include <QTextCursor>

namespace kivui {
namespace {

bool splitsPair(const QString& text, int index)
{
    return index > 0 && index < text.size() && text.at(index - 1).isHighSurrogate() && text.at(index).isLowSurrogate();
}

} // namespace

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
    int cursor = qBound(0, textCursor().position(), n);
    if (splitsPair(text, cursor))
        ++cursor;

    // Keep text[0, keepBefore) + text[cursor, keepAfter).
    const TextByteCounter counter(m_pCodec);
    const QStringView whole(text);
    int keepBefore = counter.FittingEnd(whole, 0, cursor, m_nMaxLength - counter.ContentBytes(whole.mid(cursor)));
    int keepAfter = n;
    if (keepBefore < 0) {
        keepBefore = 0;
        keepAfter = qMax(cursor, counter.FittingEnd(whole, cursor, n, m_nMaxLength));
    }
    if (keepBefore == cursor && keepAfter == n) {
        emit SignalTextChanged(text);
        return;
    }

    {
        // Cut inside the document, so the rest keeps its formatting and typed
        // markup stays text. The edit's own cursor follows the removed range.
        const QScopedValueRollback<bool> guard(m_bCutting, true);
        QTextCursor cut(document());
        cut.beginEditBlock();
        if (keepAfter < n) {
            cut.setPosition(keepAfter);
            cut.setPosition(n, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
        if (keepBefore < cursor) {
            cut.setPosition(keepBefore);
            cut.setPosition(cursor, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
        cut.endEditBlock();
        // Undoing the cut would bring back the text that did not fit, and
        // the cut would follow at once: the history starts afresh instead.
        document()->clearUndoRedoStacks();
    }
    emit SignalTextChanged(toPlainText());
}

} // namespace kivui
