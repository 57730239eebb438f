#ifndef KIVUI_ENCPY_H
#define KIVUI_ENCPY_H

#include "Core/LumoraGlobal.h"

#include <QByteArray>
#include <QString>

#include <string>

// Legacy cipher helpers, kept byte for byte so that values stored by older
// client programs stay readable. They exist for compatibility only: ECB mode,
// zero-padded keys and unsalted SHA-1 are not fit for new secrets.
//
// Byte format:
// - Triple-DES (three-key EDE, ECB): the key's bytes fill a zeroed block; bytes
//   0-7, 8-15 and 16-23 are the three DES keys, so a shorter key is completed
//   with zero bytes and bytes past the 24th are ignored. Parity is not checked.
// - Encryption pads with n = 8 - (length mod 8) bytes of value n (1 to 8).
//   Decryption leaves that padding in place: the last byte of the result says
//   how many trailing bytes to drop.
// - SHA-1 gives the 20 raw digest bytes.
// - Base64 breaks lines after every 64 characters, with no line break at the end.
//
// The key is the caller's: nothing is kept, every copy made here is wiped
// after the call and no key material is logged. Empty data, an empty key or a
// key over 256 bytes are caller errors (asserted; an empty result otherwise).
namespace encpy_lib {

// Cipher bytes of `plain`: its length rounded up to the next multiple of 8
// (a whole block more when it already is one).
LUMORA_EXPORT std::string tripleDES_cipher(std::string key, std::string plain);
// Decrypted bytes, as many as `cipher` has, padding included. An incomplete
// last block is completed with m bytes of value m (m = the bytes missing)
// before decryption and the result cut back to the cipher's length.
LUMORA_EXPORT std::string tripleDES_plain(std::string key, std::string cipher);
// The 20-byte SHA-1 digest of the bytes up to the terminating zero; empty when
// the digest cannot be started.
LUMORA_EXPORT std::string sha1_cipher(const char* plain);
// Base64 text of `data` with a line feed after every 64 characters and none at
// the end; empty for empty data.
LUMORA_EXPORT std::string base64_cipher(const std::string& data);
// The bytes OpenSSL's Base64 filter decodes from `text`. With `lineBreaks`
// false the text is read as one unbroken line; with it true, as lines ended by
// line feeds (the form base64_cipher writes; a missing final line feed is
// supplied). Text that is not Base64 decodes to what the filter yields,
// possibly nothing.
LUMORA_EXPORT std::string base64_plain(const std::string& text, bool lineBreaks);

} // namespace encpy_lib

namespace kivui {

// As encpy_lib, with the key taken as Latin-1 text (one byte per character)
// and the data bytes passed unchanged.
LUMORA_EXPORT QByteArray tripleDES_cipher(const QString& key, const QByteArray& data);
LUMORA_EXPORT QByteArray tripleDES_plain(const QString& key, const QByteArray& data);
LUMORA_EXPORT QByteArray sha1_cipher(const char* plain);

} // namespace kivui

#endif // KIVUI_ENCPY_H
