#ifndef KIVUI_COMMANDBUTTON_H
#define KIVUI_COMMANDBUTTON_H

#include "Button/PushButton.h"

namespace kivui {

// A PushButton of its own class, so that style sheets can give command
// buttons (kivui--CommandButton) a look of their own.
class LUMORA_EXPORT CommandButton : public PushButton
{
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);
    ~CommandButton() override;
};

} // namespace kivui

#endif // KIVUI_COMMANDBUTTON_H
