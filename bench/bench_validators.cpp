// Byte-limited line edits under long input: our RegExpValidator against the
// least any byte limit must do (encode the text once, cut it in one step), with
// QLineEdit::setMaxLength (characters, no encoding) for scale.
// Prints the line "ratio validators: R (ours A ms, peer B ms)", R our time over the peer's.

#include "Core/ToolkitGlobals.h"
#include "TestSupport/TestSupport.h"
#include "Validator/RegExpValidator.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScopedPointer>
#include <QTextCodec>
#include <QValidator>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The one-step peer: one encoding of the whole text, then the longest byte
// prefix within the limit decoded back (the decoder holds back a character cut
// in half).
class OneStepByteLimit : public QValidator
{
public:
    explicit OneStepByteLimit(int maxBytes, QObject* parent = nullptr)
        : QValidator(parent)
        , m_maxBytes(maxBytes)
    {
    }

    State validate(QString& text, int& pos) const override
    {
        QTextCodec* codec = kivui::GetGuiTextCodec();
        const QByteArray bytes = codec->fromUnicode(text);
        if (bytes.size() <= m_maxBytes)
            return Acceptable;
        QScopedPointer<QTextDecoder> decoder(codec->makeDecoder());
        text = decoder->toUnicode(bytes.constData(), m_maxBytes);
        pos = std::min(pos, int(text.size()));
        return Intermediate;
    }

private:
    int m_maxBytes;
};

const int Repetitions = 7;

// The fastest of several runs of `iterations` calls, in milliseconds.
double minimumMs(int iterations, const std::function<void()>& work)
{
    return TestSupport::minimumMs(Repetitions, [&] {
        for (int i = 0; i < iterations; ++i)
            work();
    });
}

struct Totals
{
    double ours = 0;
    double peer = 0;
};

// Runs one input through the three line edits, checks that ours and the peer
// end with the same text, and prints their times.
void compare(
    const char* name, int maxBytes, int iterations, const std::function<void(QLineEdit&)>& input, Totals* totals)
{
    QLineEdit ours;
    ours.setValidator(new kivui::RegExpValidator(maxBytes, &ours));
    QLineEdit peer;
    peer.setValidator(new OneStepByteLimit(maxBytes, &peer));
    QLineEdit plain;
    plain.setMaxLength(maxBytes);

    auto run = [&](QLineEdit& edit) {
        return minimumMs(iterations, [&] {
            edit.clear();
            input(edit);
        });
    };
    const double oursMs = run(ours);
    const double peerMs = run(peer);
    const double plainMs = run(plain);

    if (ours.text() != peer.text())
        std::fprintf(
            stderr, "%s: results differ: '%s' vs '%s'\n", name, qPrintable(ours.text()), qPrintable(peer.text()));
    std::printf("%-34s ours %8.3f ms  one-step %8.3f ms  setMaxLength %8.3f ms  (x%d, kept %d chars)\n", name, oursMs,
        peerMs, plainMs, iterations, int(ours.text().size()));
    totals->ours += oursMs;
    totals->peer += peerMs;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextCodec* const startCodec = kivui::GetGuiTextCodec();
    Totals totals;

    // 32,767 characters (Qt's default maximum length), mixed Latin and CJK,
    // counted in UTF-8.
    kivui::InitGuiTextCodec(QTextCodec::codecForName("UTF-8"));
    QString longText;
    const QString piece = QStringLiteral("Camera 通道 17 ");
    while (longText.size() < 32767)
        longText += piece;
    longText.truncate(32767);
    compare(
        "setText 32767 chars, 16 bytes UTF-8", 16, 200, [&](QLineEdit& edit) { edit.setText(longText); }, &totals);

    // 10,000 CJK characters pasted into GBK fields of 16 and 32 bytes.
    kivui::InitGuiTextCodec(QTextCodec::codecForName("GBK"));
    QString cjk;
    for (int i = 0; i < 10000; ++i)
        cjk += QChar(0x4E00 + (i * 37) % 0x5000);
    QApplication::clipboard()->setText(cjk);
    compare(
        "paste 10000 CJK, 16 bytes GBK", 16, 200, [](QLineEdit& edit) { edit.paste(); }, &totals);
    compare(
        "paste 10000 CJK, 32 bytes GBK", 32, 200, [](QLineEdit& edit) { edit.paste(); }, &totals);

    kivui::InitGuiTextCodec(startCodec);
    TestSupport::printRatio("validators", totals.ours, totals.peer, 3);
    return 0;
}
