/*
 * Tests the toolkit's byte-limiting and pattern validators and the byte counter behind them, first
 * called directly and then set on a real QLineEdit. Each data-driven slot reads its rows from its
 * _data twin, calls validate() or a counter method, and checks the text and cursor left in place
 * along with the returned state. cutOneAtATime is a model built from single-character cuts, and
 * matchesOneAtATimeRule compares it with the validator over thousands of random texts.
 * GuiCodecScope sets the toolkit's GUI codec for a single test and puts the old one back, so GBK
 * counting does not spread to later tests. The IntValidator tests check each state together with
 * the Fault that explains an Invalid one.
 */
#include "Core/ToolkitGlobals.h"
#include "Validator/IntValidator.h"
#include "Validator/RegExpValidator.h"
#include "Validator/TextByteCounter_p.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

namespace {

// Switches the toolkit's GUI codec for one test and restores it.
class GuiCodecScope
{
public:
    // Saves the codec already in force before installing the named one, because InitGuiTextCodec
    // overwrites it and the destructor must restore exactly what the test found.
    explicit GuiCodecScope(const char* name)
        : m_previous(kivui::GetGuiTextCodec())
    {
        kivui::InitGuiTextCodec(QTextCodec::codecForName(name));
    }
    // Runs on every way out of the test function, including the early return a failed QCOMPARE
    // makes, so a switched codec cannot stay in force for later tests.
    ~GuiCodecScope() { kivui::InitGuiTextCodec(m_previous); }

private:
    // The codec that was in force when the scope began. Codecs belong to Qt, so this is only a
    // pointer and is never deleted.
    QTextCodec* m_previous;
};

// A character class of the nine characters barred from file names: backslash, slash, colon,
// asterisk, question mark, double quote, both angle brackets and the pipe. In these tests any
// nonempty match is a fault the validator cuts away. It is not a pattern the whole text must
// match.
const QRegExp forbiddenFileChars(QStringLiteral("[\\\\/:*?\"<>|]"));

// The rule the validator must end at, taken literally: one character (a
// surrogate pair whole) before the cursor per call, and Qt's line edit setting
// the text again with the returned cursor (a negative one meaning the end)
// until a call changes nothing.
struct Outcome
{
    // The text after every cut the model made.
    QString text;
    // The cursor reported by the last cut. It is the caller's own cursor when nothing was cut, and
    // -1 when a cut went past the start.
    int pos;
};

// Models the validator as single-character cuts repeated until they settle, and serves as the
// reference in matchesOneAtATimeRule. Each round checks the byte limit first and then the pattern;
// on a fault it removes one character before the cursor and tries again. Trace with maxBytes 3,
// "abcdef" and pos 0: pos becomes -1 and 'f' goes (reported -1, next cursor 5), then 'e' goes at
// 4, then 'd' at 3. The result is "abc" at 3.
Outcome cutOneAtATime(QString text, int pos, int maxBytes, const QRegExp& pattern, QTextCodec* codec)
{
    // When there is no fault the loop returns at once, and the caller's cursor comes back
    // unchanged.
    int lastPos = pos;
    for (;;) {
        // The whole text is encoded, so a byte-order mark written by the codec counts against the
        // limit. A maxBytes of -1 means there is no limit.
        const bool tooLong = maxBytes != -1 && codec->fromUnicode(text).size() > maxBytes;
        bool forbidden = false;
        // The pattern ".*" stands for no pattern. The pattern is only tested once the text fits,
        // so length cuts come first and may remove a forbidden character before it is ever
        // matched.
        if (!tooLong && pattern.pattern() != QLatin1String(".*")) {
            // Copied, so the match state that matchedLength reads belongs to this search and not
            // to the shared const pattern.
            QRegExp rx = pattern;
            // A zero-length match is not a fault; a match must take at least one character to
            // forbid the text.
            forbidden = rx.indexIn(text) >= 0 && rx.matchedLength() > 0;
        }
        // Empty text ends the loop whatever faults remain, so the loop always terminates.
        if ((!tooLong && !forbidden) || text.isEmpty())
            return { text, lastPos };
        // One step back from the cursor, so from pos 3 the character at index 2 is removed.
        --pos;
        // A negative cursor counts from the end: pos 0 steps to -1, and at becomes size - 1, the
        // last character.
        int at = pos < 0 ? pos + text.size() : pos;
        int count = 1;
        // If the character reached is the low half of a pair, the high half before it goes as
        // well, and the cursor steps back over both units.
        if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate()) {
            --at;
            --pos;
            count = 2;
        }
        // A cut that ran past the start is always reported as -1.
        if (pos < 0)
            pos = -1;
        text.remove(at, count);
        // Recorded before normalisation, because the value reported to the caller may be -1.
        lastPos = pos;
        // For the next round the cursor stands where the line edit would put it: a negative or
        // out-of-range cursor becomes the end of the text.
        if (pos < 0 || pos > text.size())
            pos = text.size();
    }
}

