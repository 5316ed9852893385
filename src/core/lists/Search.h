#pragma once

#include "core/env/Memory.h"
#include "core/lists/ListLine.h"
#include "core/lists/ListLines.h"
#include "core/lists/Order.h"
#include "core/records/FixedField.h"
#include "core/records/RecordLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <vector>

// Passes over a whole archive for the list windows: the search with its filters, the lists
// filled when a window opens, and the re-find of a picked line.
namespace lists {

// True when `filter` occurs in `field`, both with only the letters A to Z lowered. An empty
// filter, or one of blanks only, never occurs.
bool occurs(const QString &filter, const QString &field);
// A filter counts as filled when its trimmed text is not empty.
bool isFilled(const QString &filter);

// The filters of a search window: each typed text tested against one record field. A record
// is listed when at least as many filters occur in it as were filled, so with no filter every
// record is. The texts are used as typed (a trailing blank must occur too).
class FilterSet {
public:
    // fields[i] is the record field of texts[i]; the two lists have the same length.
    FilterSet(const records::RecordLayout &layout, const QStringList &fields,
              const QStringList &texts);

    int filled() const { return m_filled; }
    bool accepts(QByteArrayView record) const;

private:
    struct Test {
        records::FixedField field;
        QByteArray lowered; // the filter in the archive's code page, A to Z lowered
    };
    std::vector<Test> m_tests; // only the filters that can occur
    int m_filled = 0;
};

using Accept = std::function<bool(QByteArrayView record)>;

// Opens the archive (a missing one is created empty), takes its lock once and reads it in
// large blocks; a partial record at the end is ignored. Returns the line and number of each
// record `accept` takes (every record when accept is empty), in file order. Throws FileError
// when the archive cannot be opened or read.
ListEntries collect(const QString &path, const LineBuilder &line, const Accept &accept = {});

// collect() and then the list order.
ListEntries search(const QString &path, const LineBuilder &line, const FilterSet &filters);
// The same for any test of the records, for a caller that keeps no memory between passes.
ListEntries collectSorted(const QString &path, const LineBuilder &line, const Accept &accept = {});

// The memory a window keeps for its passes while it is open: the spare room of its lines'
// bytes (see ListLines) and the room of the sort's work, taken from the system as the lines
// found need them. Memory a pass gave back would be fetched again by the next one. A closed
// window gives it back (trim).
//
// Fresh memory costs most at its first write (on a virtual machine a stop for the system at
// every small page): a pass that lists every record writes its memory through and takes it in
// large pages; a pass with a test takes small ones where its lines go, so that a few lines found
// among many records hold no whole large pages, but large ones as far as the last pass wrote.
class PassMemory {
public:
    PassMemory();
    ~PassMemory();
    PassMemory(const PassMemory &) = delete;
    PassMemory &operator=(const PassMemory &) = delete;

    // Whether the next pass lists every record it reads (no filter, no test).
    void expectEveryRecord(bool every) { m_everyRecord = every; }
    // The work memory of one pass of `lines` lines and `extra` bytes more, which the pass takes
    // first and writes through (its read buffers), in the kept room (grown when short); valid
    // until the next call. Used by one thread at a time.
    std::pmr::memory_resource *work(qint64 lines, std::size_t extra = 0);
    // Room of at least `bytes` for lines' bytes: a spare one, or fresh. Any thread.
    mem::Pages room(std::size_t bytes);
    // Where the rooms of lines let go are kept for the next pass.
    std::vector<mem::Pages> *spare() { return &m_spare; }
    // Gives back to the system all but `reserve` bytes of the work room and the spare rooms
    // together.
    void trim(std::size_t reserve);
    // What the last pass wrote: its lines and their bytes. The next pass makes that much of
    // the fresh memory it takes ready in one call per block rather than at every page it
    // writes: a list opened again after its memory went back to the system stops once per
    // block, not at each small page.
    void noteWritten(qint64 lines, std::size_t lineBytes);

private:
    std::mutex m_mutex; // over m_spare, for the parts of a pass
    std::vector<mem::Pages> m_spare;
    mem::Pages m_room;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_work;
    bool m_everyRecord = false;
    qint64 m_lastLines = 0;
    std::size_t m_lastLineBytes = 0;
    std::size_t m_readyLeft = 0; // of fresh rooms of lines this pass, under m_mutex
};

// Told how many lines a pass found, on the calling thread, while the helpers put them in order:
// a window lays out that many rows meanwhile. The lines themselves are not there yet, and are
// not to be read until the pass returns: a helper may be making them.
using Counted = std::function<void(qsizetype lines)>;

// The same passes into a window's lines and the memory it keeps: `into` is emptied (its bytes'
// room kept in `memory` for this pass) and receives the lines, their texts made only when
// asked. `counted`, when given, is called once before the pass returns. On a throw `into` is
// left empty. A large archive is read in parts at once, so `accept` may be called from several
// threads together and must only read the record it is given.
void search(const QString &path, const LineBuilder &line, const FilterSet &filters, ListLines &into,
            PassMemory &memory, const Counted &counted = {});
void collectSorted(const QString &path, const LineBuilder &line, const Accept &accept,
                   ListLines &into, PassMemory &memory, const Counted &counted = {});

// The record behind a chosen line, read again at pick time.
struct Picked {
    qint64 record;
    QByteArray bytes;
};
// The chosen record when it still gives the chosen line (trimmed lines, compared exactly).
// When it does not (another desk changed or the archive shrank), the last record in file order
// that gives the line; none: nothing. Throws FileError when the archive cannot be read.
std::optional<Picked> refind(const QString &path, const LineBuilder &line, const ListEntry &chosen);

} // namespace lists
