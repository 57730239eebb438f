#ifndef NM_STOVIX_GRAPHEMELIMITVALIDATOR_H
#define NM_STOVIX_GRAPHEMELIMITVALIDATOR_H

#include <QStringView>
#include <QValidator>

namespace NM_Stovix {

// Limits a line edit's text to a number of characters as a user sees them
// (grapheme clusters: a letter with its combining marks, an emoji with its
// modifiers or the parts a zero-width joiner joins, a character beyond the
// first 65536 written as a surrogate pair) and never cuts one apart. Whatever
// brings the text over the limit (typing, a paste, a drop, setText) keeps
// what fits as a line edit's maximum length keeps it: of an edit, the
// characters just before the cursor go (what was typed, pasted or dropped)
// and the text after the cursor stays; of a text set whole, the beginning
// stays.
class GraphemeLimitValidator : public QValidator
{
    Q_OBJECT

public:
    explicit GraphemeLimitValidator(int maxCharacters, QObject* parent = nullptr);

    int maxCharacters() const { return m_max; }

    State validate(QString& text, int& pos) const override;

    // The characters a user sees in `text`.
    static int characterCount(QStringView text);
    // Where the first `count` characters of `text` end; the text's size when
    // it has no more.
    static int endOfCharacters(QStringView text, int count);

private:
    int m_max;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_GRAPHEMELIMITVALIDATOR_H
