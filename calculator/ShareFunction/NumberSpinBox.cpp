#include "ShareFunction/NumberSpinBox.h"

#include "ShareFunction/CustomizedIntValidator.h"

#include <QLineEdit>

NumberSpinBox::NumberSpinBox(QWidget* parent)
    : QSpinBox(parent)
    , m_validator(new CustomizedIntValidator(this))
{
    CustomizedIntValidator::explainRefusals(lineEdit(), m_validator, this);
}

QValidator::State NumberSpinBox::validate(QString& text, int& pos) const
{
    // The range may change at any time; the validator follows it.
    m_validator->setRange(minimum(), maximum());
    return m_validator->validate(text, pos);
}
