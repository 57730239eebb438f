#include "Calendar/RangeFieldHint_p.h"

#include <QLineEdit>

namespace kivui {

QSize RangeFieldSizeHint(const QLineEdit* field, const QSize& lineEditHint, const QString& format)
{
    const QFontMetrics metrics = field->fontMetrics();
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    }
    // Every letter of the format stands for a digit; separators stay.
    QString widest = format + QLatin1Char('-') + format;
    for (QChar& c : widest) {
        if (c.isLetter())
            c = widestDigit;
    }
    // As QLineEdit counts its default room, plus the cursor's pixel.
    const int defaultRoom = metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    const int needed = metrics.horizontalAdvance(widest) + 1;
    QSize hint = lineEditHint;
    hint.setWidth(lineEditHint.width() - defaultRoom + needed);
    return hint;
}

} // namespace kivui
