/*
 * Stores and loads one length-prefixed text field inside a record buffer, checking the field's
 * bounds before every access. The yes/no pair goes through the same store and load, so a check box
 * value gets the same trim, encoding and width cut as any text.
 */
#include "core/records/FixedField.h"

#include "core/codec/Cp1252.h"
#include "core/text/Text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace records {
namespace {

const QString kYes = QStringLiteral("S\u00ec");
const QString kNo = QStringLiteral("No");

// A field outside its buffer is a layout mistake; writing there would corrupt memory.
void checkFits(const FixedField &f, const QByteArray &record)
{
    // Example: offset 10 and width 50 span bytes 10 to 60, so the record must hold at least 61
    // bytes.
    if (f.width < 1 || f.width > 255 || f.offset < 0 || f.offset + f.size() > record.size())
        throw std::out_of_range("field outside the record");
}

} // namespace

void FixedField::store(QByteArray &record, const QString &value) const
{
    checkFits(*this, record);
    const QByteArray bytes = cp1252::encode(text::Trim(value));
    // The cut counts encoded bytes, not characters of the QString.
    const int length = int(std::min<qsizetype>(bytes.size(), width));
    char *d = record.data() + offset;
    d[0] = char(length);
    std::memcpy(d + 1, bytes.constData(), std::size_t(length));
    std::memset(d + 1 + length, 0, std::size_t(width - length));
}

QString FixedField::load(const QByteArray &record) const
{
    checkFits(*this, record);
    const char *d = record.constData() + offset;
    // Clamping keeps a damaged length byte, say 200 in a width-50 field, from reading past the
    // field.
    const int length = std::min(int(static_cast<unsigned char>(d[0])), width);
    return text::Trim(cp1252::decode(d + 1, length));
}

void FixedField::storeYesNo(QByteArray &record, bool yes) const
{
    store(record, yes ? kYes : kNo);
}

std::optional<bool> FixedField::loadYesNo(const QByteArray &record) const
{
    const QString value = load(record);
    if (value == kYes)
        return true;
    if (value == kNo)
        return false;
    return std::nullopt;
}

} // namespace records
