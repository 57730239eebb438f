#ifndef KIVUI_TOOLTIP_H
#define KIVUI_TOOLTIP_H

#include "Core/LumoraGlobal.h"

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace kivui {

// The toolkit's own tool tip: short messages beside a control (why an input
// was refused, a slider's value). Separate from Qt's QToolTip, it stays up
// while the user types or clicks (a field's tip excepted, below); it never
// leaves the available area of its screen, wrapping a text wider than it; it goes after its display time (8000 ms,
// plus 40 ms for every character beyond 100), 300 ms after the mouse leaves
// any widget, or at once when the user turns to another window: the window of
// the field or widget it was shown for stops being active (for a tip shown for
// neither, any activation change). The click that asked for a tip may itself
// activate that window; the tip stays.
class LUMORA_EXPORT ToolTip
{
public:
    ToolTip() = delete;

    // Shows `text` near the global point `pos` for `widget` (may be null).
    // A visible tip is reused: the same text for the same widget leaves it
    // where it is. An empty text hides a visible tip after the hide delay.
    static void ShowText(const QPoint& pos, const QString& text, QWidget* widget = nullptr);
    // As above; while the tip stays, later calls for the same text and widget
    // at a point inside `rect` (in `widget`'s coordinates) leave it in place,
    // and the mouse moving over the tip outside `rect` hides it.
    static void ShowText(const QPoint& pos, const QString& text, QWidget* widget, const QRect& rect);
    // Shows `text` for the input field `field`: below it, starting at its
    // left edge and moved left only as far as the screen's right edge asks;
    // above it where the screen ends below. So the tip never covers what is
    // being typed. `widget` is what the tip belongs to, as for ShowText.
    // Such a tip stays while the mouse moves about (the user goes to the
    // field to mend it) and follows the field: it moves with it (its window
    // moved, its scroll area scrolled, its layout changed), stays below the
    // part of it in sight, and goes when the field goes out of sight (hidden,
    // its tab page switched away, scrolled out of its viewport), when its
    // window stops being active, or when its time runs out.
    // It also goes when the field loses the focus (but to its own context
    // menu) and at a key press (a key the field refuses shows it again).
    static void ShowTextBelow(const QWidget* field, const QString& text, QWidget* widget = nullptr);
    // Hides at once the tip shown for `field` with ShowTextBelow, when the
    // field's text is allowed again; a tip for anything else stays.
    static void HideTextBelow(const QWidget* field);
    // Hides a visible tip at once. The label stays (with its timers) until a
    // new tip replaces it or its time runs out.
    static void HideTipImmediately();
    static bool IsVisible();
    // The text of the current label, shown or hidden; empty without one.
    static QString Text();

    static QPalette Palette();
    // Replaces the palette of new tips and of the current one.
    static void SetPalette(const QPalette& palette);
    // The application font registered for the class name "CToolLabel".
    static QFont Font();
    // Registers `font` under "CToolLabel"; tips created afterwards use it.
    static void SetFont(const QFont& font);

    // How long a tip with `text` stays, in milliseconds.
    static int DisplayTime(const QString& text);
    // The display time for up to 100 characters and the extra time for each
    // character beyond, in milliseconds; for tests and special hosts.
    static void SetDisplayTime(int msec, int msecPerExtraChar);
    // The delay between a hide request (leaving a widget, an empty text) and
    // the tip going, in milliseconds (300).
    static void SetHideDelay(int msec);
};

} // namespace kivui

#endif // KIVUI_TOOLTIP_H
