#ifndef KIVUI_VERSCROLLBAR_H
#define KIVUI_VERSCROLLBAR_H

#include "ScrollBar/ScrollBar.h"

namespace kivui {

class ToolButton;

// The vertical scroll bar the toolkit's views install in place of Qt's. It
// carries two page buttons, "m_pPreToolButton" (a page back) and
// "m_pNextToolButton" (a page forward), kept side by side at its bottom end.
// They start hidden; a caller that wants them shows them by object name.
class LUMORA_EXPORT VerScrollBar : public ScrollBar
{
    Q_OBJECT

public:
    explicit VerScrollBar(QWidget* parent = nullptr);
    ~VerScrollBar() override;

private slots:
    void OnPrePageBtnClicked();
    void OnNextPageBtnClicked();

private:
    ToolButton* m_pPreToolButton;
    ToolButton* m_pNextToolButton;
};

} // namespace kivui

#endif // KIVUI_VERSCROLLBAR_H
