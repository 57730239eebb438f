#include "LineEdit/LineEdit.h"

#include <QKeyEvent>

namespace kivui {

namespace {

// A style sheet's "color" gives the placeholder the text's colour, so that an
// empty field reads as one that holds its hint. The placeholder then takes the
// text's colour at half opacity, as Qt's own palettes have it.
void keepPlaceholderFainter(QLineEdit* edit)
{
    QPalette faded = edit->palette();
    bool changed = false;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        QColor text = faded.color(group, QPalette::Text);
        if (faded.color(group, QPalette::PlaceholderText) != text)
            continue;
        text.setAlpha(text.alpha() / 2);
        faded.setColor(group, QPalette::PlaceholderText, text);
        changed = true;
    }
    // The new palette's own change finds the placeholder fainter already.
    if (changed)
        edit->setPalette(faded);
}

} // namespace

bool LineEdit::IsClipboardKey(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Cut);
}

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &LineEdit::OnEditingFinished);
}

void LineEdit::setAutoRejectClip(bool reject)
{
    m_bAutoRejectClip = reject;
}

bool LineEdit::autoRejectClip() const
{
    return m_bAutoRejectClip;
}

bool LineEdit::event(QEvent* event)
{
    if (m_bAutoRejectClip && echoMode() == Password && event->type() == QEvent::KeyPress
        && IsClipboardKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    const bool done = QLineEdit::event(event);
    if (event->type() == QEvent::PaletteChange)
        keepPlaceholderFainter(this);
    return done;
}

void LineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit SignalCursorPosition(cursorPosition());
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit SignalFocusIn();
}

void LineEdit::OnEditingFinished()
{
    emit SignalEditingFinished(text());
}

} // namespace kivui
