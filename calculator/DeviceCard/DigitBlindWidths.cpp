#include "DeviceCard/DigitBlindWidths.h"

namespace NM_Stovix {

namespace {

const QChar kZero(QLatin1Char('0'));

QString pairOf(QChar first, QChar second)
{
    QString pair(first);
    pair += second;
    return pair;
}
// Numbers of a few digits in a few patterns per label (more where a digit is
// kept as itself): more texts than this are not numbers told apart, and are
// measured afresh.
constexpr int kMaxAdvances = 4096;

} // namespace

void DigitBlindWidths::setFont(const QFont& font)
{
    if (!m_likeZero.isEmpty() && font == m_font)
        return;
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_exact = QFontMetricsF(font);
    m_likeZero = QVector<int>(10, -1);
    m_alikeBefore.clear();
    m_alikeAfter.clear();
    m_advances.clear();
    m_shaped = 0;
}

int DigitBlindWidths::shape(const QString& text)
{
    ++m_shaped;
    return m_metrics.horizontalAdvance(text);
}

bool DigitBlindWidths::likeZero(QChar digit)
{
    if (m_likeZero.isEmpty())
        m_likeZero = QVector<int>(10, -1);
    int& known = m_likeZero[digit.unicode() - '0'];
    if (known < 0) {
        // Unrounded advances, kerning included: equal sums give equal widths.
        bool alike = m_exact.horizontalAdvance(digit) == m_exact.horizontalAdvance(kZero);
        for (char other = '0'; other <= '9' && alike; ++other) {
            const QChar each = QLatin1Char(other);
            alike = m_exact.horizontalAdvance(pairOf(digit, each)) == m_exact.horizontalAdvance(pairOf(kZero, each))
                && m_exact.horizontalAdvance(pairOf(each, digit)) == m_exact.horizontalAdvance(pairOf(each, kZero));
        }
        known = alike ? 1 : 0;
    }
    return known == 1;
}

bool DigitBlindWidths::kernsAlike(QChar c, bool before)
{
    // Marks and halves of surrogate pairs shape with what they stand by.
    if (c.isMark() || c.isSurrogate())
        return false;
    QHash<QChar, bool>& known = before ? m_alikeBefore : m_alikeAfter;
    const auto found = known.constFind(c);
    if (found != known.constEnd())
        return found.value();
    const auto pair = [c, before](QChar digit) { return before ? pairOf(c, digit) : pairOf(digit, c); };
    const qreal zero = m_exact.horizontalAdvance(pair(kZero));
    bool alike = true;
    for (char d = '1'; d <= '9' && alike; ++d) {
        // A digit kept as itself in the text measured kerns there as it is.
        if (likeZero(QLatin1Char(d)))
            alike = m_exact.horizontalAdvance(pair(QLatin1Char(d))) == zero;
    }
    known.insert(c, alike);
    return alike;
}

int DigitBlindWidths::advance(const QString& text)
{
    QString blind = text;
    bool anyDigit = false;
    for (int i = 0; i < blind.size(); ++i) {
        if (!isDigit(blind.at(i)))
            continue;
        anyDigit = true;
        if (!likeZero(blind.at(i)))
            continue;
        if (i > 0 && !isDigit(text.at(i - 1)) && !kernsAlike(text.at(i - 1), true))
            return shape(text);
        if (i + 1 < text.size() && !isDigit(text.at(i + 1)) && !kernsAlike(text.at(i + 1), false))
            return shape(text);
        blind[i] = kZero;
    }
    if (!anyDigit)
        return shape(text);
    const auto known = m_advances.constFind(blind);
    if (known != m_advances.constEnd())
        return known.value();
    if (m_advances.size() >= kMaxAdvances)
        m_advances.clear();
    const int width = shape(blind);
    m_advances.insert(blind, width);
    return width;
}

} // namespace NM_Stovix