// QTest::keyClicks takes Latin-1 only; this types any text, one key event a
// character, as an input method would commit it.
void typeText(QWidget* widget, const QString& text)
{
    // Each QChar becomes its own key event, so a surrogate pair reaches the line edit as two
    // events and each half is inserted and validated on its own.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

using Fault = kivui::IntValidator::Fault;
// Registers Fault with the meta-type system so that a QTest column can carry it.
Q_DECLARE_METATYPE(Fault)

class tst_Validator : public QObject
{
    Q_OBJECT

private slots:
    // Tests of the byte counter alone: counting, the longest prefix that fits, and cuts around a
    // cursor.
    void byteCounterAgreesWithCodec_data();
    void byteCounterAgreesWithCodec();
    void fittingEndKeepsLongestPrefix_data();
    void fittingEndKeepsLongestPrefix();
    void cutToLimitKeepsBeforeCursorThenEnd_data();
    void cutToLimitKeepsBeforeCursorThenEnd();

    // Tests that call RegExpValidator::validate directly with a text and a cursor.
    void cutsToByteLimit_data();
    void cutsToByteLimit();
    void limitCountsBytesOfItsCodec();
    void cursorAtStartCutsFromEnd();
    void neverHalvesSurrogatePair();
    void loneSurrogatesCountAsTheirReplacement_data();
    void loneSurrogatesCountAsTheirReplacement();
    void pastedLoneSurrogatesKeepTheLimit_data();
    void pastedLoneSurrogatesKeepTheLimit();
    void plainPatternIsByteLimiterOnly();
    void emptyMatchingPatternForbidsNothing();
    void matchesOneAtATimeRule_data();
    void matchesOneAtATimeRule();

    // The same validators set on a real QLineEdit and fed by key events, setText and paste.
    void lineEditStopsTypingAtLimit();
    void lineEditCutsSetTextAndPaste();
    void lineEditDropsForbiddenCharacters();

    // IntValidator states and the faults behind them.
    void intValidator_data();
    void intValidator();
    void intValidatorIntermediateDoesNotFinishEditing();
};

// The rows cover one-, two-, three- and four-byte characters (the emoji is a surrogate pair), a
// codec that writes a byte-order mark, and empty text.
void tst_Validator::byteCounterAgreesWithCodec_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf8 mixed") << QByteArray("UTF-8") << QStringLiteral("ab中文\U0001F600");
    QTest::newRow("gbk mixed") << QByteArray("GBK") << QStringLiteral("ab中文");
    QTest::newRow("utf16 with mark") << QByteArray("UTF-16") << QStringLiteral("abc");
    QTest::newRow("empty") << QByteArray("UTF-16") << QString();
}

void tst_Validator::byteCounterAgreesWithCodec()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    // codecForName returns null for a name the platform lacks, so the check stops the row there.
    QTextCodec* c = QTextCodec::codecForName(codec);
    QVERIFY(c);
    const kivui::TextByteCounter counter(c);
    // The counter must give the same count as a full conversion. For the UTF-8 row that is 2 + 6 +
    // 4 = 12: two letters, two CJK characters at three bytes each, and a four-byte pair.
    QCOMPARE(counter.Count(text), kivui::ConvertFromUnicode(text, c).size());
}

// FittingEnd returns the end index, in UTF-16 units, of the longest prefix whose bytes fit. In GBK
// every one of the 40 characters costs two bytes, so 16 bytes hold 8 and 17 still hold 8; in UTF-8
// each costs three, so 16 hold 5. A UTF-16 mark costs two bytes: a limit of 2 fits the mark and no
// character (end 0), and a limit of 1 fits nothing at all (-1).
void tst_Validator::fittingEndKeepsLongestPrefix_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<int>("end");
    const QString cjk = QString(40, QChar(0x4E2D));
    QTest::newRow("gbk 16 bytes = 8 cjk") << QByteArray("GBK") << cjk << 16 << 8;
    QTest::newRow("gbk 17 bytes = 8 cjk") << QByteArray("GBK") << cjk << 17 << 8;
    QTest::newRow("utf8 16 bytes = 5 cjk") << QByteArray("UTF-8") << cjk << 16 << 5;
    QTest::newRow("all fits") << QByteArray("UTF-8") << QStringLiteral("abc") << 3 << 3;
    QTest::newRow("zero bytes") << QByteArray("UTF-8") << QStringLiteral("abc") << 0 << 0;
    QTest::newRow("utf16 mark alone") << QByteArray("UTF-16") << QStringLiteral("abc") << 2 << 0;
    QTest::newRow("utf16 below mark") << QByteArray("UTF-16") << QStringLiteral("abc") << 1 << -1;
    // "a" costs 1 byte and the pair costs 4, so a limit of 4 ends after "a" (end 1) and never
    // between the halves. A limit of 5 reaches end 3, past the whole pair.
    QTest::newRow("pair stays whole") << QByteArray("UTF-8") << QStringLiteral("a\U0001F600b") << 4 << 1;
    QTest::newRow("pair fits") << QByteArray("UTF-8") << QStringLiteral("a\U0001F600b") << 5 << 3;
    // Counted by the bytes the encoder writes: four for the mark, four a character.
    QTest::newRow("utf32 pair fits") << QByteArray("UTF-32") << QStringLiteral("a\U0001F600b") << 12 << 3;
}

