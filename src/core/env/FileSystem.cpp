/*
 * Folder and file checks around a save: whether a file or its folder can be written, syncing a
 * folder after a rename, which file systems keep a new name with the file's own sync, and making
 * an empty file.
 */
#include "core/env/FileSystem.h"

#include "core/env/FileIo.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <sys/vfs.h>

namespace fs {

bool isReadOnly(const QString &path)
{
    const QFileInfo fi(path);
    // A file not yet there is not read-only, since it can still be made.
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
    const int fd = fileio::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    fileio::sync(fd, fileio::Sync::Full);
    fileio::close(fd);
}

bool fileSyncKeepsNewName(int fd)
{
    constexpr unsigned long kExt4 = 0xEF53, kXfs = 0x58465342, kBtrfs = 0x9123683E;
    struct statfs fsInfo;
    // When the file system cannot be asked, the answer is false.
    if (::fstatfs(fd, &fsInfo) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fsInfo.f_type);
    return type == kExt4 || type == kXfs || type == kBtrfs;
}

void createIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile f(path);
    if (!folderIsReadOnly(path) && f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    // NewOnly makes open fail if someone else made the file meanwhile, so only a file that is
    // still missing is an error.
    if (!QFileInfo::exists(path))
        throw FileError(QStringLiteral("cannot create %1").arg(path));
}

void ignoreFileSizeSignal()
{
    // Once the signal is ignored, a write past the size limit fails with EFBIG instead of ending
    // the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace fs
