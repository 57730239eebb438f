#ifndef NM_STOVIX_DEVICECARDROWS_H
#define NM_STOVIX_DEVICECARDROWS_H

#include <QVector>

namespace NM_Stovix {

// Where the five information labels of a device card go, and how wide each is,
// kept apart from the widgets so the rule can be checked for any text widths.
//
// The card's own arrangement comes first: one row on a wide card, count and
// bitrate above the other three on a narrow one, each label as wide as the card
// gives it or as its text, whichever is wider. The last label of a row ends in
// empty space, so only its text has to fit on the card. When that does not fit, the labels flow in form order
// over as many rows as they need, each as wide as its text; a label whose text
// is wider than the card alone gets the card's width and two lines, its
// caption over its value, and counts as two rows; only a caption wider than
// the card even on its own line is elided.
class DeviceCardRows
{
public:
    static constexpr int LabelCount = 5;

    struct Input
    {
        int cardWidth = 0;
        // Room left of the rows, and between a label and its separator line.
        int leftMargin = 10;
        int spacing = 6;
        int lineWidth = 1;
        // The widths the card gives the labels at `cardWidth`, in form order.
        int givenWidths[LabelCount] = {};
        // The widths the labels' whole texts need.
        int textWidths[LabelCount] = {};
        // The widths the labels' captions need on a line of their own.
        int captionWidths[LabelCount] = {};
        // One row or two in the card's own arrangement.
        bool twoRows = false;
    };

    struct Plan
    {
        // Label indexes per row, top to bottom.
        QVector<QVector<int>> rows;
        int widths[LabelCount] = {};
        // The label's text is wider than the card: its caption and its value
        // take a line each.
        bool split[LabelCount] = {};
        // Even alone on its line the caption is wider than the card: it is elided.
        bool elided[LabelCount] = {};
        // Whether the card's own arrangement held the texts.
        bool ownArrangement = true;

        // The rows of label height the plan takes: a split label's row counts twice.
        int lineCount() const;
    };

    // The card's own widths and rows at `cardWidth`: count and resolution
    // labels 120; bitrate and encoding 120 or 200; the last label the rest.
    static Input forCard(int cardWidth);
    static Plan plan(const Input& input);

private:
    static int rowWidth(const QVector<int>& row, const int widths[LabelCount], const Input& input);
    static bool ownArrangement(const Input& input, Plan& plan);
    static void flow(const Input& input, Plan& plan);
};

} // namespace NM_Stovix

#endif // NM_STOVIX_DEVICECARDROWS_H
