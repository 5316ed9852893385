#include "core/lists/Search.h"

#include "core/codec/Cp1252.h"
#include "core/env/Memory.h"
#include "core/lists/TextBlock.h"
#include "core/records/ArchiveFile.h"

#include "core/text/Text.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <system_error>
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
    ListEntries entries;
    if (!accept)
        entries.reserve(file.recordCount());
    file.forEachRecord([&](qint64 n, QByteArrayView record) {
        if (!accept || accept(record))
            entries.append({line.build(record), n});
    });
    file.close();
    return entries;
}

namespace {

// The lines of a search, or of a part of its records, while it runs: their texts written into
// one block, in file order, and their first characters kept aside for the sort. Each line is
// written once, as bytes into a small buffer that stays at hand, then decoded into the block.
// Everything is allocated before the pass, so a pass on another thread allocates nothing, and
// what a pass writes at every line lies apart from what another one writes.
struct alignas(64) LineStore {
    // Room for `records` lines written from unit `from` of the block, and for `lines` lines in
    // all (the first part takes the others' lines after its own).
    LineStore(const LineBuilder &line, TextBlock &texts, qsizetype from, qint64 records,
              qint64 lines, std::pmr::memory_resource *work)
        : line(line),
          bytesRoom(new char[std::size_t(kApart + line.longest() + LineBuilder::kSlack + kApart)]),
          bytes(bytesRoom.get() + kApart),
          writer(texts, from, from + records * TextBlock::roomFor(line.longest())),
          sorter(lines, work), numbers(work)
    {
        numbers.reserve(std::size_t(lines));
    }

    void add(const TextBlock &texts, QByteArrayView record, qint64 n)
    {
        const int length = line.writeBytes(record, bytes);
        sorter.add(texts.text(writer.append(bytes, length)), std::uint32_t(length), bytes);
        numbers.push_back(n);
    }

    // The lines of `other` after these.
    void append(LineStore &&other)
    {
        sorter.append(std::move(other.sorter));
        numbers.insert(numbers.end(), other.numbers.begin(), other.numbers.end());
    }

    static constexpr qsizetype kApart = 64;
    const LineBuilder &line;
    std::unique_ptr<char[]> bytesRoom;
    char *bytes;
    TextBlock::Writer writer;
    LineSorter sorter;
    std::pmr::vector<qint64> numbers;
};

// What a pass keeps per line in its work memory, all parts and the sort together, with room
// to spare: the sorter's texts, lengths and kept digits and the record number (once for the
// part that reads it, once more in the first part that gathers all), and the sort's lines, its
// spare lines and the order.
constexpr std::size_t kWorkPerLine = 2 * (8 + 4 + 8 * LineSorter::kKeptDigits + 8) + 3 * 24 + 16;

// A large archive is read in parts at once, all but the first on threads of their own: a part
// for every kPartBytes, at most kParts and no more than the processor runs at once. The lines
// are then sorted together, as one pass would have given them.
constexpr qint64 kPartBytes = qint64(8) << 20;
constexpr qint64 kParts = 4;
// The parts' read buffers lie apart, each on its own cache lines.
constexpr std::size_t kReadAlignment = 64;

// How a pass over `total` records is cut into parts, and the memory it takes.
struct PassPlan {
    PassPlan(const records::ArchiveFile &file, const LineBuilder &line, qint64 total)
        : file(file), room(TextBlock::roomFor(line.longest()))
    {
        const qint64 threads = std::max(1u, std::thread::hardware_concurrency());
        parts = std::clamp<qint64>(total * file.recordSize() / kPartBytes, 1,
                                   std::min({kParts, threads, std::max<qint64>(total, 1)}));
        first.resize(static_cast<std::size_t>(parts) + 1);
        for (qint64 p = 0; p <= parts; ++p)
            first[std::size_t(p)] = total * p / parts;
        for (qint64 p = 0; p < parts; ++p)
            reads += readBytes(p) + kReadAlignment;
    }
    // Each part reads its blocks into the work memory too: a thread of its own would otherwise
    // fetch fresh pages for them at every pass.
    std::size_t readBytes(qint64 p) const
    {
        return std::size_t(std::max<qsizetype>(
            1, file.blockBytes(first[std::size_t(p) + 1] - first[std::size_t(p)])));
    }

