#include "SingleApplication/QtSingleApplication.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using SharedTools::QtSingleApplication;

namespace {

// An instance of the helper program, started with one application id.
class Instance
{
public:
    // A sanitizer build scans for leaks at every exit, which costs seconds
    // per process; one run that quits normally is scanned, not all of them.
    enum Leaks { SkipLeakCheck, CheckLeaks };

    // An ordinary user is nobody (65534) when the test runs as root.
    enum User { TestUser, OrdinaryUser };

    explicit Instance(const QString& id, const QString& program = QStringLiteral(SINGLEAPP_HELPER),
        const QString& tempFolder = QString(), Leaks leaks = SkipLeakCheck, User user = TestUser)
    {
        // Kept apart to be looked at (errors()), and passed on at the end.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!tempFolder.isEmpty()) {
            // The runtime folder too: it is where the lock lives.
            environment.insert(QStringLiteral("TMPDIR"), tempFolder);
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), tempFolder);
        }
        if (leaks == SkipLeakCheck) {
            // The last setting of an option wins; builds without the
            // sanitizer ignore the variable.
            const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                options + (options.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("detect_leaks=0"));
        }
        m_process.setProcessEnvironment(environment);
        QStringList arguments { id };
        if (user == OrdinaryUser)
            arguments << QStringLiteral("ordinary");
        m_process.start(program, arguments);
    }

    ~Instance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        const QByteArray rest = errors();
        std::fwrite(rest.constData(), 1, size_t(rest.size()), stderr);
    }

    // What the instance wrote to its error channel so far, all of it.
    QByteArray errors()
    {
        m_errors += m_process.readAllStandardError();
        return m_errors;
    }

    // The first line the instance prints: "primary <socket>" or "running".
    QString firstLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(TestSupport::ProcessTimeout))
                return QString();
        }
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }

    bool quit()
    {
        m_process.write("quit\n");
        return m_process.waitForFinished(TestSupport::ProcessTimeout) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }

    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(TestSupport::ProcessTimeout);
    }

    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_errors;
};

QString serverOf(const QString& firstLine)
{
    return firstLine.section(QLatin1Char(' '), 1);
}

} // namespace

class tst_SingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void secondInstanceSeesTheFirst_data();
    void secondInstanceSeesTheFirst();
    void newInstanceRunsAfterTheFirstQuits();
    void killedInstanceDoesNotBlock();
    void longRunningInstanceKeepsItsLock();
    void programNameWithDotsKeepsItsLock();
    void differentIdsRunSideBySide();
    void channelIsNamedFromIdAndUser();
    void socketIsTheUsersOnly();
    void peerIsDroppedAndChangesNothing();
    void lockThatCannotBeMadeDoesNotClaimAnInstance();
    void lockLivesInTheUsersPrivateFolder();
    void lockNamingNoLiveProcessIsStale_data();
    void lockNamingNoLiveProcessIsStale();
    void whatIsNoLockIsStaleOrPassedBy_data();
    void whatIsNoLockIsStaleOrPassedBy();
    void unreadableLockIsStale();

private:
    QString uniqueId(const QString& text);

    QStringList m_ids;
};

QString tst_SingleApplication::uniqueId(const QString& text)
{
    // Test runs of several builds may share the machine and its temp folder.
    const QString id
        = QStringLiteral("tst%1 %2 %3").arg(QCoreApplication::applicationPid()).arg(m_ids.size()).arg(text);
    m_ids << id;
    return id;
}

void tst_SingleApplication::cleanup()
{
    // Killed instances leave their lock and socket behind.
    for (const QString& id : qAsConst(m_ids)) {
        QFile::remove(QtSingleApplication::lockFilePath(id));
        QLocalServer::removeServer(QtSingleApplication::channelName(id));
    }
    m_ids.clear();
}

void tst_SingleApplication::secondInstanceSeesTheFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Stovix");
    QTest::newRow("path characters") << QStringLiteral("../Sto/vix\\..");
    QTest::newRow("non-ASCII") << QStringLiteral("斯托维克斯");
    QTest::newRow("long") << QString(300, QLatin1Char('S'));
}

void tst_SingleApplication::secondInstanceSeesTheFirst()
{
    QFETCH(QString, text);
    const QString id = uniqueId(text);

    Instance first(id);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));

    Instance second(id);
    QCOMPARE(second.firstLine(), QStringLiteral("running"));
    QVERIFY(second.process().waitForFinished(TestSupport::ProcessTimeout));
    QCOMPARE(second.process().exitCode(), 1);

    // The first instance was not disturbed and still holds the id.
    QCOMPARE(first.process().state(), QProcess::Running);
    Instance third(id);
    QCOMPARE(third.firstLine(), QStringLiteral("running"));
    QVERIFY(first.quit());
}

