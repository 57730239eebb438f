#include "SingleApplication/QtSingleApplication.h"
#include "StovixLogging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SharedTools {

namespace {

// Readable part of the channel name: socket paths are short on Unix, and an id
// may hold separators or non-ASCII text, so only a plain prefix of it is kept;
// a hash of the whole id keeps ids apart that share that prefix.
QString readablePart(const QString& id)
{
    QString part;
    for (const QChar c : id) {
        if (part.size() == 20)
            break;
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            part += c;
    }
    return part;
}

QString userPart()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    const QByteArray user = qgetenv("USERNAME");
    return QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(8));
#endif
}

// A folder of the temporary folder that only this user can write, made when
// missing; empty when the name is taken by something else (another user may
// have planted it in the shared folder).
QString privateTempFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/stovix-") + userPart();
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        qCWarning(lcStovixServices) << folder << "is not a private folder of this user";
        return QString();
    }
#else
    QDir().mkpath(folder);
#endif
    return folder;
}

// Where the lock lives: the user's own runtime folder (made 0700, owner
// checked, by Qt), else a private folder under the temporary folder. A shared
// folder would let any local user plant a lock that keeps the program from
// starting.
QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? privateTempFolder() : runtime;
}

#ifdef Q_OS_UNIX
// Whether `pid` is a live process of this user running this very program: a
// lock that names anything else (a process that is gone, a number the system
// gave to some other program since) holds nothing.
bool isLiveInstance(qint64 pid)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    const QByteArray process = "/proc/" + QByteArray::number(pid);
    struct stat status;
    if (::stat(process.constData(), &status) != 0 || status.st_uid != ::getuid())
        return false;
    const QString program = QFileInfo(QFile::symLinkTarget(QString::fromLatin1(process + "/exe"))).fileName();
    return program == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The most a lock file of this program holds: a process id, the program's
// name and the host name, a line each. A larger file is no lock of ours.
constexpr qint64 kMaxLockFileSize = 4096;

// What stands at the lock path, judged before anything reads it: only a
// regular file small enough to be a lock of ours is opened, without following
// a link and without blocking, and at most its first bytes are read. A lock
// that a running instance holds keeps QLockFile's native lock on the file, so
// the native lock held here while a stale file goes keeps any instance from
// taking it in between.
class LockPath
{
public:
    enum Verdict {
        Free, // nothing there
        Held, // the lock of a running instance
        Stale, // anything else: to be removed
    };

    explicit LockPath(const QString& path)
        : m_name(QFile::encodeName(path))
    {
        if (::lstat(m_name.constData(), &m_status) != 0) {
            // A folder that cannot be searched leaves nothing to judge; making
            // the lock then fails and the instance runs without it.
            m_verdict = Free;
            return;
        }
        // A folder, a FIFO, a link (to a device, say), a socket: QLockFile
        // makes none of these. Opening a FIFO or reading a device would block
        // or never end; a huge file would take long to read.
        if (!S_ISREG(m_status.st_mode) || m_status.st_size > kMaxLockFileSize) {
            m_verdict = Stale;
            return;
        }
        m_fd = ::open(m_name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened;
        if (m_fd < 0 || ::fstat(m_fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > kMaxLockFileSize) {
            // A lock is readable to the user who made it: one that is not
            // (mode 000) was never a lock of this user's instances.
            m_verdict = m_fd < 0 && errno == ENOENT ? Free : Stale;
            return;
        }
        m_status = opened;
        m_holder = firstLine().toLongLong();
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_verdict = errno == EWOULDBLOCK ? Held : Stale;
            return;
        }
        m_verdict = isLiveInstance(m_holder) ? Held : Stale;
    }
    ~LockPath()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the native lock
    }
    LockPath(const LockPath&) = delete;
    LockPath& operator=(const LockPath&) = delete;

    Verdict verdict() const { return m_verdict; }
    // The process id a held lock names; 0 when it names none.
    qint64 holder() const { return m_holder; }