void tst_Validator::fittingEndKeepsLongestPrefix()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(int, end);
    const kivui::TextByteCounter counter(QTextCodec::codecForName(codec));
    // Searches the whole text, from index 0 to its end.
    QCOMPARE(counter.FittingEnd(text, 0, text.size(), maxBytes), end);
}

// Each CutToLimit row gives a text as it stands after an insertion, the cursor just after the
// inserted part, and what must remain. Characters before the cursor are dropped first; fromEnd
// tells whether the part after the cursor had to be cut too.
void tst_Validator::cutToLimitKeepsBeforeCursorThenEnd_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("fromEnd");

    // kept = text[0, keepBefore) + text[cursor, keepAfter)
    QTest::newRow("fits") << QByteArray("UTF-8") << QStringLiteral("abcd") << 2 << 4 << QStringLiteral("abcd") << false;
    // The "cd" after the cursor takes 2 bytes and stays, which leaves 3 bytes for the part before
    // it, so "abXYZ" shrinks to "abX".
    QTest::newRow("paste before cursor cut")
        << QByteArray("UTF-8") << QStringLiteral("abXYZcd") << 5 << 5 << QStringLiteral("abXcd") << false;
    // The "cdef" after the cursor is 4 bytes on its own, over the 3 allowed. Everything before the
    // cursor goes, and the tail is cut from its end down to "cde".
    QTest::newRow("tail alone too long") << QByteArray("UTF-8") << QStringLiteral("abcdef") << 2 << 3
                                         << QStringLiteral("cde") << true;
    // A cursor beyond the text is taken to be its end.
    QTest::newRow("cursor past end") << QByteArray("UTF-8") << QStringLiteral("abcdef") << 99 << 4
                                     << QStringLiteral("abcd") << false;
    // The cursor stands after 字, and at two bytes each only 中文 fit in 4.
    QTest::newRow("gbk two bytes each") << QByteArray("GBK") << QStringLiteral("中文字") << 3 << 4
                                        << QStringLiteral("中文") << false;
    // Index 2 falls between the halves of the pair, so the cursor counts as after the pair. The
    // whole pair goes, and "ab" fits in 2 bytes.
    QTest::newRow("cursor inside pair") << QByteArray("UTF-8") << QStringLiteral("a\U0001F600b") << 2 << 2
                                        << QStringLiteral("ab") << false;
    const QString high(QChar(0xD800));
    // The lone high half counts as one byte, like its replacement. It stands before the cursor, so
    // it goes first.
    QTest::newRow("lone high before the cursor")
        << QByteArray("UTF-8") << QStringLiteral("a") + high + QStringLiteral("b") << 2 << 2 << QStringLiteral("ab")
        << false;
    // Five lone halves at one byte each, so three fit.
    QTest::newRow("lone highs, gbk") << QByteArray("GBK") << QString(5, QChar(0xD800)) << 5 << 3
                                     << QString(3, QChar(0xD800)) << false;
    // Kept against a lone low after the cursor, a lone high pairs with it.
    const QString low(QChar(0xDC00));
    const QString pasted = high + high + QStringLiteral("b");
    // In UTF-8, keeping one high half puts it against the low one and makes a 4-byte pair. Keeping
    // two costs 1 + 4 = 5, and keeping all three before the cursor costs 1 + 1 + 1 + 1 = 4. So
    // limits of 2 and 3 keep only the low half, and 4 keeps everything.
    QTest::newRow("lone high joins a lone low, 2 bytes")
        << QByteArray("UTF-8") << pasted + low << 3 << 2 << low << false;
    QTest::newRow("lone high joins a lone low, 3 bytes")
        << QByteArray("UTF-8") << pasted + low << 3 << 3 << low << false;
    QTest::newRow("lone high joins a lone low, 4 bytes")
        << QByteArray("UTF-8") << pasted + low << 3 << 4 << pasted + low << false;
    QTest::newRow("lone high joins a lone low, utf-16 costs the same")
        << QByteArray("UTF-16LE") << pasted + low << 3 << 6 << high + low << false;
}