void tst_SingleApplication::newInstanceRunsAfterTheFirstQuits()
{
    const QString id = uniqueId(QStringLiteral("Stovix"));
    // A leak shows as an exit code other than 0, so quit() fails.
    Instance first(id, QStringLiteral(SINGLEAPP_HELPER), QString(), Instance::CheckLeaks);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));
    QVERIFY(first.quit());
    QVERIFY(!QFile::exists(QtSingleApplication::lockFilePath(id)));

    Instance next(id);
    QVERIFY(next.firstLine().startsWith(QLatin1String("primary ")));
    QVERIFY(next.quit());
}

void tst_SingleApplication::killedInstanceDoesNotBlock()
{
    const QString id = uniqueId(QStringLiteral("Stovix"));
    Instance first(id);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));
    first.crash();
    // What a crash leaves behind: the lock file and the socket.
    QVERIFY(QFile::exists(QtSingleApplication::lockFilePath(id)));

    Instance next(id);
    const QString line = next.firstLine();
    QVERIFY2(line.startsWith(QLatin1String("primary ")), qPrintable(line));

    QLocalSocket socket;
    socket.connectToServer(serverOf(line));
    QVERIFY2(socket.waitForConnected(5000), qPrintable(socket.errorString()));

    Instance later(id);
    QCOMPARE(later.firstLine(), QStringLiteral("running"));
    QVERIFY(next.quit());
    // Passing a stale lock is a normal start: the program says nothing (Qt
    // may, of the machine's set-up).
    QCOMPARE(QString::fromLocal8Bit(next.errors()).split(QLatin1Char('\n')).filter(QStringLiteral("stovix.")),
        QStringList());
}

void tst_SingleApplication::longRunningInstanceKeepsItsLock()
{
    const QString id = uniqueId(QStringLiteral("Stovix"));
    Instance first(id);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));

    // A lock taken a day ago by a process that still runs.
    QFile lock(QtSingleApplication::lockFilePath(id));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lock.close();

    Instance second(id);
    QCOMPARE(second.firstLine(), QStringLiteral("running"));
    QVERIFY(first.quit());
}

void tst_SingleApplication::programNameWithDotsKeepsItsLock()
{
    // Another instance judges a lock by the name of the holder's executable;
    // a name with dots must still be recognised as alive.
    // Beside the helper, where its relative library path still holds.
    const QFileInfo helper(QStringLiteral(SINGLEAPP_HELPER));
    const QString program
        = helper.absoluteDir().filePath(QStringLiteral("stovix.helper.%1.bin").arg(QCoreApplication::applicationPid()));
    QFile::remove(program);
    QVERIFY(QFile::copy(helper.absoluteFilePath(), program));
    const auto removeCopy = qScopeGuard([&program]() { QFile::remove(program); });

    const QString id = uniqueId(QStringLiteral("Stovix"));
    Instance first(id, program);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));
    Instance second(id, program);
    QCOMPARE(second.firstLine(), QStringLiteral("running"));
    QVERIFY(first.quit());
}

void tst_SingleApplication::differentIdsRunSideBySide()
{
    // Ids that differ only where the channel name drops characters or case.
    const QString a = uniqueId(QStringLiteral("Stovix"));
    const QString b = uniqueId(QStringLiteral("stovix"));
    const QString c = uniqueId(QStringLiteral("Sto-vix"));
    QVERIFY(QtSingleApplication::channelName(a) != QtSingleApplication::channelName(b));
    QVERIFY(QtSingleApplication::channelName(a) != QtSingleApplication::channelName(c));

    Instance first(a);
    Instance second(b);
    Instance third(c);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));
    QVERIFY(second.firstLine().startsWith(QLatin1String("primary ")));
    QVERIFY(third.firstLine().startsWith(QLatin1String("primary ")));
    QVERIFY(first.quit());
    QVERIFY(second.quit());
    QVERIFY(third.quit());
}

