// Shows a toolkit widget in a real window and, when asked, loses memory of
// its own: a block it allocated (in main, in its paint event, in its child
// event), an object a Qt factory made for it, or a pattern fontconfig made for
// it. The suite runs it to show that such a leak still fails a test under the
// environment every test runs in, whatever that environment turns off for the
// platform's sake or lets pass of Qt's own, and with the whole stack of every
// allocation, where Qt's and the system libraries' frames lie under ours.
#include "Switch/Switch.h"

#include <QApplication>
#include <QChildEvent>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

namespace {
// Kept where LeakSanitizer cannot see it once main returns.
volatile void* g_sink = nullptr;

void lose(void* lost)
{
    g_sink = lost;
    g_sink = nullptr;
}

// Loses a block in the events Qt sends it: each runs under Qt's event
// dispatch, the paint event under the platform plug-in's own frames, the child
// event under QObject's constructor.
class LeakingSwitch : public kivui::Switch
{
public:
    explicit LeakingSwitch(const char* leak)
        : kivui::Switch(true)
        , m_leak(leak)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        kivui::Switch::paintEvent(event);
        loseOnce("paint");
    }

    void childEvent(QChildEvent* event) override
    {
        kivui::Switch::childEvent(event);
        if (event->added()) {
            loseOnce("childevent");
        }
    }

private:
    void loseOnce(const char* leak)
    {
        if (std::strcmp(m_leak, leak) == 0) {
            m_leak = "";
            auto* lost = new int[48];
            lost[0] = 1;
            lose(lost);
        }
    }

    const char* m_leak;
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const char* leak = argc > 1 ? argv[1] : "";

    auto* shown = new LeakingSwitch(leak);
    shown->resize(120, 40);
    shown->show();
    // A child made after showing, as a client adds one.
    new QObject(shown);
    QTimer::singleShot(200, &app, &QApplication::quit);
    app.exec();
    delete shown;

    if (std::strcmp(leak, "leak") == 0) {
        auto* lost = new int[64];
        lost[0] = 1;
        lose(lost);
    } else if (std::strcmp(leak, "decoder") == 0) {
        // The caller owns what makeDecoder() returns.
        QTextDecoder* decoder = QTextCodec::codecForName("UTF-8")->makeDecoder();
        std::printf("decoded %s\n", qPrintable(decoder->toUnicode("leak", 4)));
        lose(decoder);
    } else if (std::strcmp(leak, "mimedata") == 0) {
        // The caller owns what mimeData() returns.
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("row")));
        QMimeData* data = model.mimeData({ model.index(0, 0) });
        std::printf("dragged %d formats\n", data->formats().size());
        lose(data);
    } else if (std::strcmp(leak, "fcpattern") == 0) {
        // The caller owns what FcFontMatch() returns.
        FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* font = FcFontMatch(nullptr, wanted, &result);
        FcPatternDestroy(wanted);
        FcChar8* family = nullptr;
        FcPatternGetString(font, FC_FAMILY, 0, &family);
        std::printf("matched %s\n", reinterpret_cast<const char*>(family));
        lose(font);
    }
    std::printf("leakcheck done on %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
