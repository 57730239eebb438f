// Shows a toolkit widget in a real window and, when asked, loses memory of
// its own: a block it allocated, or an object a Qt factory made for it. The
// suite runs it to show that such a leak still fails a test under the
// environment every test runs in, whatever that environment turns off for the
// platform's sake or lets pass of Qt's own.
#include "Switch/Switch.h"

#include <QApplication>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTimer>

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
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const char* leak = argc > 1 ? argv[1] : "";

    auto* shown = new kivui::Switch(true);
    shown->resize(120, 40);
    shown->show();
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
    }
    std::printf("leakcheck done on %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
