#include "core/records/ArchiveFile.h"

#include "core/env/Faults.h"
#include "core/env/FileSystem.h"
#include "core/records/Record.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace records {
namespace {

// Open-file-description locks belong to the descriptor, not to the process, so closing some
// other descriptor of the same file cannot drop them. Over NFS both kinds become the server's
// byte-range locks.
#ifdef F_OFD_SETLK
constexpr int kLockTry = F_OFD_SETLK;
constexpr int kLockWait = F_OFD_SETLKW;
#else
constexpr int kLockTry = F_SETLK;
constexpr int kLockWait = F_SETLKW;
#endif

#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

std::chrono::milliseconds g_lockWaitLimit{3000};
std::function<void(bool)> g_lockWaitNotice;

// The sidecar: magic, record size (u32), offset (u64), length (u32), the new bytes, the old
// bytes, and a CRC-32 of everything between the magic and itself, all little-endian. The magic
// says which bytes a crash recovery writes: the new ones while the save is under way, the old
// ones once the save has failed and the desk was told so. Marking it is one small write that
// leaves the checksum valid. Sidecars of the first format (magic "VLRJNL01", the new bytes
// only, checksum from the magic on) are still applied.
constexpr char kRedoMagic[8] = {'V', 'L', 'R', 'J', 'N', 'L', '0', '2'};
constexpr char kUndoMagic[8] = {'V', 'L', 'R', 'U', 'N', 'D', 'O', '2'};
constexpr char kFirstMagic[8] = {'V', 'L', 'R', 'J', 'N', 'L', '0', '1'};
constexpr int kJournalHead = 24;
constexpr int kJournalTail = 4;

quint32 crc32(const char *data, qsizetype size)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putLE(QByteArray &out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

quint64 getLE(const char *in, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint64(quint8(in[i])) << (8 * i);
    return value;
}

int openReadWrite(const QByteArray &name, int extraFlags)
{
    int fd;
    do
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | extraFlags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

struct flock wholeFileLock()
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however far the file grows
    return lock;
}

bool tryLock(int fd)
{
    struct flock lock = wholeFileLock();
    int rc;
    do
        rc = ::fcntl(fd, kLockTry, &lock);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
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
bool pollLock(int fd, std::chrono::steady_clock::time_point deadline)
{
    auto nap = std::chrono::milliseconds(1);
    for (;;) {
        if (tryLock(fd))
            return true;
        if (errno != EAGAIN && errno != EACCES)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::milliseconds(10));
    }
}

// Waits in the system's own queue of the file's lock, so each desk gets the file as soon as the
// one before it lets go, however busy the folder is; only a holder that keeps the file past the
// limit (stopped, or stuck on a network) makes the wait give up. The limit is a timer that
// signals this thread, and keeps signalling every few milliseconds after the deadline so that
// a signal landing just before the wait began cannot leave it waiting for ever.
bool waitLock(int fd, std::chrono::steady_clock::time_point deadline)
{
    const int signal = wakeSignal();
    if (signal == 0)
        return pollLock(fd, deadline);
    struct sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event.sigev_notify_thread_id = ::gettid();
    timer_t timer;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return pollLock(fd, deadline);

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
            struct flock lock = wholeFileLock();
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

// Takes the lock, waiting for another copy's at most the limit.
bool lockWholeFile(int fd)
{
    if (tryLock(fd))
        return true;
    if (errno != EAGAIN && errno != EACCES)
        return false;
    if (g_lockWaitNotice)
        g_lockWaitNotice(true);
    const bool locked = waitLock(fd, std::chrono::steady_clock::now() + g_lockWaitLimit);
    const int error = errno;
    if (g_lockWaitNotice)
        g_lockWaitNotice(false);
    errno = error;
    return locked;
}

bool syncDescriptor(int fd)
{
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

bool writeAll(int fd, const char *data, qsizetype size, off_t position)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t put =
            ::pwrite(fd, data + done, std::size_t(size - done), position + off_t(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        done += put;
    }
    return true;
}

// Where a write is cut when a test or the crash benchmark asks for its first part alone: at
// the first page boundary inside it, as a power cut tends to cut it, else half-way.
qsizetype firstPart(off_t position, qsizetype size)
{
    constexpr off_t kPage = 4096;
    const off_t boundary = (position / kPage + 1) * kPage;
    if (boundary < position + off_t(size))
        return qsizetype(boundary - position);
    return size / 2;
}

// One write of a save, asked of the fault probe before, inside and after it.
bool writeStep(int fd, const char *data, qsizetype size, off_t position, faults::Step step)
{
    if (!faults::pass(step, faults::Moment::Before))
        return false;
    if (faults::active()) {
        const qsizetype first = firstPart(position, size);
        if (!writeAll(fd, data, first, position) || !faults::pass(step, faults::Moment::Inside) ||
            !writeAll(fd, data + first, size - first, position + off_t(first)))
            return false;
    } else if (!writeAll(fd, data, size, position)) {
        return false;
    }
    return faults::pass(step, faults::Moment::After);
}

bool syncStep(int fd, faults::Step step)
{
    return faults::pass(step, faults::Moment::Before) && syncDescriptor(fd) &&
           faults::pass(step, faults::Moment::After);
}

int openNoFollow(const QByteArray &name, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegular(int fd)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Opens the sidecar's place for a new sidecar. Only a regular file of ours belongs there; a
// link, a pipe or a file this desk may not write (left by another program or another user)
// is taken away first, since its name is ours. A folder cannot be taken away: then -1 with
// errno EISDIR.
int createSidecar(const QByteArray &name, mode_t mode)
{
    int fd = openNoFollow(name, O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd >= 0 && isRegular(fd))
        return fd;
    if (fd >= 0) {
        ::close(fd);
    } else if (errno == ENOENT || errno == ENOSPC || errno == EROFS || errno == EDQUOT) {
        return -1;
    }
    struct stat st = {};
    if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    ::unlink(name.constData());
    fd = openNoFollow(name, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd >= 0 && !isRegular(fd)) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

} // namespace

ArchiveFile::ArchiveFile(QString path, int recordSize)
    : m_path(std::move(path)), m_recordSize(recordSize)
{
}

ArchiveFile::ArchiveFile(QString path, const RecordLayout &layout)
    : ArchiveFile(std::move(path), layout.size())
{
}

ArchiveFile::~ArchiveFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ArchiveFile::fail(const QString &what) const
{
    throw FileError(QStringLiteral("%1: %2").arg(m_path, what));
}

void ArchiveFile::openOrCreate()
{
    if (isOpen())
        fail(QStringLiteral("already open"));
    if (m_recordSize <= 0)
        fail(QStringLiteral("no record size"));
    const QByteArray name = QFile::encodeName(m_path);
    int fd = -1;
    // Creating is tried only when the file does not exist, and exclusively: a file that exists
    // but refuses writing must stay as it is, never be replaced by an empty one. Another copy
    // may create the file between the two calls; then it is opened again.
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = openReadWrite(name, 0);
        if (fd >= 0 || errno != ENOENT)
            break;
        if (fs::folderIsReadOnly(m_path))
            fail(QStringLiteral("the folder is read-only"));
        fd = openReadWrite(name, O_CREAT | O_EXCL);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        fail(qt_error_string(errno));

    // The rule of fs::isReadOnly(): a program running as root opens a read-only file anyway,
    // so the owner's write bit decides; a refused write has already failed the open. It is
    // read from the open descriptor because the path lookups cost more than the whole read.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !(st.st_mode & S_IWUSR)) {
        ::close(fd);
        fail(QStringLiteral("read-only"));
    }
    if (!lockWholeFile(fd)) {
        const int error = errno;
        ::close(fd);
        fail(QStringLiteral("cannot lock: %1").arg(qt_error_string(error)));
    }
    m_fd = fd;
    m_mode = st.st_mode & 07777;
    try {
        recoverJournal();
    } catch (...) {
        ::close(m_fd);
        m_fd = -1;
        throw;
    }
}

QString ArchiveFile::journalPath(const QString &archivePath)
{
    return archivePath + QStringLiteral(".jnl");
}

// A save cut short left its sidecar. A whole one that fits this archive says which bytes the
// record must hold: the new ones of a save that crashed before it could be reported (writing
// them again is harmless if they were already written), or the old ones of a save that failed
// and was reported failed. A torn one, or one that does not fit, means the archive was never
// touched: it is dropped. Only a regular file is a sidecar; anything else under its name (a
// link, a pipe, a folder, a file this desk may not read) is none of ours and is left alone.
void ArchiveFile::recoverJournal()
{
    const QByteArray name = QFile::encodeName(journalPath(m_path));
    const int jfd = openNoFollow(name, O_RDONLY);
    if (jfd < 0)
        return;
    struct stat st = {};
    if (::fstat(jfd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(jfd);
        return;
    }
    const qint64 firstSize = qint64(kJournalHead) + m_recordSize + kJournalTail;
    const qint64 size = firstSize + m_recordSize;
    QByteArray journal;
    if (st.st_size == size || st.st_size == firstSize) {
        journal.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < journal.size()) {
            const ssize_t got =
                ::pread(jfd, journal.data() + done, std::size_t(journal.size() - done), done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        journal.resize(done);
    }
    ::close(jfd);

    const char *bytes = nullptr;
    const auto magicIs = [&](const char(&magic)[8]) {
        return std::equal(std::begin(magic), std::end(magic), journal.constData());
    };
    const auto checksum = [&](qsizetype from) {
        return getLE(journal.constData() + journal.size() - kJournalTail, kJournalTail) ==
               crc32(journal.constData() + from, journal.size() - kJournalTail - from);
    };
    if (journal.size() == size && (magicIs(kRedoMagic) || magicIs(kUndoMagic)) &&
        checksum(sizeof kRedoMagic))
        bytes = journal.constData() + kJournalHead + (magicIs(kUndoMagic) ? m_recordSize : 0);
    else if (journal.size() == firstSize && magicIs(kFirstMagic) && checksum(0))
        bytes = journal.constData() + kJournalHead;
    if (bytes) {
        const quint64 recordSize = getLE(journal.constData() + 8, 4);
        const quint64 offset = getLE(journal.constData() + 12, 8);
        const quint64 length = getLE(journal.constData() + 20, 4);
        struct stat archive = {};
        if (::fstat(m_fd, &archive) != 0)
            fail(qt_error_string(errno));
        if (recordSize == quint64(m_recordSize) && length == recordSize &&
            offset % recordSize == 0 && offset + length <= quint64(archive.st_size)) {
            if (!writeAll(m_fd, bytes, m_recordSize, off_t(offset)) || !syncDescriptor(m_fd))
                fail(QStringLiteral("cannot apply the journal: %1").arg(qt_error_string(errno)));
        }
    }
    // Once applied, the sidecar is spent; a failed removal only means the same bytes are
    // written again at the next open.
    ::unlink(name.constData());
    fs::syncFolder(QFileInfo(m_path).absolutePath());
}

// The sidecar of one overwrite, open until the overwrite has ended.
class ArchiveFile::Sidecar {
public:
    explicit Sidecar(QByteArray name) : m_name(std::move(name)) {}
    ~Sidecar()
    {
        if (m_fd < 0)
            return;
        if (m_removed)
            fs::closeRemovedLater(m_fd);
        else
            ::close(m_fd);
    }
    bool remove()
    {
        m_removed = ::unlink(m_name.constData()) == 0;
        return m_removed;
    }
    Sidecar(const Sidecar &) = delete;
    Sidecar &operator=(const Sidecar &) = delete;

    QByteArray m_name;
    int m_fd = -1;
    bool m_removed = false;
};

void ArchiveFile::writeJournal(Sidecar &sidecar, qint64 position, const QByteArray &bytes,
                               const char *old)
{
    QByteArray journal;
    journal.reserve(kJournalHead + 2 * bytes.size() + kJournalTail);
    journal.append(kRedoMagic, sizeof kRedoMagic);
    putLE(journal, quint64(m_recordSize), 4);
    putLE(journal, quint64(position), 8);
    putLE(journal, quint64(bytes.size()), 4);
    journal += bytes;
    journal.append(old, bytes.size());
    putLE(journal,
          crc32(journal.constData() + sizeof kRedoMagic, journal.size() - sizeof kRedoMagic), 4);

    // Made readable by everyone who may read the archive: the next desk to open it, whoever
    // runs it, must be able to finish what this one started.
    const int jfd = createSidecar(sidecar.m_name, m_mode & 0666);
    if (jfd < 0) {
        // A folder of that name, made by hand, cannot be taken away: the save goes on without
        // its crash cover rather than refusing the desk; a failure still puts the old bytes
        // back.
        if (errno == EISDIR)
            return;
        fail(QStringLiteral("cannot write the journal: %1").arg(qt_error_string(errno)));
    }
    sidecar.m_fd = jfd;
    ::fchmod(jfd, m_mode & 0666);
    if (!writeStep(jfd, journal.constData(), journal.size(), 0, faults::Step::SidecarWrite) ||
        !syncStep(jfd, faults::Step::SidecarSync)) {
        const int error = errno;
        // A sidecar that may be cut is dropped at once; the record is not touched.
        ::unlink(sidecar.m_name.constData());
        fail(QStringLiteral("cannot write the journal: %1").arg(qt_error_string(error)));
    }
    // The sidecar must be found after a power cut before the record is touched. Where its own
    // sync already made its name lasting, syncing the folder again would only cost a disk
    // flush; the step stays, for the crash tests that stop there.
    if (faults::pass(faults::Step::SidecarFolderSync, faults::Moment::Before) &&
        !fs::fileSyncKeepsNewName(jfd))
        fs::syncFolder(QFileInfo(m_path).absolutePath());
    faults::pass(faults::Step::SidecarFolderSync, faults::Moment::After);
}

// The overwrite failed after its sidecar was made, and the desk is about to be told so: the
// record gets its old bytes back and the sidecar goes. Where the old bytes cannot be written
// now, the sidecar is marked so that the next open writes them, not the new ones.
void ArchiveFile::rollBack(Sidecar &sidecar, qint64 position, const char *old)
{
    const bool restored =
        writeStep(m_fd, old, m_recordSize, off_t(position), faults::Step::RestoreWrite) &&
        syncStep(m_fd, faults::Step::RestoreSync);
    if (sidecar.m_fd < 0)
        return;
    if (restored && sidecar.remove()) {
        fs::syncFolder(QFileInfo(m_path).absolutePath());
        return;
    }
    const bool marked =
        writeAll(sidecar.m_fd, kUndoMagic, sizeof kUndoMagic, 0) && syncDescriptor(sidecar.m_fd);
    // The record holds its old bytes and the sidecar could be neither removed nor marked: an
    // empty sidecar is dropped by the next open, where a whole one would bring the failed
    // save back.
    if (!marked && restored && ::ftruncate(sidecar.m_fd, 0) == 0)
        syncDescriptor(sidecar.m_fd);
}

void ArchiveFile::close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is gone whatever close() says; retrying could close someone else's.
    if (::close(fd) != 0 && errno != EINTR)
        fail(qt_error_string(errno));
}

void ArchiveFile::requireOpen() const
{
    if (m_fd < 0)
        fail(QStringLiteral("not open"));
}

void ArchiveFile::requireRecord(qint64 n) const
{
    const qint64 count = recordCount();
    if (n < 1 || n > count)
        fail(QStringLiteral("no record %1 in %2").arg(n).arg(count));
}

void ArchiveFile::requireSize(const QByteArray &bytes) const
{
    if (bytes.size() != m_recordSize)
        fail(QStringLiteral("a record of %1 bytes instead of %2")
                 .arg(bytes.size())
                 .arg(m_recordSize));
}

qint64 ArchiveFile::recordCount() const
{
    requireOpen();
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        fail(qt_error_string(errno));
    return qint64(st.st_size) / m_recordSize;
}

QByteArray ArchiveFile::read(qint64 n) const
{
    return readRange(n, 1);
}

QByteArray ArchiveFile::readRange(qint64 first, qint64 count) const
{
    if (count < 1)
        return {};
    requireRange(first, count);
    QByteArray bytes(qsizetype(count * m_recordSize), Qt::Uninitialized);
    readBytes(first, count, bytes.data());
    return bytes;
}

void ArchiveFile::readRange(qint64 first, qint64 count, char *into) const
{
    if (count < 1)
        return;
    requireRange(first, count);
    readBytes(first, count, into);
}

void ArchiveFile::requireRange(qint64 first, qint64 count) const
{
    const qint64 total = recordCount();
    if (first < 1 || first + count - 1 > total)
        fail(QStringLiteral("no records %1 to %2 in %3")
                 .arg(first)
                 .arg(first + count - 1)
                 .arg(total));
}

void ArchiveFile::readBytes(qint64 first, qint64 count, char *into) const
{
    const qint64 size = count * m_recordSize;
    const off_t position = off_t(first - 1) * m_recordSize;
    qint64 done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(m_fd, into + done, std::size_t(size - done), position + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(qt_error_string(errno));
        if (got == 0)
            fail(QStringLiteral("record %1 ends early").arg(first));
        done += got;
    }
}

void ArchiveFile::read(qint64 n, Record &into) const
{
    requireOpen();
    if (into.bytes().size() != m_recordSize)
        fail(QStringLiteral("the record buffer does not fit this archive"));
    into.setBytes(read(n));
}

void ArchiveFile::overwrite(qint64 n, const QByteArray &bytes)
{
    requireSize(bytes);
    requireRecord(n);
    const qint64 position = (n - 1) * m_recordSize;
    QByteArray old(m_recordSize, Qt::Uninitialized);
    readBytes(n, 1, old.data());
    Sidecar sidecar(QFile::encodeName(journalPath(m_path)));
    writeJournal(sidecar, position, bytes, old.constData());
    // From here on a crash leaves a whole sidecar, which the next open applies; a failure
    // reported to the desk must leave the old record, now and after the next open.
    const bool saved =
        writeStep(m_fd, bytes.constData(), bytes.size(), off_t(position),
                  faults::Step::RecordWrite) &&
        syncStep(m_fd, faults::Step::RecordSync) &&
        (sidecar.m_fd < 0 ||
         (faults::pass(faults::Step::SidecarRemoval, faults::Moment::Before) && sidecar.remove() &&
          faults::pass(faults::Step::SidecarRemoval, faults::Moment::After)));
    if (!saved) {
        const int error = errno;
        rollBack(sidecar, position, old.constData());
        fail(qt_error_string(error));
    }
}

void ArchiveFile::overwrite(qint64 n, const Record &record)
{
    overwrite(n, record.bytes());
}

qint64 ArchiveFile::append(const QByteArray &bytes)
{
    requireSize(bytes);
    requireOpen();
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        fail(qt_error_string(errno));
    const qint64 count = qint64(st.st_size) / m_recordSize;
    const off_t position = off_t(count * m_recordSize);
    // The uncounted tail is written over; a failed append puts it back as it was.
    QByteArray tail(qsizetype(st.st_size - position), Qt::Uninitialized);
    if (!tail.isEmpty() &&
        ::pread(m_fd, tail.data(), std::size_t(tail.size()), position) != tail.size())
        tail.clear();
    try {
        if (!writeStep(m_fd, bytes.constData(), bytes.size(), position,
                       faults::Step::AppendWrite) ||
            !syncStep(m_fd, faults::Step::AppendSync))
            fail(qt_error_string(errno));
    } catch (const FileError &) {
        // Nothing of a failed append stays counted: the file gets its former length back.
        int rc;
        do
            rc = ::ftruncate(m_fd, st.st_size);
        while (rc < 0 && errno == EINTR);
        if (!tail.isEmpty())
            writeAll(m_fd, tail.constData(), tail.size(), position);
        throw;
    }
    return count + 1;
}

qint64 ArchiveFile::append(const Record &record)
{
    return append(record.bytes());
}

std::chrono::milliseconds lockWaitLimit()
{
    return g_lockWaitLimit;
}

void setLockWaitLimit(std::chrono::milliseconds limit)
{
    g_lockWaitLimit = limit;
}

void setLockWaitNotice(std::function<void(bool)> notice)
{
    g_lockWaitNotice = std::move(notice);
}

} // namespace records
