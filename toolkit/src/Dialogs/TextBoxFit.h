#ifndef KIVUI_TEXTBOXFIT_H
#define KIVUI_TEXTBOXFIT_H

#include <QSize>

#include <functional>

namespace kivui {

// What a box that shows a text (a message, a progress line) needs, and the
// size it takes (the rules: TextBoxFit_p.h).
struct TextBoxRoom
{
    // The text with a line for each of its lines; the width its longest word
    // needs once wrapped; its height wrapped at a width.
    QSize text;
    int longestWord = 0;
    std::function<int(int)> heightForWidth;
    // The box beyond the text's area: margins, bars, a picture beside it.
    QSize around;
    // The least height of the text's area.
    int areaHeight = 0;
    // A picture beside the text, at its own size, and the gap between them
    // (both beyond `around`); an invalid size for none.
    QSize picture;
    int pictureGap = 0;
    // What the box keeps beside the text's longest line when that fits.
    int room = 0;
    // The box's least size.
    QSize minimum;
    // From this box width on the text wraps instead of widening the box (its
    // longest word still widens it); 0: from the available width on.
    int wrapWidth = 0;
    // The breadth of a scroll bar: what scrolling takes of the text's area.
    int scrollBarExtent = 0;
};

struct TextBoxFit
{
    QSize box;
    // The picture's size in the box: its own, or smaller in the same shape
    // where the box could not hold it and its text.
    QSize picture;
    bool wraps = false;
    // More lines than the available height holds: the text scrolls down.
    bool scrollsDown = false;
    // A word wider than the available width: the text scrolls across.
    bool scrollsAcross = false;
};

} // namespace kivui

#endif // KIVUI_TEXTBOXFIT_H
