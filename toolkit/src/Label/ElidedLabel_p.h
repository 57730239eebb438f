#ifndef KIVUI_ELIDEDLABEL_P_H
#define KIVUI_ELIDEDLABEL_P_H

#include "Core/LumoraGlobal.h"
#include "Label/Label.h"

namespace kivui {

// A label for one line of plain text (a title) that a layout may give less
// than its text needs where nothing else can give way (a window bounded by
// its screen): it then shows the text cut with an ellipsis and offers the
// whole text as its tool tip. Its size hints ask for the whole text, so it
// shows whole wherever there is room; text() is always the whole text. The
// text is cut at the end, on a whole character, in the label's own font. A
// toolkit label (kivui::Label), so title bars that name theirs so can use it.
class LUMORA_AUTOTEST_EXPORT ElidedLabel : public Label
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    ~ElidedLabel() override;

    // Whether the text is shown cut at the label's present width.
    bool isElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};

} // namespace kivui

#endif // KIVUI_ELIDEDLABEL_P_H
