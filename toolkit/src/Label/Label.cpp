/*
 * Splits the shown text into a text piece and a punctuation piece, joined again by each setter. It
 * also turns presses, double clicks, entering and leaving into signals before handing the events
 * on to QLabel.
 */
#include "Label/Label.h"

#include <QEvent>
#include <QPointer>

namespace kivui {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label::Label(const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , m_text(text)
{
}

Label::~Label() = default;

QString Label::GetText() const
{
    return m_text;
}

QString Label::GetPunctuation() const
{
    return m_punctuation;
}

void Label::SetText(const QString& text)
{
    m_text = text;
    showPieces();
}

void Label::SetPunctuation(const QString& punctuation)
{
    m_punctuation = punctuation;
    showPieces();
}

void Label::showPieces()
{
    setText(m_text + m_punctuation);
}

bool Label::event(QEvent* event)
{
    // A client's slot may delete the label (a click that closes its window).
    const QPointer<Label> alive(this);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit SignalMouseClicked();
        break;
    case QEvent::MouseButtonDblClick:
        emit SignalDoubleClicked();
        break;
    case QEvent::Enter:
        emit SignalMouseEnter();
        break;
    case QEvent::Leave:
        emit SignalMouseLeave();
        break;
    default:
        return QLabel::event(event);
    }
    // After a signal, the event goes on to QLabel only if no slot deleted the label; otherwise it
    // is reported handled without touching the deleted object.
    return alive ? QLabel::event(event) : true;
}

} // namespace kivui
