#include "ShareFunction/CustomizedIntValidator.h"

CustomizedIntValidator::CustomizedIntValidator(QObject* parent)
    : kivui::IntValidator(parent)
{
}

CustomizedIntValidator::CustomizedIntValidator(int bottom, int top, QObject* parent)
    : kivui::IntValidator(bottom, top, parent)
{
}

QValidator::State CustomizedIntValidator::validate(QString& input, int& pos) const
{
    if (input.contains(QLatin1Char('+')))
        return Invalid;
    return kivui::IntValidator::validate(input, pos);
}
