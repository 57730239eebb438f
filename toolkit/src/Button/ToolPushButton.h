#ifndef KIVUI_TOOLPUSHBUTTON_H
#define KIVUI_TOOLPUSHBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QToolButton>

namespace kivui {

// A tool button that looks like a flat push button: raised only under the
// mouse, its text beside the icon.
class LUMORA_EXPORT ToolPushButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ToolPushButton(QWidget* parent = nullptr);
    ~ToolPushButton() override;
};

} // namespace kivui

#endif // KIVUI_TOOLPUSHBUTTON_H
