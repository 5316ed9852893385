#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

class QIODevice;

// A failed file operation. Handlers catch it and show their own message.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

namespace fs {

// Read-only in the desk's sense: the owner's write bit is off, or the system refuses writing.
// Checking the bit matters because the program may run with rights that ignore it (root).
bool isReadOnly(const QString &path);
// The folder that would receive a new file at path cannot take it.
bool folderIsReadOnly(const QString &path);

// Replaces a whole file: the bytes go to a temporary file in the same folder, which is written,
// flushed and synced with every step checked, and only then renamed over the old file. Any
// failure (a full disk included) removes the temporary file, leaves the old file byte for byte
// as it was and throws FileError.
//
// A path that is a symbolic link (or a chain of them, relative ones read from the link's own
// folder) is followed: the file it names is replaced and the link stays, so a file shared
// through a link gets the new bytes. A link to nothing gets the file it names created. The
// replaced file keeps its permission bits, and its owner and group where the system allows.
//
// The temporary file has a short hidden name of its own (".vl-" + a digest of the file's name
// + a slot number + ".tmp"), so any name the folder takes can be replaced, and the few names
// one file may use are looked at directly, never by reading the folder. One left behind by a
// killed write of the same file is removed first; one that another copy of the program is
// writing at that moment is left alone (each write holds a lock on its temporary file until
// the rename).
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// The streaming form, for outputs too large to build in memory first (exports, PDF): `produce`
// writes into the temporary file through the device it is given. A device error, a throw from
// `produce` (reported as FileError whatever it threw) or a failed flush, sync or rename all end
// as above.
void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &produce);

// Creates an empty file at path when none is there; an existing file is never touched, even
// one another desk creates at the same moment. Throws FileError when the folder refuses it.
void createIfMissing(const QString &path);

// The name filter that matches every temporary file of ours, whatever file it replaces.
QString temporaryNameFilter();

// Another program holds the file open for editing: a lock on the file itself (fcntl, open file
// description or flock), or the lock file an office program keeps beside a document it has
// open (".~lock.<name>#"). Replacing the file then would pull it from under that program,
// whose next save would undo ours.
bool isHeldByAnotherProgram(const QString &path);

// A write past the process's file-size limit (RLIMIT_FSIZE) ends the process by SIGXFSZ unless
// the signal is ignored; ignored, the write fails with EFBIG and reaches its caller as any
// failed write does, with the operation's own message. Called once at start.
void ignoreFileSizeSignal();

// Syncs a folder's entries (a file created, renamed or removed in it), so that a power cut
// cannot undo them. A folder that cannot be opened for this (some network shares) is skipped.
void syncFolder(const QString &folder);

// The file system of `fd` makes a new file's name lasting when the file itself is synced: a
// file created in a folder and then synced (fsync or fdatasync) is found there after a power
// cut without syncing the folder. Linux's ext4 (with or without its journal, ext2 and ext3
// volumes included), XFS and Btrfs do; for anything else (network shares, FAT) the answer is
// no and the folder must be synced too.
bool fileSyncKeepsNewName(int fd);

// Closes the descriptor of a file already removed from its folder, on a thread of its own.
// Letting go of such a file frees its blocks, which on some disks (online discard, no journal)
// costs as much as a sync: the desk need not wait for it. Nothing can reach the file any more,
// so when it is freed changes nothing but when the space comes back. Where no thread can be
// had, it is closed at once.
void closeRemovedLater(int fd);

} // namespace fs
