#ifndef KIVUI_DATETIMEEDIT_H
#define KIVUI_DATETIMEEDIT_H

#include "Core/LumoraGlobal.h"

#include <QDateTimeEdit>
#include <QPointer>
#include <QVariant>

namespace kivui {

class ComplexCalendarTimePopup;

// A date-time field showing "yyyy-MM-dd hh:mm:ss" whose drop-down arrow opens
// the toolkit's calendar with a time; the value changes only through its
// Confirm (or typing).
class LUMORA_EXPORT DateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT

public:
    // Today at 00:00:00.
    explicit DateTimeEdit(QWidget* parent = nullptr);
    explicit DateTimeEdit(const QDateTime& datetime, QWidget* parent = nullptr);
    // The date at 00:00:00.
    explicit DateTimeEdit(const QDate& date, QWidget* parent = nullptr);
    // Today at the time.
    explicit DateTimeEdit(const QTime& time, QWidget* parent = nullptr);
    // `value` read as `type` (Date, Time or DateTime), as the constructors above.
    DateTimeEdit(const QVariant& value, QVariant::Type type, QWidget* parent = nullptr);
    ~DateTimeEdit() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetUp();

    QPointer<ComplexCalendarTimePopup> m_pPopup;
};

} // namespace kivui

#endif // KIVUI_DATETIMEEDIT_H
