#ifndef KIVUI_CALENDARTIMEWIDGET_H
#define KIVUI_CALENDARTIMEWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class Ui_CalendarTimeWidgetClassUi;

namespace kivui {

class HourTimeEditPopup;
class MinuteTimeEditPopup;

// A month calendar above a "Time:" row and a "Confirm" button. A click into
// the time field floats the hour or minute grid above it; Confirm reports
// the chosen date and time when they differ from the value given.
class LUMORA_EXPORT CalendarTimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarTimeWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CalendarTimeWidget() override;

    // The value Confirm compares with; its date is selected, its time shown.
    void SetDateTime(const QDateTime& dateTime);
    // Fills the date and time of `dateTime` from the calendar and the field.
    void GetDateTime(QDateTime& dateTime) const;
    void SetDateRange(const QDate& min, const QDate& max);

signals:
    void SignalDateChanged(QDateTime dtTime);
    void SignalClickedConfirmBtn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnClickedTimeEdit();
    void OnClickedConfirmBtn();
    void OnHidePopupTimeWnd();

private:
    const std::unique_ptr<Ui_CalendarTimeWidgetClassUi> m_pUi;
    QDateTime m_dtDateTime;
    HourTimeEditPopup* m_pHourPopup;
    MinuteTimeEditPopup* m_pMinutePopup;
};

} // namespace kivui

#endif // KIVUI_CALENDARTIMEWIDGET_H