    const records::ArchiveFile &file;
    qsizetype room; // code units per line in the lines' block
    qint64 parts = 1;
    std::vector<qint64> first; // part p: records first[p] + 1 .. first[p + 1]
    std::size_t reads = 0;     // the parts' read buffers together
};

// The lines of the records `accepts` takes, sorted as sortLines() orders them. `accepts` may be
// called from several threads at once: it must only read the record it is given.
template <class Accepts>
void sortedPass(const QString &path, const LineBuilder &line, const Accepts &accepts,
                ListEntries &into, PassMemory *kept)
{
    into.clear(); // its room stays, and its texts let go of the kept block
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    const qint64 total = file.recordCount();
    const PassPlan plan(file, line, total);
    const qint64 parts = plan.parts;
    const qsizetype room = plan.room;
    const std::vector<qint64> &first = plan.first;
    const auto readBytes = [&](qint64 p) { return plan.readBytes(p); };
    TextBlock texts(total * room, kept ? &kept->block : nullptr);
    // Without kept memory the pass's work goes with it.
    std::pmr::monotonic_buffer_resource own;
    std::pmr::memory_resource *work = kept ? kept->work(total, plan.reads) : &own;
    std::vector<char *> buffers(static_cast<std::size_t>(parts));
    for (qint64 p = 0; p < parts; ++p)
        buffers[std::size_t(p)] = static_cast<char *>(work->allocate(readBytes(p), kReadAlignment));
    std::vector<LineStore> stores;
    stores.reserve(std::size_t(parts));
    for (qint64 p = 0; p < parts; ++p)
        stores.emplace_back(line, texts, first[std::size_t(p)] * room,
                            first[std::size_t(p) + 1] - first[std::size_t(p)],
                            p == 0 ? total : first[std::size_t(p) + 1] - first[std::size_t(p)],
                            work);
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(parts));
    const auto pass = [&](std::size_t p) {
        try {
            file.forEachRecord(
                first[p] + 1, first[p + 1] - first[p],
                [&](qint64 n, QByteArrayView record) {
                    if (accepts(record))
                        stores[p].add(texts, record, n);
                },
                buffers[p]);
        } catch (...) {
            failed[p] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t p = 1; p < stores.size(); ++p) {
            try {
                helpers.emplace_back(pass, p);
            } catch (const std::system_error &) {
                pass(p); // no thread to be had: the part is read here
            }
        }
        pass(0);
    }
    for (const std::exception_ptr &e : failed)
        if (e)
            std::rethrow_exception(e);
    file.close();
    texts.finish();
    const qsizetype end = stores.back().writer.end();
    LineStore &all = stores.front();
    for (std::size_t p = 1; p < stores.size(); ++p)
        all.append(std::move(stores[p]));
    const std::pmr::vector<std::uint32_t> order = all.sorter.order(work);
    into.resize(qsizetype(order.size()));
    texts.done(end, qsizetype(order.size()));
    ListEntry *out = into.data();
    for (const std::uint32_t i : order)
        *out++ = {texts.take(all.sorter.text(i), all.sorter.length(i)), all.numbers[i]};
}

} // namespace

