#ifndef KIVUI_PASSWORDLINEEDIT_H
#define KIVUI_PASSWORDLINEEDIT_H

#include "LineEdit/LineEdit.h"

namespace kivui {

// A password field: masked echo, no context menu, and no paste, copy or cut
// by keyboard even with the base's clipboard guard switched off.
class LUMORA_EXPORT PasswordLineEdit : public LineEdit
{
    Q_OBJECT

public:
    explicit PasswordLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_PASSWORDLINEEDIT_H
