#include "core/lists/Search.h"

#include "core/records/ArchiveFile.h"
#include "core/text/Text.h"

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
        m_tests.push_back({layout.field(fields[i]), text::LowerCase(texts[i])});
    }
}

bool FilterSet::accepts(QByteArrayView record) const
{
    if (m_filled == 0)
        return true;
    int hits = 0;
    for (const Test &t : m_tests)
        if (text::LowerCase(fieldText(t.field, record)).contains(t.lowered))
            ++hits;
    return hits >= m_filled;
}

ListEntries collect(const QString &path, const LineBuilder &line, const Accept &accept)
{
    records::ArchiveFile file(path, line.layout());
    file.openOrCreate();
    ListEntries entries;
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
