#ifndef SHAREDTOOLS_QTSINGLEAPPLICATION_H
#define SHAREDTOOLS_QTSINGLEAPPLICATION_H

#include <QApplication>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace SharedTools {

// The application object of a program that runs once per user.
//
// The first instance of an application id takes a lock file and listens on a
// local socket, both named from the id and the user; later instances see the
// lock taken. The lock lives in the user's runtime folder (or a folder of the
// temporary folder that only the user can write), the socket in the
// temporary folder. The socket only marks the instance as present: nothing is
// sent over it and nothing it receives is acted on. Only a lock that a
// running instance of this program for this user holds keeps a new instance
// from starting; any other lock file (left by a process that died, naming a
// process that now runs something else, empty, unreadable or cut short) is
// stale whatever its age, and so is anything else at the lock path (a folder,
// a FIFO, a link, a file too large to be a lock): it is judged without being
// read and removed, or, where it cannot be, passed by: the instance then runs
// without the check.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    QString id() const;

    // Whether another instance of this id holds the lock; with a process id,
    // whether that process is the one holding it. While no other instance
    // holds it, this instance takes it over. False when the lock file cannot
    // be made at all: the instance then runs without its channel.
    bool isRunning(qint64 pid = -1);

    // The full name of the local socket this instance listens on; empty while
    // it does not hold the lock.
    QString serverName() const;

    // The names both parts of the channel derive from the application id and
    // the current user: the same id always gives the same name for one user.
    static QString channelName(const QString& id);
    // Empty when the user has no private folder to keep it in.
    static QString lockFilePath(const QString& id);

private:
    bool acquire();
    // Removes what stands at `path` unless it is the lock of a running
    // instance; false when that lock is held, or what is there stays.
    bool clearLockPath(const QString& path);
    void listen();

    const QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_heldElsewhere = false; // another instance holds the lock
    bool m_withoutLock = false; // no lock can be had: this instance runs without it
    qint64 m_holder = 0; // the process id its lock names
};

} // namespace SharedTools

#endif // SHAREDTOOLS_QTSINGLEAPPLICATION_H
