#ifndef KIVUI_SCHEDULETIMEFRAME_H
#define KIVUI_SCHEDULETIMEFRAME_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QTime>

#include <memory>

namespace Ui {
class CScheduleTimeFrame;
}

namespace kivui {

// The time bar the week frame shows under the segment last touched: start and
// stop as "HH:mm" and OK. OK, Return or Enter hand the typed times on; the
// owner checks them. Escape does nothing; nothing here hides the bar.
class LUMORA_EXPORT ScheduleTimeFrame : public QFrame
{
    Q_OBJECT

public:
    // A frameless child of `parent`, 164 x 20.
    explicit ScheduleTimeFrame(QWidget* parent = nullptr);
    ~ScheduleTimeFrame() override;

    // Shows hour and minute of both times; seconds are dropped.
    void SetTimes(const QTime& start, const QTime& stop);

signals:
    void SignalEditingFinished(QTime tmStartTime, QTime tmStopTime);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnOkBtnClick();

private:
    const std::unique_ptr<Ui::CScheduleTimeFrame> ui;
};

} // namespace kivui

#endif // KIVUI_SCHEDULETIMEFRAME_H
