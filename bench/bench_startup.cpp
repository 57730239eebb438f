// Start-up of the program to its first painted main window (application
// object, initialize, main window built and wired, shown, first paint) against
// a bare QApplication showing a QMainWindow with one label. Each side runs in
// a child process of its own (two applications cannot share a process),
// offscreen, several times; the minimum of each is compared.
//
// The fastest run of ours also reports where its time went, step by step; the
// small-screen question that the offscreen platform's single 800 x 600 screen
// brings up is one of them ("question-up": on screen, then answered at once).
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

    // The offscreen screen is 800 x 600, so start-up asks whether to go on
    // on a small screen: answer yes as soon as the question is up.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&answer, &timer] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* confirm = modal ? modal->findChild<QAbstractButton*>(QStringLiteral("btnConfirm")) : nullptr;
        if (confirm && confirm->isVisible()) {
            answer.stop();
            mark("question-up", timer);
            confirm->click();
        }
    });
    answer.start();
    if (!app.initialize()) {
        std::fprintf(stderr, "bench_startup: start-up refused\n");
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

// The fastest of the runs in milliseconds, or a negative value on failure;
// `steps` gets that run's step times.
double bestOf(const QString& executable, const char* mode, const QString& binDir, const QString& tempDir,
    QString* steps = nullptr)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copy's own library search path points elsewhere.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), binDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The single-instance lock and socket live in the temporary folder: a
    // private one keeps the runs apart from a running program.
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

    QString steps;
    const double peer = bestOf(executable, kPeer, binDir, temp.path());
    const double ours = bestOf(executable, kOurs, binDir, temp.path(), &steps);
    if (peer <= 0 || ours <= 0)
        return 1;
    std::printf("startup to first paint: ours %.2f ms, bare QMainWindow %.2f ms (best of %d, offscreen)\n", ours, peer,
        kRepetitions);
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
