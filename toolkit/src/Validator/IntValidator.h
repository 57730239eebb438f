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
    // Why a text is refused, so that a field can tell the user.
    enum class Fault {
        None, // Acceptable or Intermediate
        NotANumber, // a character that is no digit, or a sign where none may stand
        LeadingZero,
        OutOfRange, // a number, but below bottom or above top
    };

    explicit IntValidator(QObject* parent = nullptr);
    IntValidator(int bottom, int top, QObject* parent = nullptr);

    // Invalid exactly when FaultOf(text) is not Fault::None. Never changes the
    // text or the position.
    State validate(QString& text, int& pos) const override;

    // The rule itself; subclasses that refuse more say why here.
    virtual Fault FaultOf(const QString& text) const;
};

} // namespace kivui

#endif // KIVUI_INTVALIDATOR_H
