#include "core/export/RecordSource.h"

#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"
#include "core/records/ArchiveFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <sys/stat.h>

namespace exporting {

namespace {

// Takes the shared lock on fd, waited for in the lock's queue as long as an archive operation
// waits: a desk saving holds the whole file exclusively, so nothing read under it is
// half-written.
void lockForReading(int fd, const QString &path)
{
    if (fileio::waitLock(fd, fileio::Lock::Shared,
                         std::chrono::steady_clock::now() + records::lockWaitLimit()))
        return;
    if (errno == EAGAIN)
        throw ArchiveBusy(path);
    throw FileError(
        QStringLiteral("%1: cannot lock for reading: %2").arg(path, qt_error_string(errno)));
}

} // namespace

// Held while records are read.
class RecordSource::SharedLock {
public:
    explicit SharedLock(const RecordSource &source) : m_fd(source.m_fd)
    {
        lockForReading(m_fd, source.m_path);
    }
    ~SharedLock() { fileio::unlock(m_fd); }
    SharedLock(const SharedLock &) = delete;
    SharedLock &operator=(const SharedLock &) = delete;

private:
    int m_fd;
};

ArchiveChanged::ArchiveChanged(const QString &path)
    : FileError(QStringLiteral("%1: changed since it was read").arg(path))
{
}

ArchiveBusy::ArchiveBusy(const QString &path)
    : FileError(QStringLiteral("%1: locked by another desk for longer than the wait").arg(path))
{
}

void settleArchive(const QString &path, int recordSize)
{
    records::ArchiveFile file(path, recordSize);
    file.openOrCreate();
    file.close();
}

ArchiveHold::ArchiveHold(const QString &path, int recordSize) : m_path(path)
{
    for (bool settled = false;; settled = true) {
        m_fd = fileio::openRegularForReading(path);
        if (m_fd < 0 && errno == ENOENT && !settled) {
            settleArchive(path, recordSize);
            continue;
        }
        if (m_fd < 0)
            throw FileError(QStringLiteral("%1: cannot open for reading: %2")
                                .arg(path, qt_error_string(errno)));
        try {
            lockForReading(m_fd, path);
        } catch (...) {
            fileio::close(m_fd);
            throw;
        }
        // Under the lock no save is under way: a sidecar is what a crash left of one, and the
        // record it covers may be half-written until an opening for writing mends it. Only "no
        // such file" means no sidecar; anything else under its name is that opening's to judge.
        struct stat sidecar;
        if (settled ||
            (::lstat(QFile::encodeName(records::ArchiveFile::journalPath(path)).constData(),
                     &sidecar) != 0 &&
             errno == ENOENT))
            return;
        fileio::close(m_fd);
        settleArchive(path, recordSize);
    }
}

ArchiveHold::~ArchiveHold()
{
    fileio::close(m_fd);
}

RecordSource::RecordSource(const QString &path, int recordSize) : m_path(path), m_size(recordSize)
{
    m_fd = fileio::openRegularForReading(path);
    if (m_fd < 0)
        throw FileError(QStringLiteral("%1: cannot open for reading").arg(path));
    try {
        const SharedLock lock(*this);
        m_stamp = currentStamp();
    } catch (...) {
        fileio::close(m_fd);
        throw;
    }
    // A tail shorter than a record is neither counted nor read, as the archive does.
    m_count = qint64(m_stamp.size) / recordSize;
    // About 1 MiB of the last records read, and never fewer than a screen of rows.
    const qsizetype slotCount = std::clamp<qsizetype>((qsizetype(1) << 20) / recordSize, 64, 4096);
    m_cached.assign(std::size_t(slotCount), -1);
    // Left unfilled: only the slots a grid asks for are ever touched.
    m_cache.reset(new char[std::size_t(slotCount) * std::size_t(recordSize)]);
}

bool RecordSource::Stamp::operator==(const Stamp &o) const
{
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           statusChanged.tv_sec == o.statusChanged.tv_sec &&
           statusChanged.tv_nsec == o.statusChanged.tv_nsec;
}

RecordSource::Stamp RecordSource::currentStamp() const
{
    struct stat st;
    if (!fileio::status(m_fd, st))
        throw FileError(
            QStringLiteral("%1: cannot read its state: %2").arg(m_path, qt_error_string(errno)));
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

void RecordSource::requireUnchanged() const
{
    if (!(currentStamp() == m_stamp))
        throw ArchiveChanged(m_path);
    // The name may lead to another file now: a copy put in the archive's place, or none.
    struct stat named;
    if (::stat(QFile::encodeName(m_path).constData(), &named) != 0 ||
        named.st_dev != m_stamp.device || named.st_ino != m_stamp.inode)
        throw ArchiveChanged(m_path);
}

bool RecordSource::changed() const
{
    const SharedLock lock(*this);
    try {
        requireUnchanged();
        return false;
    } catch (const ArchiveChanged &) {
        return true;
    }
}

RecordSource::~RecordSource()
{
    if (m_fd >= 0)
        fileio::close(m_fd);
}

const char *RecordSource::record(qint64 index) const
{
    const std::size_t slot = std::size_t(index) % m_cached.size();
    char *bytes = m_cache.get() + slot * std::size_t(m_size);
    if (m_cached[slot] != index) {
        m_cached[slot] = -1;
        const SharedLock lock(*this);
        requireUnchanged();
        readRun(index, 1, bytes);
        m_cached[slot] = index;
    }
    return bytes;
}

void RecordSource::forget() const
{
    std::fill(m_cached.begin(), m_cached.end(), -1);
}

void RecordSource::read(const std::vector<qint64> &indexes, char *into) const
{
    const SharedLock lock(*this);
    requireUnchanged();
    for (std::size_t i = 0; i < indexes.size();) {
        const qint64 first = indexes[i];
        if (first < 0) {
            std::memset(into + i * std::size_t(m_size), 0, std::size_t(m_size));
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < indexes.size() && indexes[i + run] == first + qint64(run))
            ++run;
        readRun(first, qint64(run), into + i * std::size_t(m_size));
        i += run;
    }
}

void RecordSource::forEachBlock(qint64 perBlock, char *buffer,
                                const std::function<void(qint64, qint64)> &visit) const
{
    const SharedLock lock(*this);
    requireUnchanged();
    for (qint64 done = 0; done < m_count; done += perBlock) {
        const qint64 n = std::min(perBlock, m_count - done);
        readRun(done, n, buffer);
        visit(done, n);
    }
}

void RecordSource::readRun(qint64 first, qint64 count, char *into) const
{
    if (first < 0 || first + count > m_count)
        throw FileError(
            QStringLiteral("%1: record %2 is not in the archive").arg(m_path).arg(first));
    // Under the lock and with the stamp unchanged the file cannot be shorter than at the
    // opening; a read that still ends early is a failure, never zeros passed off as records.
    if (!fileio::readAt(m_fd, into, qint64(count) * m_size, off_t(first) * m_size))
        throw FileError(QStringLiteral("%1: cannot read record %2").arg(m_path).arg(first));
}

} // namespace exporting
