#include "TabWidget/TabStripGeometry_p.h"

namespace kivui {

namespace {

constexpr double kVerticalTabWidth = 43;
constexpr double kVerticalTabHeight = 56;
constexpr double kHorizontalTabHeight = 51;
// A horizontal tab's width without text: the space for the close button and
// the margins, and the 32-pixel icon with its gaps when there is one.
constexpr int kBareWidth = 40;
constexpr int kBareWidthWithIcon = 72;
constexpr int kTextGap = 10;
// What the arrow (17) and the end margins (15) keep from the strip.
constexpr int kReservedLength = 32;
// The arrow with its margin at the strip's end.
constexpr double kArrowReserve = 22;

} // namespace

QSizeF TabStripGeometry::TabSize(int orientation, bool hasIcon, bool hasText, int textWidth)
{
    if (orientation == kVertical)
        return QSizeF(kVerticalTabWidth, kVerticalTabHeight);
    int width = hasIcon ? kBareWidthWithIcon : kBareWidth;
    if (hasText)
        width += textWidth + kTextGap;
    return QSizeF(width, kHorizontalTabHeight);
}

int TabStripGeometry::TabRoom(double stripLength)
{
    return int(stripLength - kReservedLength);
}

bool TabStripGeometry::DropLineAtStart(double x, double width, bool fixed, int direction)
{
    if (fixed)
        return direction != 0;
    const double half = width / 2;
    return direction == 0 ? x < half : x <= half;
}

QRectF TabStripGeometry::MoveRange(int orientation, const QRectF& strip, double tabLength, bool arrowVisible)
{
    const double reserve = arrowVisible ? kArrowReserve : 0;
    if (orientation == kVertical) {
        const double top = strip.y() + kStripMargin;
        const double bottom = strip.y() + strip.height() - tabLength - kStripMargin - reserve;
        return QRectF(QPointF(strip.x(), top), QPointF(strip.x() + strip.width(), bottom));
    }
    const double left = strip.x() + kStripMargin;
    const double right = strip.x() + strip.width() - tabLength - kStripMargin - reserve;
    return QRectF(QPointF(left, strip.y()), QPointF(right, strip.y() + strip.height()));
}

bool TabStripGeometry::InRange(const QRectF& range, const QPointF& point)
{
    return point.x() >= range.left() && point.x() <= range.right() && point.y() >= range.top()
        && point.y() <= range.bottom();
}

} // namespace kivui
