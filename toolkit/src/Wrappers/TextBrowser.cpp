/*
 * Replaces both scroll bars with the toolkit's own at construction; the scroll area takes
 * ownership of each bar it is given.
 */
#include "Wrappers/TextBrowser.h"

#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"

namespace kivui {

TextBrowser::TextBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setVerticalScrollBar(new VerScrollBar(this));
    setHorizontalScrollBar(new HorScrollBar(this));
}

TextBrowser::~TextBrowser() = default;

} // namespace kivui
