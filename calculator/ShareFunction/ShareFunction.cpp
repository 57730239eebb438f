/*
 * Fits text to labels: the width a label needs to show a text whole, and a text shortened word by
 * word to a pixel width.
 */
#include "ShareFunction/ShareFunction.h"

#include <QLabel>

namespace ShareFunction {

int wholeTextWidth(const QLabel* label, const QString& text)
{
    const QMargins margins = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(text) + 1 + margins.left() + margins.right() + 2 * label->margin();
}

QString elidedAtWord(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QChar ellipsis(0x2026);
    QString words = text;
    // Each pass drops the last word and its trailing blanks; no space left, or one only at the
    // start, ends the loop.
    for (int space = words.lastIndexOf(QLatin1Char(' ')); space > 0; space = words.lastIndexOf(QLatin1Char(' '))) {
        words = words.left(space).trimmed();
        if (metrics.horizontalAdvance(words + ellipsis) <= width)
            return words + ellipsis;
    }
    // Even the first word with an ellipsis is too wide, so the text is cut by characters instead.
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace ShareFunction
