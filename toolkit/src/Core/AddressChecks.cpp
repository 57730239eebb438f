/*
 * Validates and reformats network address text. ParseIp4 is the base check that ParseIp4Detach0,
 * IsAvailableIpv4 and IPToFullString run first. ParseIpv6 splits on colons, checks the group count
 * against the number of "::", then passes every group to isIpv6Part, which accepts hexadecimal
 * groups, the empty groups a "::" leaves, and an IPv4 tail through ParseIp4. Net masks and MAC
 * addresses are matched by anchored regular expressions; IPv4 multicast uses an unanchored one
 * that must start at the first character.
 */
#include "Core/AddressChecks.h"

#include <QRegularExpression>
#include <QStringList>

namespace kivui {

namespace {

// A part that QString reads as an unsigned number in `base` below `limit`.
bool isNumberBelow(const QString& part, int base, uint limit)
{
    bool ok = false;
    const uint value = part.toUInt(&ok, base);
    return ok && value < limit;
}

// Checks group `index` of an address already split on ':'. The caller ensures at least three
// groups, so the neighbours looked at below exist. Example: "1::" splits into "1", "", "", and the
// last empty group passes because the one before it is empty too; "1:2:" fails.
bool isIpv6Part(const QStringList& parts, int index)
{
    const int last = parts.size() - 1;
    const QString& part = parts.at(index);
    if (part.isEmpty()) {
        // "::" at the end or the start stands for both of its colons' parts.
        if (index == last)
            return parts.at(index - 1).isEmpty();
        if (index == 0)
            return parts.at(1).isEmpty();
        // An empty inner group is the gap of a "::"; ParseIpv6 limits how many there may be
        // through its count.
        return true;
    }
    if (isNumberBelow(part, 16, 0x10000))
        return true;
    // Only the last group may be an embedded IPv4 address.
    return index == last && ParseIp4(part);
}

} // namespace

bool ParseIp4(const QString& text)
{
    // Empty parts are kept, so "1..2.3" yields an empty part that then fails the number check
    // instead of being dropped.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (!isNumberBelow(part, 10, 256))
            return false;
    }
    return true;
}

bool ParseIp4Detach0(const QString& text)
{
    if (!ParseIp4(text))
        return false;
    const uint host = text.section(QLatin1Char('.'), 3, 3).toUInt();
    return host != 0 && host != 255;
}

bool IsAvailableIpv4(const QString& text)
{
    if (!ParseIp4(text))
        return false;
    const uint first = text.section(QLatin1Char('.'), 0, 0).toUInt();
    return first >= 1 && first <= 223;
}

bool ParseIpv6(const QString& text)
{
    QString address = text;
    // The last '%' is used, and everything from it on is dropped as the zone: "fe80::1%eth0" is
    // checked as "fe80::1".
    const int zone = address.lastIndexOf(QLatin1Char('%'));
    if (zone >= 0)
        address.truncate(zone);

    const QStringList parts = address.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    const int n = parts.size();
    if (n < 3 || n > 8)
        return false;
    // QString::count counts overlapping matches, so ":::" counts two.
    const int doubleColons = address.count(QStringLiteral("::"));
    if (n == 8 && doubleColons > 1)
        return false;
    if (doubleColons != 1) {
        // Without one "::" every group is written out; an IPv4 tail takes the
        // room of two groups.
        const int needed = address.contains(QLatin1Char('.')) ? 7 : 8;
        if (n < needed)
            return false;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (!isIpv6Part(parts, i))
            return false;
    }
    return true;
}

QString IPToFullString(const QString& text)
{
    if (!ParseIp4(text))
        return QString();
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (QString& part : parts)
        part = QString::asprintf("%03d", part.toInt());
    return parts.join(QLatin1Char('.'));
}

QString FullStringToIP(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return text;
    for (QString& part : parts) {
        // Counts the leading zeros to cut. "000" yields three, reduced to two below, leaving "0";
        // an empty part stays empty.
        int zeros = 0;
        while (zeros < part.size() && part.at(zeros) == QLatin1Char('0'))
            ++zeros;
        // A part of zeros only keeps one.
        if (zeros == part.size() && zeros > 0)
            --zeros;
        part.remove(0, zeros);
    }
    return parts.join(QLatin1Char('.'));
}

bool IsNetMask(const QString& text)
{
    // Each alternative fixes the byte where the ones end: bytes before it are 255, bytes after it
    // are 0, and it holds one of the values with contiguous leading ones.
    static const QRegularExpression mask(
        QRegularExpression::anchoredPattern(QStringLiteral("(254|252|248|240|224|192|128|0)\\.0\\.0\\.0|"
                                                           "255\\.(254|252|248|240|224|192|128|0)\\.0\\.0|"
                                                           "255\\.255\\.(254|252|248|240|224|192|128|0)\\.0|"
                                                           "255\\.255\\.255\\.(252|248|240|224|192|128|0)")));
    return mask.match(text).hasMatch();
}

bool IsMulticast(const QString& text)
{
    return ParseIpv6(text) || ParseIpv4Multicast(text);
}

bool ParseIpv4Multicast(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("(\\d+)(\\.)(\\d+)(\\.)(\\d+)(\\.)(\\d+)"));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch() || match.capturedStart() != 0)
        return false;
    for (int group : { 1, 3, 5, 7 }) {
        if (!isNumberBelow(match.captured(group), 10, 256))
            return false;
    }
    const uint first = match.captured(1).toUInt();
    return first >= 224 && first <= 239;
}

bool ParseIpv6Multicast(const QString& text)
{
    return ParseIpv6(text);
}

bool ParseMacAddress(const QString& text)
{
    // Anchored, so only exactly six pairs joined by colons match; dashes or extra text fail.
    static const QRegularExpression mac(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-Fa-f]{2}:[0-9A-Fa-f]{2}:[0-9A-Fa-f]{2}:[0-9A-Fa-f]{2}:[0-9A-Fa-f]{2}:[0-9A-Fa-f]{2}")));
    return mac.match(text).hasMatch();
}

} // namespace kivui
