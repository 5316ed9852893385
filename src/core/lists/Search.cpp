#include "core/lists/Search.h"

#include "core/codec/Cp1252.h"
#include "core/records/ArchiveFile.h"

#include "core/text/Text.h"
#include <algorithm>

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

ListEntries search(const QString &path, const LineBuilder &line, const FilterSet &filters)
{
    ListEntries entries =
        collect(path, line, [&](QByteArrayView record) { return filters.accepts(record); });
    sortLines(entries);
    return entries;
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
