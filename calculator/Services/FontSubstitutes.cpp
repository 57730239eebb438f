/*
 * Maps each program font family to an ordered list of Linux substitutes, and registers those lists
 * with QFont for the families in ProgramFamilies. FontSubstitutesOf answers an empty list for any
 * other family.
 */
#include "Services/FontSubstitutes.h"

#include <QFont>

namespace kiv {
namespace {

// The families InstallFontSubstitutes registers. Each has a non-empty list in FontSubstitutesOf,
// so a family added here needs a branch there too.
const char* const ProgramFamilies[] = { "Microsoft YaHei", "Arial", "Tahoma", "Batang" };

} // namespace

QStringList FontSubstitutesOf(const QString& family)
{
    if (family == QLatin1String("Microsoft YaHei"))
        return { QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Droid Sans Fallback") };
    if (family == QLatin1String("Arial") || family == QLatin1String("Tahoma"))
        return { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") };
    if (family == QLatin1String("Batang"))
        // A serif Hangul face first; WenQuanYi carries Hangul too.
        return { QStringLiteral("Noto Serif CJK KR"), QStringLiteral("UnBatang"), QStringLiteral("Noto Sans CJK KR"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback") };
    return {};
}

void InstallFontSubstitutes()
{
    for (const char* family : ProgramFamilies) {
        const QString name = QLatin1String(family);
        // insertSubstitutions skips substitutes already registered.
        QFont::insertSubstitutions(name, FontSubstitutesOf(name));
    }
}

} // namespace kiv
