#include "InternalModule/encpy.h"

#include "Core/LumoraLogging_p.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

const std::size_t MaxKeyLength = 256;
const std::size_t DesBlock = 8;
// A Base64 line holds 64 characters, the encoding of 48 bytes.
const std::size_t Base64LineBytes = 48;

// Wipes a string holding key material when the call ends, however it ends.
class WipeOnExit
{
public:
    explicit WipeOnExit(std::string& bytes)
        : m_bytes(bytes)
    {
    }
    ~WipeOnExit()
    {
        if (!m_bytes.empty())
            OPENSSL_cleanse(&m_bytes[0], m_bytes.size());
    }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::string& m_bytes;
};

// The zero-filled block the key is copied into; its first 24 bytes are the
// three DES keys, so short keys end in zero bytes.
class KeyBlock
{
public:
    explicit KeyBlock(const std::string& key) { std::memcpy(m_bytes, key.data(), std::min(key.size(), MaxKeyLength)); }
    ~KeyBlock() { OPENSSL_cleanse(m_bytes, sizeof m_bytes); }
    KeyBlock(const KeyBlock&) = delete;
    KeyBlock& operator=(const KeyBlock&) = delete;

    const unsigned char* bytes() const { return m_bytes; }

private:
    unsigned char m_bytes[MaxKeyLength + 1] = {};
};

// Encrypts or decrypts whole blocks in place, each block on its own.
bool runTripleDesEcb(const KeyBlock& key, std::string& data, bool encrypt)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context
        || EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, key.bytes(), nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // The callers pad (or complete) the data themselves.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    auto* bytes = reinterpret_cast<unsigned char*>(&data[0]);
    // EVP counts in int: very large data goes through in whole-block chunks.
    const std::size_t chunk = std::size_t(INT_MAX) / DesBlock * DesBlock;
    for (std::size_t done = 0; done < data.size();) {
        const int length = int(std::min(chunk, data.size() - done));
        int written = 0;
        if (EVP_CipherUpdate(context.get(), bytes + done, &written, bytes + done, length) != 1)
            return false;
        done += std::size_t(length);
    }
    unsigned char rest[DesBlock];
    int written = 0;
    return EVP_CipherFinal_ex(context.get(), rest, &written) == 1 && written == 0;
}

bool argumentsUsable(const std::string& key, const std::string& data, const char* function)
{
    if (!key.empty() && !data.empty() && key.size() <= MaxKeyLength)
        return true;
    qCWarning(kivui::lcCipher, "%s: refused empty data, an empty key or a key over 256 bytes", function);
    return false;
}

} // namespace

