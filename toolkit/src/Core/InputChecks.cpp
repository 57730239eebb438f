/*
 * Checks user text by matching it against one regex that alternates the forbidden characters; each
 * function builds its regex once, on its first call. The byte, date and string helpers keep no
 * state between calls.
 */
#include "Core/InputChecks.h"

#include <QRegularExpression>

namespace kivui {

namespace {

// One group alternating the escaped characters, in the order given.
QRegularExpression anyOf(const QString& characters)
{
    QStringList alternatives;
    for (const QChar c : characters)
        alternatives << QRegularExpression::escape(QString(c));
    return QRegularExpression(QLatin1Char('(') + alternatives.join(QLatin1Char('|')) + QLatin1Char(')'));
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

} // namespace

bool IsInputValid(const QString& text)
{
    // A single match anywhere makes the text invalid, so "a:b" fails and "ab" passes.
    static const QRegularExpression forbidden = anyOf(QStringLiteral("'\\/:*?\"<>|"));
    return !forbidden.match(text).hasMatch();
}

bool IsInputValidV2(const QString& text)
{
    static const QRegularExpression forbidden = anyOf(QStringLiteral("\\/:*?\"<>|"));
    return !forbidden.match(text).hasMatch();
}

bool ParseGBK(const char* bytes)
{
    if (!bytes)
        return false;
    // Looks at each adjacent byte pair, moving one byte at a time, and stops when either byte of
    // the pair is the terminator, so a text shorter than two bytes gives false.
    for (const char* p = bytes; p[0] != '\0' && p[1] != '\0'; ++p) {
        const auto lead = static_cast<unsigned char>(p[0]);
        const auto trail = static_cast<unsigned char>(p[1]);
        if (inRange(lead, 0x81, 0xFE) && inRange(trail, 0x40, 0xFE))
            return true;
    }
    return false;
}

bool ParseMonthValid(int month, int day)
{
    // Months 1, 3, 5, 7, 8, 10 and 12, and any other number, fall to the default and accept every
    // day.
    switch (month) {
    case 2:
        return day != 30 && day != 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return day != 31;
    default:
        return true;
    }
}

QString ParseUrl(const QString& text)
{
    // The text is first put between &quot; markers, then every marker turns into a quote: abc
    // gives "abc".
    return QStringLiteral("&quot;%1&quot;").arg(text).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

QString ReplaceString(QString text, int position, int length, const QString& replacement)
{
    // Works on the copy taken by value, so the caller's string is left as it was.
    return text.replace(position, length, replacement);
}

QString ParsePathName(QString path)
{
    return path.replace(QStringLiteral("//"), QStringLiteral("/"));
}

} // namespace kivui
