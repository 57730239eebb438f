#ifndef KIVUI_YEARMONTHDAYEDIT_H
#define KIVUI_YEARMONTHDAYEDIT_H

#include "Core/LumoraGlobal.h"

#include <QDateEdit>
#include <QPointer>

namespace kivui {

class CalendarTimePopup;

// A date field whose drop-down arrow opens the toolkit's date pop-up; the
// field follows the day chosen in it.
class LUMORA_EXPORT YearMonthDayEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit YearMonthDayEdit(QWidget* parent = nullptr);
    explicit YearMonthDayEdit(const QDate& date, QWidget* parent = nullptr);
    ~YearMonthDayEdit() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<CalendarTimePopup> m_pPopup;
};

} // namespace kivui

#endif // KIVUI_YEARMONTHDAYEDIT_H
