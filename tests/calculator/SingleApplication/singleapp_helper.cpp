// One instance of a single-instance application for tst_singleapplication.
// Usage: singleapp_helper <application id> [ordinary]
// With "ordinary", a helper started as root runs as the ordinary user nobody
// (65534), to whom file modes apply. Prints "running" and exits with 1 when another instance holds the id;
// otherwise prints "primary <socket name>" and runs until its standard input
// gives "quit" or ends.

#include "SingleApplication/QtSingleApplication.h"

#include <QSocketNotifier>

#include <cstdio>
#include <cstring>
#include <grp.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const QString id = QString::fromUtf8(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "ordinary") == 0 && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 3;
    }
    SharedTools::QtSingleApplication app(id, argc, argv);
    if (app.isRunning()) {
        std::printf("running\n");
        std::fflush(stdout);
        return 1;
    }
    std::printf("primary %s\n", qPrintable(app.serverName()));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input]() {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 || QByteArray(buffer, int(n)).contains("quit")) {
            input.setEnabled(false);
            app.quit();
        }
    });
    return app.exec();
}
