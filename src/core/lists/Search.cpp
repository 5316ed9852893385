#include "core/lists/Search.h"

#include "core/codec/Cp1252.h"
#include "core/lists/Workers.h"
#include "core/records/ArchiveFile.h"

#include "core/text/Text.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace lists {

bool isFilled(const QString &filter)
{
    return !text::Trim(filter).isEmpty();
}

bool occurs(const QString &filter, const QString &field)
{
    // A filter of blanks only is not filled, so it must not stand in for one that is.
    if (!isFilled(filter))
        return false;
    return text::LowerCase(field).contains(text::LowerCase(filter));
}

FilterSet::FilterSet(const records::RecordLayout &layout, const QStringList &fields,
                     const QStringList &texts)
{
    Q_ASSERT(fields.size() == texts.size());
    for (qsizetype i = 0; i < fields.size() && i < texts.size(); ++i) {
        if (!isFilled(texts[i]))
            continue;
        ++m_filled;
        // Every character a field can hold has its byte in the code page, and the bytes map
        // one to one onto those characters: the filter is sought among the stored bytes. A
        // filter with a character the code page lacks can occur in no field.
        const QString lowered = text::LowerCase(texts[i]);
        QByteArray bytes;
        bytes.reserve(lowered.size());
        bool encodable = true;
        for (QChar c : lowered) {
            bytes.append(cp1252::encodeChar(c, &encodable));
            if (!encodable)
                break;
        }
        if (encodable)
            m_tests.push_back({layout.field(fields[i]), bytes});
    }
}

