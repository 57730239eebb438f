#ifndef KIVUI_TIPLABEL_H
#define KIVUI_TIPLABEL_H

#include "Core/LumoraGlobal.h"

#include <QBasicTimer>
#include <QLabel>
#include <QPointer>
#include <QVector>

namespace kivui {

struct TipKind;

// The label window behind the toolkit's tool tips (ToolLabel for ToolTip,
// CToolLabelForStatus for ToolTipForStatus). Of each kind at most one label
// exists; it stays up while the user types or clicks and goes when its time
// runs out, the mouse leaves a widget, or the window it explains stops being
// the active one (any activation change, for a tip without a window). A tip
// that explains an input field stays while the mouse goes about (the user
// goes to the field to mend it) and follows the field: it moves with it
// (its window moved, its scroll area scrolled, its layout changed), stays
// below the part of it that is in sight, and goes when the field goes out of
// sight (hidden, its tab page switched away, scrolled out of its viewport),
// loses the focus, or a key is pressed (a refused key shows it again), as
// Qt's own tip goes at a key press. A tip never leaves the available area of
// its screen: a text wider than the area wraps, at word boundaries where it
// can and inside a word wider than the area, and a text taller than the area
// is cut at its bottom.
class LUMORA_EXPORT TipLabel : public QLabel
{
    Q_OBJECT

public:
    ~TipLabel() override;

    // Takes a new text: word wrap for rich text and for a text wider than
    // its screen, new size, expiry restarted.
    void ReuseTip(const QString& text);
    // The text as the caller gave it (the label may show it with places to
    // break a long word).
    QString tipText() const;
    void RestartExpireTimer();
    // Hides after the hide delay; a pending hide is not postponed.
    void hideTip();
    // Closes the label and schedules its deletion.
    void hideTipImmediately();
    // `rect` is in `widget`'s coordinates: later calls for the same text and
    // widget within it leave the tip in place.
    void setTipRect(QWidget* widget, const QRect& rect);
    // The window whose control the tip explains, null for none, and the
    // input field it explains in that window, null for none.
    void setOwner(QWidget* window, const QWidget* field);
    // Whether the tip explains the input field `field`.
    bool explains(const QWidget* field) const;
    void placeTip(const QPoint& pos, QWidget* widget);
    // Beside the input field `field` (global) when it is valid, else at `pos`.
    void placeTip(const QPoint& pos, QWidget* widget, const QRect& field);
    // Whether a request for `text` at `pos` (in the coordinates of `object`,
    // or global without one) needs the tip changed or moved.
    bool tipChanged(const QPoint& pos, const QString& text, QObject* object) const;
    // The index in QGuiApplication::screens() of the screen the tip for `pos`
    // goes on.
    static int getTipScreen(const QPoint& pos, QWidget* widget);

    // Pure placement rules, testable with any screen layout.
    // The index of the first screen geometry that contains `pos`, else `fallback`.
    static int ScreenIndexAt(const QPoint& pos, const QVector<QRect>& screenGeometries, int fallback);
    // Where a tip of `size` shown for `pos` goes inside `available`: below
    // right of the point, left of it near the right edge, above it near the
    // bottom, and never outside the area.
    static QPoint TipPosition(const QPoint& pos, const QSize& size, const QRect& available);
    // Where a tip of `size` explaining the input field `field` goes inside
    // `available`: just below the field from its left edge, moved left only
    // as far as the area's right edge asks; above the field when it does not
    // fit below; over the field only when it fits neither below nor above.
    static QPoint FieldTipPosition(const QRect& field, const QSize& size, const QRect& available);
    // The part of `field` in sight, in global coordinates: its rectangle
    // clipped by each of its ancestors up to its window; empty when the field
    // is hidden or wholly clipped away.
    static QRect VisibleFieldArea(const QWidget* field);

protected:
    // Deletes the kind's current label and becomes it.
    TipLabel(QWidget* parent, TipKind& kind);
    // The rest of the construction, called by the final class's constructor:
    // style sheets select the label by that class, so it must polish as one.
    void setUp(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followOwner();
    // Sizes the label to its text within `room`, wrapping what is wider.
    void fitInto(const QSize& room);
    // Whether the focus is on the input field or inside it.
    bool fieldHasFocus() const;
    // Whether `object` is the input field or one of the widgets it lies in.
    bool holdsField(const QObject* object) const;

    TipKind& m_kind;
    QBasicTimer m_hideTimer;
    QBasicTimer m_expireTimer;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_owner;
    QPointer<const QWidget> m_field;
    QMetaObject::Connection m_fieldGone;
    QRect m_rect;
    QString m_text;
};

} // namespace kivui

#endif // KIVUI_TIPLABEL_H
