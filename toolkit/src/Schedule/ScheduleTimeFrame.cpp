#include "Schedule/ScheduleTimeFrame.h"

#include "Core/FitSize_p.h"
#include "ui_ScheduleTimeFrame.h"

#include <QKeyEvent>

namespace kivui {

ScheduleTimeFrame::ScheduleTimeFrame(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::CScheduleTimeFrame)
{
    ui->setupUi(this);
    // The documents' sizes, grown where our fonts need more: at 58 pixels a
    // time field cuts "00:25" to "00:2".
    FitFixedSize(ui->m_pEditStartTime, 58, -1);
    FitFixedSize(ui->m_pEditStopTime, 58, -1);
    FitFixedSize(ui->m_pBtnOk, 38, 21);
    FitFixedSize(this, 164, 20);
    // Frameless, yet still a child widget placed inside the week frame.
    setWindowFlags(Qt::FramelessWindowHint);
    connect(ui->m_pBtnOk, &QPushButton::clicked, this, &ScheduleTimeFrame::OnOkBtnClick);
}

ScheduleTimeFrame::~ScheduleTimeFrame() = default;

void ScheduleTimeFrame::SetTimes(const QTime& start, const QTime& stop)
{
    ui->m_pEditStartTime->setTime(QTime(start.hour(), start.minute()));
    ui->m_pEditStopTime->setTime(QTime(stop.hour(), stop.minute()));
}

void ScheduleTimeFrame::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        OnOkBtnClick();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void ScheduleTimeFrame::OnOkBtnClick()
{
    emit SignalEditingFinished(ui->m_pEditStartTime->time(), ui->m_pEditStopTime->time());
}

} // namespace kivui
