// Start-up of the program to its first painted main window (application
// object, initialize, main window built and wired, shown, first paint) against
// a bare QApplication showing a QMainWindow with one label. Each side runs in
// a child process of its own (two applications cannot share a process),
// several times; the minimum of each is compared.
//
// The children run on an X server of their own (Xvfb) with one screen of a
// user's size, 1280 x 1024: the offscreen platform's only screen is 800 x 600,
// which would make the program ask the small-screen question and time it as
// part of the start-up. Should the question come all the same, the run fails.
// The children get their own runtime and temporary folders too, where the
// single-instance lock lives, so a Stovix running for the same user does not
// make them see "already running".
//
// The fastest run of ours also reports where its time went, step by step.
//
// The program's side runs from a staging folder that holds a copy of this
// executable beside links to everything in the build's bin/ folder, so the
// start-up finds its settings, skin, style, translations and tables as the
// real program does.
// Prints the line "ratio startup: R (ours A ms, peer B ms)", R our time over the peer's.

#include "Services/ToolsApplication.h"
#include "StovixMainPage/MainWindowPlacement.h"
#include "StovixMainPage/StovixMainPage.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kRepetitions = 5;
const char kOurs[] = "--ours";
const char kPeer[] = "--peer";

// Ends the event loop right after the first paint of `window` went through.
class FirstPaintWatcher : public QObject
{
public:
    explicit FirstPaintWatcher(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued, so the painting of the whole window finishes first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

void report(const QElapsedTimer& timer)
{
    std::printf("elapsed_ns %lld\n", static_cast<long long>(timer.nsecsElapsed()));
}

// Where the time of one start-up went: the time since the start at the end of
// each step, reported with the fastest run.
void mark(const char* step, const QElapsedTimer& timer)
{
    std::printf("step %s %lld\n", step, static_cast<long long>(timer.nsecsElapsed()));
}

int runPeer(int argc, char** argv)
{
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Stovix"), &window));
    FirstPaintWatcher watcher(&window);
    window.show();
    QApplication::exec();
    report(timer);
    return 0;
}

int runOurs(int argc, char** argv)
{
    QElapsedTimer timer;
    timer.start();
    const QString applicationId = QObject::tr("Stovix");
    kiv::ToolsApplication app(applicationId, argc, argv);
    QCoreApplication::setApplicationName(applicationId);
    QCoreApplication::addLibraryPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
        + QDir::separator() + QStringLiteral("plugins"));
    mark("application", timer);

    // A question (a small screen) would be timed as start-up: decline it, so
    // the run fails instead of measuring it.
    bool asked = false;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&answer, &asked] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* cancel = modal ? modal->findChild<QAbstractButton*>(QStringLiteral("btnCancel")) : nullptr;
        if (cancel && cancel->isVisible()) {
            answer.stop();
            asked = true;
            cancel->click();
        }
    });
    answer.start();
    if (!app.initialize()) {
        std::fprintf(stderr, "bench_startup: start-up refused%s\n", asked ? " (it asked a question)" : "");
        return 2;
    }
    answer.stop();
    mark("initialized", timer);

    StovixMainPage window;
    window.initConnections();
    mark("window-built", timer);
    const NM_Stovix::MainWindowPlacement placement
        = NM_Stovix::MainWindowPlacement::forPrimaryScreen(window.contentWidth());
    window.resize(placement.size);
    if (placement.moved)
        window.move(placement.position);
    FirstPaintWatcher watcher(&window);
    window.show();
    mark("shown", timer);
    // Leaving without the exit question: the window is not closed by hand.
    QApplication::exec();
    report(timer);
    return 0;
}

// A folder holding a copy of this executable and links to everything in
// `binDir`, so the copy's program folder is a complete program folder.
bool stage(const QString& binDir, const QString& staging, QString& executable)
{
    const QDir bin(binDir);
    if (!bin.exists(QStringLiteral("Setup.xml"))) {
        std::fprintf(stderr, "bench_startup: no program folder at %s\n", qPrintable(binDir));
        return false;
    }
    for (const QString& entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!QFile::link(bin.absoluteFilePath(entry), staging + QLatin1Char('/') + entry)) {
            std::fprintf(stderr, "bench_startup: cannot link %s\n", qPrintable(entry));
            return false;
        }
    }
    executable = staging + QStringLiteral("/bench_startup");
    return QFile::copy(QCoreApplication::applicationFilePath(), executable);
}

// An X server of this benchmark's own with one 1280 x 1024 screen; stopped
// with the object.
class XServer
{
public:
    XServer()
    {
        m_process.setProgram(QStringLiteral("Xvfb"));
        // -displayfd 1: the server picks a free display and prints its number.
        m_process.setArguments({ QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            std::fprintf(stderr, "bench_startup: cannot start Xvfb (package xvfb)\n");
            return;
        }
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) { }
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
        else
            std::fprintf(stderr, "bench_startup: Xvfb gave no display\n");
    }
    ~XServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when the server did not start.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// The fastest of the runs in milliseconds, or a negative value on failure;
// `steps` gets that run's step times.
double bestOf(const QString& executable, const char* mode, const QString& binDir, const QString& tempDir,
    const QString& display, QString* steps = nullptr)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copy's own library search path points elsewhere.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), binDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    // The single-instance lock and socket live in the runtime folder (the
    // temporary folder without one): private ones keep the runs apart from
    // a running program. Qt takes a runtime folder only when it is the
    // user's own with mode 0700, as a new temporary folder is.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), tempDir);
    environment.insert(QStringLiteral("TMPDIR"), tempDir);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));

    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepetitions; ++i) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(executable, { QString::fromLatin1(mode) });
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_startup: %s run failed\n", mode);
            return -1;
        }
        const QByteArray out = child.readAllStandardOutput();
        const int at = out.lastIndexOf("elapsed_ns ");
        if (at < 0)
            return -1;
        const double ms = out.mid(at + 11).trimmed().toLongLong() / 1e6;
        if (ms < best && steps) {
            steps->clear();
            for (const QByteArray& line : out.split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() == 3 && fields.at(0) == "step")
                    *steps += QStringLiteral("%1 %2, ").arg(
                        QString::fromLatin1(fields.at(1)), QString::number(fields.at(2).toLongLong() / 1e6, 'f', 1));
            }
        }
        best = std::min(best, ms);
    }
    return best;
}

int runBenchmark(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The build's program folder, unless given: build/bench/bin -> build/bin.
    const QString binDir = args.size() > 1
        ? args.at(1)
        : QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin"));

    QTemporaryDir staging;
    QTemporaryDir temp;
    QString executable;
    if (!staging.isValid() || !temp.isValid() || !stage(binDir, staging.path(), executable))
        return 1;

    const XServer server;
    if (server.display().isEmpty())
        return 1;

    QString steps;
    const double peer = bestOf(executable, kPeer, binDir, temp.path(), server.display());
    const double ours = bestOf(executable, kOurs, binDir, temp.path(), server.display(), &steps);
    if (peer <= 0 || ours <= 0)
        return 1;
    std::printf("startup to first paint: ours %.2f ms, bare QMainWindow %.2f ms (best of %d, Xvfb 1280 x 1024)\n", ours,
        peer, kRepetitions);
    std::printf("ours, ms since the start at the end of each step: %sfirst-paint %.1f\n", qPrintable(steps), ours);
    TestSupport::printRatio("startup", ours, peer);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kOurs) == 0)
        return runOurs(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kPeer) == 0)
        return runPeer(argc, argv);
    return runBenchmark(argc, argv);
}
