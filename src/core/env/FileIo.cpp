#include "core/env/FileIo.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

namespace fileio {
namespace {

#ifdef F_OFD_SETLK
constexpr int kLockTry = F_OFD_SETLK;
constexpr int kLockWait = F_OFD_SETLKW;
constexpr int kLockAsk = F_OFD_GETLK;
#else
constexpr int kLockTry = F_SETLK;
constexpr int kLockWait = F_SETLKW;
constexpr int kLockAsk = F_GETLK;
#endif

struct flock lockOf(short type, Range range = {})
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = range.start;
    lock.l_len = range.length;
    return lock;
}

short typeOf(Lock kind)
{
    return kind == Lock::Shared ? F_RDLCK : F_WRLCK;
}

template <typename Call>
auto retried(Call call)
{
    decltype(call()) rc;
    do
        rc = call();
    while (rc < 0 && errno == EINTR);
    return rc;
}

// The signal that ends a lock wait at its deadline. Its handler does nothing: the signal is
// there only to interrupt the waiting call, which is why it is installed without SA_RESTART.
int wakeSignal()
{
    static const int signal = [] {
        const int s = SIGRTMIN + 5;
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        return ::sigaction(s, &action, nullptr) == 0 ? s : 0;
    }();
    return signal;
}

// Waits in short naps: only where no timer can be had.
bool pollLock(int fd, Lock kind, std::chrono::steady_clock::time_point deadline)
{
    auto nap = std::chrono::milliseconds(1);
    for (;;) {
        if (tryLock(fd, kind))
            return true;
        if (errno != EAGAIN && errno != EACCES)
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = EAGAIN;
            return false;
        }
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::milliseconds(10));
    }
}

} // namespace

int open(const QByteArray &name, int flags, unsigned how, mode_t mode)
{
    flags |= O_CLOEXEC | O_NOCTTY;
    if (how & NoFollow)
        flags |= O_NOFOLLOW;
    if (how & NoBlock)
        flags |= O_NONBLOCK;
    return retried([&] { return ::open(name.constData(), flags, mode); });
}

