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

    // Gives `edit` a validator for [bottom, top], owned by `owner`, and
    // explains every keystroke or paste the field refuses (see explainRefusals).
    static CustomizedIntValidator* install(QLineEdit* edit, int bottom, int top, QObject* owner);

    // A refused keystroke or paste in `edit`, whose validator is `validator`,
    // shows why beside `field` (the edit itself, or the spin box around it)
    // in the toolkit's tool tip: digits only, no leading zeros, or the range.
    // The refused text stays out, so the user sees why it did not come. The
    // tip goes once the field holds an allowed number again or loses the focus.
    static void explainRefusals(QLineEdit* edit, CustomizedIntValidator* validator, QWidget* field);

    State validate(QString& input, int& pos) const override;
    Fault FaultOf(const QString& text) const override;

    // Why the last validate() refused its text (Fault::None when it did not),
    // forgotten once taken.
    Fault takeLastFault() const;
    // The message shown for a refusal.
    QString refusalText(Fault fault) const;

private:
    // The line edit reports a refusal after the validation that made it.
    mutable Fault m_lastFault = Fault::None;
};

#endif // CUSTOMIZEDINTVALIDATOR_H
