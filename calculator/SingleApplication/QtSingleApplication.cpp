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

// The lock file as a file descriptor with the native lock that QLockFile
// takes on it; released and closed with the object.
class NativeLock
{
public:
    explicit NativeLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
        m_heldElsewhere = !m_locked && errno == EWOULDBLOCK;
    }
    ~NativeLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    NativeLock(const NativeLock&) = delete;
    NativeLock& operator=(const NativeLock&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // A running instance holds it (or one is taking it this moment).
    bool heldElsewhere() const { return m_heldElsewhere; }

    // Removes `path` if it is still the file this object opened.
    bool removeFile(const QString& path) const
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat opened;
        struct stat current;
        return ::fstat(m_fd, &opened) == 0 && ::stat(name.constData(), &current) == 0 && opened.st_dev == current.st_dev
            && opened.st_ino == current.st_ino && ::unlink(name.constData()) == 0;
    }

private:
    int m_fd = -1;
    bool m_locked = false;
    bool m_heldElsewhere = false;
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
    // Only a lock that another process holds tells of another instance. A lock
    // file that cannot be made at all (a temporary folder that is missing or
    // not writable) must not make the program refuse to start as if one ran.
    if (m_lock->error() != QLockFile::LockFailedError)
        return false;
    if (pid == -1)
        return true;
    qint64 owner = 0;
    QString hostName;
    QString appName;
    return m_lock->getLockInfo(&owner, &hostName, &appName) && owner == pid;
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

bool QtSingleApplication::removeStaleLock()
{
    const QString path = lockFilePath(m_id);
#ifdef Q_OS_UNIX
    // Only a running instance holds the lock: it keeps QLockFile's native lock
    // on the file, taken the moment the file is made, and the file names it.
    // Anything else is stale, whatever its age: a file that names no live
    // instance of this user, an empty file, garbage, or a write cut short by a
    // power loss. The native lock is held while the file goes, so that no
    // instance can take it in between.
    const NativeLock file(path);
    if (!file.isOpen())
        return !QFileInfo::exists(path); // gone already: free to take
    if (file.heldElsewhere())
        return false;
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (m_lock->getLockInfo(&pid, &hostName, &appName) && isLiveInstance(pid))
        return false;
    qCWarning(lcStovixServices).noquote() << "removing the stale lock" << path;
    return file.removeFile(path);
#else
    qCWarning(lcStovixServices).noquote() << "removing the stale lock" << path;
    return QFile::remove(path);
#endif
}

bool QtSingleApplication::acquire()
{
    if (m_lock->isLocked())
        return true;

    if (!m_lock->tryLock(0)
        && !(m_lock->error() == QLockFile::LockFailedError && removeStaleLock() && m_lock->tryLock(0))) {
        if (m_lock->error() != QLockFile::LockFailedError)
            qCWarning(lcStovixServices) << "cannot create the lock file" << lockFilePath(m_id);
        return false;
    }
    listen();
    return true;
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
