#ifndef STOVIX_FUZZSUPPORT_H
#define STOVIX_FUZZSUPPORT_H

// What every fuzz target shares: a quiet application object, a private
// scratch folder, and checks that end the run with a message.

#include "Xml/GenericDS.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// Warnings about the bad input are expected by the thousand; they would
// only slow the run down.
inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

// The application object, of the class the code under test needs: code that
// reads pictures or makes widgets takes a QGuiApplication or a QApplication,
// which draws offscreen.
template <typename Application = QCoreApplication> void init()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    new Application(argc, argv); // lives for the whole run
}

// A folder for the run, removed at exit; in memory where the system has a
// memory file system, since the writers sync every file they commit.
inline QDir& scratch()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/stovix-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/stovix-fuzz-XXXXXX"));
    static QDir path(dir.path());
    return path;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A broken promise of the code under test: report it and abort, which the
// fuzzer records as a finding with its input.
inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The XML reader's promise for every tree it returns: nothing nested deeper
// than GenericDS::MaxDepth. Walked without recursion, so that a broken
// promise is reported, not a stack overflow.
inline void checkDepth(const kivui::GenericDS& root)
{
    QVector<QPair<kivui::GenericDS, int>> stack { { root, 1 } };
    while (!stack.isEmpty()) {
        const QPair<kivui::GenericDS, int> top = stack.takeLast();
        check(top.second <= kivui::GenericDS::MaxDepth, "a tree nested deeper than the reader's maximum");
        for (const kivui::GenericDS& child : top.first.GetChildren())
            stack.append({ child, top.second + 1 });
    }
}

} // namespace FuzzSupport

#endif // STOVIX_FUZZSUPPORT_H
