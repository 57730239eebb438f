/*
 * Builds the copy pop-up from its form and numbers the day boxes 1 to 7 in the button group, plus
 * Holiday as 8 when asked. "All" and the day boxes are kept in step; the opposite slot is
 * disconnected around each change made in code, so neither update sets off the other. OK collects
 * the ticked ids other than the source day and emits one signal per id. It stops early if a slot
 * has deleted the pop-up.
 */
#include "Schedule/ScheduleDaySelect.h"

#include "ui_ScheduleDaySelect.h"

#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace kivui {

ScheduleDaySelect::ScheduleDaySelect(QWidget* parent, bool holiday)
    : QFrame(parent)
    , ui(new Ui::ScheduleDaySelect)
{
    setWindowFlags(Qt::Popup);
    ui->setupUi(this);
    connect(ui->pCancelBtn, &QPushButton::clicked, this, &QWidget::hide);

    QButtonGroup* group = ui->buttonGroup;
    const QList<QAbstractButton*> days { ui->pMonChkBox, ui->pTueChkBox, ui->pWedChkBox, ui->pThuChkBox, ui->pFriChkBox,
        ui->pSatChkBox, ui->pSunChkBox };
    // Ids start at 1, so ScheduleFrame::OnCopy subtracts 1 to get a row; Monday is row 0.
    for (int i = 0; i < days.size(); ++i)
        group->setId(days.at(i), i + 1);
    if (holiday) {
        group->setId(ui->pHolidayChkBox, 8);
    } else {
        // Once out of the group, the hidden box counts neither for OK nor for "All".
        group->removeButton(ui->pHolidayChkBox);
        ui->pHolidayChkBox->hide();
    }

    connect(ui->pOkBtn, &QPushButton::clicked, this, &ScheduleDaySelect::OnClickOkBtn);
    const QList<QAbstractButton*> boxes = group->buttons();
    for (QAbstractButton* box : boxes)
        connect(static_cast<QCheckBox*>(box), &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnStateChanged);
    connect(ui->pAllChkBox, &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnAllChkStateChanged);
}

ScheduleDaySelect::~ScheduleDaySelect() = default;

void ScheduleDaySelect::SetCurCheckedDay(int day)
{
    // Choosing the same source again keeps the ticks made since the last opening.
    if (day == m_iCurDay)
        return;
    m_iCurDay = day;
    const QList<QAbstractButton*> boxes = ui->buttonGroup->buttons();
    for (QAbstractButton* box : boxes) {
        const bool source = ui->buttonGroup->id(box) == day;
        box->setChecked(source);
        // The source is ticked and disabled and every other box is cleared, so each new source
        // starts with no targets.
        box->setEnabled(!source);
    }
}

void ScheduleDaySelect::OnClickOkBtn()
{
    QList<int> days;
    const QList<QAbstractButton*> boxes = ui->buttonGroup->buttons();
    for (QAbstractButton* box : boxes) {
        const int id = ui->buttonGroup->id(box);
        // The source is skipped even though it is ticked.
        if (box->isChecked() && id != m_iCurDay)
            days << id;
    }
    // A client's slot may delete the pop-up.
    const QPointer<ScheduleDaySelect> alive(this);
    // Copies run in the group's button order; each emission may run a full copy in a slot.
    for (int day : qAsConst(days)) {
        emit SignalCheckedDay(day);
        if (!alive)
            return;
    }
    hide();
}

void ScheduleDaySelect::OnStateChanged(int)
{
    const QList<QAbstractButton*> boxes = ui->buttonGroup->buttons();
    // "All" turns on only when every box is ticked, the locked source included; one unticked box
    // turns it off.
    const bool all = std::all_of(boxes.cbegin(), boxes.cend(), [](QAbstractButton* box) { return box->isChecked(); });
    // "All" follows the days without ticking them in turn.
    disconnect(ui->pAllChkBox, &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnAllChkStateChanged);
    ui->pAllChkBox->setChecked(all);
    connect(ui->pAllChkBox, &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnAllChkStateChanged);
}

void ScheduleDaySelect::OnAllChkStateChanged(int iState)
{
    const QList<QAbstractButton*> boxes = ui->buttonGroup->buttons();
    for (QAbstractButton* box : boxes) {
        // The locked source keeps its tick, so unticking "All" leaves it checked.
        if (ui->buttonGroup->id(box) == m_iCurDay)
            continue;
        auto* check = static_cast<QCheckBox*>(box);
        disconnect(check, &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnStateChanged);
        check->setChecked(iState == Qt::Checked);
        connect(check, &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnStateChanged);
    }
}

void ScheduleDaySelect::mousePressEvent(QMouseEvent* event)
{
    // For a top-level pop-up, geometry() is in screen coordinates and matches globalPos(); a press
    // inside is ignored here.
    if (geometry().contains(event->globalPos()))
        return;
    // WA_NoMouseReplay keeps Qt from passing the closing press on to the widget beneath.
    setAttribute(Qt::WA_NoMouseReplay);
    hide();
}

} // namespace kivui
