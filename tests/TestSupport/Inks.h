#ifndef TESTSUPPORT_INKS_H
#define TESTSUPPORT_INKS_H

// Reading the colours of a grab: how well a text or mark stands out from the
// ground it is drawn on.

#include <QColor>
#include <QImage>
#include <QRect>

namespace TestSupport {

// The contrast ratio of two colours (WCAG): 1 for equal colours, 21 for black
// on white; 4.5 is the least for a text to read.
double contrastRatio(const QColor& first, const QColor& second);

// The strongest contrast between a pixel of `marked` and the same pixel of
// `plain` (two grabs of one widget, say with and without the focus): how well
// the change reads; 1 when the images differ in size or nowhere.
double strongestChange(const QImage& marked, const QImage& plain);

// The colour most pixels of `area` of `image` have: the ground a text or
// mark stands on.
QColor groundColour(const QImage& image, const QRect& area);

// The pixel of `area` that stands out most from its ground: the core of a
// text's strokes.
QColor inkColour(const QImage& image, const QRect& area);

} // namespace TestSupport

#endif // TESTSUPPORT_INKS_H
