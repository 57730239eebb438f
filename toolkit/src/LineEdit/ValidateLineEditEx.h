#ifndef KIVUI_VALIDATELINEEDITEX_H
#define KIVUI_VALIDATELINEEDITEX_H

#include "LineEdit/ValidateLineEdit.h"

namespace kivui {

// A validating line edit that refuses the apostrophe as well.
class LUMORA_EXPORT ValidateLineEditEx : public ValidateLineEdit
{
    Q_OBJECT

public:
    explicit ValidateLineEditEx(QWidget* parent = nullptr);
};

} // namespace kivui

#endif // KIVUI_VALIDATELINEEDITEX_H
