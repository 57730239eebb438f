#include "ResultPages/FigureFit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QSharedPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace NM_Stovix {

namespace {

QSharedPointer<QTextDocument> laidOut(const QString& html, const QFont& font)
{
    auto document = QSharedPointer<QTextDocument>::create();
    document->setDocumentMargin(0);
    document->setDefaultFont(font);
    // Without a text width the lines are not wrapped.
    document->setHtml(html);
    return document;
}

int markupWidth(const QString& html, const QFont& font)
{
    return static_cast<int>(std::ceil(laidOut(html, font)->idealWidth()));
}

// How far the ink of `html` reaches from the middle of its lines, where a
// label centres them: half its width across, and its farthest above or below.
QSizeF inkReach(const QString& html, const QFont& font)
{
    const QSharedPointer<QTextDocument> document = laidOut(html, font);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal middle = document->size().height() / 2;
    qreal reach = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        const qreal top = layout->blockBoundingRect(block).top();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextLine line = lines->lineForTextPosition(fragment.position() - block.position());
            if (!line.isValid())
                continue;
            const qreal baseline = top + line.y() + line.ascent();
            const QFont shown = fragment.charFormat().font().resolve(document->defaultFont());
            const QRectF ink = QFontMetricsF(shown).tightBoundingRect(fragment.text());
            reach = std::max({ reach, middle - (baseline + ink.top()), baseline + ink.bottom() - middle });
        }
    }
    return QSizeF(document->idealWidth() / 2, reach);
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

int FigureFit::percentToFitDisc(const Markup& markup, const QFont& font, int diameter)
{
    const auto fits = [&](int percent) {
        const QSizeF reach = inkReach(markup(percent), font);
        return std::hypot(reach.width(), reach.height()) * 2 <= diameter;
    };
    int percent = 100;
    while (percent > 5 && !fits(percent))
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
