#ifndef NM_STOVIX_FIGUREFIT_H
#define NM_STOVIX_FIGUREFIT_H

#include <QFont>
#include <QString>

#include <functional>

class QLabel;

namespace NM_Stovix {

// How a result figure fits its panel: the figures are shown whole, with their
// units, in large type; a long one shrinks its type rather than spill over.
class FigureFit
{
public:
    // The rich text of a figure with every type size at `percent` % of its own.
    using Markup = std::function<QString(int percent)>;

    // The largest percentage, in steps of 5 down to 5, at which `markup` laid
    // out in `font` is at most `width` pixels wide; 100 when it fits as it is.
    static int percentToFit(const Markup& markup, const QFont& font, int width);

    // The largest percentage, as above, at which `markup` laid out in `font`
    // fits, centred as a label centres it, inside a circle of `diameter`
    // pixels: no corner of the box its ink takes lies outside.
    static int percentToFitDisc(const Markup& markup, const QFont& font, int diameter);

    // The percentage at which `markup` fits the width of `label`'s contents;
    // 100 while no layout has sized the label.
    static int percentFor(const QLabel* label, const Markup& markup);

    // Shows in `label` the markup at the percentage that fits the label.
    static void show(QLabel* label, const Markup& markup);

    // `pointSize` at `percent` %, at least one point.
    static int scaled(int pointSize, int percent);
};

} // namespace NM_Stovix

#endif // NM_STOVIX_FIGUREFIT_H
