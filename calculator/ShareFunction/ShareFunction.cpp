#include "ShareFunction/ShareFunction.h"

#include <QLabel>

namespace ShareFunction {

int wholeTextWidth(const QLabel* label, const QString& text)
{
    const QMargins margins = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(text) + 1 + margins.left() + margins.right() + 2 * label->margin();
}

} // namespace ShareFunction
