#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace exporting {

// The records behind an export grid, read from the archive itself whenever they are asked for:
// a grid of 200,000 customers would otherwise keep 600 MB of copies. The file stays open for
// reading as long as a table shows its rows, and only the records counted at the fill are
// read.
//
// Every read takes a shared lock on the archive for its moment, so it never sees a record
// half-written by another desk. A file cut shorter underneath (archives are never truncated by
// the program, but a folder may be restored) is read with plain reads, never through a
// mapping: a missing record is a FileError, never a crash.
class RecordSource {
public:
    // Opens the archive at path for reading; a file that cannot be opened throws FileError.
    RecordSource(const QString &path, int recordSize, qint64 count);
    ~RecordSource();
    RecordSource(const RecordSource &) = delete;
    RecordSource &operator=(const RecordSource &) = delete;

    qint64 count() const { return m_count; }
    int recordSize() const { return m_size; }

    // The bytes of record `index` (0-based), valid until the next call: a grid on screen asks
    // for the same few records again and again, so the last ones read are kept, a bounded few.
    const char *record(qint64 index) const;
    // Forgets the records kept: the next ones asked for are read afresh.
    void forget() const;
    // The records at `indexes` (0-based, any order; a negative one gives zeros) one after the
    // other into `into`, which holds indexes.size() x recordSize() bytes: runs of neighbours in
    // one read each, all of them under one lock.
    void read(const std::vector<qint64> &indexes, char *into) const;

private:
    class SharedLock;
    void readRun(qint64 first, qint64 count, char *into) const;

    QString m_path;
    int m_fd = -1;
    int m_size;
    qint64 m_count;
    // The records read last, one slot per index modulo the slot count.
    std::unique_ptr<char[]> m_cache;
    mutable std::vector<qint64> m_cached;
};

} // namespace exporting