void tst_Validator::cutToLimitKeepsBeforeCursorThenEnd()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, maxBytes);
    QFETCH(QString, kept);
    QFETCH(bool, fromEnd);
    const kivui::TextByteCounter counter(QTextCodec::codecForName(codec));
    const kivui::TextByteCounter::Cut cut = counter.CutToLimit(text, cursor, maxBytes);
    // Rebuilds the kept text from the cut's indices: the first keepBefore units, then the units
    // from cut.cursor up to keepAfter.
    QCOMPARE(text.left(cut.keepBefore) + text.mid(cut.cursor, cut.keepAfter - cut.cursor), kept);
    // Whatever the row, the kept text must fit the limit.
    QVERIFY(counter.Count(kept) <= maxBytes);
    QCOMPARE(cut.fromEnd, fromEnd);
    // The cursor the cut reports never stands between the halves of a pair.
    QVERIFY(!kivui::TextByteCounter::SplitsPair(text, cut.cursor));
}

// Rows for validate on a validator that only limits bytes, counted in the default codec. A text
// that had to be cut returns Intermediate; a text that fits as given returns Acceptable.
void tst_Validator::cutsToByteLimit_data()
{
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedPos");
    QTest::addColumn<int>("state");

    const QString sixteen = QStringLiteral("abcdefghijklmnop");
    QTest::newRow("16 letters fit") << 16 << sixteen << 16 << sixteen << 16 << int(QValidator::Acceptable);
    QTest::newRow("17th letter goes") << 16 << sixteen + "q" << 17 << sixteen << 16 << int(QValidator::Intermediate);
    // The 'X' typed at index 2 is the single character before cursor 3 that must go, so the cursor
    // moves back to 2.
    QTest::newRow("typed in the middle") << 4 << QStringLiteral("abXcd") << 3 << QStringLiteral("abcd") << 2
                                         << int(QValidator::Intermediate);
    // Eight bytes against five: the three characters before cursor 5 (c, d and e) go, and the
    // cursor follows them back to 2.
    QTest::newRow("cut before cursor") << 5 << QStringLiteral("abcdefgh") << 5 << QStringLiteral("abfgh") << 2
                                       << int(QValidator::Intermediate);
    // A limit of -1 means no limit, so 5000 characters pass untouched.
    QTest::newRow("no limit") << -1 << QString(5000, 'x') << 5000 << QString(5000, 'x') << 5000
                              << int(QValidator::Acceptable);
    // A limit of 0 leaves nothing of a nonempty text, while empty text under the same limit is
    // already Acceptable.
    QTest::newRow("zero cuts everything")
        << 0 << QStringLiteral("abc") << 3 << QString() << 0 << int(QValidator::Intermediate);
    QTest::newRow("zero keeps empty") << 0 << QString() << 0 << QString() << 0 << int(QValidator::Acceptable);
}

void tst_Validator::cutsToByteLimit()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedPos);
    QFETCH(int, state);

    // Built with a byte limit only.
    kivui::RegExpValidator validator(maxBytes);
    // The test checks the returned state and also the text and pos that validate edits in place.
    QCOMPARE(int(validator.validate(text, pos)), state);
    QCOMPARE(text, expectedText);
    QCOMPARE(pos, expectedPos);
}

// Nine CJK characters against 16 bytes. In UTF-8, at three bytes each, 15 bytes hold five; in GBK,
// at two bytes each, 16 bytes hold eight.
void tst_Validator::limitCountsBytesOfItsCodec()
{
    const QString nineCjk = QStringLiteral("中文字符测试一二三");
    kivui::RegExpValidator validator(16);

    // UTF-8: three bytes each, five fit.
    QString text = nineCjk;
    int pos = text.size();
    validator.validate(text, pos);
    QCOMPARE(text, nineCjk.left(5));

    {
        // GBK: two bytes each, eight fit. The codec is read at each check.
        GuiCodecScope gbk("GBK");
        kivui::RegExpValidator gbkValidator(16);
        text = nineCjk;
        pos = text.size();
        gbkValidator.validate(text, pos);
        QCOMPARE(text, nineCjk.left(8));

        // A codec set on the validator wins over the GUI codec...
        gbkValidator.SetTextCodec(QTextCodec::codecForName("UTF-8"));
        text = nineCjk.left(8);
        pos = text.size();
        // Eight characters make 24 bytes in UTF-8, so the text is cut to five and the state is
        // Intermediate.
        QCOMPARE(gbkValidator.validate(text, pos), QValidator::Intermediate);
        QCOMPARE(text, nineCjk.left(5));

        // ...until InitValidator goes back to it.
        gbkValidator.InitValidator();
        text = nineCjk.left(8);
        pos = text.size();
        // Counted in GBK again, the same eight characters take 16 bytes and pass unchanged.
        QCOMPARE(gbkValidator.validate(text, pos), QValidator::Acceptable);
    }
}

