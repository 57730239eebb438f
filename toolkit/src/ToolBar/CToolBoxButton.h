#ifndef KIVUI_CTOOLBOXBUTTON_H
#define KIVUI_CTOOLBOXBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QAbstractButton>

class QStyleOptionToolBox;

namespace kivui {

// The title of one page of a kivui::CustomToolBox, drawn as a tool-box tab.
// It paints through its parent tool box, so that box's "::tab" style-sheet
// rules apply (":selected" while the page is expanded).
class LUMORA_EXPORT CToolBoxButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CToolBoxButton(QWidget* parent = nullptr);
    ~CToolBoxButton() override;

    // Stores the flag and repaints.
    void SetExpanded(bool expanded);
    bool IsExpanded() const { return m_bExpanded; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void initStyleOption(QStyleOptionToolBox* option) const;
    void paintEvent(QPaintEvent* event) override;

private:
    int smallIconSize() const;

    bool m_bExpanded = false;
};

} // namespace kivui

#endif // KIVUI_CTOOLBOXBUTTON_H