void tst_SingleApplication::channelIsNamedFromIdAndUser()
{
    const QString name = QtSingleApplication::channelName(QStringLiteral("Stovix"));
    QCOMPARE(QtSingleApplication::channelName(QStringLiteral("Stovix")), name);
    QVERIFY(name.contains(QLatin1String("Stovix")));
    QVERIFY(name.endsWith(QLatin1Char('-') + QString::number(::getuid())));
    // The name is used as a file name in the temporary folder.
    const QString odd = QtSingleApplication::channelName(QStringLiteral("../a/b\\c 斯"));
    QVERIFY(!odd.contains(QLatin1Char('/')));
    QVERIFY(!odd.contains(QLatin1Char('\\')));
    QVERIFY(!odd.contains(QLatin1String("..")));
    QCOMPARE(QFileInfo(QtSingleApplication::lockFilePath(QStringLiteral("../x"))).absolutePath(),
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).absoluteFilePath());
}

void tst_SingleApplication::socketIsTheUsersOnly()
{
    const QString id = uniqueId(QStringLiteral("Stovix"));
    Instance first(id);
    const QString line = first.firstLine();
    QVERIFY2(line.startsWith(QLatin1String("primary ")), qPrintable(line));

    const QFileInfo socket(serverOf(line));
    QVERIFY(socket.exists());
    QCOMPARE(socket.ownerId(), uint(::getuid()));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(socket.permissions() & others, QFile::Permissions());
    QVERIFY(first.quit());
    QVERIFY(!QFile::exists(serverOf(line)));
}

void tst_SingleApplication::peerIsDroppedAndChangesNothing()
{
    const QString id = uniqueId(QStringLiteral("Stovix"));
    Instance first(id);
    const QString line = first.firstLine();
    QVERIFY2(line.startsWith(QLatin1String("primary ")), qPrintable(line));

    QLocalSocket peer;
    QSignalSpy disconnected(&peer, &QLocalSocket::disconnected);
    peer.connectToServer(serverOf(line));
    QVERIFY(peer.waitForConnected(5000));
    peer.write("quit\nactivate\n");
    peer.flush();
    // The instance hangs up without an answer; the hang-up may already have
    // come during the write.
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, TestSupport::ProcessTimeout);
    QCOMPARE(peer.bytesAvailable(), qint64(0));

    QCOMPARE(first.process().state(), QProcess::Running);
    Instance second(id);
    QCOMPARE(second.firstLine(), QStringLiteral("running"));
    QVERIFY(first.quit());
}

void tst_SingleApplication::lockThatCannotBeMadeDoesNotClaimAnInstance()
{
    // A temporary folder that is a file: nothing can be made in it, whoever runs the test.
    QTemporaryFile notAFolder;
    QVERIFY(notAFolder.open());
    const QString id = uniqueId(QStringLiteral("Stovix"));

    // Nothing holds the id; the lock file just cannot be made where it belongs.
    Instance only(id, QStringLiteral(SINGLEAPP_HELPER), notAFolder.fileName());
    QVERIFY(only.firstLine().startsWith(QLatin1String("primary")));
    QVERIFY(only.quit());
}

void tst_SingleApplication::lockLivesInTheUsersPrivateFolder()
{
    const QString id = uniqueId(QStringLiteral("Stovix"));
    Instance first(id);
    QVERIFY(first.firstLine().startsWith(QLatin1String("primary ")));

    // Not the shared temporary folder, where anyone could plant the lock.
    const QFileInfo lock(QtSingleApplication::lockFilePath(id));
    QVERIFY2(lock.exists(), qPrintable(lock.filePath()));
    const QFileInfo folder(lock.absolutePath());
    QVERIFY(folder.absoluteFilePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
    QCOMPARE(folder.ownerId(), uint(::getuid()));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(folder.permissions() & others, QFile::Permissions());
    QVERIFY(first.quit());
}

void tst_SingleApplication::lockNamingNoLiveProcessIsStale_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("age"); // seconds since the lock was written
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // Left by a crash while the lock was being made.
    QTest::newRow("empty") << QByteArray() << 60;
    QTest::newRow("not a lock") << QByteArray("\x01\x02garbage") << 60;
    // Written a moment before the start: a partial write after a power loss.
    QTest::newRow("empty, just written") << QByteArray() << 0;
    QTest::newRow("garbage, just written") << QByteArray("\x01\x02garbage") << 0;
    QTest::newRow("cut short, just written") << QByteArray("12") << 0;
    // Above any process id the system hands out.
    QTest::newRow("process that is gone") << QByteArray("2147483000\nStovix\n") + host << 60;
    QTest::newRow("process of another host") << QByteArray("2147483000\nStovix\nsomewhere-else") << 60;
    // The number now belongs to another program of this user: this test.
    QTest::newRow("live process of another program")
        << QByteArray::number(QCoreApplication::applicationPid()) + "\nsingleapp_helper\n" + host << 0;
}