namespace {

void searchPass(const QString &path, const LineBuilder &line, const FilterSet &filters,
                ListEntries &into, PassMemory *kept)
{
    sortedPass(
        path, line, [&filters](QByteArrayView record) { return filters.accepts(record); }, into,
        kept);
}

void collectPass(const QString &path, const LineBuilder &line, const Accept &accept,
                 ListEntries &into, PassMemory *kept)
{
    if (!accept)
        sortedPass(
            path, line, [](QByteArrayView) { return true; }, into, kept);
    else
        sortedPass(path, line, accept, into, kept);
}

// A throw leaves no half list behind.
template <class Pass>
void intoKept(ListEntries &into, Pass &&pass)
{
    try {
        pass();
    } catch (...) {
        into.clear();
        throw;
    }
}

} // namespace

ListEntries search(const QString &path, const LineBuilder &line, const FilterSet &filters)
{
    ListEntries entries;
    searchPass(path, line, filters, entries, nullptr);
    return entries;
}

ListEntries collectSorted(const QString &path, const LineBuilder &line, const Accept &accept)
{
    ListEntries entries;
    collectPass(path, line, accept, entries, nullptr);
    return entries;
}

void search(const QString &path, const LineBuilder &line, const FilterSet &filters,
            ListEntries &into, PassMemory &memory)
{
    intoKept(into, [&] { searchPass(path, line, filters, into, &memory); });
}

void collectSorted(const QString &path, const LineBuilder &line, const Accept &accept,
                   ListEntries &into, PassMemory &memory)
{
    intoKept(into, [&] { collectPass(path, line, accept, into, &memory); });
}

void PassMemory::Free::operator()(std::byte *room) const
{
    ::operator delete(room, std::align_val_t(kLargePage));
}

std::pmr::memory_resource *PassMemory::work(qint64 lines, std::size_t extra)
{
    m_work.reset();
    const std::size_t wanted =
        std::size_t(std::max<qint64>(lines, 0)) * kWorkPerLine + extra + 4096;
    if (wanted > m_size) {
        m_room.reset();
        m_size = 0;
        // Not cleared: only what a pass writes is touched.
        const std::size_t size = (wanted + kLargePage - 1) / kLargePage * kLargePage;
        m_room.reset(static_cast<std::byte *>(::operator new(size, std::align_val_t(kLargePage))));
        m_size = size;
        adviseLargePages(m_room.get(), m_size);
    }
    // Past the room (it never should be), the work goes to the ordinary allocator.
    m_work = std::make_unique<std::pmr::monotonic_buffer_resource>(m_room.get(), m_size,
                                                                   std::pmr::new_delete_resource());
    return m_work.get();
}

void PassMemory::settle()
{
    if (m_preparing.joinable())
        m_preparing.join();
}

void prepare(const QString &path, const LineBuilder &line, ListEntries &into, PassMemory &memory)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const records::ArchiveFile file(path, line.layout()); // never opened
    const qint64 total = qint64(st.st_size) / file.recordSize();
    if (total < 1)
        return;
    memory.settle();
    const PassPlan plan(file, line, total);
    {
        TextBlock texts(total * plan.room, &memory.block);
        texts.done(0, 0); // left in the block kept
    }
    memory.work(total, plan.reads);
    if (into.isEmpty() && into.capacity() < total)
        into.reserve(qsizetype(total));

    // The first pages of each: a window over a very large archive keeps no more ready than a
    // search of an ordinary one writes, whatever a search with filters would use of it.
    static constexpr std::size_t kReadyAtMost = std::size_t(32) << 20;
    struct Range {
        const void *start;
        std::size_t bytes;
    };
    const std::array<Range, 3> ranges = {
        Range{memory.block.constData(), std::size_t(memory.block.capacity()) * sizeof(QChar)},
        Range{memory.m_room.get(), memory.m_size},
        Range{into.constData(), std::size_t(into.capacity()) * sizeof(ListEntry)}};
    try {
        memory.m_preparing = std::jthread([ranges] {
            for (const Range &r : ranges)
                mem::readyPages(r.start, std::min(r.bytes, kReadyAtMost));
        });
    } catch (const std::system_error &) {
        // No thread to be had: the first pass fetches its pages itself.
    }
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
