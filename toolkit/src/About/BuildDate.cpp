/*
 * Turns a compiler date such as "Nov  1 2018" into the number 20181101. It cuts the month, day and
 * year out at fixed offsets and joins them as zero-padded digits. Text that is not 11 characters
 * long, or whose parts do not parse, gives 0 and a warning.
 */
#include "About/BuildDate.h"
#include "Core/LumoraLogging_p.h"

#include <QDebug>

namespace kivui {

uint GetBuildDate(const QString& compilerDate)
{
    static const char* const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    if (compilerDate.size() != 11) {
        qCWarning(lcCore) << "not a compiler date:" << compilerDate;
        return 0;
    }
    const QString month = compilerDate.mid(0, 3);
    const QString day = compilerDate.mid(4, 2);
    const QString year = compilerDate.mid(7, 4);

    QString monthNumber;
    for (int i = 0; i < 12; ++i) {
        if (month == QLatin1String(months[i])) {
            monthNumber = QString::asprintf("%02d", i + 1);
            break;
        }
    }

    bool dayOk = false;
    // trimmed() drops the blank that pads single-digit days, so " 1" reads as 1.
    const uint dayNumber = day.trimmed().toUInt(&dayOk);
    bool yearOk = false;
    year.toUInt(&yearOk);
    if (monthNumber.isEmpty() || !dayOk || dayNumber < 1 || dayNumber > 31 || !yearOk) {
        qCWarning(lcCore) << "not a compiler date:" << compilerDate;
        return 0;
    }
    // For example "2018" + "11" + "01" gives "20181101", which fits in a uint.
    return (year + monthNumber + QString::asprintf("%02u", dayNumber)).toUInt();
}

uint GetBuildDate()
{
    return GetBuildDate(QStringLiteral(__DATE__));
}

} // namespace kivui
