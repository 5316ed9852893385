#pragma once

#include "core/env/FileSystem.h"
#include "core/records/Journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <sys/types.h>
#include <utility>

namespace records {

class Record;
class RecordLayout;

// An archive: a file of fixed-size records with no header. Record n (1-based) lies at byte
// (n - 1) x S; the count is the file length div S, and a tail shorter than a record is neither
// counted nor read. Records are only overwritten in place or appended.
//
// One object is one operation of a card: open, touch a record or two, close.
//
//     records::ArchiveFile file(env::ProgramFile("Clienti.pro"), records::TRecCliente());
//     file.openOrCreate();
//     if (file.recordCount() > 0)
//         file.read(1, record);
//     file.close();
//
// From openOrCreate() to close() the file holds an exclusive advisory lock, so two copies of
// the program sharing the folder take turns: an append computes its position under the lock
// and never lands on the other copy's record. The destructor closes and unlocks, also when an
// operation threw half-way. Within one program, keep one operation per file open at a time:
// a second one on the same file would wait for the first.
//
// The lock is waited for in the system's queue, a few seconds at most (lockWaitLimit()): a
// copy of the program stopped while holding it must not freeze the others, and a busy folder
// serves every desk in turn. Past the limit the open fails and the file is left as it was.
//
// Writes are whole or absent after a crash or a power cut, and the file format stays as it is:
// - an overwrite first writes a small sidecar "<archive>.jnl" (the record size, the offset, the
//   new and the old bytes and a checksum; see Journal.h) and syncs it, then writes the record
//   and syncs the archive, then removes the sidecar. Every open, under the lock, applies a whole
//   sidecar left by a crash to the record it was made for and removes a torn one (the crash
//   came before the archive was touched). An overwrite that fails after its sidecar was made
//   puts the old bytes back before it throws, or, where even that fails, marks the sidecar so
//   that the next open does: a save reported as failed never turns up later. No overwrite runs
//   without its sidecar. A sidecar that is there but cannot be read (an I/O error, no
//   descriptor left, a stale share, another user's crash this desk may not read) fails the
//   open, since the record it covers may be half-saved, and stays for an open that can read it;
// - an append writes at recordCount() x S and syncs; one that fails (a full disk) cuts the file
//   back to its former length. A torn tail stays uncounted and the next append writes over it.
// When overwrite() or append() returns, the record's bytes are on the disk.
//
// Every failure throws FileError: a file that cannot be opened or locked, a record number
// outside 1..recordCount(), a short read or write, a failed sync, a buffer of the wrong size, a
// call on a closed file. A refused call writes nothing.
class ArchiveFile {
public:
    ArchiveFile(QString path, int recordSize);
    ArchiveFile(QString path, const RecordLayout &layout);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile &) = delete;
    ArchiveFile &operator=(const ArchiveFile &) = delete;

    const QString &path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    bool isOpen() const { return m_fd >= 0; }

    // Opens for reading and writing and takes the lock. A missing file is created empty; an
    // existing one is never truncated, and one that cannot be written (read-only, even for a
    // user whose rights ignore the bit) is refused. A missing file in a folder that cannot take
    // it is refused too.
    void openOrCreate();
    // Reports a failed close (a network share may only report a lost write then).
    void close();

    qint64 recordCount() const;
    QByteArray read(qint64 n) const;
    void read(qint64 n, Record &into) const;
    // The same when the file holds record n whole; false, with `into` as it was, when it ends
    // before (a card's step to the next record learns there is none without asking the length).
    bool readIfWhole(qint64 n, Record &into) const;
    // Records first..first + count - 1 in one read, for whole-archive passes (searches, lists,
    // exports) that go through the file in large blocks. The range must lie in 1..recordCount().
    QByteArray readRange(qint64 first, qint64 count) const;
    // The same into memory of the caller's, which holds count x recordSize() bytes.
    void readRange(qint64 first, qint64 count, char *into) const;
    // Calls visit(n, bytes of record n) for every whole record in file order; a partial tail is
    // not visited. The file is read in blocks of about 256 KiB into one buffer kept for the
    // whole pass: a block small enough to stay in the processor's cache is still there when
    // visit() reads its records, and no block is allocated anew.
    template <typename Visit>
    void forEachRecord(Visit &&visit) const
    {
        forEachRecord(1, recordCount(), std::forward<Visit>(visit));
    }
    // The same for records first..first + count - 1, which must lie in 1..recordCount(). Passes
    // over different records of one open file may run at once on different threads.
    template <typename Visit>
    void forEachRecord(qint64 first, qint64 count, Visit &&visit) const
    {
        QByteArray block(blockBytes(count), Qt::Uninitialized);
        forEachRecord(first, count, std::forward<Visit>(visit), block.data());
    }
    // The size of the buffer a pass over `count` records reads its blocks into.
    qsizetype blockBytes(qint64 count) const
    {
        return qsizetype(qMin(recordsPerBlock(), qMax<qint64>(count, 0)) * m_recordSize);
    }
    // The same pass through the caller's buffer of blockBytes(count) bytes: passes repeated
    // over large archives read into memory they keep rather than into fresh pages each time.
    template <typename Visit>
    void forEachRecord(qint64 first, qint64 count, Visit &&visit, char *buffer) const
    {
        if (count < 1)
            return;
        // The range is checked against the file once: a file cut short meanwhile ends a
        // block's read early, which fails as surely, without asking the size at every block.
        requireRange(first, count);
        const qint64 perBlock = recordsPerBlock();
        for (qint64 done = 0; done < count; done += perBlock) {
            const qint64 n = qMin(perBlock, count - done);
            readBytes(first + done, n, buffer);
            for (qint64 i = 0; i < n; ++i)
                visit(first + done + i, QByteArrayView(buffer + i * m_recordSize, m_recordSize));
        }
    }
    void overwrite(qint64 n, const QByteArray &bytes);
    void overwrite(qint64 n, const Record &record);
    // Writes at recordCount() x S, over any partial tail, and returns the new record's number.
    qint64 append(const QByteArray &bytes);
    qint64 append(const Record &record);

    // The sidecar journal of an archive.
    static QString journalPath(const QString &archivePath);

private:
    qint64 recordsPerBlock() const { return qMax<qint64>(1, (qint64(256) << 10) / m_recordSize); }
    bool restore(qint64 position, const QByteArray &old);
    void requireOpen() const;
    void requireRecord(qint64 n) const;
    void requireSize(const QByteArray &bytes) const;
    void requireRange(qint64 first, qint64 count) const;
    // Records first..first + count - 1 into the caller's memory; a range the file no longer
    // holds whole fails, saying which records are missing.
    void readBytes(qint64 first, qint64 count, char *into) const;
    [[noreturn]] void fail(const QString &what) const;

    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    journal::Owner m_owner;
};

// How long an open waits for another copy's lock before it fails.
std::chrono::milliseconds lockWaitLimit();
void setLockWaitLimit(std::chrono::milliseconds limit);
// Told true when an open starts waiting for another copy's lock and false when the wait ends
// (the windows show a busy cursor meanwhile). Empty: nobody is told.
void setLockWaitNotice(std::function<void(bool waiting)> notice);

} // namespace records