bool FilterSet::accepts(QByteArrayView record) const
{
    if (m_filled == 0)
        return true;
    int hits = 0;
    char lowered[256];
    for (const Test &t : m_tests) {
        const char *d = record.constData() + t.field.offset;
        const int length = std::min(int(static_cast<unsigned char>(d[0])), t.field.width);
        if (length < t.lowered.size())
            continue;
        for (int i = 0; i < length; ++i) {
            const char c = d[1 + i];
            lowered[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        }
        if (QByteArrayView(lowered, length).indexOf(t.lowered) >= 0)
            ++hits;
    }
    return hits >= m_filled;
}

ListEntries collect(const QString &path, const LineBuilder &line, const Accept &accept)
{
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    // Room for every record: what no line takes is never written, so it costs no memory, and
    // the list is never copied as it grows.
    ListEntries entries;
    entries.reserve(file.recordCount());
    file.forEachRecord([&](qint64 n, QByteArrayView record) {
        if (!accept || accept(record))
            entries.append({line.build(record), n});
    });
    file.close();
    return entries;
}

namespace {

// The lines of a part of a search's records while it runs: each line written as its bytes into
// the part's own room, and noted for the sort with its record number. What a part writes at
// every line lies apart from what another part writes.
struct alignas(64) PartLines {
    // The part's sort items go to `items`, which holds `lines` of them.
    PartLines(const LineBuilder &line, PassMemory &memory, qint64 records, SortItem *items,
              qint64 lines)
        : line(line), memory(memory), need(std::size_t(line.longest() + LineBuilder::kSlack)),
          roomBytes(roomFor(records)), sorter(items, lines, line.sortKey())
    {
    }

    // Rooms of one large page, or less for a part that cannot fill one.
    std::size_t roomFor(qint64 records) const
    {
        const std::size_t all = std::size_t(std::max<qint64>(records, 1)) * need;
        return all >= mem::Pages::kLarge ? mem::Pages::kLarge : (all + 4095) / 4096 * 4096;
    }

    void add(QByteArrayView record, qint64 n)
    {
        if (std::size_t(end - at) < need) {
            rooms.push_back(memory.room(roomBytes));
            at = rooms.back().data();
            end = at + rooms.back().size();
        }
        const int length = line.writeBytes(record, at);
        sorter.add(at, std::uint32_t(length), std::uint32_t(n)); // the pass keeps n in 32 bits
        at += length;
    }

    // The lines of `other` after these.
    void append(PartLines &&other)
    {
        sorter.append(std::move(other.sorter));
        std::move(other.rooms.begin(), other.rooms.end(), std::back_inserter(rooms));
        other.rooms.clear();
    }

    const LineBuilder &line;
    PassMemory &memory;
    std::size_t need; // the room one line may write
    std::size_t roomBytes;
    std::vector<mem::Pages> rooms;
    char *at = nullptr, *end = nullptr;
    LineSorter sorter; // tagged with the record numbers
};

// What a pass keeps per record in its work memory: the sort item of its line, what the sort
// moves for it and the spare it moves that through, and its place in the order, with room to
// spare. Pages are written only for the lines found.
constexpr std::size_t kWorkPerLine = sizeof(SortItem) + 2 * 16 + 4 + 16;

// A large archive is read in parts at once, all but the first on the kept helpers: a part for
// every kPartBytes, at most one more than the helpers and no more than the processor runs at
// once. The lines are then sorted together, as one pass would have given them.
constexpr qint64 kPartBytes = qint64(8) << 20;
constexpr qint64 kParts = kHelpers + 1;
// The parts' read buffers lie apart, each on its own cache lines.
constexpr std::size_t kReadAlignment = 64;

// How a pass over `total` records is cut into parts, and the memory it reads into.
struct PassPlan {
    PassPlan(const records::ArchiveFile &file, qint64 total) : file(file)
    {
        const qint64 threads = usableProcessors();
        parts = std::clamp<qint64>(total * file.recordSize() / kPartBytes, 1,
                                   std::min({kParts, threads, std::max<qint64>(total, 1)}));
        first.resize(static_cast<std::size_t>(parts) + 1);
        for (qint64 p = 0; p <= parts; ++p)
            first[std::size_t(p)] = total * p / parts;
        for (qint64 p = 0; p < parts; ++p)
            reads += readBytes(p) + kReadAlignment;
    }
    // Each part reads its blocks into the work memory too: it would otherwise fetch fresh
    // pages for them at every pass.
    std::size_t readBytes(qint64 p) const
    {
        return std::size_t(std::max<qsizetype>(
            1, file.blockBytes(first[std::size_t(p) + 1] - first[std::size_t(p)])));
    }
    qint64 count(qint64 p) const { return first[std::size_t(p) + 1] - first[std::size_t(p)]; }

    const records::ArchiveFile &file;
    qint64 parts = 1;
    std::vector<qint64> first; // part p: records first[p] + 1 .. first[p + 1]
    std::size_t reads = 0;     // the parts' read buffers together
};

// The lines of the records `accepts` takes, sorted as sortLines() orders them, into `into`.
// `accepts` may be called from several threads at once: it must only read the record it is
// given.
template <class Accepts>
void sortedPass(const QString &path, const LineBuilder &line, const Accepts &accepts,
                ListLines &into, PassMemory &memory, const Counted &counted)
{
    into.clear(memory.spare()); // the room of its bytes is this pass's to write again
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    const qint64 total = file.recordCount();
    // The lines carry their record numbers in 32 bits, past any archive a desk could hold.
    if (total > qint64(std::numeric_limits<std::uint32_t>::max()))
        throw std::length_error("too many records to list");
    const PassPlan plan(file, total);
    const qint64 parts = plan.parts;
    std::pmr::memory_resource *work = memory.work(total, plan.reads);
    std::vector<char *> buffers(static_cast<std::size_t>(parts));
    for (qint64 p = 0; p < parts; ++p)
        buffers[std::size_t(p)] =
            static_cast<char *>(work->allocate(plan.readBytes(p), kReadAlignment));
    // The parts write their items side by side, each from its first record's place, and the
    // first part gathers them all where they lie.
    auto *const items = static_cast<SortItem *>(work->allocate(
        std::size_t(std::max<qint64>(total, 1)) * sizeof(SortItem), alignof(SortItem)));
    std::vector<PartLines> stores;
    stores.reserve(std::size_t(parts));
    for (qint64 p = 0; p < parts; ++p)
        stores.emplace_back(line, memory, plan.count(p), items + plan.first[std::size_t(p)],
                            p == 0 ? total : plan.count(p));
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(parts));
    runTogether(int(parts), [&](int i) {
        const auto p = std::size_t(i);
        try {
            file.forEachRecord(
                plan.first[p] + 1, plan.count(qint64(p)),
                [&](qint64 n, QByteArrayView record) {
                    if (accepts(record))
                        stores[p].add(record, n);
                },
                buffers[p]);
        } catch (...) {
            failed[p] = std::current_exception();
        }
    });
    for (const std::exception_ptr &e : failed)
        if (e)
            std::rethrow_exception(e);
    file.close();
    PartLines &all = stores.front();
    for (std::size_t p = 1; p < stores.size(); ++p)
        all.append(std::move(stores[p]));
    const qsizetype found = all.sorter.size();
    std::size_t lineBytes = 0;
    // The lines are made as soon as they are in order, while the caller may still be busy with
    // the count it was told.
    all.sorter.sort(
        work, counted ? std::function<void()>([&] { counted(found); }) : std::function<void()>(),
        [&] {
            into.reserve(all.sorter.size());
            all.sorter.inOrder([&](const char *bytes, std::uint32_t length, std::uint32_t tag) {
                into.appendBytes(bytes, length, tag);
                lineBytes += length;
            });
        });
    memory.noteWritten(all.sorter.size(), lineBytes);
    for (mem::Pages &room : all.rooms)
        into.hold(std::move(room));
}

void searchPass(const QString &path, const LineBuilder &line, const FilterSet &filters,
                ListLines &into, PassMemory &memory, const Counted &counted = {})
{
    memory.expectEveryRecord(filters.filled() == 0);
    sortedPass(
        path, line, [&filters](QByteArrayView record) { return filters.accepts(record); }, into,
        memory, counted);
}

void collectPass(const QString &path, const LineBuilder &line, const Accept &accept,
                 ListLines &into, PassMemory &memory, const Counted &counted = {})
{
    memory.expectEveryRecord(!accept);
    if (!accept)
        sortedPass(
            path, line, [](QByteArrayView) { return true; }, into, memory, counted);
    else
        sortedPass(path, line, accept, into, memory, counted);
}

// A throw leaves no half list behind.
template <class Pass>
void intoKept(ListLines &into, PassMemory &memory, Pass &&pass)
{
    try {
        pass();
    } catch (...) {
        into.clear(memory.spare());
        throw;
    }
}

} // namespace

