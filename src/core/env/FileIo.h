#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <sys/stat.h>
#include <sys/types.h>

class QIODevice;

// The system calls every file of the program goes through, each written once: an interrupted
// call is made again, a short read or write goes on where it stopped, and a failure leaves
// errno for the caller's message. The archive, the whole-file routine, the export's record
// source and the planner's year files all stand on it.
namespace fileio {

// How a name is opened, beside the access flags.
enum Open : unsigned {
    Plain = 0,
    NoFollow = 1, // a symbolic link in the last place is refused (ELOOP)
    NoBlock = 2,  // a pipe or a device answers at once instead of waiting for a writer
};

// open(2) with O_CLOEXEC, made again when interrupted. -1 with errno on failure.
int open(const QByteArray &name, int flags, unsigned how = Plain, mode_t mode = 0666);
// close(2), once: the descriptor is gone whatever it answers, so it is never closed again.
bool close(int fd);
// fstat(2): what the descriptor names now (device, inode, size, times, mode). False with errno.
bool status(int fd, struct stat &st);
bool isRegular(int fd);

// Every byte or false: a failure, or (errno 0) the end of the file before `size` bytes.
bool readAt(int fd, char *into, qint64 size, off_t at);
// Up to `size` bytes from `at`, fewer only at the end of the file; -1 on failure.
qint64 readUpTo(int fd, char *into, qint64 size, off_t at);
// Every byte or false; a write that takes nothing counts as EIO.
bool writeAt(int fd, const char *data, qint64 size, off_t at);
// The same at the descriptor's own position, for files written front to back.
bool writeAll(int fd, const char *data, qint64 size);
bool truncate(int fd, off_t length);

// Data: the bytes and what is needed to read them back (fdatasync), enough for a record
// rewritten in place. Full: the file's metadata too (fsync), for a file about to be renamed
// into place, whose size and times must be lasting before its name is.
enum class Sync { Data, Full };
bool sync(int fd, Sync kind);

// Advisory locks on the whole file, however far it grows. They belong to the open file
// description, not to the process, so closing another descriptor of the same file cannot drop
// them; over NFS they become the server's byte-range locks, so desks on other machines see
// them too.
enum class Lock { Shared, Exclusive };
// Bytes of the file a lock covers; the whole file by default.
struct Range {
    off_t start = 0;
    off_t length = 0; // 0: to the end, however far the file grows
};
bool tryLock(int fd, Lock kind, Range range = {});
// Waits in the system's own queue of the file's lock until `deadline`, so each waiter gets the
// file as soon as the one before lets go; false (errno EAGAIN) once the deadline has passed.
bool waitLock(int fd, Lock kind, std::chrono::steady_clock::time_point deadline);
void unlock(int fd);
// Another open file description holds a lock that a `kind` lock of ours would meet. Only asks:
// nothing is taken, so another desk asking the same at the same moment is not disturbed.
bool lockedByOthers(int fd, Lock kind, Range range = {});

// Copies what the file holds from `from` to its end into `out`, in blocks of 1 MiB.
enum class Copy { Done, ReadFailed, WriteFailed };
Copy copyTo(int fd, off_t from, QIODevice &out);

// A whole file read at once, for the small files the program reads from end to end (the
// password file, the settings, the logo and the photos, the planner's years, a document to
// attach). Only a regular file is read, and opening never waits: a pipe, a device or a folder
// under the name is `NotAFile`, as a desk's program would rather say than freeze.
struct WholeFile {
    enum Outcome { Read, Missing, NotAFile, Unreadable, TooLarge };
    Outcome outcome = Missing;
    QByteArray bytes;
    int error = 0; // errno of a Missing or Unreadable
    bool ok() const { return outcome == Read; }
};
WholeFile readWholeFile(const QString &path, qint64 maxBytes);
// Opens `path` for reading as a regular file, without waiting on a pipe or a device: the
// descriptor, or -1 with errno (EINVAL for anything but a regular file).
int openRegularForReading(const QString &path);

} // namespace fileio
