#ifndef KIVUI_HOURTIMEEDITPOPUP_H
#define KIVUI_HOURTIMEEDITPOPUP_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

#include <memory>

class QTableWidgetItem;
class Ui_HourTimeEditPopupClass;

namespace kivui {

// A small pick grid of the hours 0 to 23, floated by its owner over a
// time field. A press on a number hides the grid, then reports the number.
class LUMORA_EXPORT HourTimeEditPopup : public QFrame
{
    Q_OBJECT

public:
    explicit HourTimeEditPopup(QWidget* parent = nullptr);
    ~HourTimeEditPopup() override;

    // Selects the cell showing `text` as current; no cell matches a text
    // that the grid does not show ("7", "05"), and the selection stays empty.
    void SetCurrentText(const QString& text);

signals:
    void SignalTimeChanged(int iTime);

public slots:
    void OnItemPressed(QTableWidgetItem* pItem);

private:
    const std::unique_ptr<Ui_HourTimeEditPopupClass> m_ui;
};

} // namespace kivui

#endif // KIVUI_HOURTIMEEDITPOPUP_H
