#ifndef KIVUI_MENUSTYLEWIDGET_H
#define KIVUI_MENUSTYLEWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

namespace kivui {

// A frameless popup holding content widgets in a zero-margin grid. Like a
// menu it hides when the mouse is pressed outside it, and that press does not
// reach the widget under the mouse.
class LUMORA_EXPORT MenuStyleWidget : public QFrame
{
    Q_OBJECT

public:
    explicit MenuStyleWidget(QWidget* parent = nullptr);
    ~MenuStyleWidget() override;

    // Adds `widget` to the next free cell of the grid (the frame takes it).
    // Null does nothing, as does a layout that a caller replaced.
    void SetContentWidget(QWidget* widget);

protected:
    bool event(QEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_MENUSTYLEWIDGET_H