void tst_SingleApplication::lockNamingNoLiveProcessIsStale()
{
    QFETCH(QByteArray, content);
    QFETCH(int, age);
    const QString id = uniqueId(QStringLiteral("Stovix"));
    QFile lock(QtSingleApplication::lockFilePath(id));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QCOMPARE(lock.write(content), qint64(content.size()));
    lock.close();
    if (age > 0) {
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        lock.close();
    }

    Instance first(id);
    const QString line = first.firstLine();
    QVERIFY2(line.startsWith(QLatin1String("primary ")), qPrintable(line));
    // The lock is the new instance's now.
    Instance second(id);
    QCOMPARE(second.firstLine(), QStringLiteral("running"));
    QVERIFY(first.quit());
}

void tst_SingleApplication::whatIsNoLockIsStaleOrPassedBy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed"); // whether the new instance takes the lock
    QTest::newRow("empty folder") << "folder" << true;
    // Something the instance may not remove: it runs, and leaves it be.
    QTest::newRow("folder with a file") << "full folder" << false;
    // Opening it for reading would wait for a writer for ever.
    QTest::newRow("FIFO") << "fifo" << true;
    // Reading it never ends.
    QTest::newRow("link to /dev/zero") << "zero" << true;
    QTest::newRow("link to nothing") << "dangling" << true;
    QTest::newRow("50 MB without a line end") << "large" << true;
    // Only the check before any read keeps this from taking hours.
    QTest::newRow("sparse terabyte") << "sparse" << true;
}

void tst_SingleApplication::whatIsNoLockIsStaleOrPassedBy()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QString id = uniqueId(QStringLiteral("Stovix"));
    const QString path = QtSingleApplication::lockFilePath(id);
    const QByteArray name = QFile::encodeName(path);
    const auto cleanUp = qScopeGuard([&path]() {
        QFile::remove(path + QStringLiteral("/inside"));
        QDir().rmdir(path);
    });
    if (kind == QLatin1String("folder") || kind == QLatin1String("full folder"))
        QVERIFY(QDir().mkdir(path));
    if (kind == QLatin1String("full folder"))
        QVERIFY(TestSupport::writeFile(path + QStringLiteral("/inside"), "kept"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(path + QStringLiteral(".nothing"), path));
    if (kind == QLatin1String("large"))
        QVERIFY(TestSupport::writeFile(path, QByteArray(50 * 1024 * 1024, 'x')));
    if (kind == QLatin1String("sparse")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 40));
    }

    Instance first(id);
    const QString line = first.firstLine();
    QVERIFY2(line.startsWith(QLatin1String("primary")), qPrintable(line));
    if (removed) {
        // The lock is the new instance's now.
        Instance second(id);
        QCOMPARE(second.firstLine(), QStringLiteral("running"));
    } else {
        QCOMPARE(TestSupport::readFile(path + QStringLiteral("/inside")), QByteArray("kept"));
    }
    QVERIFY(first.quit());
    // Links are removed, never what they lead to.
    QVERIFY(QFileInfo(QStringLiteral("/dev/zero")).exists());
}

void tst_SingleApplication::unreadableLockIsStale()
{
    // Root reads a file of mode 000: the instances then run as an ordinary
    // user, with a runtime folder of their own.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString id = uniqueId(QStringLiteral("Stovix"));
    QString name = QtSingleApplication::channelName(id);
    const bool root = ::geteuid() == 0;
    if (root)
        name = name.section(QLatin1Char('-'), 0, -2) + QStringLiteral("-65534");
    const QString lock = runtime.filePath(name + QStringLiteral(".lock"));
    QVERIFY(TestSupport::writeFile(lock, QByteArray::number(QCoreApplication::applicationPid()) + "\nStovix\n"));
    QVERIFY(FileFaults::setMode(lock, 0));
    if (root) {
        for (const QString& path : { runtime.path(), lock })
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }

    Instance first(
        id, QStringLiteral(SINGLEAPP_HELPER), runtime.path(), Instance::SkipLeakCheck, Instance::OrdinaryUser);
    const QString line = first.firstLine();
    QVERIFY2(line.startsWith(QLatin1String("primary ")), qPrintable(line));
    Instance second(
        id, QStringLiteral(SINGLEAPP_HELPER), runtime.path(), Instance::SkipLeakCheck, Instance::OrdinaryUser);
    QCOMPARE(second.firstLine(), QStringLiteral("running"));
    QVERIFY(first.quit());
}

QTEST_GUILESS_MAIN(tst_SingleApplication)

#include "tst_singleapplication.moc"
