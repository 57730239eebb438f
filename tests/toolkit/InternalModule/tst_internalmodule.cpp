/*
 * Checks the toolkit's Triple-DES, SHA-1 and Base64 helpers in both forms: the std::string
 * functions of encpy_lib and the Qt wrappers of kivui, whose results are compared byte for byte.
 * Each data-driven case fills its rows in a _data slot, and the matching slot fetches one row at a
 * time. Known answers are written in hex and turned into raw bytes through the two local helpers.
 * Cipher results are checked for length first, then for content, then by a round trip back through
 * decryption, which keeps the padding in its output.
 */
#include "InternalModule/encpy.h"

#include <QtTest>

// Expected bytes come from published test vectors (NIST SP 800-67, FIPS 180,
// RFC 4648) or from Qt's own Base64 encoder, never from these helpers.
class tst_InternalModule : public QObject
{
    Q_OBJECT

private slots:
    void tripleDesKnownAnswers_data();
    void tripleDesKnownAnswers();
    void paddingAndLengths_data();
    void paddingAndLengths();
    void keyIsZeroPaddedAndCutAt24Bytes_data();
    void keyIsZeroPaddedAndCutAt24Bytes();
    void decryptionCompletesShortLastBlock();
    void wrappersPassBytesUnchanged();
    void sha1KnownAnswers_data();
    void sha1KnownAnswers();
    void base64KnownAnswers_data();
    void base64KnownAnswers();
    void base64LineBreaks_data();
    void base64LineBreaks();
    void base64DecodesOneUnbrokenLine();
};

namespace {

// Turns hex text into raw bytes held in a std::string; the length travels with the bytes, so zero
// bytes inside the data survive.
std::string fromHex(const char* hex)
{
    return QByteArray::fromHex(hex).toStdString();
}

// Hex form of raw bytes, so QCOMPARE compares readable text against the hex columns and prints it
// on a failure.
QByteArray toHex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex();
}

} // namespace

void tst_InternalModule::tripleDesKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // NIST SP 800-67 Rev. 1, the TDEA example (its plain text is misspelt on purpose).
    QTest::newRow("SP 800-67 three keys") << QByteArray("0123456789abcdef23456789abcdef01456789abcdef0123")
                                          << QByteArray("The qufck brown fox jump").toHex()
                                          << QByteArray("a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900");
    // Three equal keys reduce to single DES: the classic DES worked example.
    QTest::newRow("equal keys are single DES") << QByteArray("133457799bbcdff1133457799bbcdff1133457799bbcdff1")
                                               << QByteArray("0123456789abcdef") << QByteArray("85e813540f0ab405");
}

void tst_InternalModule::tripleDesKnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    // The key and plain columns hold hex text and are converted before the call, so the 24-byte
    // key of the first row is 48 hex digits.
    const std::string keyBytes = fromHex(key.constData());
    const std::string plainBytes = fromHex(plain.constData());

    const std::string encrypted = encpy_lib::tripleDES_cipher(keyBytes, plainBytes);
    // Whole blocks of data get a whole block of padding.
    QCOMPARE(encrypted.size(), plainBytes.size() + 8);
    // Only the first plainBytes.size() bytes are compared with the cipher column; the 8 bytes
    // after them encrypt the padding block, which the column does not hold.
    QCOMPARE(toHex(encrypted.substr(0, plainBytes.size())), cipher);

    const std::string decrypted = encpy_lib::tripleDES_plain(keyBytes, encrypted);
    // Decryption returns the padding as well: the first row's 24 plain bytes come back followed by
    // eight bytes of value 8, 32 bytes in all.
    QCOMPARE(toHex(decrypted), toHex(plainBytes + std::string(8, '\x08')));
}

void tst_InternalModule::paddingAndLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cipherLength");
    // The cipher length is the next multiple of 8 strictly above the length: 7 rounds up to 8, but
    // 8 needs a whole extra block and gives 16, and 1000 gives 1008.
    QTest::newRow("1 byte") << 1 << 8;
    QTest::newRow("7 bytes") << 7 << 8;
    QTest::newRow("8 bytes") << 8 << 16;
    QTest::newRow("9 bytes") << 9 << 16;
    QTest::newRow("15 bytes") << 15 << 16;
    QTest::newRow("16 bytes") << 16 << 24;
    QTest::newRow("1000 bytes") << 1000 << 1008;
}

