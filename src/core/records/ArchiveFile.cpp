#include "core/records/ArchiveFile.h"

#include "core/env/FileSystem.h"
#include "core/records/Record.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {
namespace {

// Open-file-description locks belong to the descriptor, not to the process, so closing some
// other descriptor of the same file cannot drop them. Over NFS both kinds become the server's
// byte-range locks.
#ifdef F_OFD_SETLKW
constexpr int kLockWait = F_OFD_SETLKW;
#else
constexpr int kLockWait = F_SETLKW;
#endif

int openReadWrite(const QByteArray &name, int extraFlags)
{
    int fd;
    do
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | extraFlags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool lockWholeFile(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however far the file grows
    int rc;
    do
        rc = ::fcntl(fd, kLockWait, &lock);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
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
    const qint64 total = recordCount();
    if (first < 1 || first + count - 1 > total)
        fail(QStringLiteral("no records %1 to %2 in %3")
                 .arg(first)
                 .arg(first + count - 1)
                 .arg(total));
    const qint64 n = first;
    QByteArray bytes(qsizetype(count * m_recordSize), Qt::Uninitialized);
    const off_t position = off_t(n - 1) * m_recordSize;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, std::size_t(bytes.size() - done),
                                    position + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(qt_error_string(errno));
        if (got == 0)
            fail(QStringLiteral("record %1 ends early").arg(n));
        done += got;
    }
    return bytes;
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
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(m_fd, bytes.constData() + done,
                                     std::size_t(bytes.size() - done), off_t(position + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            fail(put < 0 ? qt_error_string(errno) : QStringLiteral("nothing written"));
        done += put;
    }
}

void ArchiveFile::overwrite(qint64 n, const QByteArray &bytes)
{
    requireSize(bytes);
    requireRecord(n);
    writeAt((n - 1) * m_recordSize, bytes);
}

void ArchiveFile::overwrite(qint64 n, const Record &record)
{
    overwrite(n, record.bytes());
}

qint64 ArchiveFile::append(const QByteArray &bytes)
{
    requireSize(bytes);
    const qint64 count = recordCount();
    writeAt(count * m_recordSize, bytes);
    return count + 1;
}

qint64 ArchiveFile::append(const Record &record)
{
    return append(record.bytes());
}

} // namespace records
