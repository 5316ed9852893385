/*
 * Holds one record's bytes and passes each field access to the layout, which turns a name and
 * element index into a FixedField that reads or writes those bytes in place.
 */
#include "core/records/Record.h"

#include <stdexcept>

namespace records {

// Only the layout's address is kept, so the layout must outlive the record; the buffer starts at
// the layout's size, all zeros.
Record::Record(const RecordLayout &layout) : m_layout(&layout), m_bytes(layout.size(), '\0') {}

void Record::setBytes(const QByteArray &bytes)
{
    if (bytes.size() != m_layout->size())
        throw std::invalid_argument("record of the wrong size");
    m_bytes = bytes;
}

void Record::clear()
{
    m_bytes.fill('\0');
}

QString Record::get(QStringView name, int index) const
{
    return m_layout->field(name, index).load(m_bytes);
}

void Record::set(QStringView name, const QString &value)
{
    m_layout->field(name).store(m_bytes, value);
}

void Record::set(QStringView name, int index, const QString &value)
{
    m_layout->field(name, index).store(m_bytes, value);
}

std::optional<bool> Record::getYesNo(QStringView name) const
{
    return m_layout->field(name).loadYesNo(m_bytes);
}

void Record::setYesNo(QStringView name, bool yes)
{
    m_layout->field(name).storeYesNo(m_bytes, yes);
}

} // namespace records
