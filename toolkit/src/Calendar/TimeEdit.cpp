#include "Calendar/TimeEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace kivui {

TimeEdit::TimeEdit(QWidget* parent)
    : QTimeEdit(parent)
{
    SetUp();
}

TimeEdit::TimeEdit(const QTime& time, QWidget* parent)
    : QTimeEdit(time, parent)
{
    SetUp();
}

TimeEdit::~TimeEdit() = default;

void TimeEdit::SetUp()
{
    setDisplayFormat(QStringLiteral("hh:mm:ss"));
    lineEdit()->installEventFilter(this);
}

bool TimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit() || event->type() != QEvent::MouseButtonRelease)
        return false;
    // A client's slot may delete the field: the release then goes no further.
    const QPointer<TimeEdit> alive(this);
    emit signalClicked();
    return !alive;
}

void TimeEdit::onChangeTime(int iTime)
{
    const QTime now = time();
    QTime changed;
    switch (currentSection()) {
    case HourSection:
        changed = QTime(iTime, now.minute(), now.second(), now.msec());
        break;
    case MinuteSection:
        changed = QTime(now.hour(), iTime, now.second(), now.msec());
        break;
    case SecondSection:
        changed = QTime(now.hour(), now.minute(), iTime, now.msec());
        break;
    default:
        return;
    }
    // An out-of-range number makes an invalid time, which setTime ignores.
    if (changed.isValid())
        setTime(changed);
}

} // namespace kivui
