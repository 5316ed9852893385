#pragma once

#include "core/env/FileSystem.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>
#include <time.h>

namespace exporting {

// The archive is no longer in the state a table was filled from (another desk saved, the file
// grew or was cut shorter, or a restored copy took its place): the records asked for would mix
// two states. Nothing is wrong with the file; a fill from the archive as it now is mends it.
class ArchiveChanged : public FileError {
public:
    explicit ArchiveChanged(const QString &path);
};

// Another desk kept the archive locked for longer than any archive operation waits (it was
// saving, or stopped in the middle of a save). Nothing is wrong with the file; a later try
// may pass.
class ArchiveBusy : public FileError {
public:
    explicit ArchiveBusy(const QString &path);
};

// Opens the archive at path for writing and closes it again, as every opening of it does: a
// missing one is created empty, a save left half-done by a crash is mended, and a file that
// cannot be written is refused (FileError). Takes the archive's exclusive lock for its moment.
void settleArchive(const QString &path, int recordSize);

// The archive kept in one state for this desk: a shared lock held on a descriptor of its own,
// which the reads' own locks, taken and let go on theirs, leave in place. Other desks' saves
// wait for it as for any read, a few seconds at most before they fail, so it is held only for
// as long as an export needs one state.
//
// No save of this program may run on the archive meanwhile: it would wait for the hold. A fill
// under it therefore reads the archive without settleArchive, which the hold has made already.
class ArchiveHold {
public:
    // Takes the shared lock on the archive at path, settled first if it is missing or a crashed
    // save's sidecar lies beside it. ArchiveBusy when another desk keeps the archive locked past
    // the wait; FileError when the file cannot be opened or settled.
    ArchiveHold(const QString &path, int recordSize);
    ~ArchiveHold();
    ArchiveHold(const ArchiveHold &) = delete;
    ArchiveHold &operator=(const ArchiveHold &) = delete;

    const QString &path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

// The records behind an export grid, read from the archive itself whenever they are asked for:
// a grid of 200,000 customers would otherwise keep 600 MB of copies. The file stays open for
// reading as long as a table shows its rows, and only the records counted at the opening are
// read.
//
// Every read takes a shared lock on the archive for its moment, so it never sees a record
// half-written by another desk, and checks under that lock that the archive is still in the
// state it was in at the opening (the stamp below): a read of a changed archive throws
// ArchiveChanged, so that every record handed out belongs to that one state. A file cut
// shorter is read with plain reads, never through a mapping: a missing record is never a
// crash.
class RecordSource {
public:
    // Opens the archive at path for reading and, under the shared lock, counts its whole
    // records and takes its stamp. A file that cannot be opened or locked throws FileError. No
    // archive lock of this program may be held on the file meanwhile (an open ArchiveFile).
    RecordSource(const QString &path, int recordSize);
    ~RecordSource();
    RecordSource(const RecordSource &) = delete;
    RecordSource &operator=(const RecordSource &) = delete;

    const QString &path() const { return m_path; }
    qint64 count() const { return m_count; }
    int recordSize() const { return m_size; }

    // The bytes of record `index` (0-based), valid until the next call: a grid on screen asks
    // for the same few records again and again, so the last ones read are kept, a bounded few
    // (all of the opening's state: only a read that found the stamp unchanged fills them).
    const char *record(qint64 index) const;
    // Forgets the records kept: the next ones asked for are read afresh.
    void forget() const;
    // The records at `indexes` (0-based, any order; a negative one gives zeros) one after the
    // other into `into`, which holds indexes.size() x recordSize() bytes: runs of neighbours in
    // one read each, all of them under one lock.
    void read(const std::vector<qint64> &indexes, char *into) const;
    // Every record in file order, in blocks of at most `perBlock` read into `buffer` (perBlock x
    // recordSize() bytes), all under one lock: visit(first, n) sees records first..first+n-1
    // at the start of the buffer.
    void forEachBlock(qint64 perBlock, char *buffer,
                      const std::function<void(qint64 first, qint64 n)> &visit) const;
    // The archive is no longer in the opening's state (checked under the shared lock).
    bool changed() const;

private:
    class SharedLock;
    // What tells one state of the archive from another without reading it: the file the
    // descriptor reads (device, inode), its size, and its modification and change times in
    // nanoseconds, as fstat gives them; the path is looked up again at each check, so a copy
    // renamed over the archive counts as a change even if the old file is never touched.
    //
    // What it can miss: a save that keeps the size and lands within the same tick of the file
    // system's clock as the save before the stamp. Local Linux file systems take these times
    // from a clock of a few milliseconds, finer where they give changed files fine-grained
    // times once they are looked at (kernel 6.13 on), which the stamp does; FAT keeps
    // two-second times and a network share may answer from its cache of the file's attributes
    // for a few seconds. Such a save shows only in a later fill.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified = {}, statusChanged = {};
        bool operator==(const Stamp &other) const;
    };
    // The stamp of the open file; FileError when its state cannot be read.
    Stamp currentStamp() const;
    // Throws ArchiveChanged when the archive is no longer the opening's; under a SharedLock.
    void requireUnchanged() const;
    void readRun(qint64 first, qint64 count, char *into) const;

    QString m_path;
    int m_fd = -1;
    int m_size;
    qint64 m_count = 0;
    Stamp m_stamp;
    // The records read last, one slot per index modulo the slot count.
    std::unique_ptr<char[]> m_cache;
    mutable std::vector<qint64> m_cached;
};

} // namespace exporting
