#ifndef KIVUI_SCHEDULEDAYSELECT_H
#define KIVUI_SCHEDULEDAYSELECT_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

#include <memory>

namespace Ui {
class ScheduleDaySelect;
}

namespace kivui {

// The copy pop-up of the schedule editor: a box per day (copy ids Monday 1 ..
// Sunday 7, Holiday 8) and "All". The day being copied from is ticked and
// locked; OK announces every other ticked day, one signal each, and hides.
// Ticks stay for the next opening unless another day is copied from.
class LUMORA_EXPORT ScheduleDaySelect : public QFrame
{
    Q_OBJECT

public:
    // A pop-up; without `holiday` the Holiday box is hidden and never counts.
    ScheduleDaySelect(QWidget* parent, bool holiday);
    ~ScheduleDaySelect() override;

    // The copy id of the day copied from (0, none, at first).
    void SetCurCheckedDay(int day);

signals:
    void SignalCheckedDay(int iDay);

public slots:
    void OnClickOkBtn();
    // Keeps "All" in step with the day boxes.
    void OnStateChanged(int);
    // Ticks or unticks every day box but the locked one.
    void OnAllChkStateChanged(int iState);

protected:
    // A press outside closes the pop-up and is not replayed beneath it.
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_iCurDay = 0;
    const std::unique_ptr<Ui::ScheduleDaySelect> ui;
};

} // namespace kivui

#endif // KIVUI_SCHEDULEDAYSELECT_H
