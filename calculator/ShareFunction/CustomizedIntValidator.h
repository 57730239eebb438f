#ifndef CUSTOMIZEDINTVALIDATOR_H
#define CUSTOMIZEDINTVALIDATOR_H

#include "Validator/IntValidator.h"

// The integer validator of the calculator's number fields: the toolkit's rules
// (plain decimal integers inside the range, no blanks, no leading zeros for a range
// from 0 up, nothing out of range even while typing), and no explicit plus sign.
class CustomizedIntValidator : public kivui::IntValidator
{
    Q_OBJECT

public:
    explicit CustomizedIntValidator(QObject* parent = nullptr);
    CustomizedIntValidator(int bottom, int top, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};

#endif // CUSTOMIZEDINTVALIDATOR_H