namespace encpy_lib {

std::string tripleDES_cipher(std::string key, std::string plain)
{
    const WipeOnExit wipeKey(key);
    Q_ASSERT_X(!key.empty(), "src/InternalModule/encpy tripleDES_cipher", "!key.empty()");
    Q_ASSERT_X(!plain.empty(), "src/InternalModule/encpy tripleDES_cipher", "!plain.empty()");
    Q_ASSERT_X(key.size() <= MaxKeyLength, "src/InternalModule/encpy tripleDES_cipher", "key_len <= 256");
    if (!argumentsUsable(key, plain, "tripleDES_cipher"))
        return std::string();

    const KeyBlock block(key);
    const std::size_t padding = DesBlock - plain.size() % DesBlock;
    plain.append(padding, char(padding));
    if (!runTripleDesEcb(block, plain, true)) {
        qCWarning(kivui::lcCipher, "tripleDES_cipher: encryption failed");
        return std::string();
    }
    return plain;
}

std::string tripleDES_plain(std::string key, std::string cipher)
{
    const WipeOnExit wipeKey(key);
    Q_ASSERT_X(!key.empty(), "src/InternalModule/encpy tripleDES_plain", "!key.empty()");
    Q_ASSERT_X(!cipher.empty(), "src/InternalModule/encpy tripleDES_plain", "!cipher.empty()");
    Q_ASSERT_X(key.size() <= MaxKeyLength, "src/InternalModule/encpy tripleDES_plain", "key_len <= 256");
    if (!argumentsUsable(key, cipher, "tripleDES_plain"))
        return std::string();

    const KeyBlock block(key);
    const std::size_t length = cipher.size();
    const std::size_t missing = (DesBlock - length % DesBlock) % DesBlock;
    cipher.append(missing, char(missing));
    if (!runTripleDesEcb(block, cipher, false)) {
        qCWarning(kivui::lcCipher, "tripleDES_plain: decryption failed");
        return std::string();
    }
    cipher.resize(length);
    return cipher;
}

std::string sha1_cipher(const char* plain)
{
    Q_ASSERT_X(plain, "src/InternalModule/encpy sha1_cipher", "plain!=NULL");
    if (!plain)
        return std::string();
    // Freeing the context wipes it.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1) {
        qCWarning(kivui::lcCipher, "sha1_cipher: the digest cannot be started");
        return std::string();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestUpdate(context.get(), plain, std::strlen(plain)) != 1
        || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        qCWarning(kivui::lcCipher, "sha1_cipher: the digest failed");
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string base64_cipher(const std::string& data)
{
    if (data.empty())
        return std::string();
    // The layout of OpenSSL's Base64 filter: a line feed after every 64
    // characters; the filter's final line feed is left off.
    const std::size_t lines = (data.size() + Base64LineBytes - 1) / Base64LineBytes;
    std::string text(4 * ((data.size() + 2) / 3) + lines - 1, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&text[0]);
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t done = 0; done < data.size(); done += Base64LineBytes) {
        const int length = int(std::min(Base64LineBytes, data.size() - done));
        // EVP_EncodeBlock ends with a zero byte: the next line feed or the
        // string's own terminator takes it.
        out += EVP_EncodeBlock(out, in + done, length);
        if (done + Base64LineBytes < data.size())
            *out++ = '\n';
    }
    return text;
}

std::string base64_plain(const std::string& text, bool lineBreaks)
{
    if (text.empty())
        return std::string();
    if (text.size() >= std::size_t(INT_MAX) - 1) {
        qCWarning(kivui::lcCipher, "base64_plain: text of %zu bytes is too long", text.size());
        return std::string();
    }
    // In line mode OpenSSL's filter drops a text that is one line without a
    // final line feed, which is what base64_cipher writes for up to 48 bytes:
    // the line feed is supplied so that such text reads back.
    std::string lines;
    const std::string* input = &text;
    if (lineBreaks && text.back() != '\n') {
        lines.reserve(text.size() + 1);
        lines.append(text).push_back('\n');
        input = &lines;
    }
    BIO* source = BIO_new_mem_buf(input->data(), int(input->size()));
    BIO* filter = BIO_new(BIO_f_base64());
    if (!source || !filter) {
        BIO_free(source);
        BIO_free(filter);
        return std::string();
    }
    if (!lineBreaks)
        BIO_set_flags(filter, BIO_FLAGS_BASE64_NO_NL);
    BIO* chain = BIO_push(filter, source);

    std::string bytes(text.size() + 1, '\0');
    std::size_t total = 0;
    while (total < bytes.size()) {
        const int read = BIO_read(chain, &bytes[total], int(bytes.size() - total));
        if (read <= 0)
            break;
        total += std::size_t(read);
    }
    BIO_free_all(chain);
    bytes.resize(total);
    return bytes;
}

} // namespace encpy_lib

namespace kivui {

namespace {

// The key as Latin-1 bytes in a string the encpy_lib call owns and wipes; the
// intermediate copy is wiped here.
std::string keyBytes(const QString& key)
{
    QByteArray latin1 = key.toLatin1();
    std::string bytes(latin1.constData(), std::size_t(latin1.size()));
    if (!latin1.isEmpty())
        OPENSSL_cleanse(latin1.data(), std::size_t(latin1.size()));
    return bytes;
}

std::string toStd(const QByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QByteArray toQt(const std::string& bytes)
{
    return QByteArray(bytes.data(), int(bytes.size()));
}

} // namespace

QByteArray tripleDES_cipher(const QString& key, const QByteArray& data)
{
    return toQt(encpy_lib::tripleDES_cipher(keyBytes(key), toStd(data)));
}

QByteArray tripleDES_plain(const QString& key, const QByteArray& data)
{
    return toQt(encpy_lib::tripleDES_plain(keyBytes(key), toStd(data)));
}

QByteArray sha1_cipher(const char* plain)
{
    return toQt(encpy_lib::sha1_cipher(plain));
}

} // namespace kivui
