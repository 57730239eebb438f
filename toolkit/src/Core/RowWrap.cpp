/*
 * Splits a sequence of item widths greedily into rows in one pass and returns the item count of
 * each row.
 */
#include "Core/RowWrap_p.h"

namespace kivui {

QList<int> WrapRows(const QList<int>& widths, int rowWidth, int chrome, int gap)
{
    QList<int> rows;
    int used = 0;
    for (const int width : widths) {
        const int needed = width + gap;
        // Widths 50, 50, 50 with rowWidth 130, chrome 10 and gap 5 fill 65, then 120, then 175
        // overflows, so the rows are 2 and 1.
        if (rows.isEmpty() || used + needed > rowWidth) {
            rows.append(0);
            used = chrome;
        }
        ++rows.last();
        used += needed;
    }
    return rows;
}

} // namespace kivui