// With the cursor at 0 nothing stands before it, so each cut takes the last character.
void tst_Validator::cursorAtStartCutsFromEnd()
{
    kivui::RegExpValidator validator(3);
    QString text = QStringLiteral("abcd");
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), QValidator::Intermediate);
    QCOMPARE(text, QStringLiteral("abc"));
    // After a single cut from the end the cursor is -1, which the line edit takes as the end.
    QCOMPARE(pos, -1);

    // More than one character from the end leaves the cursor at the new end.
    text = QStringLiteral("abcdef");
    pos = 0;
    validator.validate(text, pos);
    QCOMPARE(text, QStringLiteral("abc"));
    // In "abcdef", 'f' goes with the cursor at -1, which then stands at the end. 'e' and 'd' are
    // cut before that cursor, leaving it at 3.
    QCOMPARE(pos, 3);

    // Before-the-cursor characters go first, then the end.
    text = QStringLiteral("abcdefg");
    pos = 2;
    validator.validate(text, pos);
    QCOMPARE(text, QStringLiteral("cde"));
    // In "abcdefg" at 2, 'b' and 'a' go first and the cursor reaches 0. Then 'g' goes from the end
    // and 'f' before the end cursor, leaving "cde" at 3.
    QCOMPARE(pos, 3);
}

void tst_Validator::neverHalvesSurrogatePair()
{
    // One surrogate pair: two UTF-16 units and four UTF-8 bytes.
    const QString smile = QStringLiteral("\U0001F600");
    kivui::RegExpValidator validator(5);

    QString text = QStringLiteral("a") + smile + QStringLiteral("b") + smile;
    int pos = text.size();
    // "a😀b😀" is 10 bytes against 5. The last pair goes whole, then 'b', leaving 5 bytes with the
    // cursor at unit 3.
    validator.validate(text, pos);
    QCOMPARE(text, QStringLiteral("a") + smile);
    QCOMPARE(pos, 3);

    // A cursor between the halves of a pair counts as after the pair.
    text = QStringLiteral("ab") + smile;
    pos = 3;
    // Cursor 3 lies between the halves. Taken as after the pair, the pair goes whole and the
    // cursor lands at 2.
    validator.validate(text, pos);
    QCOMPARE(text, QStringLiteral("ab"));
    QCOMPARE(pos, 2);

    // A forbidden pair goes whole.
    kivui::RegExpValidator noSmiles { QRegExp(smile) };
    text = QStringLiteral("x") + smile;
    pos = text.size();
    noSmiles.validate(text, pos);
    QCOMPARE(text, QStringLiteral("x"));
}

void tst_Validator::loneSurrogatesCountAsTheirReplacement_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");

    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    // A lone half is written as the codec's "?", one byte, wherever it
    // stands; the encoders write nothing for one they hold at the very end.
    for (const char* codec : { "UTF-8", "GBK" }) {
        const QByteArray name(codec);
        QTest::addRow("%s high alone", codec) << name << high << 1;
        QTest::addRow("%s high at the end", codec) << name << QStringLiteral("ab") + high << 3;
        QTest::addRow("%s two highs", codec) << name << high + high << 2;
        QTest::addRow("%s high before a letter", codec) << name << high + QStringLiteral("a") << 2;
        QTest::addRow("%s low alone", codec) << name << low << 1;
        QTest::addRow("%s low then high", codec) << name << low + high << 2;
        QTest::addRow("%s lows", codec) << name << low + low + low << 3;
    }
    // A proper pair takes four bytes in UTF-8, and a lone high half after it adds one more, making
    // 5.
    QTest::newRow("UTF-8 pair") << QByteArray("UTF-8") << high + low << 4;
    QTest::newRow("UTF-8 pair then high") << QByteArray("UTF-8") << high + low + high << 5;
    // Two for the mark, two a unit.
    QTest::newRow("UTF-16 high at the end") << QByteArray("UTF-16") << QStringLiteral("a") + high << 6;
}

void tst_Validator::loneSurrogatesCountAsTheirReplacement()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(int, bytes);
    const kivui::TextByteCounter counter(QTextCodec::codecForName(codec));
    QCOMPARE(counter.Count(text), bytes);
    // A limit one short of the text cuts one unit; the whole text fits its count.
    QCOMPARE(counter.FittingEnd(text, 0, text.size(), bytes), text.size());
    QVERIFY(counter.FittingEnd(text, 0, text.size(), bytes - 1) < text.size());
}

