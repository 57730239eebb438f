#include "Validator/IntValidator.h"

#include <algorithm>

namespace kivui {

IntValidator::IntValidator(QObject* parent)
    : QIntValidator(parent)
{
}

IntValidator::IntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State IntValidator::validate(QString& text, int& pos) const
{
    Q_UNUSED(pos)
    if (std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isSpace(); }))
        return Invalid;
    if (text.isEmpty())
        return Intermediate;
    if (bottom() < 0 && text == QLatin1String("-"))
        return Intermediate;

    const bool leadingZero = text.at(0) == QLatin1Char('0');
    if (bottom() == 0 && leadingZero && text.size() >= 2)
        return Invalid;
    if (bottom() > 0 && leadingZero)
        return Invalid;

    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return Invalid;
    if (value < 0 && bottom() >= 0)
        return Invalid;
    if (value < bottom() || value > top())
        return Invalid;
    return Acceptable;
}

} // namespace kivui
