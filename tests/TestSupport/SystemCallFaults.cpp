/*
 * Stands in for write, pwrite, fsync, fdatasync, close, linkat, read and nanosleep. Each one finds
 * the C library's own function through dlsym(RTLD_NEXT) and passes the call on unless a test
 * object has armed something. FailingCall publishes one heap Fault through an atomic pointer. The
 * hooks then find each descriptor's path through /proc/self/fd and fail or shorten calls on files
 * under the fault's folder. ReadCount publishes a counter that read adds to, and SleepLog turns on
 * a shared list that nanosleep fills for the thread that made the log. Each object clears its
 * pointer or flag when it ends.
 */
#include "TestSupport/SystemCallFaults.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

using SystemCallFaults::Call;

// bytesBefore is the write budget and bytesWritten is what has passed since arming. fail sets
// failed, and unless lasting is set, faultFor then ignores the fault.
struct Fault
{
    Call call;
    std::string folder; // canonical, with a trailing '/'
    int error;
    long long bytesBefore;
    long long bytesWritten;
    bool failed;
    // Fails every call once it failed, as a full disk does.
    bool lasting;
};

// One fault at a time; the tests arm it on the GUI thread.
std::atomic<Fault*> armed { nullptr };

// The path is compared as a string with the /proc link target, which names the resolved file, so
// it is stored in canonical form.
struct ReadCounter
{
    std::string path; // canonical
    std::atomic<long long> bytes { 0 };
};

std::atomic<ReadCounter*> counting { nullptr };

// The sleep log's thread; the sleeps are written and read on it alone.
std::atomic<bool> loggingSleeps { false };
std::atomic<std::thread::id> sleepingThread { std::thread::id() };
QList<double> loggedSleeps;

// Finds the next definition of `name` after this object in the lookup order, so a hook reaches the
// real call instead of itself.
template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The path that `fd` was opened with; empty when it cannot be told.
std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    // readlink adds no terminating NUL, so the string is built from the returned length. A failed
    // call gives an empty path, which lies in no folder.
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

bool insideFolder(const Fault& fault, const std::string& path)
{
    // A prefix test. The folder ends in '/', so the folder /tmp/x/ matches /tmp/x/f and
    // /tmp/x/sub/g but not /tmp/xy/f.
    return path.compare(0, fault.folder.size(), fault.folder) == 0;
}

// The armed fault when it applies to a call of kind `call` on `fd`.
Fault* faultFor(Call call, int fd)
{
    Fault* fault = armed.load();
    // The call passes through unchanged for a spent one-shot fault, another kind of call, or a
    // file outside the folder.
    if (!fault || (fault->failed && !fault->lasting) || fault->call != call || !insideFolder(*fault, pathOf(fd)))
        return nullptr;
    return fault;
}

// The armed link fault when `path` (relative to the folder `dirFd`) lies in its folder.
Fault* linkFaultFor(int dirFd, const char* path)
{
    Fault* fault = armed.load();
    // This check ignores failed, so a Link fault fails every linkat while it is armed.
    if (!fault || fault->call != Call::Link || !path)
        return nullptr;
    std::string full(path);
    // A relative new path is made absolute. For AT_FDCWD it is joined to the current directory,
    // and otherwise to the path of the folder descriptor. For example, a dirFd open on /tmp/x with
    // the path "t1" gives /tmp/x/t1.
    if (full.empty() || full.front() != '/') {
        std::string base;
        if (dirFd == AT_FDCWD) {
            char cwd[4096];
            base = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
        } else {
            base = pathOf(dirFd);
        }
        full = base + '/' + full;
    }
    return insideFolder(*fault, full) ? fault : nullptr;
}

int fail(Fault* fault)
{
    // Marks the fault spent and reports its errno through the -1 return that system calls use.
    fault->failed = true;
    errno = fault->error;
    return -1;
}

// A write of `count` bytes under the fault: cut to what may still pass, or
// failed when nothing may.
template <typename Write> ssize_t faultyWrite(Fault* fault, size_t count, const Write& write)
{
    // For example, bytesBefore 100 with 80 already written leaves room for 20. A 50-byte write is
    // then passed on as 20 bytes and returns short, and the next write finds no room and fails.
    const long long room = fault->bytesBefore - fault->bytesWritten;
    if (room <= 0)
        return fail(fault);
    const ssize_t done = write(std::min<size_t>(count, size_t(room)));
    // A failing real write returns -1 and so uses none of the budget.
    if (done > 0)
        fault->bytesWritten += done;
    return done;
}

} // namespace

