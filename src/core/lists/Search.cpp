#include "core/lists/Search.h"

#include "core/codec/Cp1252.h"
#include "core/lists/TextBlock.h"
#include "core/records/ArchiveFile.h"

#include "core/text/Text.h"

#include <algorithm>
#include <memory>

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

// The lines of a search while it runs: their texts in one block, in file order, and their
// first characters kept aside for the sort. Each line is written once, as bytes into a small
// buffer that stays at hand, then decoded into the block.
class LineStore {
public:
    LineStore(const LineBuilder &line, qint64 records)
        : m_line(line), m_bytes(std::size_t(line.longest() + LineBuilder::kSlack)),
          m_texts(records, records * line.longest()), m_sorter(records)
    {
        m_records.reserve(std::size_t(records));
    }

    void add(QByteArrayView record, qint64 n)
    {
        const int length = m_line.writeBytes(record, m_bytes.data());
        m_sorter.add(m_texts.append(m_bytes.data(), length), std::uint32_t(length),
                     m_bytes.data());
        m_records.push_back(n);
    }

    ListEntries sorted()
    {
        const std::vector<std::uint32_t> order = m_sorter.order();
        m_texts.done();
        ListEntries entries(qsizetype(order.size()));
        ListEntry *out = entries.data();
        for (std::size_t k = 0; k < order.size(); ++k)
            out[k] = {m_texts.take(order[k]), m_records[order[k]]};
        return entries;
    }

private:
    const LineBuilder &m_line;
    std::vector<char> m_bytes;
    TextBlock m_texts;
    LineSorter m_sorter;
    std::vector<qint64> m_records;
};

} // namespace

ListEntries search(const QString &path, const LineBuilder &line, const FilterSet &filters)
{
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    LineStore store(line, file.recordCount());
    file.forEachRecord([&](qint64 n, QByteArrayView record) {
        if (filters.accepts(record))
            store.add(record, n);
    });
    file.close();
    return store.sorted();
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
