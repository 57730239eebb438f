/*
 * Answers PM_SmallIconSize with the size given at construction, and passes every other metric
 * through from the proxied style unchanged.
 */
#include "Menu/FixedIconStyle.h"

namespace kivui {

FixedIconStyle::FixedIconStyle(int iconSize)
    : m_iconSize(iconSize)
{
}

FixedIconStyle::~FixedIconStyle() = default;

int FixedIconStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_SmallIconSize ? m_iconSize : base;
}

} // namespace kivui
