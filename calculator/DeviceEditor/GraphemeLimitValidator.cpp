#include "DeviceEditor/GraphemeLimitValidator.h"

#include <QTextBoundaryFinder>

namespace NM_Stovix {

GraphemeLimitValidator::GraphemeLimitValidator(int maxCharacters, QObject* parent)
    : QValidator(parent)
    , m_max(maxCharacters)
{
}

int GraphemeLimitValidator::characterCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

int GraphemeLimitValidator::endOfCharacters(QStringView text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    int end = 0;
    for (int i = 0; i < count; ++i) {
        const int next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return end;
}

QValidator::State GraphemeLimitValidator::validate(QString& text, int& pos) const
{
    if (characterCount(text) <= m_max)
        return Acceptable;
    const QStringView whole(text);
    // The text after the cursor stays, as much of it as fits.
    const int cursor = qBound(0, pos, int(whole.size()));
    const QStringView after = whole.mid(cursor);
    const int afterCount = characterCount(after);
    if (afterCount >= m_max) {
        text = after.left(endOfCharacters(after, m_max)).toString();
        pos = 0;
        return Acceptable;
    }
    // Then what fits of the text before it, from its beginning: a whole
    // character of the text as it stands, even where the cursor parts one.
    const QStringView before = whole.left(cursor);
    const auto joined = [&before, &after](int keep) {
        QString kept = before.left(keep).toString();
        kept.append(after.data(), int(after.size()));
        return kept;
    };
    int keep = endOfCharacters(before, m_max - afterCount);
    QString kept = joined(keep);
    // Characters on either side of the cut may join into one, or part
    // otherwise than alone (regional indicators pair from the left).
    while (keep > 0 && characterCount(kept) > m_max) {
        keep = endOfCharacters(before, characterCount(before.left(keep)) - 1);
        kept = joined(keep);
    }
    text = kept;
    pos = keep;
    return Acceptable;
}

} // namespace NM_Stovix
