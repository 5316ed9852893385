#include "core/env/WholeFileWrite.h"

#include "core/env/Faults.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {
namespace {

// The temporary names one file may use at once: one per copy of the program replacing it at
// the same moment. A few are plenty; looking at each of them costs one failed open.
constexpr int kTemporarySlots = 16;
constexpr int kMaxLinks = 40; // as the system's own bound on a chain of links

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Everything before the last "/" of an absolute path.
QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The file a write of `path` replaces: the path itself, or where its chain of links ends.
// Folders on the way are left to the system; only the last name is followed here, since the
// temporary file must sit beside the file it replaces for the rename.
QString followLinks(const QString &path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st = {};
        if (::lstat(encoded(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray target(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(encoded(at).constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size())
            throw FileError(QStringLiteral("cannot read the link %1").arg(at));
        target.truncate(n);
        const QString next = QFile::decodeName(target);
        at = next.startsWith(u'/') ? next : folderOf(at) + u'/' + next;
    }
    throw FileError(QStringLiteral("too many links from %1").arg(path));
}

// The byte beside the writing mark is held by the one copy removing a stale temporary file: two
// copies cleaning at once would otherwise both decide on the same file, and the second could remove
// a new file that a write took the name with in between.
constexpr fileio::Range kCleaningMark{kWritingMark.start + 1, 1};

bool markWriting(int fd)
{
    return fileio::tryLock(fd, fileio::Lock::Exclusive, kWritingMark);
}

// Removes the temporary file of ours at `name` when nobody is writing it (the program was
// killed between creating and renaming it). Another copy of the program may be replacing the
// same file now: its temporary file is marked, and stays. The cleaner holds the mark's byte
// shared while it looks and removes, so a write cannot mark the file in between, and the
// cleaning byte alone, so no other cleaner decides on the same file. A file this copy may not
// open for writing (another user's) is left: it only takes one of the slots.
void removeIfStale(const QByteArray &name)
{
    const int fd = fileio::open(name, O_RDWR, fileio::NoFollow | fileio::NoBlock);
    if (fd < 0)
        return;
    struct stat held = {}, now = {};
    // Unlinked only while unmarked and still the same file under that name: a write that
    // finished in between has renamed it away.
    if (fileio::status(fd, held) && S_ISREG(held.st_mode) &&
        fileio::tryLock(fd, fileio::Lock::Exclusive, kCleaningMark) &&
        fileio::tryLock(fd, fileio::Lock::Shared, kWritingMark) &&
        ::lstat(name.constData(), &now) == 0 && held.st_ino == now.st_ino &&
        held.st_dev == now.st_dev)
        ::unlink(name.constData());
    fileio::close(fd);
}

// The temporary file of one write, removed unless it was renamed into place.
class TemporaryFile {
public:
    // target: the file to replace, links already followed.
    explicit TemporaryFile(const QString &target) : m_target(target)
    {
        // The digest stands for the name, so a temporary name stays short beside any name
        // the folder takes; the same on every machine sharing the folder.
        const QByteArray digest =
            QCryptographicHash::hash(encoded(fileNameOf(target)), QCryptographicHash::Sha1)
                .toHex()
                .left(16);
        const QByteArray stem = encoded(folderOf(target)) + "/.vl-" + digest + '-';
        QList<QByteArray> names;
        for (int slot = 0; slot < kTemporarySlots; ++slot)
            names << stem + QByteArray::number(slot).rightJustified(2, '0') + ".tmp";
        for (const QByteArray &name : names)
            removeIfStale(name);
        // A copy of the program cleaning up the same file may take a new temporary file for
        // a stale one in the instant before it is locked; then it is gone, and made again.
        for (int attempt = 0; attempt < 5 && m_lockFd < 0; ++attempt)
            for (const QByteArray &name : names)
                if (create(name))
                    break;
        if (m_lockFd < 0)
            throw FileError(QStringLiteral("cannot create a temporary file for %1").arg(target));
        keepOwnerAndMode();
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            fileio::close(m_fd);
        if (!m_committed && !m_name.isEmpty())
            ::unlink(m_name.constData());
        if (m_lockFd >= 0)
            fileio::close(m_lockFd);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }

    void commit()
    {
        using faults::Moment;
        using faults::Step;
        if (!faults::pass(Step::TemporaryWrite, Moment::After))
            fail("cannot write");
        if (!faults::pass(Step::TemporarySync, Moment::Before) ||
            !fileio::sync(m_fd, fileio::Sync::Full) ||
            !faults::pass(Step::TemporarySync, Moment::After))
            fail("cannot sync");
        const int fd = m_fd;
        m_fd = -1;
        if (!fileio::close(fd))
            fail("cannot close");
        if (!faults::pass(Step::Rename, Moment::Before) ||
            ::rename(m_name.constData(), encoded(m_target).constData()) != 0)
            fail("cannot replace");
        m_committed = true;
        fileio::close(m_lockFd);
        m_lockFd = -1;
        faults::pass(Step::Rename, Moment::After);
        if (faults::pass(Step::FolderSync, Moment::Before))
            syncFolder(folderOf(m_target));
        faults::pass(Step::FolderSync, Moment::After);
    }

    // The system's answer goes with the step, for the log: "cannot replace X: No space left".
    [[noreturn]] void fail(const char *what) const
    {
        const int error = errno;
        throw FileError(error ? QStringLiteral("%1 %2: %3")
                                    .arg(QLatin1String(what), m_target, qt_error_string(error))
                              : QStringLiteral("%1 %2").arg(QLatin1String(what), m_target));
    }

private:
    // Takes the slot `name`; false when it is taken (by a live write, or by a cleaning copy
    // for an instant).
    bool create(const QByteArray &name)
    {
        const int fd = fileio::open(name, O_RDWR | O_CREAT | O_EXCL, fileio::NoFollow, 0600);
        if (fd < 0 && errno == EEXIST)
            return false;
        if (fd < 0)
            throw FileError(QStringLiteral("cannot create a temporary file for %1: %2")
                                .arg(m_target, qt_error_string(errno)));
        // The lock lives on a descriptor of its own, so that closing the written one (whose
        // close must be checked before the rename) does not drop it. It is not waited for: a
        // copy cleaning up may have taken the new file for a stale one in the instant before,
        // and another write may already have taken the name again.
        const int lockFd = fileio::open(name, O_RDWR, fileio::NoFollow);
        struct stat own = {}, locked = {};
        bool cleaning = false;
        const bool marked = lockFd >= 0 && markWriting(lockFd);
        if (!marked && lockFd >= 0)
            cleaning = errno == EAGAIN || errno == EACCES;
        const bool ready = fileio::status(fd, own) && marked && fileio::status(lockFd, locked) &&
                           locked.st_ino == own.st_ino && locked.st_dev == own.st_dev &&
                           locked.st_nlink > 0;
        if (!ready) {
            // Removed unless a cleaning copy has already taken it away, or is taking it now:
            // that copy removes it, and removing it here too would free the name for another
            // write's new file, which the cleaner would then remove.
            struct stat now = {};
            if (!cleaning && ::lstat(name.constData(), &now) == 0 && now.st_ino == own.st_ino &&
                now.st_dev == own.st_dev)
                ::unlink(name.constData());
            if (lockFd >= 0)
                fileio::close(lockFd);
            fileio::close(fd);
            return false;
        }
        m_fd = fd;
        m_lockFd = lockFd;
        m_name = name;
        return true;
    }

    // The temporary file is made 0600 and ours: a replaced file keeps its own owner, group and
    // permissions (the owner only where the system lets us give it, the group where we belong
    // to it), a new one gets what any new file of the program would get.
    void keepOwnerAndMode()
    {
        struct stat old = {};
        if (::stat(encoded(m_target).constData(), &old) == 0) {
            if (::fchown(m_fd, old.st_uid, old.st_gid) != 0)
                (void)!::fchown(m_fd, uid_t(-1), old.st_gid);
            // After the owner: a change of owner may clear the set-id bits.
            ::fchmod(m_fd, old.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(m_fd, 0666 & ~mask);
        }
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
    // Only a file is replaced: a folder, a device or a pipe chosen as the output (a print to
    // "/dev/full") would otherwise be renamed away, or take bytes that no file keeps.
    struct stat st = {};
    if (::stat(encoded(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw FileError(QStringLiteral("%1 is not a file").arg(path));
}

} // namespace

QString temporaryNameFilter()
{
    return QStringLiteral(".vl-*.tmp");
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QString target = followLinks(path);
    checkWritable(target);
    TemporaryFile temp(target);
    if (!faults::pass(faults::Step::TemporaryWrite, faults::Moment::Before))
        temp.fail("cannot write");
    if (!fileio::writeAll(temp.fd(), bytes.constData(), bytes.size()))
        temp.fail("cannot write");
    temp.commit();
}

void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &produce)
{
    const QString target = followLinks(path);
    checkWritable(target);
    TemporaryFile temp(target);
    if (!faults::pass(faults::Step::TemporaryWrite, faults::Moment::Before))
        temp.fail("cannot write");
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
