#include "Dialogs/TextBoxFit_p.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace kivui {

namespace {

QSize fittedPicture(const TextBoxRoom& room, int maxWidth, int maxHeight)
{
    if (room.picture.isEmpty())
        return room.picture;
    const int beside = maxWidth - room.around.width() - room.pictureGap;
    const int textKeeps = std::min(room.text.width() + room.room, beside / 2);
    const QSize most(std::max(1, beside - textKeeps), std::max(1, maxHeight - room.around.height()));
    if (room.picture.width() <= most.width() && room.picture.height() <= most.height())
        return room.picture;
    return room.picture.scaled(most, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

TextBoxFit FitTextBox(const TextBoxRoom& asked, const QSize& available)
{
    TextBoxFit fit;
    const int maxWidth = std::max(0, available.width());
    const int maxHeight = std::max(0, available.height());

    // The picture counts as part of what surrounds the text.
    TextBoxRoom room = asked;
    fit.picture = fittedPicture(asked, maxWidth, maxHeight);
    if (fit.picture.isValid()) {
        room.around.rwidth() += fit.picture.width() + room.pictureGap;
        room.areaHeight = std::max(room.areaHeight, fit.picture.height());
    }
    const int minWidth = std::min(room.minimum.width(), maxWidth);
    const int minHeight = std::min(room.minimum.height(), maxHeight);

    // Width: the longest line, or as wide as wrapping allows and wrapped
    // there; a word longer than that widens the box as far as it can.
    const int wrapAt = room.wrapWidth > 0 ? std::min(room.wrapWidth, maxWidth) : maxWidth;
    int width = room.around.width() + room.text.width() + room.room;
    if (width > wrapAt)
        width = std::max(wrapAt, room.around.width() + room.longestWord);
    width = std::clamp(width, minWidth, maxWidth);
    int textWidth = width - room.around.width();
    fit.wraps = room.text.width() > textWidth;
    fit.scrollsAcross = room.longestWord > textWidth;

    int textHeight
        = fit.wraps && room.heightForWidth ? room.heightForWidth(std::max(1, textWidth)) : room.text.height();
    if (fit.scrollsAcross)
        textHeight += room.scrollBarExtent;
    int height = room.around.height() + std::max(textHeight, room.areaHeight);
    if (height > maxHeight) {
        fit.scrollsDown = true;
        height = maxHeight;
        // The scroll bar takes its breadth from the text, which would wrap
        // where it did not: the box widens by it where it can.
        if (!fit.wraps) {
            width = std::min(width + room.scrollBarExtent, maxWidth);
            textWidth = width - room.around.width() - room.scrollBarExtent;
            fit.wraps = room.text.width() > textWidth;
            fit.scrollsAcross = room.longestWord > textWidth;
        }
    }
    fit.box = QSize(width, std::max(height, minHeight));
    return fit;
}

namespace {

const QChar ZeroWidthSpace(0x200B);

// `word` with a zero-width space between its grapheme clusters.
QString breakAnywhere(const QString& word)
{
    QString broken;
    broken.reserve(word.size() * 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    int start = 0;
    for (int end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (start > 0)
            broken += ZeroWidthSpace;
        broken += word.midRef(start, end - start);
        start = end;
    }
    return broken;
}

// The part of a segment between two line breaks that is drawn on a line.
QStringRef drawnPart(const QStringRef& segment)
{
    int end = segment.size();
    while (end > 0 && segment.at(end - 1).isSpace())
        --end;
    return segment.left(end);
}

} // namespace

QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    // Segments run from one place a line may break to the next.
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QString result;
    int start = 0;
    bool broke = false;
    for (int end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
        const QStringRef segment = text.midRef(start, end - start);
        const QStringRef word = drawnPart(segment);
        if (metrics.horizontalAdvance(word.toString()) > width) {
            if (!broke)
                result = text.left(start);
            broke = true;
            result += breakAnywhere(word.toString()) + segment.mid(word.size());
        } else if (broke) {
            result += segment;
        }
        start = end;
    }
    return broke ? result : text;
}

} // namespace kivui
