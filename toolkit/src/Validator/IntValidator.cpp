/*
 * Splits validation into FaultOf, which names why a text is refused, and validate, which maps that
 * to a QValidator state. Any fault makes the text Invalid. An empty text, or a lone "-", without a
 * fault is Intermediate, and anything else is Acceptable.
 */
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
    if (FaultOf(text) != Fault::None)
        return Invalid;
    // A lone "-" reaches here only when bottom() is negative.
    if (text.isEmpty() || text == QLatin1String("-"))
        return Intermediate;
    return Acceptable;
}

IntValidator::Fault IntValidator::FaultOf(const QString& text) const
{
    if (text.isEmpty())
        return Fault::None;
    // Example: with a bottom of 0, a lone "-" is NotANumber; with a bottom of -5 it is allowed and
    // awaits digits.
    if (text == QLatin1String("-"))
        return bottom() < 0 ? Fault::None : Fault::NotANumber;

    // An optional sign, then ASCII digits only: no blanks anywhere.
    const bool signed_ = text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+');
    const auto firstDigit = text.cbegin() + (signed_ ? 1 : 0);
    if (firstDigit == text.cend() || !std::all_of(firstDigit, text.cend(), [](QChar ch) {
            return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        }))
        return Fault::NotANumber;

    const bool leadingZero = text.at(0) == QLatin1Char('0');
    // Only the first character is checked. With a bottom of 0, "0" passes and "05" does not; with
    // a bottom of 3, even "0" is refused. A negative bottom lets "007" through to the range check.
    if ((bottom() == 0 && leadingZero && text.size() >= 2) || (bottom() > 0 && leadingZero))
        return Fault::LeadingZero;

    // Digits beyond what a 64-bit number holds are out of any int range too.
    bool ok = false;
    // Fails on more digits than a qlonglong holds. Example: with range [10, 99], "1" gives 1 < 10,
    // which is OutOfRange.
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < bottom() || value > top())
        return Fault::OutOfRange;
    return Fault::None;
}

} // namespace kivui