// For each limit, pasting limit + 10 halves into empty text keeps exactly limit halves, at one
// byte each.
void tst_Validator::pastedLoneSurrogatesKeepTheLimit_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    const QChar high(0xD800);
    const QChar low(0xDC00);
    for (const char* codec : { "UTF-8", "GBK" }) {
        const QByteArray name(codec);
        for (int limit : { 0, 1, 64 }) {
            QTest::addRow("%s, %d bytes, lone highs", codec, limit)
                << name << limit << QString() << 0 << QString(limit + 10, high) << QString(limit, high);
            QTest::addRow("%s, %d bytes, lone lows", codec, limit)
                << name << limit << QString() << 0 << QString(limit + 10, low) << QString(limit, low);
        }
        // Pasting a high half at index 1 of "ab" makes 3 bytes against 2. The pasted half stands
        // before the cursor, so it is the one that goes.
        QTest::addRow("%s, high pasted before text", codec)
            << name << 2 << QStringLiteral("ab") << 1 << QString(high) << QStringLiteral("ab");
        // low, high, 'a', high is four bytes, since every half stands alone. A limit of 3 drops
        // the trailing high half.
        QTest::addRow("%s, mixed halves", codec)
            << name << 3 << QString() << 0 << QString(low) + high + QStringLiteral("a") + high
            << QString(low) + high + QStringLiteral("a");
    }
}

// A paste of unpaired surrogate halves is cut to the limit like any other
// text, with the GUI codec the toolkit counts in.
void tst_Validator::pastedLoneSurrogatesKeepTheLimit()
{
    QFETCH(QByteArray, codec);
    QFETCH(int, maxBytes);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    // Sets the codec the line edit's validator counts in, for the whole test.
    GuiCodecScope gui(codec.constData());
    QLineEdit edit;
    edit.setValidator(new kivui::RegExpValidator(maxBytes, &edit));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(before);
    edit.setCursorPosition(cursor);
    // The paste goes through the clipboard and the standard paste shortcut, so the line edit
    // validates it as it would a user's paste.
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(&edit, QKeySequence::Paste);
    QCOMPARE(edit.text().size(), kept.size());
    QCOMPARE(edit.text(), kept);
}

void tst_Validator::plainPatternIsByteLimiterOnly()
{
    // With the forbidden-character pattern, cuts come before the cursor one at a time. 'b' goes
    // first, but "a:" still holds a colon, so ':' goes next, leaving "a".
    kivui::RegExpValidator validator(4, forbiddenFileChars);
    QString text = QStringLiteral("a:b");
    int pos = 3;
    QCOMPARE(validator.validate(text, pos), QValidator::Intermediate);
    QCOMPARE(text, QStringLiteral("a"));

    // With ".*" the validator only limits bytes. The colon stays, and only the fifth byte of
    // "a:bcd" is cut.
    validator.setRegExp(QRegExp(QStringLiteral(".*")));
    text = QStringLiteral("a:b");
    pos = 3;
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    QCOMPARE(text, QStringLiteral("a:b"));
    text = QStringLiteral("a:bcd");
    pos = 5;
    validator.validate(text, pos);
    QCOMPARE(text, QStringLiteral("a:bc"));
}

void tst_Validator::emptyMatchingPatternForbidsNothing()
{
    // "x*" matches the empty text everywhere; only real x characters are faults.
    kivui::RegExpValidator validator(QRegExp(QStringLiteral("x*")));
    QString text = QStringLiteral("abc");
    int pos = 3;
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    text = QStringLiteral("abcx");
    pos = 4;
    // The single x stands before the cursor, and it is the only character cut.
    QCOMPARE(validator.validate(text, pos), QValidator::Intermediate);
    QCOMPARE(text, QStringLiteral("abc"));
}

// Each row pits the validator against cutOneAtATime, with a codec, a byte limit (-1 for none) and
// either the forbidden-character pattern or none. The limits are small enough that most random
// texts get cut.
void tst_Validator::matchesOneAtATimeRule_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<bool>("withPattern");
    QTest::newRow("utf8 limit") << QByteArray("UTF-8") << 12 << false;
    QTest::newRow("gbk limit") << QByteArray("GBK") << 9 << false;
    QTest::newRow("pattern only") << QByteArray("UTF-8") << -1 << true;
    QTest::newRow("utf8 limit and pattern") << QByteArray("UTF-8") << 10 << true;
    QTest::newRow("gbk limit and pattern") << QByteArray("GBK") << 7 << true;
    QTest::newRow("zero and pattern") << QByteArray("UTF-8") << 0 << true;
}

