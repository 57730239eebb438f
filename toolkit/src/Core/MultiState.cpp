/*
 * Maps state names or numbers to numeric states through a fixed table of upper-case keys, and maps
 * numbers back to display names.
 */
#include "Core/MultiState_p.h"

#include <QHash>

namespace kivui {
namespace MultiState {

int fromName(const QString& name)
{
    // The keys are upper case because the lookup upper-cases its input; digits are unaffected, so
    // "2" and "tip" both give 2.
    static const QHash<QString, int> table {
        { QStringLiteral("NORMAL"), 3 },
        { QStringLiteral("3"), 3 },
        { QStringLiteral("ERROR"), 1 },
        { QStringLiteral("1"), 1 },
        { QStringLiteral("TIP"), 2 },
        { QStringLiteral("2"), 2 },
    };
    return table.value(name.toUpper(), 1);
}

QString name(int state)
{
    switch (state) {
    case 3:
        return QStringLiteral("Normal");
    case 2:
        return QStringLiteral("Tip");
    // State 1 and every unknown number share this branch.
    default:
        return QStringLiteral("Error");
    }
}

} // namespace MultiState
} // namespace kivui
