#ifndef KIVUI_TEXTBOXFIT_P_H
#define KIVUI_TEXTBOXFIT_P_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/TextBoxFit.h"

#include <QSize>
#include <QString>

class QFontMetrics;

namespace kivui {

// The rules the toolkit's text boxes size themselves by.

// The size of the box within `available` (the free area of its screen): as
// wide as its text's longest line, else wrapped at the widest it may be; as
// tall as the text then needs, else scrolled. Never above `available` in
// either direction, so the box and its buttons stay on the screen, nor below
// the minimum where the screen has room for it. A picture too large for
// that shrinks, keeping its shape, to the available height and to what the
// text leaves: the text keeps its longest line or, where that is wider, half
// the width beside the picture.
LUMORA_AUTOTEST_EXPORT TextBoxFit FitTextBox(const TextBoxRoom& room, const QSize& available);

// `text` with its lines free to break inside each word wider than `width`:
// a zero-width space between the word's characters (its grapheme clusters),
// so that it wraps instead of running past the edge. Other words, and texts
// without such a word, are returned as they are.
LUMORA_AUTOTEST_EXPORT QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width);

} // namespace kivui

#endif // KIVUI_TEXTBOXFIT_P_H