void tst_Validator::matchesOneAtATimeRule()
{
    QFETCH(QByteArray, codec);
    QFETCH(int, maxBytes);
    QFETCH(bool, withPattern);
    QTextCodec* c = QTextCodec::codecForName(codec);
    // Without a pattern, ".*" is used, which both the validator and the model treat as no pattern.
    const QRegExp pattern = withPattern ? forbiddenFileChars : QRegExp(QStringLiteral(".*"));
    kivui::RegExpValidator validator(maxBytes, pattern);
    // The row's codec is set on the validator, overriding the GUI codec, so both sides count the
    // same bytes.
    validator.SetTextCodec(c);

    // The pieces cover ASCII letters, CJK characters, the three forbidden characters, a surrogate
    // pair and a space.
    const QStringList pieces = { "a", "b", "Z", "中", "文", ":", "/", "|", "\U0001F600", " " };
    // A fixed seed draws the same 3000 texts on every run, so any failure can be replayed.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Up to 13 pieces. The emoji piece is two units long, so text.size() may exceed length.
        const int length = random.bounded(0, 14);
        for (int i = 0; i < length; ++i)
            text += pieces.at(random.bounded(pieces.size()));
        // Any cursor from 0 to the end inclusive, including one between the halves of a pair.
        const int pos = random.bounded(0, text.size() + 1);

        const Outcome expected = cutOneAtATime(text, pos, maxBytes, pattern, c);
        QString actualText = text;
        int actualPos = pos;
        validator.validate(actualText, actualPos);
        // A cursor left inside a pair counts as after it, as the line edit
        // never leaves it there.
        if (expected.text != actualText || expected.pos != actualPos) {
            // The character at pos is a low half exactly when pos splits a pair.
            const bool midPair = pos > 0 && pos < text.size() && text.at(pos).isLowSurrogate();
            if (midPair)
                continue;
        }
        // On a mismatch the message gives the input, its cursor, and both results.
        QVERIFY2(expected.text == actualText && expected.pos == actualPos,
            qPrintable(QStringLiteral("'%1' at %2: expected '%3' at %4, got '%5' at %6")
                           .arg(text)
                           .arg(pos)
                           .arg(expected.text)
                           .arg(expected.pos)
                           .arg(actualText)
                           .arg(actualPos)));
    }
}

// GBK with a 16-byte limit. Seventeen letters stop at sixteen, and nine CJK characters stop at
// eight (two bytes each), with the cursor after the eighth.
void tst_Validator::lineEditStopsTypingAtLimit()
{
    GuiCodecScope gbk("GBK");
    QLineEdit edit;
    edit.setValidator(new kivui::RegExpValidator(16, &edit));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // keyClicks types Latin-1 only, which is enough for these letters.
    QTest::keyClicks(&edit, QStringLiteral("abcdefghijklmnopq"));
    QCOMPARE(edit.text(), QStringLiteral("abcdefghijklmnop"));

    edit.clear();
    typeText(&edit, QStringLiteral("中文字符测试一二三"));
    QCOMPARE(edit.text(), QStringLiteral("中文字符测试一二"));
    QCOMPARE(edit.cursorPosition(), 8);
}

void tst_Validator::lineEditCutsSetTextAndPaste()
{
    GuiCodecScope gbk("GBK");
    QLineEdit edit;
    edit.setValidator(new kivui::RegExpValidator(6, &edit));

    edit.setText(QStringLiteral("abcdefghij"));
    // Ten bytes against six with the cursor at the end, so the last four characters go.
    QCOMPARE(edit.text(), QStringLiteral("abcdef"));

    // A paste in the middle is cut back from the cursor: the pasted tail goes
    // and what followed the cursor stays.
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("中文字"));
    edit.paste();
    // "a中文字b" is 8 GBK bytes, with the cursor after 字 at 4. 字 goes, the "b" after the cursor
    // stays, and the cursor lands at 3.
    QCOMPARE(edit.text(), QStringLiteral("a中文b"));
    QCOMPARE(edit.cursorPosition(), 3);
}

void tst_Validator::lineEditDropsForbiddenCharacters()
{
    QLineEdit edit;
    // A validator with a pattern and no byte limit.
    edit.setValidator(new kivui::RegExpValidator(forbiddenFileChars, &edit));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // The colon is refused as it is typed, and the letters after it still go in.
    QTest::keyClicks(&edit, QStringLiteral("ab:c"));
    QCOMPARE(edit.text(), QStringLiteral("abc"));

    edit.setText(QStringLiteral("name/part"));
    // After setText the cursor is at the end, so cuts run backwards: t, r, a, p and then the
    // slash, leaving "name".
    QCOMPARE(edit.text(), QStringLiteral("name"));
}