ListEntries search(const QString &path, const LineBuilder &line, const FilterSet &filters)
{
    PassMemory memory;
    ListLines lines;
    searchPass(path, line, filters, lines, memory);
    return lines.entries();
}

ListEntries collectSorted(const QString &path, const LineBuilder &line, const Accept &accept)
{
    // A caller without a window's kept memory: the read parts and rooms of a window's pass
    // would be fresh pages at every call, costing more than reading the archive. One pass on
    // this thread writes the lines as bytes, orders them, and only then makes their texts, all
    // in one room written through in large pages.
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    const qint64 total = file.recordCount();
    if (total > qint64(std::numeric_limits<std::uint32_t>::max()))
        throw std::length_error("too many records to list");
    const auto count = std::size_t(std::max<qint64>(total, 1));
    const std::size_t block = std::size_t(std::max<qsizetype>(1, file.blockBytes(total)));
    const std::size_t lineBytes = count * std::size_t(line.longest()) + LineBuilder::kSlack;
    const mem::Pages room(mem::Pages::sizeFor(block + lineBytes + count * kWorkPerLine + 4096));
    std::pmr::monotonic_buffer_resource memory(room.data(), room.size(),
                                               std::pmr::new_delete_resource());
    auto *const buffer = static_cast<char *>(memory.allocate(block, kReadAlignment));
    char *at = static_cast<char *>(memory.allocate(lineBytes, 1));
    auto *const items =
        static_cast<SortItem *>(memory.allocate(count * sizeof(SortItem), alignof(SortItem)));
    LineSorter sorter(items, qsizetype(count), line.sortKey());
    file.forEachRecord(
        1, total,
        [&](qint64 n, QByteArrayView record) {
            if (accept && !accept(record))
                return;
            const int length = line.writeBytes(record, at);
            sorter.add(at, std::uint32_t(length), std::uint32_t(n));
            at += length;
        },
        buffer);
    file.close();
    sorter.sort(&memory);
    ListEntries entries;
    entries.reserve(sorter.size());
    sorter.inOrder<true>([&](const char *bytes, std::uint32_t length, std::uint32_t n) {
        entries.append({cp1252::decode(bytes, int(length)), qint64(n)});
    });
    return entries;
}

void search(const QString &path, const LineBuilder &line, const FilterSet &filters, ListLines &into,
            PassMemory &memory, const Counted &counted)
{
    intoKept(into, memory, [&] { searchPass(path, line, filters, into, memory, counted); });
}

