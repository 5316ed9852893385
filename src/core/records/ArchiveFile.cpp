#include "core/records/ArchiveFile.h"

#include "core/env/Faults.h"
#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"
#include "core/records/ArchiveLock.h"
#include "core/records/Journal.h"
#include "core/records/Record.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace records {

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
        fileio::close(m_fd);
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
        // Never waiting: a pipe or a device under an archive's name is refused below, not
        // waited on.
        fd = fileio::open(name, O_RDWR, fileio::NoBlock);
        if (fd >= 0 || errno != ENOENT)
            break;
        if (fs::folderIsReadOnly(m_path))
            fail(QStringLiteral("the folder is read-only"));
        fd = fileio::open(name, O_RDWR | O_CREAT | O_EXCL, fileio::NoBlock);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        fail(qt_error_string(errno));

    // The rule of fs::isReadOnly(): a program running as root opens a read-only file anyway,
    // so the owner's write bit decides; a refused write has already failed the open. It is
    // read from the open descriptor because the path lookups cost more than the whole read.
    struct stat st;
    if (!fileio::status(fd, st) || !S_ISREG(st.st_mode)) {
        fileio::close(fd);
        fail(QStringLiteral("not a file"));
    }
    if (!(st.st_mode & S_IWUSR)) {
        fileio::close(fd);
        fail(QStringLiteral("read-only"));
    }
    if (!lockArchive(fd)) {
        const int error = errno;
        fileio::close(fd);
        fail(QStringLiteral("cannot lock: %1").arg(qt_error_string(error)));
    }
    m_fd = fd;
    m_owner = {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
    try {
        journal::recover(m_fd, m_recordSize, m_path);
    } catch (...) {
        fileio::close(m_fd);
        m_fd = -1;
        throw;
    }
}

QString ArchiveFile::journalPath(const QString &archivePath)
{
    return journal::pathOf(archivePath);
}

void ArchiveFile::close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    if (!fileio::close(fd))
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
    if (!fileio::status(m_fd, st))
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
    // A range asked for is known to be there before room is made for it, unless it is one
    // record: that much room is no risk, and the read below says whether it is there.
    if (count > 1)
        requireRange(first, count);
    QByteArray bytes(qsizetype(count * m_recordSize), Qt::Uninitialized);
    readRange(first, count, bytes.data());
    return bytes;
}

void ArchiveFile::readRange(qint64 first, qint64 count, char *into) const
{
    if (count < 1)
        return;
    requireOpen();
    if (first < 1)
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
    // The read itself says whether the records are there: a range beyond the end reads short.
    // Only then is the file's length asked for, to say which records are missing; a card's
    // step and each block of a pass save the system call.
    if (!fileio::readAt(m_fd, into, count * m_recordSize, off_t(first - 1) * m_recordSize)) {
        const int error = errno;
        if (error == 0)
            requireRange(first, count);
        fail(error ? qt_error_string(error) : QStringLiteral("record %1 ends early").arg(first));
    }
}

void ArchiveFile::read(qint64 n, Record &into) const
{
    requireOpen();
    if (into.bytes().size() != m_recordSize)
        fail(QStringLiteral("the record buffer does not fit this archive"));
    into.setBytes(read(n));
}

bool ArchiveFile::readIfWhole(qint64 n, Record &into) const
{
    requireOpen();
    if (into.bytes().size() != m_recordSize)
        fail(QStringLiteral("the record buffer does not fit this archive"));
    if (n < 1)
        requireRange(n, 1);
    QByteArray bytes(m_recordSize, Qt::Uninitialized);
    if (!fileio::readAt(m_fd, bytes.data(), m_recordSize, off_t(n - 1) * m_recordSize)) {
        if (errno != 0)
            fail(qt_error_string(errno));
        return false;
    }
    into.setBytes(bytes);
    return true;
}

void ArchiveFile::overwrite(qint64 n, const QByteArray &bytes)
{
    requireSize(bytes);
    requireRecord(n);
    const qint64 position = (n - 1) * m_recordSize;
    QByteArray old(m_recordSize, Qt::Uninitialized);
    readBytes(n, 1, old.data());
    journal::Sidecar sidecar(m_path);
    sidecar.write(m_owner, m_recordSize, position, bytes, old.constData());
    // From here on a crash leaves a whole sidecar, which the next open applies; a failure
    // reported to the desk must leave the old record, now and after the next open.
    const bool saved = faults::write(m_fd, bytes.constData(), bytes.size(), off_t(position),
                                     faults::Step::RecordWrite) &&
                       faults::sync(m_fd, faults::Step::RecordSync) && sidecar.remove();
    if (!saved) {
        const int error = errno;
        sidecar.settleFailure(restore(position, old));
        fail(qt_error_string(error));
    }
}

// Puts the old bytes back after a failed overwrite. A write that failed may not have touched
// the record at all (a size limit refuses it whole): a record that reads back as the old one
// counts as restored even where the disk now takes no write.
bool ArchiveFile::restore(qint64 position, const QByteArray &old)
{
    if (faults::write(m_fd, old.constData(), m_recordSize, off_t(position),
                      faults::Step::RestoreWrite) &&
        faults::sync(m_fd, faults::Step::RestoreSync))
        return true;
    QByteArray now(m_recordSize, Qt::Uninitialized);
    return fileio::readAt(m_fd, now.data(), m_recordSize, off_t(position)) && now == old;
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
    if (!fileio::status(m_fd, st))
        fail(qt_error_string(errno));
    const qint64 count = qint64(st.st_size) / m_recordSize;
    const off_t position = off_t(count * m_recordSize);
    // The uncounted tail is written over; a failed append puts it back as it was.
    QByteArray tail(qsizetype(st.st_size - position), Qt::Uninitialized);
    if (!tail.isEmpty() && !fileio::readAt(m_fd, tail.data(), tail.size(), position))
        tail.clear();
    if (!faults::write(m_fd, bytes.constData(), bytes.size(), position,
                       faults::Step::AppendWrite) ||
        !faults::sync(m_fd, faults::Step::AppendSync)) {
        const int error = errno;
        // Nothing of a failed append stays counted: the file gets its former length back.
        fileio::truncate(m_fd, st.st_size);
        if (!tail.isEmpty())
            fileio::writeAt(m_fd, tail.constData(), tail.size(), position);
        fail(qt_error_string(error));
    }
    return count + 1;
}

qint64 ArchiveFile::append(const Record &record)
{
    return append(record.bytes());
}

} // namespace records