namespace SystemCallFaults {

FailingCall::FailingCall(Call call, const QString& folder, int error, qint64 bytesBefore, bool lasting)
{
    // The '/' is added so that insideFolder's prefix test matches /proc link targets.
    const QByteArray canonical = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    armed.store(new Fault { call, canonical.toStdString(), error, bytesBefore, 0, false, lasting });
}

FailingCall::~FailingCall()
{
    // exchange takes the pointer and clears it in one step, so a hook that loads it after this
    // sees no fault.
    delete armed.exchange(nullptr);
}

bool FailingCall::failed() const
{
    const Fault* fault = armed.load();
    return fault && fault->failed;
}

DiskFault::DiskFault(const QString& kind, const QString& folder, qint64 bytes)
{
    // Only one of the two members is set. "full" limits file size for the whole process rather
    // than for the folder, and an unknown kind arms nothing but a warning.
    if (kind == QLatin1String("full"))
        m_limit = std::make_unique<FileFaults::FileSizeLimit>(rlim_t(bytes));
    else if (kind == QLatin1String("write"))
        m_call = std::make_unique<FailingCall>(Call::Write, folder, ENOSPC, bytes);
    else if (kind == QLatin1String("no space"))
        m_call = std::make_unique<FailingCall>(Call::Write, folder, ENOSPC, bytes, true);
    else if (kind == QLatin1String("fsync"))
        m_call = std::make_unique<FailingCall>(Call::Fsync, folder);
    else if (kind == QLatin1String("close"))
        m_call = std::make_unique<FailingCall>(Call::Close, folder);
    else
        qWarning().noquote() << "no disk fault named" << kind;
}

DiskFault::~DiskFault() = default;

ReadCount::ReadCount(const QString& path)
{
    auto* counter = new ReadCounter;
    counter->path = QFile::encodeName(QFileInfo(path).canonicalFilePath()).toStdString();
    // Any previous counter is deleted, so only the latest ReadCount counts bytes.
    delete counting.exchange(counter);
}

ReadCount::~ReadCount()
{
    delete counting.exchange(nullptr);
}

qint64 ReadCount::bytes() const
{
    const ReadCounter* counter = counting.load();
    return counter ? counter->bytes.load() : 0;
}

SleepLog::SleepLog()
{
    // The list is cleared and the thread recorded before the flag turns on, so nanosleep only
    // appends for this thread.
    loggedSleeps.clear();
    sleepingThread = std::this_thread::get_id();
    loggingSleeps = true;
}

SleepLog::~SleepLog()
{
    loggingSleeps = false;
}

QList<double> SleepLog::sleepsMs() const
{
    return loggedSleeps;
}

} // namespace SystemCallFaults

extern "C" {

ssize_t write(int fd, const void* data, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (Fault* fault = faultFor(Call::Write, fd))
        return faultyWrite(fault, count, [&](size_t part) { return real(fd, data, part); });
    return real(fd, data, count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (Fault* fault = faultFor(Call::Write, fd))
        return faultyWrite(fault, count, [&](size_t part) { return real(fd, data, part, offset); });
    return real(fd, data, count, offset);
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (Fault* fault = faultFor(Call::Fsync, fd))
        return fail(fault);
    return real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    if (Fault* fault = faultFor(Call::Fsync, fd))
        return fail(fault);
    return real(fd);
}

int linkat(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, int flags)
{
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    // Only the new path decides whether the call fails; the old path is not looked at.
    if (Fault* fault = linkFaultFor(newDirFd, newPath))
        return fail(fault);
    return real(oldDirFd, oldPath, newDirFd, newPath, flags);
}

ssize_t read(int fd, void* data, size_t count)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    // The real read runs first, so only the bytes it actually returned are counted. The
    // descriptor's path is looked up only while a counter is set.
    const ssize_t done = real(fd, data, count);
    ReadCounter* counter = counting.load();
    if (counter && done > 0 && pathOf(fd) == counter->path)
        counter->bytes += done;
    return done;
}

int nanosleep(const struct timespec* request, struct timespec* remaining)
{
    static const auto real = next<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
    const int result = real(request, remaining);
    // A sleep a signal cut short is asked for again with what remained: only
    // the call that ends it is logged.
    if (result == 0 && loggingSleeps && sleepingThread.load() == std::this_thread::get_id())
        loggedSleeps << request->tv_sec * 1000.0 + request->tv_nsec / 1e6;
    return result;
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    if (Fault* fault = faultFor(Call::Close, fd)) {
        // The real close runs first, so the descriptor is released even though the call reports a
        // failure.
        real(fd);
        return fail(fault);
    }
    return real(fd);
}

} // extern "C"