void tst_InternalModule::paddingAndLengths()
{
    QFETCH(int, length);
    QFETCH(int, cipherLength);
    // Twenty-four characters, one byte each, so this key fills all three DES keys without zero
    // padding.
    const QString key = QStringLiteral("0123456789abcdefFEDCBA98");
    QByteArray data(length, '\0');
    // Bytes follow i * 7 cut to a char: the data starts with a zero byte, and since 7 and 256
    // share no factor, no value repeats within 256 bytes.
    for (int i = 0; i < length; ++i)
        data[i] = char(i * 7);

    const QByteArray cipher = kivui::tripleDES_cipher(key, data);
    QCOMPARE(cipher.size(), cipherLength);
    // Decryption leaves the padding: n bytes of value n.
    const int n = cipherLength - length;
    // With length 9 the cipher is 16 bytes, so n = 7 and seven bytes of value 7 follow the data.
    QCOMPARE(kivui::tripleDES_plain(key, cipher), data + QByteArray(n, char(n)));
}

void tst_InternalModule::keyIsZeroPaddedAndCutAt24Bytes_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("sameAs");
    QTest::addColumn<QByteArray>("differentFrom");
    const QByteArray k16 = QByteArray::fromHex("0123456789abcdef23456789abcdef01");
    const QByteArray k24 = QByteArray::fromHex("0123456789abcdef23456789abcdef01456789abcdef0123");
    // A third key of zeros, not a copy of the first (two-key Triple-DES).
    QTest::newRow("16 bytes") << k16 << k16 + QByteArray(8, '\0') << k16 + k16.left(8);
    // A one-byte key must equal itself followed by 23 zero bytes; doubling the byte changes the
    // key's second byte, so the cipher must change.
    QTest::newRow("1 byte") << QByteArray("k") << QByteArray("k") + QByteArray(23, '\0') << QByteArray("kk");
    // 256 key bytes in all (24 + 232) behave as the first 24; dropping the 24th byte lets padding
    // turn it to zero, and the cipher must change.
    QTest::newRow("bytes past the 24th ignored") << k24 + QByteArray(232, 'x') << k24 << k24.left(23);
}

void tst_InternalModule::keyIsZeroPaddedAndCutAt24Bytes()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, sameAs);
    QFETCH(QByteArray, differentFrom);
    const std::string data = "stored value";
    // toStdString keeps the key's zero bytes, so the zero-padded sameAs reaches the cipher at its
    // full length.
    const std::string cipher = encpy_lib::tripleDES_cipher(key.toStdString(), data);
    QCOMPARE(toHex(cipher), toHex(encpy_lib::tripleDES_cipher(sameAs.toStdString(), data)));
    // The inequality shows the helper really reads the bytes the two keys differ in.
    QVERIFY(cipher != encpy_lib::tripleDES_cipher(differentFrom.toStdString(), data));
}

void tst_InternalModule::decryptionCompletesShortLastBlock()
{
    const std::string key = "short-block key";
    // Sixteen data bytes give 24 cipher bytes; keeping 10 leaves one whole block and two bytes of
    // the second.
    const std::string cipher = encpy_lib::tripleDES_cipher(key, "sixteen bytes!!!").substr(0, 10);
    // The two bytes of the last block are completed with six bytes of value 6.
    const std::string completed = encpy_lib::tripleDES_plain(key, cipher + std::string(6, '\x06'));
    // The truncated text decrypts to exactly 10 bytes, the same as the first 10 of the completed
    // text; only the first, whole block decrypts to known plain text, so only its 8 bytes are
    // compared with it.
    const std::string decrypted = encpy_lib::tripleDES_plain(key, cipher);
    QCOMPARE(decrypted.size(), std::size_t(10));
    QCOMPARE(toHex(decrypted), toHex(completed.substr(0, 10)));
    QCOMPARE(decrypted.substr(0, 8), std::string("sixteen "));
}

void tst_InternalModule::wrappersPassBytesUnchanged()
{
    // Latin-1 key characters are single bytes; data may hold zero bytes.
    const QString key = QString::fromLatin1("cl\xe9 \xff\x01");
    const QByteArray data("a\0b\0c\xff", 6);
    const QByteArray cipher = kivui::tripleDES_cipher(key, data);
    // The wrapper must give the same bytes as the std::string helper fed the key's Latin-1 bytes
    // and the data with its zero bytes.
    QCOMPARE(cipher.toStdString(), encpy_lib::tripleDES_cipher(key.toLatin1().toStdString(), data.toStdString()));
    // Six data bytes pad up to 8, so decryption returns the data followed by two bytes of value 2.
    QCOMPARE(kivui::tripleDES_plain(key, cipher), data + QByteArray(2, '\x02'));
}

