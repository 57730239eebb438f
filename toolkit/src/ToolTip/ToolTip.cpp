/*
 * Forwards each static ToolTip call to the single TipKind of ToolLabel, which holds the current
 * label and its settings. Settings written here are stored in that shared kind, so tips created
 * later read them. The four-argument ShowText and ShowTextBelow both end in the kind's showText.
 */
#include "ToolTip/ToolTip.h"

#include "ToolTip/TipKind_p.h"
#include "ToolTip/ToolLabel.h"

#include <QWidget>

namespace kivui {

void ToolTip::ShowText(const QPoint& pos, const QString& text, QWidget* widget)
{
    // Same as the four-argument form, with a null rectangle.
    ShowText(pos, text, widget, QRect());
}

void ToolTip::ShowText(const QPoint& pos, const QString& text, QWidget* widget, const QRect& rect)
{
    ToolLabel::tipKind().showText(pos, text, widget, rect);
}

void ToolTip::ShowTextBelow(const QWidget* field, const QString& text, QWidget* widget)
{
    // The field's own top-left, mapped to global coordinates, is the point. `field` must not be
    // null, since it is dereferenced here.
    ToolLabel::tipKind().showText(field->mapToGlobal(QPoint(0, 0)), text, widget, QRect(), field);
}

void ToolTip::HideTextBelow(const QWidget* field)
{
    ToolLabel::tipKind().hideFieldTip(field);
}

void ToolTip::HideTipImmediately()
{
    ToolLabel::tipKind().hideTipImmediately();
}

bool ToolTip::IsVisible()
{
    return ToolLabel::tipKind().isVisible();
}

QString ToolTip::Text()
{
    return ToolLabel::tipKind().text();
}

QPalette ToolTip::Palette()
{
    return ToolLabel::tipKind().tipPalette();
}

void ToolTip::SetPalette(const QPalette& palette)
{
    ToolLabel::tipKind().setPalette(palette);
}

QFont ToolTip::Font()
{
    return ToolLabel::tipKind().font();
}

void ToolTip::SetFont(const QFont& font)
{
    ToolLabel::tipKind().setFont(font);
}

int ToolTip::DisplayTime(const QString& text)
{
    return ToolLabel::tipKind().displayTimeFor(text);
}

void ToolTip::SetDisplayTime(int msec, int msecPerExtraChar)
{
    // Both values are stored with no range check. A tip already shown keeps its running expiry
    // until RestartExpireTimer starts it again.
    ToolLabel::tipKind().displayTime = msec;
    ToolLabel::tipKind().msPerExtraChar = msecPerExtraChar;
}

void ToolTip::SetHideDelay(int msec)
{
    // hideTip reads this only when it starts the hide timer, so a hide already pending keeps its
    // old delay.
    ToolLabel::tipKind().hideDelay = msec;
}

} // namespace kivui
