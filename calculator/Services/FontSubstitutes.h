#ifndef KIV_FONTSUBSTITUTES_H
#define KIV_FONTSUBSTITUTES_H

#include <QString>
#include <QStringList>

namespace kiv {

// The fonts the program and its style sheets name were those of the desktop
// it was made for ("Microsoft YaHei", "Arial", "Tahoma", "Batang"). Where such
// a family is not installed, Qt tries its substitutes in order; these lists
// name families of the same kind that Linux desktops carry (WenQuanYi, Noto
// CJK, Liberation), so text keeps its metrics class and its CJK glyphs.
QStringList FontSubstitutesOf(const QString& family);

// Registers the substitutes of every family above with QFont. Safe to repeat.
void InstallFontSubstitutes();

} // namespace kiv

#endif // KIV_FONTSUBSTITUTES_H