void tst_InternalModule::sha1KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("digest");
    // FIPS 180 examples and the digest of nothing.
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d");
    QTest::newRow("two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                << QByteArray("84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    QTest::newRow("empty") << QByteArray("") << QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

void tst_InternalModule::sha1KnownAnswers()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, digest);
    // The wrapper returns the raw 20-byte digest, not hex; toHex gives lowercase text to match the
    // digest column.
    const QByteArray raw = kivui::sha1_cipher(text.constData());
    QCOMPARE(raw.size(), 20);
    QCOMPARE(raw.toHex(), digest);
    // The std::string helper must give the same raw digest from the same C string.
    QCOMPARE(toHex(encpy_lib::sha1_cipher(text.constData())), digest);
}

void tst_InternalModule::base64KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("text");
    // RFC 4648, section 10.
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("f") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("fo") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("foo") << QByteArray("foo") << QByteArray("Zm9v");
    QTest::newRow("foob") << QByteArray("foob") << QByteArray("Zm9vYg==");
    QTest::newRow("fooba") << QByteArray("fooba") << QByteArray("Zm9vYmE=");
    QTest::newRow("foobar") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
}

void tst_InternalModule::base64KnownAnswers()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, text);
    // Each row is checked four ways: encoding, decoding as one unbroken line, decoding as
    // line-broken text, and line-broken text ending in a line feed.
    QCOMPARE(QByteArray::fromStdString(encpy_lib::base64_cipher(data.toStdString())), text);
    QCOMPARE(QByteArray::fromStdString(encpy_lib::base64_plain(text.toStdString(), false)), data);
    QCOMPARE(QByteArray::fromStdString(encpy_lib::base64_plain(text.toStdString(), true)), data);
    QCOMPARE(QByteArray::fromStdString(encpy_lib::base64_plain(text.toStdString() + '\n', true)), data);
}

void tst_InternalModule::base64LineBreaks_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lineFeeds");
    // Lines hold 64 characters, that is 48 bytes, and a line feed comes only between lines: 48
    // bytes fill one line with no feed, 49 need two lines and one feed, and 1000 bytes give 1336
    // characters, 21 lines and 20 feeds.
    QTest::newRow("47 bytes") << 47 << 0;
    QTest::newRow("48 bytes, one full line") << 48 << 0;
    QTest::newRow("49 bytes") << 49 << 1;
    QTest::newRow("96 bytes, two full lines") << 96 << 1;
    QTest::newRow("1000 bytes") << 1000 << 20;
}

void tst_InternalModule::base64LineBreaks()
{
    QFETCH(int, length);
    QFETCH(int, lineFeeds);
    QByteArray data(length, '\0');
    for (int i = 0; i < length; ++i)
        data[i] = char(i * 13 + 5);

    // Qt's unbroken encoding, cut into lines of 64 characters.
    const QByteArray unbroken = data.toBase64();
    QByteArrayList lines;
    // Cutting Qt's output every 64 characters and joining with '\n' puts no feed after the last
    // line, as the counts in the rows expect.
    for (int i = 0; i < unbroken.size(); i += 64)
        lines << unbroken.mid(i, 64);
    const QByteArray expected = lines.join('\n');

    const std::string text = encpy_lib::base64_cipher(data.toStdString());
    QCOMPARE(QByteArray::fromStdString(text), expected);
    QCOMPARE(int(std::count(text.begin(), text.end(), '\n')), lineFeeds);
    QCOMPARE(QByteArray::fromStdString(encpy_lib::base64_plain(text, true)), data);
}

void tst_InternalModule::base64DecodesOneUnbrokenLine()
{
    // 75 bytes encode to exactly 100 characters with no padding, more than one 64-character line,
    // yet given here as a single unbroken line.
    QByteArray data(75, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(255 - i * 3);
    const QByteArray text = data.toBase64();
    QCOMPARE(text.size(), 100);
    QCOMPARE(QByteArray::fromStdString(encpy_lib::base64_plain(text.toStdString(), false)), data);
    // Exactly the bytes decoded, not the size of the read buffer.
    QCOMPARE(encpy_lib::base64_plain("AAEC", false), std::string("\x00\x01\x02", 3));
}

// Runs without a GUI application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(tst_InternalModule)
#include "tst_internalmodule.moc"
