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

void FigureFit::show(QLabel* label, const Markup& markup)
{
    // The label's width comes from its panel, never from its text, so a long
    // figure cannot push the panel wider.
    const int width = label->contentsRect().width() - 2 * label->margin();
    label->setText(markup(percentToFit(markup, label->font(), width)));
}

} // namespace NM_Stovix
