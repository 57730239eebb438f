#ifndef KIVUI_MINUTETIMEEDITPOPUP_H
#define KIVUI_MINUTETIMEEDITPOPUP_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

#include <memory>

class QTableWidgetItem;
class Ui_MinuteTimeEditPopupClass;

namespace kivui {

// A small pick grid of the minutes 0, 5, ..., 55, floated by its owner over a
// time field. A press on a number hides the grid, then reports the number.
class LUMORA_EXPORT MinuteTimeEditPopup : public QFrame
{
    Q_OBJECT

public:
    explicit MinuteTimeEditPopup(QWidget* parent = nullptr);
    ~MinuteTimeEditPopup() override;

    // Selects the cell showing `text` as current; no cell matches a text
    // that the grid does not show ("7", "05"), and the selection stays empty.
    void SetCurrentText(const QString& text);

signals:
    void SignalTimeChanged(int iTime);

public slots:
    void OnItemPressed(QTableWidgetItem* pItem);

private:
    const std::unique_ptr<Ui_MinuteTimeEditPopupClass> m_ui;
};

} // namespace kivui

#endif // KIVUI_MINUTETIMEEDITPOPUP_H
