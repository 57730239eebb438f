#ifndef KIVUI_FITSIZE_P_H
#define KIVUI_FITSIZE_P_H

// The sizes the documents fix for many widgets were chosen for the fonts of
// another platform, and ours may need more room. Inside the library only.

#include <QSize>

#include <functional>

class QWidget;

namespace kivui {

// The room `widget` needs to show its contents whole in its font and style: a
// push button its text and icon, a line edit its text, any other widget its
// minimum size hint.
QSize NeededSize(const QWidget* widget);

// Runs `fit` now and again whenever `widget` is polished, shown, restyled or
// refonted, and with `onLayoutRequests` also when its layout asks to be
// redone: the moments its needs can change. A later call replaces `fit`.
void RefitOnChanges(QWidget* widget, std::function<void()> fit, bool onLayoutRequests);

// Fixes `widget` at `width` x `height` (a negative value leaves that dimension
// alone), grown to NeededSize where that is larger, and keeps it so through
// RefitOnChanges. Calling it again replaces the size asked for.
void FitFixedSize(QWidget* widget, int width, int height);

} // namespace kivui

#endif // KIVUI_FITSIZE_P_H
