#include "core/export/RecordSource.h"

#include "core/env/FileSystem.h"
#include "core/records/ArchiveFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace exporting {
namespace {

#ifdef F_OFD_SETLK
constexpr int kLockTry = F_OFD_SETLK;
#else
constexpr int kLockTry = F_SETLK;
#endif

bool tryLock(int fd, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    int rc;
    do
        rc = ::fcntl(fd, kLockTry, &lock);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

// Held while records are read: a desk saving holds the whole file exclusively, so a read never
// meets a record half-written. Waited for as long as an archive operation waits.
class RecordSource::SharedLock {
public:
    explicit SharedLock(const RecordSource &source) : m_fd(source.m_fd)
    {
        if (tryLock(m_fd, F_RDLCK))
            return;
        const auto deadline = std::chrono::steady_clock::now() + records::lockWaitLimit();
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (tryLock(m_fd, F_RDLCK))
                return;
        }
        throw FileError(QStringLiteral("%1: cannot lock for reading").arg(source.m_path));
    }
    ~SharedLock() { tryLock(m_fd, F_UNLCK); }
    SharedLock(const SharedLock &) = delete;
    SharedLock &operator=(const SharedLock &) = delete;

private:
    int m_fd;
};

RecordSource::RecordSource(const QString &path, int recordSize, qint64 count)
    : m_path(path), m_size(recordSize), m_count(count)
{
    const QByteArray name = QFile::encodeName(path);
    do
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw FileError(QStringLiteral("%1: cannot open for reading").arg(path));
    // About 1 MiB of the last records read, and never fewer than a screen of rows.
    const qsizetype slotCount = std::clamp<qsizetype>((qsizetype(1) << 20) / recordSize, 64, 4096);
    m_cached.assign(std::size_t(slotCount), -1);
    // Left unfilled: only the slots a grid asks for are ever touched.
    m_cache.reset(new char[std::size_t(slotCount) * std::size_t(recordSize)]);
}

RecordSource::~RecordSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

const char *RecordSource::record(qint64 index) const
{
    const std::size_t slot = std::size_t(index) % m_cached.size();
    char *bytes = m_cache.get() + slot * std::size_t(m_size);
    if (m_cached[slot] != index) {
        m_cached[slot] = -1;
        const SharedLock lock(*this);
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

void RecordSource::readRun(qint64 first, qint64 count, char *into) const
{
    if (first < 0 || first + count > m_count)
        throw FileError(
            QStringLiteral("%1: record %2 is not in the archive").arg(m_path).arg(first));
    const std::size_t size = std::size_t(count) * std::size_t(m_size);
    const off_t at = off_t(first) * m_size;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, into + done, size - done, at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A file cut shorter since the fill is a failure the desk is told of, not zeros
        // passed off as records.
        if (n <= 0)
            throw FileError(
                QStringLiteral("%1: the archive is shorter than at its reading").arg(m_path));
        done += std::size_t(n);
    }
}

} // namespace exporting
