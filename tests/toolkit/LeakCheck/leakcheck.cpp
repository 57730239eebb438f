// Shows a toolkit widget in a real window and, when asked, leaks memory of
// its own. The suite runs it to show that a leak of ours still fails a test
// under the environment every test runs in, whatever that environment turns
// off for the platform's sake.
#include "Switch/Switch.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
// Kept where LeakSanitizer cannot see it once main returns.
volatile int* g_sink = nullptr;
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool leak = argc > 1 && std::strcmp(argv[1], "leak") == 0;

    auto* shown = new kivui::Switch(true);
    shown->resize(120, 40);
    shown->show();
    QTimer::singleShot(200, &app, &QApplication::quit);
    app.exec();
    delete shown;

    if (leak) {
        auto* lost = new int[64];
        lost[0] = 1;
        g_sink = lost;
        g_sink = nullptr;
    }
    std::printf("leakcheck done on %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
