#ifndef TESTSUPPORT_CLIENTFONT_H
#define TESTSUPPORT_CLIENTFONT_H

#include <QFont>
#include <QString>

namespace TestSupport {

// The font the program runs at, as a client of the toolkit would: "Microsoft
// YaHei" 12 pt, through the family Linux desktops carry in its place.
inline QFont clientFont()
{
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"));
    return QFont(QStringLiteral("Microsoft YaHei"), 12);
}

} // namespace TestSupport

#endif // TESTSUPPORT_CLIENTFONT_H
