#ifndef KIVUI_ADDRESSCHECKS_H
#define KIVUI_ADDRESSCHECKS_H

#include "Core/LumoraGlobal.h"

#include <QString>

// Checks and conversions of network addresses typed by a user. All are pure
// functions of their argument. Numbers are read with QString's own unsigned
// conversion, so an empty part or any text it refuses fails the check.
//
// Kept as client programs know them:
// - IsMulticast and ParseIpv6Multicast accept every valid IPv6 address; they
//   do not look for a multicast prefix.
// - ParseIpv4Multicast only needs the text to begin with the address: text
//   after the fourth number (a port, say) is ignored.
namespace kivui {

// Four dot-separated decimal parts of at most 255.
LUMORA_EXPORT bool ParseIp4(const QString& text);
// ParseIp4, and the last part is neither 0 (network) nor 255 (broadcast).
LUMORA_EXPORT bool ParseIp4Detach0(const QString& text);
// ParseIp4 with a first part of 1 to 223 (loopback 127 included).
LUMORA_EXPORT bool IsAvailableIpv4(const QString& text);
// An IPv6 address; a zone suffix from the last "%" on is ignored, and the last
// group may be a dotted IPv4 address.
LUMORA_EXPORT bool ParseIpv6(const QString& text);

// 10.1.20.255 -> "010.001.020.255"; empty when ParseIp4 fails.
LUMORA_EXPORT QString IPToFullString(const QString& text);
// 010.001.000.255 -> "10.1.0.255"; text without four parts comes back as it
// is. The result is not validated.
LUMORA_EXPORT QString FullStringToIP(const QString& text);

// A contiguous IPv4 net mask; 0.0.0.0 is one, 255.255.255.254 and
// 255.255.255.255 are not.
LUMORA_EXPORT bool IsNetMask(const QString& text);
// Any IPv6 address, or text beginning with an IPv4 multicast address.
LUMORA_EXPORT bool IsMulticast(const QString& text);
// Text beginning with an IPv4 address whose first number is 224 to 239.
LUMORA_EXPORT bool ParseIpv4Multicast(const QString& text);
// The same as ParseIpv6.
LUMORA_EXPORT bool ParseIpv6Multicast(const QString& text);
// Six colon-separated pairs of hexadecimal digits.
LUMORA_EXPORT bool ParseMacAddress(const QString& text);

} // namespace kivui

#endif // KIVUI_ADDRESSCHECKS_H
