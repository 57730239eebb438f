#ifndef NM_STOVIX_DIGITBLINDWIDTHS_H
#define NM_STOVIX_DIGITBLINDWIDTHS_H

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace NM_Stovix {

// The advances of texts in one font, as QFontMetrics::horizontalAdvance gives
// them, measured once for all texts that differ only in their digits where the
// font draws every digit alike: as wide as each other and kerned alike, among
// themselves and against the characters beside them. The numbers are what set
// the texts of device groups apart ("Channels: 17", "Fixed Rate: 4096 kbps"),
// so the texts of thousands of groups take a handful of measures; in a font
// whose digits differ each text is measured itself.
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
    bool digitsAlike();
    // Whether every digit kerns with `c` as '0' does: `c` before the digit
    // when `before`, after it otherwise.
    bool kernsAlike(QChar c, bool before);

    QFont m_font;
    QFontMetrics m_metrics { QFont() };
    QFontMetricsF m_exact { QFont() };
    // Unknown (-1), no (0) or yes (1).
    int m_digitsAlike = -1;
    QHash<QChar, bool> m_alikeBefore;
    QHash<QChar, bool> m_alikeAfter;
    // Texts with every digit written as 0.
    QHash<QString, int> m_advances;
    int m_shaped = 0;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_DIGITBLINDWIDTHS_H
