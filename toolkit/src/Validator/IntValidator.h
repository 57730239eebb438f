#ifndef KIVUI_INTVALIDATOR_H
#define KIVUI_INTVALIDATOR_H

#include "Core/LumoraGlobal.h"

#include <QIntValidator>

namespace kivui {

// Accepts plain decimal integers inside [bottom, top]: no white space, no
// leading zeros when the range starts at 0 or above, and a number out of range
// is Invalid even while typing (with a bottom of 10, "1" cannot start "15").
class LUMORA_EXPORT IntValidator : public QIntValidator
{
    Q_OBJECT

public:
    explicit IntValidator(QObject* parent = nullptr);
    IntValidator(int bottom, int top, QObject* parent = nullptr);

    // Never changes the text or the position.
    State validate(QString& text, int& pos) const override;
};

} // namespace kivui

#endif // KIVUI_INTVALIDATOR_H
