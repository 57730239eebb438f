#ifndef KIVUI_ELIDEDLABEL_P_H
#define KIVUI_ELIDEDLABEL_P_H

#include "Core/LumoraGlobal.h"
#include "Label/Label.h"

namespace kivui {

// A label for one line of plain text (a title) that gives way where its
// window has less room than its text needs: it then shows the text cut with
// an ellipsis and offers the whole text as its tool tip. It asks for the
// whole text (its size hint), so it shows whole wherever there is room, but
// needs no more than the ellipsis (its minimum size hint), so a long text
// never widens its window; text() is always the whole text. The text is cut
// at the end, on a whole character, in the label's own font. A toolkit label
// (kivui::Label), so title bars that name theirs so can use it.
class LUMORA_AUTOTEST_EXPORT ElidedLabel : public Label
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    ~ElidedLabel() override;

    // Whether the text is shown cut at the label's present width.
    bool isElided() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};

} // namespace kivui

#endif // KIVUI_ELIDEDLABEL_P_H
