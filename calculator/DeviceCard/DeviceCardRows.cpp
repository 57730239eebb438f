/*
 * Lays out a device card's five labels as plain arithmetic. forCard derives the widths the card
 * gives each label from the card's width. plan first tries the card's own one- or two-row
 * arrangement and, if any row overflows, discards it and flows the labels greedily. rowWidth
 * prices each row as the label widths plus one separator and two gaps between neighbours.
 */
#include "DeviceCard/DeviceCardRows.h"

#include <algorithm>

namespace NM_Stovix {

// With widths 120 and 200, spacing 6 and line width 1, the row is 120 + 13 + 200 = 333.
int DeviceCardRows::rowWidth(const QVector<int>& row, const int widths[LabelCount], const Input& input)
{
    int width = 0;
    for (int i = 0; i < row.size(); ++i) {
        if (i > 0)
            width += 2 * input.spacing + input.lineWidth; // the separator line and the gaps around it
        width += widths[row.at(i)];
    }
    return width;
}

bool DeviceCardRows::ownArrangement(const Input& input, Plan& plan)
{
    // A margin wider than the card makes the room negative, and every row fails.
    const int room = input.cardWidth - input.leftMargin;
    plan.rows
        = input.twoRows ? QVector<QVector<int>> { { 0, 1 }, { 2, 3, 4 } } : QVector<QVector<int>> { { 0, 1, 2, 3, 4 } };
    for (const QVector<int>& row : qAsConst(plan.rows)) {
        for (int index : row)
            plan.widths[index] = std::max(input.givenWidths[index], input.textWidths[index]);
        // The last label of a row ends in empty space that the card may cut;
        // only its text has to fit.
        const int last = row.last();
        const int kept = plan.widths[last];
        plan.widths[last] = input.textWidths[last];
        // Returns at the first row that does not fit, leaving the widths half-filled; plan()
        // throws them away.
        if (rowWidth(row, plan.widths, input) > room)
            return false;
        // Restores the given width, so the label keeps it once every row fits.
        plan.widths[last] = kept;
    }
    return true;
}

void DeviceCardRows::flow(const Input& input, Plan& plan)
{
    // Clamped at 0, so widths below are never negative.
    const int room = std::max(0, input.cardWidth - input.leftMargin);
    plan.rows.clear();
    QVector<int> row;
    for (int index = 0; index < LabelCount; ++index) {
        plan.widths[index] = std::min(input.textWidths[index], room);
        plan.split[index] = input.textWidths[index] > room;
        plan.elided[index] = plan.split[index] && input.captionWidths[index] > room;
        row.append(index);
        // The size test keeps a label wider than the room on a row of its own instead of leaving
        // an empty row.
        if (row.size() > 1 && rowWidth(row, plan.widths, input) > room) {
            row.removeLast();
            plan.rows.append(row);
            row = { index };
        }
    }
    // With five labels, at least one row always results.
    plan.rows.append(row);
}

DeviceCardRows::Input DeviceCardRows::forCard(int cardWidth)
{
    constexpr int narrow = 120;
    constexpr int wide = 200;
    Input input;
    input.cardWidth = cardWidth;
    input.twoRows = cardWidth <= 639;
    int given[LabelCount] = { narrow, narrow, narrow, narrow, 0 };
    if (input.twoRows) {
        given[1] = wide;
        given[3] = cardWidth < 460 ? narrow : wide;
        // A card 400 wide gets {120, 200, 120, 120, 134}; one 500 wide gets {120, 200, 120, 200,
        // 154}.
        given[4] = cardWidth < 460 ? cardWidth - 266 : cardWidth - 346;
    } else if (cardWidth <= 740) {
        given[4] = cardWidth - 266;
    } else {
        given[1] = wide;
        given[3] = wide;
        given[4] = cardWidth - 426;
    }
    for (int i = 0; i < LabelCount; ++i)
        input.givenWidths[i] = std::max(0, given[i]);
    return input;
}

int DeviceCardRows::Plan::lineCount() const
{
    // Three rows with one split label count 4 lines.
    return rows.size() + static_cast<int>(std::count(std::begin(split), std::end(split), true));
}

DeviceCardRows::Plan DeviceCardRows::plan(const Input& input)
{
    Plan plan;
    if (!ownArrangement(input, plan)) {
        // Starts the flow from a fresh plan, so nothing ownArrangement wrote survives.
        plan = Plan();
        plan.ownArrangement = false;
        flow(input, plan);
    }
    return plan;
}

} // namespace NM_Stovix
