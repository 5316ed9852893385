#include "core/records/ArchiveFile.h"

#include "core/env/FileSystem.h"
#include "core/records/Record.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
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
#else
constexpr int kLockTry = F_SETLK;
#endif

std::chrono::milliseconds g_lockWaitLimit{3000};
std::function<void(bool)> g_lockWaitNotice;
OverwriteStop g_stop = OverwriteStop::Never;

// The sidecar: magic, record size (u32), offset (u64), length (u32), the new bytes, and a
// CRC-32 of everything before it, all little-endian.
constexpr char kJournalMagic[8] = {'V', 'L', 'R', 'J', 'N', 'L', '0', '1'};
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

bool tryLock(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however far the file grows
    int rc;
    do
        rc = ::fcntl(fd, kLockTry, &lock);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// Waits for the lock in short naps, up to the limit. Nothing better is offered by the system:
// a blocking wait cannot be given a deadline.
bool lockWholeFile(int fd)
{
    if (tryLock(fd))
        return true;
    if (errno != EAGAIN && errno != EACCES)
        return false;
    if (g_lockWaitNotice)
        g_lockWaitNotice(true);
    const auto deadline = std::chrono::steady_clock::now() + g_lockWaitLimit;
    auto nap = std::chrono::milliseconds(2);
    bool locked = false;
    int error = EAGAIN;
    while (!locked && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::milliseconds(50));
        locked = tryLock(fd);
        error = errno;
        if (!locked && error != EAGAIN && error != EACCES)
            break;
    }
    if (g_lockWaitNotice)
        g_lockWaitNotice(false);
    if (!locked)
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

// An overwrite cut short by a crash left its sidecar. A whole one that fits this archive holds
// the record as the desk saved it: write it again (harmless if it was already written). A torn
// one, or one that does not fit, means the archive was never touched: drop it.
void ArchiveFile::recoverJournal()
{
    const QByteArray name = QFile::encodeName(journalPath(m_path));
    int jfd;
    do
        jfd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    while (jfd < 0 && errno == EINTR);
    if (jfd < 0) {
        if (errno == ENOENT)
            return;
        fail(QStringLiteral("cannot read the journal: %1").arg(qt_error_string(errno)));
    }
    struct stat st = {};
    QByteArray journal;
    const bool sized = ::fstat(jfd, &st) == 0;
    const qint64 expected = qint64(kJournalHead) + m_recordSize + kJournalTail;
    if (sized && st.st_size == expected) {
        journal.resize(qsizetype(expected));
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
    if (!sized)
        fail(QStringLiteral("cannot read the journal"));

    bool whole =
        journal.size() == expected &&
        std::equal(std::begin(kJournalMagic), std::end(kJournalMagic), journal.constData()) &&
        getLE(journal.constData() + journal.size() - kJournalTail, kJournalTail) ==
            crc32(journal.constData(), journal.size() - kJournalTail);
    if (whole) {
        const quint64 size = getLE(journal.constData() + 8, 4);
        const quint64 offset = getLE(journal.constData() + 12, 8);
        const quint64 length = getLE(journal.constData() + 20, 4);
        struct stat archive = {};
        if (::fstat(m_fd, &archive) != 0)
            fail(qt_error_string(errno));
        whole = size == quint64(m_recordSize) && length == size && offset % size == 0 &&
                offset + length <= quint64(archive.st_size);
        if (whole) {
            if (!writeAll(m_fd, journal.constData() + kJournalHead, m_recordSize, off_t(offset)) ||
                !syncDescriptor(m_fd))
                fail(QStringLiteral("cannot apply the journal: %1").arg(qt_error_string(errno)));
        }
    }
    // Once applied, the sidecar is spent; a failed removal only means the same bytes are
    // written again at the next open.
    ::unlink(name.constData());
    fs::syncFolder(QFileInfo(m_path).absolutePath());
}

void ArchiveFile::writeJournal(qint64 position, const QByteArray &bytes)
{
    QByteArray journal;
    journal.reserve(kJournalHead + bytes.size() + kJournalTail);
    journal.append(kJournalMagic, sizeof kJournalMagic);
    putLE(journal, quint64(m_recordSize), 4);
    putLE(journal, quint64(position), 8);
    putLE(journal, quint64(bytes.size()), 4);
    journal += bytes;
    putLE(journal, crc32(journal.constData(), journal.size()), 4);

    const OverwriteStop stop = std::exchange(g_stop, OverwriteStop::Never);
    const qsizetype written =
        stop == OverwriteStop::InSidecar ? journal.size() / 2 : journal.size();
    const QByteArray name = QFile::encodeName(journalPath(m_path));
    int jfd;
    do
        jfd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (jfd < 0 && errno == EINTR);
    if (jfd < 0)
        fail(QStringLiteral("cannot write the journal: %1").arg(qt_error_string(errno)));
    const bool ok = writeAll(jfd, journal.constData(), written, 0) && syncDescriptor(jfd);
    const int error = errno;
    const bool closed = ::close(jfd) == 0;
    if (!ok || !closed) {
        // A journal that may be cut is dropped at once; the record is not touched.
        ::unlink(name.constData());
        fail(QStringLiteral("cannot write the journal: %1")
                 .arg(qt_error_string(ok ? errno : error)));
    }
    fs::syncFolder(QFileInfo(m_path).absolutePath());
    if (stop != OverwriteStop::Never)
        fail(QStringLiteral("stopped after the journal for a test"));
}

void ArchiveFile::syncData()
{
    if (!syncDescriptor(m_fd))
        fail(QStringLiteral("cannot sync: %1").arg(qt_error_string(errno)));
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

void ArchiveFile::writeAt(qint64 position, const QByteArray &bytes)
{
    if (!writeAll(m_fd, bytes.constData(), bytes.size(), off_t(position)))
        fail(qt_error_string(errno));
}

void ArchiveFile::overwrite(qint64 n, const QByteArray &bytes)
{
    requireSize(bytes);
    requireRecord(n);
    const qint64 position = (n - 1) * m_recordSize;
    writeJournal(position, bytes);
    // A failure from here on leaves the journal: the next open writes the record whole.
    writeAt(position, bytes);
    syncData();
    ::unlink(QFile::encodeName(journalPath(m_path)).constData());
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
        writeAt(position, bytes);
        syncData();
    } catch (...) {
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

void stopNextOverwrite(OverwriteStop where)
{
    g_stop = where;
}

} // namespace records
