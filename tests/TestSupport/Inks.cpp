/*
 * Measures how well colours in a grab stand apart, all through contrastRatio. groundColour takes
 * the commonest colour of an area, inkColour the pixel of that area farthest from it, and
 * strongestChange compares two grabs pixel by pixel.
 */
#include "TestSupport/Inks.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace TestSupport {

double contrastRatio(const QColor& first, const QColor& second)
{
    // Relative luminance: each channel is first made linear, values up to 0.03928 scaled down,
    // larger ones raised to the power 2.4.
    const auto luminance = [](const QColor& colour) {
        const auto channel
            = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter colour goes on top, so the ratio is never below 1; black (0) and white (1) give
    // 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double strongestChange(const QImage& marked, const QImage& plain)
{
    // 1 is the ratio of equal colours, so images of unequal size, or equal ones, give 1.
    double strongest = 1;
    if (marked.size() != plain.size())
        return strongest;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x)
            strongest = std::max(strongest, contrastRatio(QColor(marked.pixel(x, y)), QColor(plain.pixel(x, y))));
    }
    return strongest;
}

QColor groundColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    // Clipped to the image; an area wholly outside counts nothing and gives black.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Strict, so of colours with equal counts the one QHash yields first wins, in no fixed
        // order.
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    return QColor(ground);
}

QColor inkColour(const QImage& image, const QRect& area)
{
    const QColor ground = groundColour(image, area);
    const QRect inside = area & image.rect();
    QColor ink = ground;
    // Strict, so the ink stays the ground colour when no pixel differs from it.
    double strongest = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            const double ratio = contrastRatio(pixel, ground);
            if (ratio > strongest) {
                strongest = ratio;
                ink = pixel;
            }
        }
    }
    return ink;
}

} // namespace TestSupport