    // Removes the stale thing at the path if it is still the one looked at:
    // a file, link or FIFO by its name (a link's target stays as it is), an
    // empty folder. False when it cannot be removed.
    bool removeStale() const
    {
        struct stat current;
        if (::lstat(m_name.constData(), &current) != 0)
            return errno == ENOENT;
        if (current.st_dev != m_status.st_dev || current.st_ino != m_status.st_ino)
            return false;
        return (S_ISDIR(current.st_mode) ? ::rmdir(m_name.constData()) : ::unlink(m_name.constData())) == 0;
    }

private:
    QByteArray firstLine() const
    {
        char buffer[kMaxLockFileSize];
        const ssize_t size = ::pread(m_fd, buffer, sizeof buffer, 0);
        if (size <= 0)
            return QByteArray();
        const QByteArray content(buffer, int(size));
        return content.left(content.indexOf('\n'));
    }

    const QByteArray m_name;
    struct stat m_status
    {
    };
    int m_fd = -1;
    Verdict m_verdict = Free;
    qint64 m_holder = 0;
};
#endif

} // namespace

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv)
    , m_id(id)
    , m_lock(new QLockFile(lockFilePath(id)))
{
    // A lock only counts while its process lives, however old it is.
    m_lock->setStaleLockTime(0);
    acquire();
}

QtSingleApplication::~QtSingleApplication()
{
    // Close the socket before the lock goes, so that a successor that takes
    // the lock at once never has its fresh socket removed by this one.
    if (m_server)
        m_server->close();
    m_lock.reset();
}

QString QtSingleApplication::id() const
{
    return m_id;
}

bool QtSingleApplication::isRunning(qint64 pid)
{
    if (acquire())
        return false;
    // Only a lock that another instance holds tells of another instance.
    // Where no lock can be had at all (a temporary folder that is missing or
    // not writable, something at the lock path that cannot be removed), the
    // program must not refuse to start as if one ran.
    if (!m_heldElsewhere)
        return false;
    return pid == -1 || m_holder == pid;
}

QString QtSingleApplication::serverName() const
{
    return m_server && m_server->isListening() ? m_server->fullServerName() : QString();
}

QString QtSingleApplication::channelName(const QString& id)
{
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return QStringLiteral("qtsingleapp-%1-%2-%3").arg(readablePart(id), QString::fromLatin1(hash), userPart());
}

QString QtSingleApplication::lockFilePath(const QString& id)
{
    const QString folder = lockFolder();
    // No private folder: no path, so no lock and the program runs alone.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + channelName(id) + QStringLiteral(".lock");
}

bool QtSingleApplication::acquire()
{
    if (m_lock->isLocked())
        return true;
    // Decided once: the instance runs without the check, and says so once.
    if (m_withoutLock)
        return false;
    m_heldElsewhere = false;
    m_holder = 0;
    const QString path = lockFilePath(m_id);
    // Another instance may make its lock between the look and the try: then
    // that lock is looked at in turn.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!clearLockPath(path)) {
            m_withoutLock = !m_heldElsewhere;
            return false;
        }
        if (m_lock->tryLock(0)) {
            listen();
            return true;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcStovixServices).noquote() << "cannot create the lock file" << path;
            m_withoutLock = true;
            return false;
        }
    }
    m_heldElsewhere = true;
    return false;
}

bool QtSingleApplication::clearLockPath(const QString& path)
{
    if (path.isEmpty())
        return true;
#ifdef Q_OS_UNIX
    // Anything but a lock that a running instance holds is stale, whatever
    // its age: a file naming no live instance of this user, an empty or
    // unreadable file, garbage, a write cut short by a power loss, or no file
    // at all (a folder, a FIFO, a link).
    const LockPath lock(path);
    switch (lock.verdict()) {
    case LockPath::Free:
        return true;
    case LockPath::Held:
        m_heldElsewhere = true;
        m_holder = lock.holder();
        return false;
    case LockPath::Stale:
        break;
    }
    // A lock left by a crash is expected: passing it is no trouble.
    qCDebug(lcStovixServices).noquote() << "removing the stale lock" << path;
    if (lock.removeStale())
        return true;
    qCWarning(lcStovixServices).noquote()
        << "cannot remove" << path << "- running without the check for another instance";
    return false;
#else
    // QLockFile judges an existing lock itself.
    return true;
#endif
}

void QtSingleApplication::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = channelName(m_id);
    if (!m_server->listen(name)) {
        // This instance holds the lock, so a socket of that name was left by
        // an instance that died.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            qCWarning(lcStovixServices) << "cannot listen on" << name << m_server->errorString();
    }
    // Peers only learn that an instance is there; whatever they send is dropped.
    connect(m_server, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
}

} // namespace SharedTools
