#include "LineEdit/MultiStateLineEdit.h"

#include "ShareTools/ShareTools.h"

namespace kivui {

MultiStateLineEdit::MultiStateLineEdit(QWidget* parent)
    : LineEdit(parent)
    , m_nameTable {
        { QStringLiteral("NORMAL"), NORMAL },
        { QStringLiteral("3"), NORMAL },
        { QStringLiteral("ERROR"), ERROR },
        { QStringLiteral("1"), ERROR },
        { QStringLiteral("TIP"), TIP },
        { QStringLiteral("2"), TIP },
    }
{
    qRegisterMetaType<State>("kivui::MultiStateLineEdit::State");
}

MultiStateLineEdit::~MultiStateLineEdit() = default;

QString MultiStateLineEdit::state() const
{
    return getStringFromEnum(m_state);
}

void MultiStateLineEdit::setState(const QString& name)
{
    m_state = m_nameTable.value(name.toUpper(), ERROR);
    emit stateChanged(getStringFromEnum(m_state));
}

QString MultiStateLineEdit::getStringFromEnum(State state)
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
