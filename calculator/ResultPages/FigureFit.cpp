#include "ResultPages/FigureFit.h"

#include <QLabel>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace NM_Stovix {

namespace {

int markupWidth(const QString& html, const QFont& font)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setHtml(html);
    return static_cast<int>(std::ceil(document.idealWidth()));
}

} // namespace

int FigureFit::scaled(int pointSize, int percent)
{
    return std::max(1, pointSize * percent / 100);
}

int FigureFit::percentToFit(const Markup& markup, const QFont& font, int width)
{
    int percent = 100;
    while (percent > 5 && markupWidth(markup(percent), font) > width)
        percent -= 5;
    return percent;
}

int FigureFit::percentFor(const QLabel* label, const Markup& markup)
{
    // A label that no layout has sized yet has no width to fit; its owner fits
    // the figure again when the label gets its size.
    if (!label->testAttribute(Qt::WA_Resized))
        return 100;
    // The label's width comes from its panel, never from its text, so a long
    // figure cannot push the panel wider.
    const int width = label->contentsRect().width() - 2 * label->margin();
    return percentToFit(markup, label->font(), width);
}

void FigureFit::show(QLabel* label, const Markup& markup)
{
    label->setText(markup(percentFor(label, markup)));
}

} // namespace NM_Stovix
