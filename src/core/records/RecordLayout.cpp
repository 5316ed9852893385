/*
 * Turns a list of field definitions into named entries with byte offsets, then answers lookups by
 * name and element index with a FixedField placed at that element's offset. Each element takes its
 * width plus one byte.
 */
#include "core/records/RecordLayout.h"

#include <stdexcept>

namespace records {

RecordLayout::RecordLayout(QString typeName, std::span<const FieldDef> fields)
    : m_typeName(std::move(typeName))
{
    m_entries.reserve(fields.size());
    for (const FieldDef &f : fields) {
        // Offsets accumulate as in recordSize(): {"A",10} then {"B",5,3} put A at 0 and B at 11,
        // with B's elements 6 bytes apart, and make the size 29.
        m_entries.push_back({QString::fromLatin1(f.name), m_size, f.width, f.count});
        m_size += (f.width + 1) * f.count;
    }
}

QStringList RecordLayout::fieldNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_entries.size()));
    for (const Entry &e : m_entries)
        names.append(e.name);
    return names;
}

// A linear scan in file order, so with a repeated name the first entry wins.
const RecordLayout::Entry *RecordLayout::find(QStringView name) const
{
    for (const Entry &e : m_entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

bool RecordLayout::contains(QStringView name) const
{
    return find(name) != nullptr;
}

FixedField RecordLayout::field(QStringView name, int index) const
{
    const Entry *e = find(name);
    if (!e)
        throw std::out_of_range(
            QStringLiteral("%1 has no field %2").arg(m_typeName, name).toStdString());
    if (index < 0 || index >= e->count)
        throw std::out_of_range(QStringLiteral("%1.%2 has no element %3")
                                    .arg(m_typeName, name)
                                    .arg(index)
                                    .toStdString());
    // Element 2 of the B above lies at 11 + 2 × 6 = 23.
    return FixedField{e->offset + index * (e->width + 1), e->width};
}

} // namespace records
