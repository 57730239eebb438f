// 10 MB through Triple-DES and Base64: our helpers (padding, ECB, Base64 with
// line breaks) against the least the same work takes, one EVP pass with
// OpenSSL's own padding and QByteArray::toBase64.
// Prints the line "ratio cipher: R (ours A ms, peer B ms)", R our time over the peer's.

#include "InternalModule/encpy.h"

#include "TestSupport/TestSupport.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

const int Repetitions = 5;
const int DataBytes = 10 * 1024 * 1024;

// One EVP pass; OpenSSL's block padding is the same n bytes of value n.
QByteArray evpEncrypt(const QByteArray& key, const QByteArray& data)
{
    QByteArray out(data.size() + 8, '\0');
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0;
    int last = 0;
    EVP_EncryptInit_ex(
        context, EVP_des_ede3_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr);
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
        reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(context);
    out.resize(written + last);
    return out;
}

} // namespace

int main()
{
    const QByteArray key("0123456789abcdefFEDCBA98");
    QByteArray data(DataBytes, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i * 2654435761u) >> 24);
    const std::string keyBytes = key.toStdString();
    const std::string dataBytes = data.toStdString();

    std::string ours;
    QByteArray peer;
    const double oursMs = TestSupport::minimumMs(
        Repetitions, [&] { ours = encpy_lib::base64_cipher(encpy_lib::tripleDES_cipher(keyBytes, dataBytes)); });
    const double peerMs = TestSupport::minimumMs(Repetitions, [&] { peer = evpEncrypt(key, data).toBase64(); });

    std::string unbroken = ours;
    unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
    if (QByteArray::fromStdString(unbroken) != peer)
        std::fprintf(stderr, "results differ\n");
    std::printf("10 MB Triple-DES + Base64: ours %.1f ms, EVP + toBase64 %.1f ms\n", oursMs, peerMs);
    TestSupport::printRatio("cipher", oursMs, peerMs, 1);
    return 0;
}
