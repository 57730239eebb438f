#include "Button/MultiStatePushButton.h"

#include "ShareTools/ShareTools.h"

#include <QHash>

namespace kivui {

namespace {

const QHash<QString, MultiStatePushButton::State>& stateTable()
{
    static const QHash<QString, MultiStatePushButton::State> table {
        { QStringLiteral("NORMAL"), MultiStatePushButton::NORMAL },
        { QStringLiteral("3"), MultiStatePushButton::NORMAL },
        { QStringLiteral("ERROR"), MultiStatePushButton::ERROR },
        { QStringLiteral("1"), MultiStatePushButton::ERROR },
        { QStringLiteral("TIP"), MultiStatePushButton::TIP },
        { QStringLiteral("2"), MultiStatePushButton::TIP },
    };
    return table;
}

} // namespace

MultiStatePushButton::MultiStatePushButton(QWidget* parent)
    : QPushButton(parent)
{
    qRegisterMetaType<State>("kivui::MultiStatePushButton::State");
}

MultiStatePushButton::~MultiStatePushButton() = default;

void MultiStatePushButton::setState(const QString& state)
{
    m_state = stateTable().value(state.toUpper(), ERROR);
    emit stateChanged(getStringFromEnum(m_state));
}

QString MultiStatePushButton::state() const
{
    return getStringFromEnum(m_state);
}

QString MultiStatePushButton::getStringFromEnum(State state)
{
    switch (state) {
    case NORMAL:
        return QStringLiteral("Normal");
    case TIP:
        return QStringLiteral("Tip");
    default:
        return QStringLiteral("Error");
    }
}

void MultiStatePushButton::setButtonState(State _state)
{
    setState(getStringFromEnum(_state));
    ShareTools::reloadStyle(this);
    update();
}

} // namespace kivui
