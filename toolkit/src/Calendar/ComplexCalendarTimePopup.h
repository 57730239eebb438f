#ifndef KIVUI_COMPLEXCALENDARTIMEPOPUP_H
#define KIVUI_COMPLEXCALENDARTIMEPOPUP_H

#include "Calendar/CalendarTimeWidget.h"

namespace kivui {

// The calendar with a time as a pop-up window (the date-time field opens it);
// Confirm closes it, whether or not the value changed.
class LUMORA_EXPORT ComplexCalendarTimePopup : public CalendarTimeWidget
{
    Q_OBJECT

public:
    explicit ComplexCalendarTimePopup(QWidget* parent = nullptr);
    ~ComplexCalendarTimePopup() override;

protected:
    // A press on the owning field's arrow closes the pop-up without opening it again.
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void OnClickedConfirmBtn();
};

} // namespace kivui

#endif // KIVUI_COMPLEXCALENDARTIMEPOPUP_H