bool close(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

bool status(int fd, struct stat &st)
{
    return ::fstat(fd, &st) == 0;
}

bool isRegular(int fd)
{
    struct stat st = {};
    return status(fd, st) && S_ISREG(st.st_mode);
}

qint64 readUpTo(int fd, char *into, qint64 size, off_t at)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, std::size_t(size - done), at + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool readAt(int fd, char *into, qint64 size, off_t at)
{
    const qint64 got = readUpTo(fd, into, size, at);
    if (got == size)
        return true;
    if (got >= 0)
        errno = 0;
    return false;
}

// Puts every byte down through `put` (one system call for what is left at `done`), going on
// after a short write; a call that takes nothing counts as EIO.
template <typename Put>
bool putAll(const char *data, qint64 size, Put put)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = put(data + done, size - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool writeAt(int fd, const char *data, qint64 size, off_t at)
{
    return putAll(data, size, [&](const char *from, qint64 left, qint64 done) {
        return ::pwrite(fd, from, std::size_t(left), at + off_t(done));
    });
}

bool writeAll(int fd, const char *data, qint64 size)
{
    return putAll(data, size, [&](const char *from, qint64 left, qint64) {
        return ::write(fd, from, std::size_t(left));
    });
}

bool truncate(int fd, off_t length)
{
    return retried([&] { return ::ftruncate(fd, length); }) == 0;
}

bool sync(int fd, Sync kind)
{
    return retried([&] { return kind == Sync::Data ? ::fdatasync(fd) : ::fsync(fd); }) == 0;
}

bool tryLock(int fd, Lock kind, Range range)
{
    struct flock lock = lockOf(typeOf(kind), range);
    return retried([&] { return ::fcntl(fd, kLockTry, &lock); }) == 0;
}

void unlock(int fd)
{
    struct flock lock = lockOf(F_UNLCK);
    retried([&] { return ::fcntl(fd, kLockTry, &lock); });
}

bool lockedByOthers(int fd, Lock kind, Range range)
{
    struct flock probe = lockOf(typeOf(kind), range);
    return ::fcntl(fd, kLockAsk, &probe) == 0 && probe.l_type != F_UNLCK;
}

// The limit is a timer that signals this thread, and keeps signalling every few milliseconds
// after the deadline so that a signal landing just before the wait began cannot leave it
// waiting for ever.
bool waitLock(int fd, Lock kind, std::chrono::steady_clock::time_point deadline)
{
    if (tryLock(fd, kind))
        return true;
    if (errno != EAGAIN && errno != EACCES)
        return false;
    const int signal = wakeSignal();
    if (signal == 0)
        return pollLock(fd, kind, deadline);
    struct sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event.sigev_notify_thread_id = ::gettid();
    timer_t timer;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return pollLock(fd, kind, deadline);

    sigset_t only, previous;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, &previous);
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
        deadline - std::chrono::steady_clock::now());
    const long long ns = std::max<long long>(left.count(), 1);
    struct itimerspec when = {};
    when.it_value.tv_sec = time_t(ns / 1000000000);
    when.it_value.tv_nsec = long(ns % 1000000000);
    when.it_interval.tv_nsec = 5 * 1000000;
    bool locked = false;
    int error = EAGAIN;
    if (::timer_settime(timer, 0, &when, nullptr) == 0) {
        for (;;) {
            struct flock lock = lockOf(typeOf(kind));
            if (::fcntl(fd, kLockWait, &lock) == 0) {
                locked = true;
                break;
            }
            error = errno;
            if (error != EINTR)
                break;
            if (std::chrono::steady_clock::now() >= deadline) {
                error = EAGAIN;
                break;
            }
        }
    }
    ::timer_delete(timer);
    // A signal already on its way must not interrupt some later call of this thread.
    ::pthread_sigmask(SIG_BLOCK, &only, nullptr);
    const struct timespec none = {};
    while (::sigtimedwait(&only, nullptr, &none) == signal) {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (!locked)
        errno = error;
    return locked;
}

Copy copyTo(int fd, off_t from, QIODevice &out)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (off_t at = from;;) {
        const qint64 got = readUpTo(fd, block.data(), block.size(), at);
        if (got < 0)
            return Copy::ReadFailed;
        if (got == 0)
            return Copy::Done;
        if (out.write(block.constData(), got) != got)
            return Copy::WriteFailed;
        at += off_t(got);
    }
}

int openRegularForReading(const QString &path)
{
    const int fd = open(QFile::encodeName(path), O_RDONLY, NoBlock);
    if (fd < 0)
        return -1;
    if (!isRegular(fd)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag is dropped so that nothing later
    // mistakes the descriptor for one that may answer EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

WholeFile readWholeFile(const QString &path, qint64 maxBytes)
{
    WholeFile file;
    const int fd = openRegularForReading(path);
    if (fd < 0) {
        file.error = errno;
        file.outcome = errno == ENOENT || errno == ENOTDIR  ? WholeFile::Missing
                       : errno == EINVAL || errno == EISDIR ? WholeFile::NotAFile
                                                            : WholeFile::Unreadable;
        return file;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        file.error = errno;
        file.outcome = WholeFile::Unreadable;
    } else if (qint64(st.st_size) > maxBytes) {
        file.outcome = WholeFile::TooLarge;
    } else {
        // The size is only where the buffer starts: the file may grow while it is read, and
        // what it holds is whatever the reads find up to its end, within the bound.
        // (The system's own tables say 0 and are read in pages.)
        const qint64 guess = st.st_size > 0 ? qint64(st.st_size) : 4096;
        QByteArray bytes(qsizetype(qMin(maxBytes, guess) + 1), Qt::Uninitialized);
        qint64 at = 0;
        file.outcome = WholeFile::Unreadable;
        for (;;) {
            const qint64 n = readUpTo(fd, bytes.data() + at, bytes.size() - at, off_t(at));
            if (n < 0) {
                file.error = errno;
                break;
            }
            at += n;
            if (at < bytes.size()) {
                bytes.resize(qsizetype(at));
                file.bytes = std::move(bytes);
                file.outcome = WholeFile::Read;
                break;
            }
            if (at > maxBytes) {
                file.outcome = WholeFile::TooLarge;
                break;
            }
            bytes.resize(qsizetype(qMin(maxBytes + 1, at * 2)));
        }
    }
    ::close(fd);
    return file;
}

} // namespace fileio
