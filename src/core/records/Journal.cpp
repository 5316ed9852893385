#include "core/records/Journal.h"

#include "core/env/BackgroundClose.h"
#include "core/env/Faults.h"
#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace records::journal {
namespace {

// The sidecar: magic, record size (u32), offset (u64), length (u32), the new bytes, the old
// bytes, and a CRC-32 of everything between the magic and itself, all little-endian. The magic
// says which bytes a crash recovery writes: the new ones while the save is under way, the old
// ones once the save has failed and the desk was told so. Marking it is one small write that
// leaves the checksum valid. Sidecars of the first format (magic "VLRJNL01", the new bytes
// only, checksum from the magic on) are still applied.
constexpr char kRedoMagic[8] = {'V', 'L', 'R', 'J', 'N', 'L', '0', '2'};
constexpr char kUndoMagic[8] = {'V', 'L', 'R', 'U', 'N', 'D', 'O', '2'};
constexpr char kFirstMagic[8] = {'V', 'L', 'R', 'J', 'N', 'L', '0', '1'};
constexpr int kHead = 24;
constexpr int kTail = 4;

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

QString folderOf(const QString &archivePath)
{
    return QFileInfo(archivePath).absolutePath();
}

// A sidecar read whole and checked: which bytes the record must hold, and, where the format
// keeps them, the two it may hold now.
struct Contents {
    bool whole = false;
    quint64 recordSize = 0, offset = 0, length = 0;
    const char *target = nullptr;   // what the record must hold
    const char *newBytes = nullptr; // the save's bytes
    const char *oldBytes = nullptr; // the record's bytes before the save; none in the first format
};

Contents parse(const QByteArray &journal, int recordSize)
{
    Contents c;
    const qint64 firstSize = qint64(kHead) + recordSize + kTail;
    const qint64 size = firstSize + recordSize;
    const auto magicIs = [&](const char(&magic)[8]) {
        return journal.size() >= 8 &&
               std::equal(std::begin(magic), std::end(magic), journal.constData());
    };
    const auto checksum = [&](qsizetype from) {
        return getLE(journal.constData() + journal.size() - kTail, kTail) ==
               crc32(journal.constData() + from, journal.size() - kTail - from);
    };
    if (journal.size() == size && (magicIs(kRedoMagic) || magicIs(kUndoMagic)) &&
        checksum(sizeof kRedoMagic)) {
        c.newBytes = journal.constData() + kHead;
        c.oldBytes = c.newBytes + recordSize;
        c.target = magicIs(kUndoMagic) ? c.oldBytes : c.newBytes;
    } else if (journal.size() == firstSize && magicIs(kFirstMagic) && checksum(0)) {
        c.newBytes = c.target = journal.constData() + kHead;
    } else {
        return c;
    }
    c.whole = true;
    c.recordSize = getLE(journal.constData() + 8, 4);
    c.offset = getLE(journal.constData() + 12, 8);
    c.length = getLE(journal.constData() + 20, 4);
    return c;
}

// The record on disk is the one the sidecar was made for: a write cut short leaves each byte
// either as it was or as the save put it, so any other byte means the record has another
// history (the archive restored from a copy, another save since). The first format kept no
// old bytes to tell by.
bool madeFor(const Contents &c, const QByteArray &onDisk)
{
    if (!c.oldBytes)
        return true;
    for (qsizetype i = 0; i < onDisk.size(); ++i)
        if (onDisk[i] != c.newBytes[i] && onDisk[i] != c.oldBytes[i])
            return false;
    return true;
}

void drop(const QByteArray &name, const QString &archivePath)
{
    // A failed removal only means the same decision is taken again at the next open.
    if (::unlink(name.constData()) == 0)
        fs::syncFolder(folderOf(archivePath));
}

// Opens the sidecar's place for a new sidecar. Only a regular file of ours belongs there; a
// link, a pipe or a file left by an earlier save is taken away first, since its name is ours.
// A folder cannot be taken away, nor anything this desk may not remove: then -1, and the
// overwrite that asked is refused.
int createSidecar(const QByteArray &name, mode_t mode)
{
    using fileio::NoBlock;
    using fileio::NoFollow;
    int fd = fileio::open(name, O_WRONLY | O_CREAT | O_TRUNC, NoFollow | NoBlock, mode);
    if (fd >= 0 && fileio::isRegular(fd))
        return fd;
    if (fd >= 0) {
        fileio::close(fd);
    } else if (errno == ENOENT || errno == ENOSPC || errno == EROFS || errno == EDQUOT) {
        return -1;
    }
    struct stat st = {};
    if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    ::unlink(name.constData());
    fd = fileio::open(name, O_WRONLY | O_CREAT | O_EXCL, NoFollow | NoBlock, mode);
    if (fd >= 0 && !fileio::isRegular(fd)) {
        fileio::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

// A sidecar is there but cannot be read. The record it covers may be half-saved, and only the
// sidecar can tell: the archive's open fails rather than show that record as good, and the
// sidecar stays for an open that can read it (this one later, or a desk that may read it).
[[noreturn]] void unreadable(const QByteArray &name, const char *step, int error)
{
    const bool barred = error == EACCES || error == EPERM;
    throw FileError(
        QStringLiteral("%1: cannot %2 the journal: %3; a record may be half-saved%4, and the "
                       "archive stays closed until the journal can be read")
            .arg(QFile::decodeName(name), QLatin1String(step),
                 error ? qt_error_string(error) : QStringLiteral("it ends early"),
                 barred ? QStringLiteral(" by another desk") : QString()));
}

// Something other than a regular file, or nothing, is now under the name: no sidecar of ours.
bool noSidecarAt(const QByteArray &name)
{
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    return !S_ISREG(st.st_mode);
}

// The sidecar's bytes; empty where its size is neither format's (torn), none where there is no
// sidecar. Only "no such file", a link (refused by NoFollow), a pipe or a folder under the name
// mean none: any other failure to open, inspect or read it throws.
std::optional<QByteArray> readSidecar(const QByteArray &name, int recordSize)
{
    using faults::Moment;
    using faults::Step;
    const int jfd = faults::pass(Step::SidecarOpen, Moment::Before)
                        ? fileio::open(name, O_RDONLY, fileio::NoFollow | fileio::NoBlock)
                        : -1;
    if (jfd < 0) {
        const int error = errno;
        if (error == ENOENT || noSidecarAt(name))
            return std::nullopt;
        unreadable(name, "open", error);
    }
    const auto closeSidecar = qScopeGuard([jfd] { fileio::close(jfd); });
    struct stat st = {};
    if (!faults::pass(Step::SidecarStatus, Moment::Before) || !fileio::status(jfd, st))
        unreadable(name, "inspect", errno);
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray journal;
    const qint64 firstSize = qint64(kHead) + recordSize + kTail;
    if (st.st_size == firstSize + recordSize || st.st_size == firstSize) {
        journal.resize(qsizetype(st.st_size));
        if (!faults::pass(Step::SidecarRead, Moment::Before) ||
            !fileio::readAt(jfd, journal.data(), journal.size(), 0))
            unreadable(name, "read", errno);
    }
    return journal;
}

} // namespace

QString pathOf(const QString &archivePath)
{
    return archivePath + QStringLiteral(".jnl");
}

void recover(int archiveFd, int recordSize, const QString &archivePath)
{
    const QByteArray name = QFile::encodeName(pathOf(archivePath));
    const std::optional<QByteArray> journal = readSidecar(name, recordSize);
    if (!journal)
        return;
    const Contents c = parse(*journal, recordSize);
    struct stat archive = {};
    if (!fileio::status(archiveFd, archive))
        throw FileError(QStringLiteral("%1: %2").arg(archivePath, qt_error_string(errno)));
    // A torn sidecar means the record was never touched; one that fits no record of this
    // archive is another file's.
    if (!c.whole || c.recordSize != quint64(recordSize) || c.length != c.recordSize ||
        c.offset % c.recordSize != 0 || c.offset + c.length > quint64(archive.st_size)) {
        drop(name, archivePath);
        return;
    }
    QByteArray onDisk(recordSize, Qt::Uninitialized);
    if (!fileio::readAt(archiveFd, onDisk.data(), recordSize, off_t(c.offset)))
        throw FileError(QStringLiteral("%1: cannot read the record of the journal: %2")
                            .arg(archivePath, qt_error_string(errno)));
    if (!madeFor(c, onDisk)) {
        drop(name, archivePath);
        return;
    }
    // A record that already holds what it must is not written again: an undo whose save never
    // reached the disk is settled even where the disk takes no write now (a size limit, a
    // read-only device).
    if (std::memcmp(onDisk.constData(), c.target, std::size_t(recordSize)) != 0 &&
        (!fileio::writeAt(archiveFd, c.target, recordSize, off_t(c.offset)) ||
         !fileio::sync(archiveFd, fileio::Sync::Data)))
        throw FileError(QStringLiteral("%1: cannot apply the journal: %2")
                            .arg(archivePath, qt_error_string(errno)));
    drop(name, archivePath);
}

Sidecar::Sidecar(const QString &archivePath)
    : m_name(QFile::encodeName(pathOf(archivePath))), m_folder(folderOf(archivePath))
{
}

Sidecar::~Sidecar()
{
    if (m_fd < 0)
        return;
    if (m_removed)
        fs::closeRemovedLater(m_fd);
    else
        fileio::close(m_fd);
}

void Sidecar::write(const Owner &owner, int recordSize, qint64 position, const QByteArray &bytes,
                    const char *old)
{
    QByteArray journal;
    journal.reserve(kHead + 2 * bytes.size() + kTail);
    journal.append(kRedoMagic, sizeof kRedoMagic);
    putLE(journal, quint64(recordSize), 4);
    putLE(journal, quint64(position), 8);
    putLE(journal, quint64(bytes.size()), 4);
    journal += bytes;
    journal.append(old, bytes.size());
    putLE(journal,
          crc32(journal.constData() + sizeof kRedoMagic, journal.size() - sizeof kRedoMagic), 4);

    const auto fail = [this](int error) {
        throw FileError(QStringLiteral("%1: cannot write the journal: %2")
                            .arg(QFile::decodeName(m_name), qt_error_string(error)));
    };
    const mode_t mode = owner.mode & 0666;
    const int jfd = createSidecar(m_name, mode);
    if (jfd < 0)
        fail(errno);
    m_fd = jfd;
    // Whoever may write the archive must be able to finish this save after a crash, whatever
    // this desk's user, group and mask: the sidecar takes the archive's owner where the system
    // lets us give it, else its group where we belong to it, and its permission bits.
    if (::fchown(jfd, owner.uid, owner.gid) != 0)
        (void)!::fchown(jfd, uid_t(-1), owner.gid);
    ::fchmod(jfd, mode);
    if (!faults::write(jfd, journal.constData(), journal.size(), 0, faults::Step::SidecarWrite) ||
        !faults::sync(jfd, faults::Step::SidecarSync)) {
        const int error = errno;
        // A sidecar that may be cut is dropped at once; the record is not touched.
        ::unlink(m_name.constData());
        fail(error);
    }
    // The sidecar must be found after a power cut before the record is touched. Where its own
    // sync already made its name lasting, syncing the folder again would only cost a disk
    // flush; the step stays, for the crash tests that stop there.
    if (faults::pass(faults::Step::SidecarFolderSync, faults::Moment::Before) &&
        !fs::fileSyncKeepsNewName(jfd))
        fs::syncFolder(m_folder);
    faults::pass(faults::Step::SidecarFolderSync, faults::Moment::After);
}

bool Sidecar::remove()
{
    if (!faults::pass(faults::Step::SidecarRemoval, faults::Moment::Before))
        return false;
    m_removed = ::unlink(m_name.constData()) == 0;
    return m_removed && faults::pass(faults::Step::SidecarRemoval, faults::Moment::After);
}

void Sidecar::settleFailure(bool restored)
{
    if (m_fd < 0)
        return;
    if (restored && (m_removed || ::unlink(m_name.constData()) == 0)) {
        m_removed = true;
        fs::syncFolder(m_folder);
        return;
    }
    const bool marked = fileio::writeAt(m_fd, kUndoMagic, sizeof kUndoMagic, 0) &&
                        fileio::sync(m_fd, fileio::Sync::Data);
    // The record holds its old bytes and the sidecar could be neither removed nor marked: an
    // empty sidecar is dropped by the next open, where a whole one would bring the failed
    // save back.
    if (!marked && restored && fileio::truncate(m_fd, 0))
        fileio::sync(m_fd, fileio::Sync::Data);
}

} // namespace records::journal
