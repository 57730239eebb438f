#ifndef CUSTOMIZEDINTVALIDATOR_H
#define CUSTOMIZEDINTVALIDATOR_H

#include "Validator/IntValidator.h"

class QLineEdit;

// The integer validator of the calculator's number fields: the toolkit's rules
// (plain decimal integers inside the range, no blanks, no leading zeros for a range
// from 0 up, nothing out of range even while typing), and no explicit plus sign.
class CustomizedIntValidator : public kivui::IntValidator
{
    Q_OBJECT

public:
    explicit CustomizedIntValidator(QObject* parent = nullptr);
    CustomizedIntValidator(int bottom, int top, QObject* parent = nullptr);

    // Gives `edit` a validator for [bottom, top], owned by `owner`. A keystroke
    // the field refuses because the number would leave the range shows the
    // range beside the field in the toolkit's tool tip; the refused text stays
    // out, so the user sees why the digit did not come.
    static CustomizedIntValidator* install(QLineEdit* edit, int bottom, int top, QObject* owner);

    State validate(QString& input, int& pos) const override;

    // Whether the last validate() refused a number only for lying outside the range.
    bool refusedOutOfRange() const { return m_refusedOutOfRange; }
    // The message shown for such a refusal.
    QString rangeText() const;

private:
    bool isOutOfRange(const QString& input) const;

    // The line edit reports a refusal after the validation that made it.
    mutable bool m_refusedOutOfRange = false;
};

#endif // CUSTOMIZEDINTVALIDATOR_H