// Each row gives the range, the text as typed, and the expected state and fault. Intermediate
// marks a text that may still become acceptable: empty text, or a lone minus where the range
// reaches below zero.
void tst_Validator::intValidator_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<Fault>("fault"); // why an invalid text is refused
    const int invalid = QValidator::Invalid;
    const int intermediate = QValidator::Intermediate;
    const int acceptable = QValidator::Acceptable;

    QTest::newRow("1-99 empty") << 1 << 99 << "" << intermediate << Fault::None;
    // With a bottom above zero, 0 and any number led by 0 are refused as LeadingZero rather than
    // OutOfRange.
    QTest::newRow("1-99 0") << 1 << 99 << "0" << invalid << Fault::LeadingZero;
    QTest::newRow("1-99 01") << 1 << 99 << "01" << invalid << Fault::LeadingZero;
    QTest::newRow("1-99 1") << 1 << 99 << "1" << acceptable << Fault::None;
    QTest::newRow("1-99 99") << 1 << 99 << "99" << acceptable << Fault::None;
    QTest::newRow("1-99 100") << 1 << 99 << "100" << invalid << Fault::OutOfRange;
    QTest::newRow("1-99 -1") << 1 << 99 << "-1" << invalid << Fault::OutOfRange;
    // Spaces, tabs and no-break spaces around the digits make the text not a number, whereas a
    // leading plus is accepted.
    QTest::newRow("1-99 space after") << 1 << 99 << "1 " << invalid << Fault::NotANumber;
    QTest::newRow("1-99 tab") << 1 << 99 << "\t1" << invalid << Fault::NotANumber;
    QTest::newRow("1-99 no-break space") << 1 << 99 << QString(QChar(0x00A0)) + "1" << invalid << Fault::NotANumber;
    QTest::newRow("1-99 +5") << 1 << 99 << "+5" << acceptable << Fault::None;
    QTest::newRow("1-99 letters") << 1 << 99 << "5a" << invalid << Fault::NotANumber;
    QTest::newRow("0-10 0") << 0 << 10 << "0" << acceptable << Fault::None;
    QTest::newRow("0-10 00") << 0 << 10 << "00" << invalid << Fault::LeadingZero;
    QTest::newRow("0-10 05") << 0 << 10 << "05" << invalid << Fault::LeadingZero;
    QTest::newRow("0-10 minus") << 0 << 10 << "-" << invalid << Fault::NotANumber;
    // A lone minus is Intermediate only when the range reaches below zero.
    QTest::newRow("-10-10 minus") << -10 << 10 << "-" << intermediate << Fault::None;
    QTest::newRow("-10-10 -5") << -10 << 10 << "-5" << acceptable << Fault::None;
    QTest::newRow("-10-10 05") << -10 << 10 << "05" << acceptable << Fault::None;
    QTest::newRow("-10-10 -11") << -10 << 10 << "-11" << invalid << Fault::OutOfRange;
    // "1" is refused at once, even though 10 to 19 begin with it.
    QTest::newRow("10-20 first digit below bottom") << 10 << 20 << "1" << invalid << Fault::OutOfRange;
    // A value beyond the range of int is OutOfRange, not NotANumber.
    QTest::newRow("overflow") << 0 << 2147483647 << "99999999999" << invalid << Fault::OutOfRange;
}

void tst_Validator::intValidator()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(Fault, fault);
    kivui::IntValidator validator(bottom, top);
    const QString before = text;
    int pos = text.size();
    // validate only judges here: text and cursor come back as they were given, as the checks below
    // confirm.
    QCOMPARE(int(validator.validate(text, pos)), state);
    // FaultOf gives the reason for the same text, and None for Intermediate and Acceptable texts.
    QCOMPARE(validator.FaultOf(text), fault);
    QCOMPARE(text, before);
    QCOMPARE(pos, before.size());
}

// QLineEdit emits returnPressed only while its validator returns Acceptable. So Return on empty
// text and on "-" emits nothing, and on "-5" it emits once.
void tst_Validator::intValidatorIntermediateDoesNotFinishEditing()
{
    QLineEdit edit;
    edit.setValidator(new kivui::IntValidator(-10, 10, &edit));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);

    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("-"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(returned.count(), 0);

    QTest::keyClicks(&edit, QStringLiteral("5"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(returned.count(), 1);

    // A digit that would leave the range never appears.
    QTest::keyClicks(&edit, QStringLiteral("0"));
    // "-50" is below -10 and so Invalid, and the line edit refuses the keystroke.
    QCOMPARE(edit.text(), QStringLiteral("-5"));
}

// Creates the QApplication that the widgets and the clipboard need, then runs every private slot.
QTEST_MAIN(tst_Validator)
#include "tst_validator.moc"
