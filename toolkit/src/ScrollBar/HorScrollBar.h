#ifndef KIVUI_HORSCROLLBAR_H
#define KIVUI_HORSCROLLBAR_H

#include "ScrollBar/ScrollBar.h"

namespace kivui {

class ToolButton;

// The horizontal scroll bar the toolkit's views install in place of Qt's. It
// carries two page buttons, "m_pLeftToolButton" (a page back) and
// "m_pRightToolButton" (a page forward), kept side by side at its right end.
// They start hidden; a caller that wants them shows them by object name.
class LUMORA_EXPORT HorScrollBar : public ScrollBar
{
    Q_OBJECT

public:
    explicit HorScrollBar(QWidget* parent = nullptr);
    ~HorScrollBar() override;

private slots:
    void OnLeftPageBtnClicked();
    void OnRightPageBtnClicked();

private:
    ToolButton* m_pLeftToolButton;
    ToolButton* m_pRightToolButton;
};

} // namespace kivui

#endif // KIVUI_HORSCROLLBAR_H
