#ifndef STOVIX_SYSTEMCALLFAULTS_H
#define STOVIX_SYSTEMCALLFAULTS_H

// System calls that fail on purpose, for the tests of the file writers: a
// disk that fails half-way through a write, an fsync that reports EIO, a
// close that reports a lost write-back, a folder that gives an unnamed file
// no name; a count of the bytes read from one file, for the tests of the
// readers; and a log of the sleeps a thread asks for, for the tests of
// waiting loops. A test executable gets them by linking the object library
// SystemCallFaults: its write, pwrite, fsync, fdatasync, close, linkat, read
// and nanosleep then stand before the C library's for every library of the
// process.
// Unarmed, they pass each call on unchanged.
// Include it with #include "TestSupport/SystemCallFaults.h".

#include "TestSupport/FileFaults.h"

#include <QList>
#include <QString>

#include <cerrno>
#include <memory>

namespace SystemCallFaults {

enum class Call {
    Write, // write and pwrite
    Fsync, // fsync and fdatasync
    Close,
    // linkat naming a file inside the folder, by which Qt names its unnamed
    // (O_TMPFILE) temporary files: it fails every time while armed, as in a
    // folder that refuses such links.
    Link,
};

// While alive, the first call of kind `call` on a file inside `folder` fails
// with `error`; later calls go through again (Link: every call fails), or,
// `lasting`, fail too. A write fails once
// `bytesBefore` bytes have been written to files of the folder since the
// fault was armed (a write that would cross that mark is cut short there).
// A failing close still closes the descriptor, as the system's does.
class FailingCall
{
public:
    FailingCall(Call call, const QString& folder, int error = EIO, qint64 bytesBefore = 0, bool lasting = false);
    ~FailingCall();
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

    // Whether the call has failed.
    bool failed() const;
};

// The failing disk a table row names, while the object lives: "full" (no
// file grows beyond `bytes`, as FileFaults::FileSizeLimit), "write" (a write
// fails with ENOSPC once `bytes` bytes went through), "no space" (so does
// every write after it, as on a full disk), "fsync" or "close" (the first one
// fails with EIO); all but the first on files inside `folder`.
class DiskFault
{
public:
    DiskFault(const QString& kind, const QString& folder, qint64 bytes);
    ~DiskFault();
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;

private:
    std::unique_ptr<FileFaults::FileSizeLimit> m_limit;
    std::unique_ptr<FailingCall> m_call;
};

// While alive, counts the bytes read (read(2)) through any descriptor open on
// the file that `path` names (a link counts as what it links to): how much of
// a file a reader took in, whatever the time it took. One at a time.
class ReadCount
{
public:
    explicit ReadCount(const QString& path);
    ~ReadCount();
    ReadCount(const ReadCount&) = delete;
    ReadCount& operator=(const ReadCount&) = delete;

    qint64 bytes() const;
};

// While alive, records the sleeps (nanosleep, as QThread::msleep and
// QTest::qSleep make them) that the thread which made it asks for: the steps
// of a waiting loop, whatever the time each took. One at a time.
class SleepLog
{
public:
    SleepLog();
    ~SleepLog();
    SleepLog(const SleepLog&) = delete;
    SleepLog& operator=(const SleepLog&) = delete;

    // The length of each sleep that ran to its end, in milliseconds as asked
    // (what remained, for one asked again after a signal cut it short), in order.
    QList<double> sleepsMs() const;
};

} // namespace SystemCallFaults

#endif // STOVIX_SYSTEMCALLFAULTS_H
