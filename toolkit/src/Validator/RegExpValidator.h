#ifndef KIVUI_REGEXPVALIDATOR_H
#define KIVUI_REGEXPVALIDATOR_H

#include "Core/LumoraGlobal.h"

#include <QRegExp>
#include <QRegExpValidator>

class QTextCodec;

namespace kivui {

// Limits a text to a number of bytes in a text codec and refuses the
// characters its pattern matches. It does not reject a faulty edit: it removes
// characters before the cursor until the text fits and holds no forbidden
// character, and answers Intermediate, so a typed forbidden or overflowing
// character simply does not appear and a long pasted or set text is cut back
// from the cursor (from the end, once the text before the cursor is gone).
// The pattern ".*" (the default) means no forbidden characters.
class LUMORA_EXPORT RegExpValidator : public QRegExpValidator
{
    Q_OBJECT

public:
    // Only the byte limit; -1 means none.
    explicit RegExpValidator(int maxBytes, QObject* parent = nullptr);
    // Only the forbidden characters.
    explicit RegExpValidator(const QRegExp& forbidden, QObject* parent = nullptr);
    RegExpValidator(int maxBytes, const QRegExp& forbidden, QObject* parent = nullptr);

    // The codec in which the length is counted; not owned, null means the
    // toolkit's GUI text codec at the time of each check.
    void SetTextCodec(QTextCodec* codec);
    // Counts in the GUI text codec again.
    void InitValidator();

    State validate(QString& text, int& pos) const override;

private:
    bool findForbidden(const QString& text, int* start, int* end) const;

    int m_nMaxLength;
    QTextCodec* m_pTextCodec;
};

} // namespace kivui

#endif // KIVUI_REGEXPVALIDATOR_H
