#ifndef KIVUI_RANGEDATEEDIT_H
#define KIVUI_RANGEDATEEDIT_H

#include "LineEdit/FancyLineEdit.h"

#include <QDate>
#include <QPointer>

namespace kivui {

class BeginEndCalendarTimePopup;

// A read-only field showing a date range "yyyy.MM.dd-yyyy.MM.dd"; its right
// button opens the begin/end picker (without times) to change it.
class LUMORA_EXPORT RangeDateEdit : public FancyLineEdit
{
    Q_OBJECT

public:
    explicit RangeDateEdit(QWidget* parent = nullptr);
    ~RangeDateEdit() override;

    // Wide enough for the whole range in the field's font.
    QSize sizeHint() const override;

    // Shows the range, and stores and reports it when it differs.
    void SetDateRange(const QDate& begin, const QDate& end);
    void GetDateRange(QDate& begin, QDate& end);

signals:
    void SignalDateChanged(QDate dtBegin, QDate dtEnd);

private slots:
    void OnShowCalendar();
    void OnDateChanged(QDate dtBegin, QDate dtEnd);

private:
    QPointer<BeginEndCalendarTimePopup> m_pPopup;
    QDate m_dtBegin;
    QDate m_dtEnd;
};

} // namespace kivui

#endif // KIVUI_RANGEDATEEDIT_H
