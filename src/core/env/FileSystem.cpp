#include "core/env/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {
namespace {

constexpr auto kTempMarker = ".tmp-";

// Takes the lock that marks a temporary file as being written. A write holds it on a second
// descriptor of its temporary file from creation until the rename, so the file it guards is
// either in the middle of a live write or left behind by one that was killed.
bool lockTemporary(int fd, bool wait)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// A temporary file of ours that the write of `path` left behind (the program was killed
// between creating and renaming it). Only names of our exact pattern are touched, and only
// those nobody is writing: another copy of the program may be replacing the same file now.
void removeStaleTemporaries(const QString &path)
{
    const QFileInfo fi(path);
    const QString prefix = fi.fileName() + QLatin1String(kTempMarker);
    const QRegularExpression ours(u'^' + QRegularExpression::escape(prefix) + "[A-Za-z0-9]{6}$");
    QDirIterator it(fi.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString name = it.next();
        if (!ours.match(it.fileName()).hasMatch())
            continue;
        const QByteArray encoded = QFile::encodeName(name);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat held = {}, now = {};
        // Unlinked only while locked and still the same file under that name: a write that
        // finished in between has renamed it away.
        if (lockTemporary(fd, false) && ::fstat(fd, &held) == 0 &&
            ::lstat(encoded.constData(), &now) == 0 && held.st_ino == now.st_ino &&
            held.st_dev == now.st_dev)
            ::unlink(encoded.constData());
        ::close(fd);
    }
}

bool syncDescriptor(int fd)
{
    int rc;
    do
        rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// The temporary file of one write, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString &target) : m_target(target)
    {
        // A copy of the program cleaning up the same file may take a new temporary file for
        // a stale one in the instant before it is locked; then it is gone, and made again.
        for (int attempt = 0; attempt < 5 && m_lockFd < 0; ++attempt)
            create();
        if (m_lockFd < 0)
            throw FileError(QStringLiteral("cannot create a temporary file for %1").arg(target));
        // mkostemp gives 0600: a replaced file keeps its own permissions, a new one gets those
        // any new file of the program would get.
        struct stat old = {};
        if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
            ::fchmod(m_fd, old.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(m_fd, 0666 & ~mask);
        }
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed && !m_name.isEmpty())
            ::unlink(m_name.constData());
        if (m_lockFd >= 0)
            ::close(m_lockFd);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }

    void commit()
    {
        if (!syncDescriptor(m_fd))
            fail("cannot sync");
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail("cannot close");
        if (::rename(m_name.constData(), QFile::encodeName(m_target).constData()) != 0)
            fail("cannot replace");
        m_committed = true;
        ::close(m_lockFd);
        m_lockFd = -1;
        syncFolder(QFileInfo(m_target).absolutePath());
    }

    [[noreturn]] void fail(const char *what) const
    {
        throw FileError(QStringLiteral("%1 %2").arg(QLatin1String(what), m_target));
    }

private:
    void create()
    {
        QByteArray name = QFile::encodeName(temporaryPattern(m_target));
        int fd;
        do
            fd = ::mkostemp(name.data(), O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            throw FileError(QStringLiteral("cannot create a temporary file for %1: %2")
                                .arg(m_target, qt_error_string(errno)));
        // The lock lives on a descriptor of its own, so that closing the written one (whose
        // close must be checked before the rename) does not drop it.
        const int lockFd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        struct stat own = {}, locked = {};
        const bool ready = ::fstat(fd, &own) == 0 && lockFd >= 0 && lockTemporary(lockFd, true) &&
                           ::fstat(lockFd, &locked) == 0 && locked.st_ino == own.st_ino &&
                           locked.st_dev == own.st_dev && locked.st_nlink > 0;
        if (!ready) {
            // Removed unless a cleaning copy has already taken it away.
            struct stat now = {};
            if (::lstat(name.constData(), &now) == 0 && now.st_ino == own.st_ino &&
                now.st_dev == own.st_dev)
                ::unlink(name.constData());
            if (lockFd >= 0)
                ::close(lockFd);
            ::close(fd);
            return;
        }
        m_fd = fd;
        m_lockFd = lockFd;
        m_name = name;
    }

    QString m_target;
    QByteArray m_name;
    int m_fd = -1;
    int m_lockFd = -1;
    bool m_committed = false;
};

// The temporary file of a streamed write. Each MiB that is complete is handed to the disk at
// once, so the disk works while the rest of the output is still being made and the sync
// before the rename finds little left to wait for. Only a hint to the system: that sync stays
// what makes the file durable, and it reports any failure of the early writing.
class WritebackFile : public QFile {
protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 written = QFile::writeData(data, len);
        if (written > 0 && (m_accepted += written) - m_started >= kWritebackStep && flush()) {
            ::sync_file_range(handle(), m_started, m_accepted - m_started, SYNC_FILE_RANGE_WRITE);
            m_started = m_accepted;
        }
        return written;
    }

private:
    static constexpr qint64 kWritebackStep = qint64(1) << 20;
    qint64 m_accepted = 0; // bytes taken from the producer
    qint64 m_started = 0;  // bytes whose writing has been started
};

void checkWritable(const QString &path)
{
    if (isReadOnly(path) || folderIsReadOnly(path))
        throw FileError(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

bool isReadOnly(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    return !(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable();
}

bool folderIsReadOnly(const QString &path)
{
    const QFileInfo dir(QFileInfo(path).absolutePath());
    if (!dir.exists() || !dir.isDir())
        return true;
    return !(dir.permissions() & QFileDevice::WriteOwner) || !dir.isWritable();
}

// The rename itself lives in the folder's entry: sync the folder so a power cut after the save
// cannot bring the old file back.
void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncDescriptor(fd);
    ::close(fd);
}

void createIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile f(path);
    if (!folderIsReadOnly(path) && f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    if (!QFileInfo::exists(path))
        throw FileError(QStringLiteral("cannot create %1").arg(path));
}

QString temporaryPattern(const QString &path)
{
    return QFileInfo(path).absoluteFilePath() + QLatin1String(kTempMarker) +
           QStringLiteral("XXXXXX");
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    checkWritable(path);
    removeStaleTemporaries(path);
    TemporaryFile temp(path);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(temp.fd(), data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            temp.fail("cannot write");
        data += n;
        left -= n;
    }
    temp.commit();
}

void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &produce)
{
    checkWritable(path);
    removeStaleTemporaries(path);
    TemporaryFile temp(path);
    {
        WritebackFile out;
        if (!out.open(temp.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            temp.fail("cannot open");
        try {
            produce(out);
        } catch (const FileError &) {
            throw;
        } catch (const std::exception &e) {
            temp.fail(e.what());
        } catch (...) {
            temp.fail("failed output");
        }
        // QFile buffers: only a successful flush means every byte reached the descriptor. A
        // producer that closed the device has had it flushed by the close, whose failure
        // stays in error().
        if ((out.isOpen() && !out.flush()) || out.error() != QFileDevice::NoError)
            temp.fail("cannot write");
        out.close();
    }
    temp.commit();
}

} // namespace fs
