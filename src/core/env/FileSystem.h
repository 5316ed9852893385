#pragma once

#include <QString>

#include <stdexcept>

// A failed file operation. Handlers catch it and show their own message.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// What the file system allows and keeps: whether a file or folder may be written, an empty file
// made once, a folder's entries made lasting. The whole-file write (WholeFileWrite.h), the
// background close of removed files (BackgroundClose.h) and the question whether another
// program holds a file (HeldFile.h) are beside it.
namespace fs {

// Read-only in the desk's sense: the owner's write bit is off, or the system refuses writing.
// Checking the bit matters because the program may run with rights that ignore it (root).
bool isReadOnly(const QString &path);
// The folder that would receive a new file at path cannot take it.
bool folderIsReadOnly(const QString &path);

// Creates an empty file at path when none is there; an existing file is never touched, even
// one another desk creates at the same moment. Throws FileError when the folder refuses it.
void createIfMissing(const QString &path);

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

} // namespace fs
