#include "core/export/BookingSummary.h"

#include "core/codec/Cp1252.h"
#include "core/export/ExportTable.h"
#include "core/lists/Order.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace exporting {
namespace {

struct BookingFields {
    records::FixedField giorno, mese, anno, data, ore, minuti;
};

const BookingFields &fields()
{
    static const BookingFields f = [] {
        const records::RecordLayout &l = records::TRecPrenotazione();
        return BookingFields{l.field(u"GiornoRit"), l.field(u"MeseRit"), l.field(u"AnnoRit"),
                             l.field(u"DataRit"),   l.field(u"OreRit"),  l.field(u"MinutiRit")};
    }();
    return f;
}

} // namespace

QString MonthName(int item)
{
    return text::MonthName(item + 1);
}

QString DayName(int item)
{
    if (item < 0 || item > 30)
        return {};
    return QStringLiteral("%1").arg(item + 1, 2, 10, QLatin1Char('0'));
}

namespace {

QByteArrayView storedBytes(const records::FixedField &f, const QByteArray &record)
{
    const char *d = record.constData() + f.offset;
    QByteArrayView b(d + 1, std::min(int(static_cast<unsigned char>(d[0])), f.width));
    while (!b.isEmpty() && static_cast<unsigned char>(b.front()) <= 32)
        b = b.sliced(1);
    while (!b.isEmpty() && static_cast<unsigned char>(b.back()) <= 32)
        b.chop(1);
    return b;
}

// The trimmed field with A to Z lowered equals the wanted text. Compared
// on the stored bytes: every Windows-1252 byte stands for one character and back.
bool foldedEquals(const records::FixedField &f, const QByteArray &record, const QByteArray &wanted)
{
    const QByteArrayView b = storedBytes(f, record);
    if (b.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < b.size(); ++i) {
        char c = b[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        if (c != wanted[i])
            return false;
    }
    return true;
}

struct Wanted {
    QByteArray year, month, day;
};

bool taken(const QByteArray &record, SummaryChoice::Scope scope, const Wanted &w)
{
    const BookingFields &f = fields();
    // The yearly summary lowers the stored year; a month or a day takes it as written.
    if (scope == SummaryChoice::Scope::Year)
        return foldedEquals(f.anno, record, w.year);
    if (storedBytes(f.anno, record) != QByteArrayView(w.year))
        return false;
    if (w.month.isEmpty() || !foldedEquals(f.mese, record, w.month))
        return false;
    if (scope == SummaryChoice::Scope::Month)
        return true;
    return !w.day.isEmpty() && foldedEquals(f.giorno, record, w.day);
}

Wanted wanted(const SummaryChoice &choice)
{
    return {cp1252::encode(choice.year), cp1252::encode(text::LowerCase(choice.month)),
            cp1252::encode(text::LowerCase(choice.day))};
}

} // namespace

bool IsTaken(const QByteArray &record, const SummaryChoice &choice)
{
    return taken(record, choice.scope, wanted(choice));
}

namespace {

// The stored bytes of the pick-up key's parts: month of the date, day, hours, minutes, each at
// most two bytes wide.
std::array<QByteArrayView, 4> pickupParts(const QByteArray &record)
{
    const BookingFields &f = fields();
    // TakeMid(date, 4, 2): the 4th and 5th characters, fewer when the date is shorter.
    const QByteArrayView date = storedBytes(f.data, record);
    return {date.size() > 3 ? date.sliced(3, std::min<qsizetype>(2, date.size() - 3))
                            : QByteArrayView(),
            storedBytes(f.giorno, record), storedBytes(f.ore, record),
            storedBytes(f.minuti, record)};
}

// The pick-up key's characters, at most eight; returns how many. Built from the stored bytes.
qsizetype pickupUnits(const QByteArray &record, char16_t (&out)[8])
{
    qsizetype length = 0;
    for (QByteArrayView p : pickupParts(record))
        for (char c : p)
            out[length++] = cp1252::decodeChar(static_cast<unsigned char>(c)).unicode();
    return length;
}

} // namespace

QString PickupKey(const QByteArray &record)
{
    char16_t units[8];
    const qsizetype length = pickupUnits(record, units);
    return QString(reinterpret_cast<const QChar *>(units), length);
}

namespace {

// Every stored byte's character folded as the list order folds it.
const std::array<char16_t, 256> &foldedBytes()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t = {};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = lists::foldedUnit(cp1252::decodeChar(uchar(b)).unicode());
        return t;
    }();
    return table;
}

// The pick-up key as one number whose order is the folded text's order, its characters one
// byte each, the first highest, zeros after the last: false when a character is zero or lies
// beyond 255 once folded, and only the text can tell the order.
bool narrowPickupKey(const QByteArray &record, const std::array<char16_t, 256> &folded,
                     quint64 &key)
{
    quint64 k = 0;
    int length = 0;
    for (QByteArrayView p : pickupParts(record))
        for (char c : p) {
            const char16_t unit = folded[static_cast<unsigned char>(c)];
            if (unit == 0 || unit > 0xFF || length == 8)
                return false;
            k = (k << 8) | unit;
            ++length;
        }
    key = length == 0 ? 0 : k << (8 * (8 - length));
    return true;
}

} // namespace

SummaryFill FillSummary(ExportTable &table, const QString &path, const SummaryChoice &choice)
{
    const records::RecordLayout &layout = records::TRecPrenotazione();
    const Wanted w = wanted(choice);
    // Selection and keys are made while each block of records is fresh in the cache. A key
    // whose characters all lie in 1..255 fits one number whose order is its text's: a year's
    // bookings sort without a text each. Any other key (a damaged record) makes the texts
    // decide for all.
    bool allNarrow = true;
    const std::array<char16_t, 256> &folded = foldedBytes();
    const qint64 count =
        table.openRecords(path, layout.size(), [&](qint64 i, const QByteArray &record) {
            if (!taken(record, choice.scope, w))
                return;
            quint64 key = 0;
            allNarrow = allNarrow && narrowPickupKey(record, folded, key);
            table.addKeyedRow(i, key);
        });
    if (count == 0)
        return SummaryFill::EmptyArchive;
    table.orderKeyedRows(allNarrow);
    if (!allNarrow) {
        std::vector<QString> texts;
        texts.reserve(std::size_t(table.rowCount()));
        for (qsizetype r = 0; r < table.rowCount(); ++r)
            texts.push_back(PickupKey(table.record(table.recordIndex(r))));
        table.sortRowsByKeys(texts);
    }
    return SummaryFill::Filled;
}

} // namespace exporting