void collectSorted(const QString &path, const LineBuilder &line, const Accept &accept,
                   ListLines &into, PassMemory &memory, const Counted &counted)
{
    intoKept(into, memory, [&] { collectPass(path, line, accept, into, memory, counted); });
}

PassMemory::PassMemory() = default;

PassMemory::~PassMemory() = default;

std::pmr::memory_resource *PassMemory::work(qint64 lines, std::size_t extra)
{
    m_work.reset();
    {
        std::lock_guard lock(m_mutex);
        m_readyLeft = m_lastLineBytes;
    }
    const std::size_t wanted =
        std::size_t(std::max<qint64>(lines, 0)) * kWorkPerLine + extra + 4096;
    if (wanted > m_room.size()) {
        m_room = mem::Pages();
        // A pass that lists every record writes the room through: in large pages, else a fresh
        // window's first pass stops at every small page it writes. Another writes its read
        // buffers through and the rest only as far as its lines go: large pages for the
        // buffers, small ones after them, so that a few lines hold no whole large pages.
        // The work of as many lines as the last pass found is written through as well.
        const std::size_t size = mem::Pages::sizeFor(wanted);
        const qint64 expected = std::min(std::max<qint64>(lines, 0), m_lastLines);
        if (m_everyRecord || size % mem::Pages::kLarge != 0)
            m_room = mem::Pages(size);
        else
            m_room = mem::Pages(size, extra + std::size_t(expected) * kWorkPerLine);
        // The read buffers and the sort items of as many lines as the last pass found.
        const std::size_t items = std::size_t(expected) * sizeof(SortItem);
        mem::readyPages(m_room.data(), std::min(m_room.size(), extra + items + 4096));
    }
    // Past the room (it never should be), the work goes to the ordinary allocator.
    m_work = std::make_unique<std::pmr::monotonic_buffer_resource>(m_room.data(), m_room.size(),
                                                                   std::pmr::new_delete_resource());
    return m_work.get();
}

mem::Pages PassMemory::room(std::size_t bytes)
{
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_spare.begin(); it != m_spare.end(); ++it) {
            if (it->size() >= bytes) {
                mem::Pages found = std::move(*it);
                m_spare.erase(it);
                return found;
            }
        }
    }
    std::size_t size = bytes, ready = 0;
    {
        std::lock_guard lock(m_mutex);
        // A pass that lists every record fills its rooms: in large pages. So does one that finds
        // as many lines as the last pass, where these would write enough of the room.
        if (m_everyRecord || std::min(m_readyLeft, bytes) >= mem::Pages::kLargeFrom)
            size = mem::Pages::sizeFor(bytes);
        ready = std::min(m_readyLeft, size);
        m_readyLeft -= ready;
    }
    mem::Pages fresh(size);
    mem::readyPages(fresh.data(), ready);
    return fresh;
}

void PassMemory::noteWritten(qint64 lines, std::size_t lineBytes)
{
    m_lastLines = lines;
    m_lastLineBytes = lineBytes;
}

void PassMemory::trim(std::size_t reserve)
{
    // A list opened and closed again and again keeps what its next pass takes first, as far as
    // the reserve goes: the work room, then rooms of lines.
    m_work.reset();
    std::size_t kept = 0;
    if (m_room.size() > reserve)
        m_room = mem::Pages();
    else
        kept = m_room.size();
    std::lock_guard lock(m_mutex);
    std::erase_if(m_spare, [&](const mem::Pages &room) {
        if (kept + room.size() > reserve)
            return true;
        kept += room.size();
        return false;
    });
}

std::optional<Picked> refind(const QString &path, const LineBuilder &line, const ListEntry &chosen)
{
    const QString wanted = text::Trim(chosen.line);
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    std::optional<Picked> found;
    if (chosen.record >= 1 && chosen.record <= file.recordCount()) {
        QByteArray bytes = file.read(chosen.record);
        if (text::Trim(line.build(QByteArrayView(bytes))) == wanted)
            found = Picked{chosen.record, std::move(bytes)};
    }
    if (!found) {
        file.forEachRecord([&](qint64 n, QByteArrayView record) {
            if (text::Trim(line.build(record)) == wanted)
                found = Picked{n, record.toByteArray()};
        });
    }
    file.close();
    return found;
}

} // namespace lists
