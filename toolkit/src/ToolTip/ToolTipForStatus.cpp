/*
 * Forwards each static ToolTipForStatus call to the single TipKind of CToolLabelForStatus. It
 * offers only tips at a point, with no field variant. Its palette, font and timing settings are
 * kept apart from ToolTip's.
 */
#include "ToolTip/ToolTipForStatus.h"

#include "ToolTip/CToolLabelForStatus.h"
#include "ToolTip/TipKind_p.h"

namespace kivui {

void ToolTipForStatus::ShowText(const QPoint& pos, const QString& text, QWidget* widget)
{
    // Same as the four-argument form, with a null rectangle.
    ShowText(pos, text, widget, QRect());
}

void ToolTipForStatus::ShowText(const QPoint& pos, const QString& text, QWidget* widget, const QRect& rect)
{
    CToolLabelForStatus::tipKind().showText(pos, text, widget, rect);
}

void ToolTipForStatus::HideTipImmediately()
{
    CToolLabelForStatus::tipKind().hideTipImmediately();
}

bool ToolTipForStatus::IsVisible()
{
    return CToolLabelForStatus::tipKind().isVisible();
}

QString ToolTipForStatus::Text()
{
    return CToolLabelForStatus::tipKind().text();
}

QPalette ToolTipForStatus::Palette()
{
    return CToolLabelForStatus::tipKind().tipPalette();
}

void ToolTipForStatus::SetPalette(const QPalette& palette)
{
    CToolLabelForStatus::tipKind().setPalette(palette);
}

QFont ToolTipForStatus::Font()
{
    return CToolLabelForStatus::tipKind().font();
}

void ToolTipForStatus::SetFont(const QFont& font)
{
    CToolLabelForStatus::tipKind().setFont(font);
}

int ToolTipForStatus::DisplayTime(const QString& text)
{
    return CToolLabelForStatus::tipKind().displayTimeFor(text);
}

void ToolTipForStatus::SetDisplayTime(int msec, int msecPerExtraChar)
{
    // Stored unchecked in the kind. A label already shown keeps its current expiry until its timer
    // restarts.
    CToolLabelForStatus::tipKind().displayTime = msec;
    CToolLabelForStatus::tipKind().msPerExtraChar = msecPerExtraChar;
}

void ToolTipForStatus::SetHideDelay(int msec)
{
    // Read only when a hide timer starts, so a pending hide is not changed.
    CToolLabelForStatus::tipKind().hideDelay = msec;
}

} // namespace kivui
