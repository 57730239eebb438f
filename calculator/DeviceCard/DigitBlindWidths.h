#ifndef NM_STOVIX_DIGITBLINDWIDTHS_H
#define NM_STOVIX_DIGITBLINDWIDTHS_H

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QVector>

namespace NM_Stovix {

// The advances of texts in one font, as QFontMetrics::horizontalAdvance gives
// them, measured once for all texts that differ only in their digits where the
// font draws those digits alike: as wide as '0' and kerned as '0' is, against
// every digit and against the characters beside them. The numbers are what set
// the texts of device groups apart ("Channels: 17", "Fixed Rate: 4096 kbps"),
// so the texts of thousands of groups take a few hundred measures. A digit the
// font draws otherwise (a kerned "11") stays itself in the text measured, so a
// font with a few such digits still measures few texts; in a font whose
// digits all differ each text is measured itself.
class DigitBlindWidths
{
public:
    // Forgets every width when `font` is another font than the last one.
    void setFont(const QFont& font);
    int advance(const QString& text);
    // How many texts were shaped to measure them, since the last font.
    int shaped() const { return m_shaped; }

private:
    int shape(const QString& text);
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    // Whether `digit` is drawn as '0' is: as wide, and kerned as '0' against
    // every digit on either side.
    bool likeZero(QChar digit);
    // Whether every digit drawn as '0' kerns with `c` as '0' does: `c` before
    // the digit when `before`, after it otherwise.
    bool kernsAlike(QChar c, bool before);

    QFont m_font;
    QFontMetrics m_metrics { QFont() };
    QFontMetricsF m_exact { QFont() };
    // Per digit: unknown (-1), no (0) or yes (1); empty until the first need.
    QVector<int> m_likeZero;
    QHash<QChar, bool> m_alikeBefore;
    QHash<QChar, bool> m_alikeAfter;
    // Texts with every digit written as 0.
    QHash<QString, int> m_advances;
    int m_shaped = 0;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_DIGITBLINDWIDTHS_H
