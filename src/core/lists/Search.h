#pragma once

#include "core/lists/ListLine.h"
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
#include <optional>
#include <thread>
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
// The same for any test of the records: a large archive is read in parts at once, so `accept`
// may be called from several threads together and must only read the record it is given.
ListEntries collectSorted(const QString &path, const LineBuilder &line, const Accept &accept = {});

// The memory a window keeps for its passes from one fill to the next: the block of its lines'
// texts (see TextBlock) and the room of the sort's work. Memory a pass gave back would be
// fetched and cleared again by the next one: a list of 200,000 lines would pay for tens of
// thousands of fresh pages at every fill.
class PassMemory {
public:
    QString block;

    // The work memory of one pass of `lines` lines and `extra` bytes more, in the kept room
    // (grown when short); valid until the next call. Used by one thread at a time.
    std::pmr::memory_resource *work(qint64 lines, std::size_t extra = 0);

private:
    friend void prepare(const QString &, const LineBuilder &, ListEntries &, PassMemory &);
    // Waits for what prepare() left running.
    void settle();
    struct Free {
        void operator()(std::byte *room) const;
    };
    std::unique_ptr<std::byte, Free> m_room; // whole large pages
    std::size_t m_size = 0;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_work;
    std::jthread m_preparing; // last: it ends before the memory it touches goes
};

// Makes a window's first pass as quick as the next ones, while the desk is still typing its
// filters: the memory a pass over the archive as it is now would fetch (its lines' block, its
// work room and the room of `into`) is fetched at once and its pages are made ready by the
// system on a thread of its own, so the pass pays no page faults on fresh memory. Nothing is
// read, locked or created; a missing or empty archive prepares nothing. A pass need not wait
// for that thread: it changes which pages are ready, never a byte of them.
void prepare(const QString &path, const LineBuilder &line, ListEntries &into, PassMemory &memory);

// The same passes into memory a window keeps: `into` is emptied and receives the lines, in its
// own room when it has enough, the texts in the kept block when nothing else holds it any
// more. On a throw `into` is left empty.
void search(const QString &path, const LineBuilder &line, const FilterSet &filters,
            ListEntries &into, PassMemory &memory);
void collectSorted(const QString &path, const LineBuilder &line, const Accept &accept,
                   ListEntries &into, PassMemory &memory);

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
