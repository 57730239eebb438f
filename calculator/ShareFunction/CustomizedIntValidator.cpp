#include "ShareFunction/CustomizedIntValidator.h"

#include "ToolTip/ToolTip.h"

#include <QLineEdit>

CustomizedIntValidator::CustomizedIntValidator(QObject* parent)
    : kivui::IntValidator(parent)
{
}

CustomizedIntValidator::CustomizedIntValidator(int bottom, int top, QObject* parent)
    : kivui::IntValidator(bottom, top, parent)
{
}

CustomizedIntValidator* CustomizedIntValidator::install(QLineEdit* edit, int bottom, int top, QObject* owner)
{
    auto* validator = new CustomizedIntValidator(bottom, top, owner);
    edit->setValidator(validator);
    explainRefusals(edit, validator, edit);
    return validator;
}

void CustomizedIntValidator::explainRefusals(QLineEdit* edit, CustomizedIntValidator* validator, QWidget* field)
{
    QObject::connect(edit, &QLineEdit::inputRejected, validator, [validator, field]() {
        // A field full to its length refuses before asking the validator; a
        // number there takes no more digits within the range either.
        Fault fault = validator->takeLastFault();
        if (fault == Fault::None)
            fault = Fault::OutOfRange;
        // Under the field, clear of the digits typed so far, and moved only as
        // far as the screen edge asks: flipped to the left it would cover the
        // device list beside the calculator.
        kivui::ToolTip::ShowTextBelow(field, validator->refusalText(fault), field);
    });
}

QValidator::State CustomizedIntValidator::validate(QString& input, int& pos) const
{
    const State state = kivui::IntValidator::validate(input, pos);
    m_lastFault = state == Invalid ? FaultOf(input) : Fault::None;
    return state;
}

kivui::IntValidator::Fault CustomizedIntValidator::FaultOf(const QString& text) const
{
    if (text.contains(QLatin1Char('+')))
        return Fault::NotANumber;
    return kivui::IntValidator::FaultOf(text);
}

kivui::IntValidator::Fault CustomizedIntValidator::takeLastFault() const
{
    const Fault fault = m_lastFault;
    m_lastFault = Fault::None;
    return fault;
}

QString CustomizedIntValidator::refusalText(Fault fault) const
{
    const QString range = tr("Allowed: %1 to %2").arg(bottom()).arg(top());
    switch (fault) {
    case Fault::NotANumber:
        return tr("Digits only. %1").arg(range);
    case Fault::LeadingZero:
        return tr("No leading zeros. %1").arg(range);
    default:
        return range;
    }
}
