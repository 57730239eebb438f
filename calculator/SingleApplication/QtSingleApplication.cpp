#include "SingleApplication/QtSingleApplication.h"
#include "StovixLogging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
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

// Whether a process of that id runs on this machine.
bool processExists(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
#else
    Q_UNUSED(pid)
    return true;
#endif
}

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
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (m_lock->getLockInfo(&pid, &hostName, &appName)) {
        // Qt judges only locks of this host name; a lock of a process that is
        // gone is stale whatever host name it carries.
        if (processExists(pid))
            return false;
    } else {
        // Empty or unreadable: left by a crash while it was being written, or
        // being written this very moment (then it is fresh).
        const QDateTime modified = QFileInfo(path).lastModified();
        if (modified.isValid() && qAbs(modified.msecsTo(QDateTime::currentDateTime())) < 1000)
            return false;
    }
    qCWarning(lcStovixServices).noquote() << "removing the stale lock" << path;
    return QFile::remove(path);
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
