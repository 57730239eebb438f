#ifndef KIVUI_BEGINENDCALENDARTIMEPOPUP_H
#define KIVUI_BEGINENDCALENDARTIMEPOPUP_H

#include "Calendar/BeginEndCalendarWidget.h"

namespace kivui {

// The begin/end picker as a pop-up window (the range fields open it);
// Confirm closes it, whether or not the range was accepted.
class LUMORA_EXPORT BeginEndCalendarTimePopup : public BeginEndCalendarWidget
{
    Q_OBJECT

public:
    explicit BeginEndCalendarTimePopup(bool withTime, QWidget* parent = nullptr);
    ~BeginEndCalendarTimePopup() override;

protected:
    // A press outside hides the pop-up and is not replayed to what lies below.
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void OnClickedConfirmBtn();
};

} // namespace kivui

#endif // KIVUI_BEGINENDCALENDARTIMEPOPUP_H
