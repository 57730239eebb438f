/*
 * A QTabBar that keeps tabs at their hint widths, widened for bold text and clamped to the room
 * beside the scroll buttons, and that ignores wheel events outside its own rectangle.
 */
#include "TabWidget/TabBar.h"

#include <QFontMetrics>
#include <QWheelEvent>

namespace kivui {

TabBar::TabBar(QWidget* parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setElideMode(Qt::ElideRight);
}

TabBar::~TabBar() = default;

QSize TabBar::tabSizeHint(int index) const
{
    QSize hint = QTabBar::tabSizeHint(index);
    QFont bold = font();
    bold.setBold(true);
    const QString text = tabText(index);
    const int plainWidth = fontMetrics().size(Qt::TextShowMnemonic, text).width();
    // Adds only the extra width bold takes: plain 40 and bold 46 add 6; a bold width no wider adds
    // nothing.
    hint.rwidth() += qMax(0, QFontMetrics(bold).size(Qt::TextShowMnemonic, text).width() - plainWidth);
    return hint;
}

QSize TabBar::minimumTabSizeHint(int index) const
{
    QSize hint = tabSizeHint(index);
    const bool horizontal = shape() == RoundedNorth || shape() == RoundedSouth || shape() == TriangularNorth
        || shape() == TriangularSouth;
    // The room beside the two scroll buttons, which take about two bar
    // heights (widths in a vertical bar).
    const int room = horizontal ? width() - 2 * height() : height() - 2 * width();
    // A bar 300 by 30 gives room 240: a 400-wide tab is cut to 240, but never below Qt's elided
    // minimum; with no room (a bar not yet sized) the full hint stays.
    if (room > 0) {
        const QSize elided = QTabBar::minimumTabSizeHint(index);
        if (horizontal)
            hint.setWidth(qMax(elided.width(), qMin(hint.width(), room)));
        else
            hint.setHeight(qMax(elided.height(), qMin(hint.height(), room)));
    }
    return hint;
}

void TabBar::wheelEvent(QWheelEvent* event)
{
    if (QRect(0, 0, width(), height()).contains(event->position().toPoint()))
        QTabBar::wheelEvent(event);
}

} // namespace kivui
