/*
 * Implements the state property. setState turns a name into the enum through MultiState and
 * reports it. setButtonState goes through setState and then re-applies the style, so rules keyed
 * on the new state take effect in the repaint that follows.
 */
#include "Button/MultiStatePushButton.h"

#include "Core/MultiState_p.h"
#include "ShareTools/ShareTools.h"

namespace kivui {

MultiStatePushButton::MultiStatePushButton(QWidget* parent)
    : QPushButton(parent)
{
    // Registers the enum under its full name so that queued and string-based connections to
    // setButtonState can carry it.
    qRegisterMetaType<State>("kivui::MultiStatePushButton::State");
}

MultiStatePushButton::~MultiStatePushButton() = default;

void MultiStatePushButton::setState(const QString& state)
{
    m_state = static_cast<State>(MultiState::fromName(state));
    // The normalized name is emitted, not the input: "tip" is stored as TIP and emitted as "Tip".
    emit stateChanged(getStringFromEnum(m_state));
}

QString MultiStatePushButton::state() const
{
    return getStringFromEnum(m_state);
}

QString MultiStatePushButton::getStringFromEnum(State state)
{
    return MultiState::name(state);
}

void MultiStatePushButton::setButtonState(State _state)
{
    setState(getStringFromEnum(_state));
    // Without this step, the stored state would change while the drawn style kept matching the
    // previous value.
    ShareTools::reloadStyle(this);
    update();
}

} // namespace kivui
