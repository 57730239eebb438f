/*
 * Keeps the state as an enum and exposes it by name: setState maps a name through MultiState, and
 * setLineEditState also reloads the style so that rules keyed on the state repaint the frame.
 */
#include "LineEdit/MultiStateLineEdit.h"

#include "Core/MultiState_p.h"
#include "ShareTools/ShareTools.h"

namespace kivui {

MultiStateLineEdit::MultiStateLineEdit(QWidget* parent)
    : LineEdit(parent)
{
    // Registered under its full name so that queued and string-based connections can carry State.
    qRegisterMetaType<State>("kivui::MultiStateLineEdit::State");
}

MultiStateLineEdit::~MultiStateLineEdit() = default;

QString MultiStateLineEdit::state() const
{
    return getStringFromEnum(m_state);
}

void MultiStateLineEdit::setState(const QString& name)
{
    m_state = static_cast<State>(MultiState::fromName(name));
    emit stateChanged(getStringFromEnum(m_state));
}

QString MultiStateLineEdit::getStringFromEnum(State state)
{
    return MultiState::name(state);
}

void MultiStateLineEdit::setLineEditState(State _state)
{
    setState(getStringFromEnum(_state));
    ShareTools::reloadStyle(this);
    update();
}

void MultiStateLineEdit::paintEvent(QPaintEvent* event)
{
    LineEdit::paintEvent(event);
}

} // namespace kivui
