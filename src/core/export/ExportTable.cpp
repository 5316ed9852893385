#include "core/export/ExportTable.h"

#include "core/codec/Cp1252.h"
#include "core/export/Spreadsheet.h"
#include "core/lists/Order.h"
#include "core/records/ArchiveFile.h"
#include "core/records/RecordLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

#include <sys/mman.h>

namespace exporting {
namespace {

// The stored text of a field: its length byte, cut to the width, then the bytes.
QByteArrayView fieldBytes(const records::FixedField &f, const QByteArray &record)
{
    const char *d = record.constData() + f.offset;
    const int length = std::min(int(static_cast<unsigned char>(d[0])), f.width);
    return QByteArrayView(d + 1, length);
}

// Trimmed of codes 0 to 32, as every field is read.
QByteArrayView trimmed(QByteArrayView b)
{
    while (!b.isEmpty() && static_cast<unsigned char>(b.front()) <= 32)
        b = b.sliced(1);
    while (!b.isEmpty() && static_cast<unsigned char>(b.back()) <= 32)
        b.chop(1);
    return b;
}

} // namespace

// Memory for the records of a table. An archive of many megabytes gets memory straight from
// the system, asked to be backed by large pages: the fill then takes a fraction of the page
// faults, and writing the rows, which jumps from field to field of each record, a fraction
// of the address translations. Small archives take ordinary memory.
class RecordMemory {
public:
    explicit RecordMemory(qint64 bytes) : m_size(bytes)
    {
        if (bytes < kLargePage * 2) {
            m_small.reset(new char[std::size_t(std::max<qint64>(bytes, 1))]);
            m_data = m_small.get();
            return;
        }
        // A large page must start at a multiple of its size.
        m_length = std::size_t((bytes + 2 * kLargePage - 1) / kLargePage * kLargePage);
        m_mapping =
            ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m_mapping == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = (reinterpret_cast<std::uintptr_t>(m_mapping) + kLargePage - 1) &
                           ~std::uintptr_t(kLargePage - 1);
        m_data = reinterpret_cast<char *>(start);
        ::madvise(m_data, std::size_t(bytes + kLargePage - 1) / kLargePage * kLargePage,
                  MADV_HUGEPAGE);
    }
    ~RecordMemory()
    {
        if (m_mapping != MAP_FAILED)
            ::munmap(m_mapping, m_length);
    }
    RecordMemory(const RecordMemory &) = delete;
    RecordMemory &operator=(const RecordMemory &) = delete;

    char *data() const { return m_data; }
    qint64 size() const { return m_size; }

private:
    static constexpr qint64 kLargePage = qint64(2) << 20;
    qint64 m_size;
    std::unique_ptr<char[]> m_small;
    void *m_mapping = MAP_FAILED;
    std::size_t m_length = 0;
    char *m_data = nullptr;
};

ValueOf::ValueOf(QString prefix, records::FixedField a, QString separator, records::FixedField b)
    : m_prefix(std::move(prefix)), m_separator(std::move(separator)),
      m_prefixBytes(cp1252::encode(m_prefix)), m_separatorBytes(cp1252::encode(m_separator)),
      m_a(a), m_b(b)
{
}

ValueOf::ValueOf(std::function<QString(const QByteArray &)> computed)
    : m_computed(std::move(computed))
{
}

QString ValueOf::operator()(const QByteArray &record) const
{
    if (m_computed)
        return m_computed(record);
    QString out = m_prefix + m_a.load(record);
    if (m_b.width > 0)
        out += m_separator + m_b.load(record);
    return out;
}

void ValueOf::appendBytes(QByteArray &out, const QByteArray &record) const
{
    if (m_computed) {
        out += cp1252::encode(m_computed(record));
        return;
    }
    out += m_prefixBytes;
    out += trimmed(fieldBytes(m_a, record));
    if (m_b.width > 0) {
        out += m_separatorBytes;
        out += trimmed(fieldBytes(m_b, record));
    }
}

QList<records::FixedField> ValueOf::fields() const
{
    QList<records::FixedField> out;
    for (const records::FixedField &f : {m_a, m_b})
        if (!m_computed && f.width > 0)
            out.append(f);
    return out;
}

ValueOf Field(const records::RecordLayout &layout, const char *field)
{
    return ValueOf(QString(), layout.field(QString::fromLatin1(field)), QString());
}

ValueOf Composed(const records::RecordLayout &layout, const QString &prefix, const char *a,
                 const QString &separator, const char *b)
{
    return ValueOf(prefix, layout.field(QString::fromLatin1(a)), separator,
                   layout.field(QString::fromLatin1(b)));
}

ValueOf Joined(const records::RecordLayout &layout, const char *a, const char *b)
{
    return Composed(layout, QString(), a, QStringLiteral(" "), b);
}

ExportTable::ExportTable(QList<Column> columns) : m_columns(std::move(columns))
{
    resetRows(kDesignRows);
    // The length byte and the first bytes of each field: most stored texts are short.
    std::vector<std::pair<int, int>> spans;
    for (const Column &c : m_columns)
        for (const records::FixedField &f : c.value.fields())
            spans.emplace_back(f.offset, f.offset + 1 + std::min(f.width, 32));
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto &[from, to] : spans) {
        if (!merged.empty() && from <= merged.back().second)
            merged.back().second = std::max(merged.back().second, to);
        else
            merged.emplace_back(from, to);
    }
    // Records lie at any alignment: a place every 64 bytes and the last byte reach every
    // cache line of a span.
    for (const auto &[from, to] : merged) {
        for (int at = from; at < to; at += 64)
            m_fieldLines.push_back(at);
        m_fieldLines.push_back(to - 1);
    }
}

QString ExportTable::cell(qsizetype row, int column) const
{
    if (auto it = m_edits.constFind(key(row, column)); it != m_edits.constEnd())
        return *it;
    const Row &r = m_rows[std::size_t(row)];
    if (column == 0)
        return r.number > 0 ? QString::number(r.number) : QString();
    if (r.record < 0)
        return {};
    return m_columns[column - 1].value(record(r.record));
}

void ExportTable::setCell(qsizetype row, int column, const QString &text)
{
    m_edits.insert(key(row, column), text);
}

void ExportTable::appendFileCell(QByteArray &out, qsizetype row, int column) const
{
    ByteCursor cursor(out);
    putFileCell(cursor, row, column);
}

void ExportTable::putFileCell(ByteCursor &out, qsizetype row, int column) const
{
    if (auto it = m_edits.constFind(key(row, column)); it != m_edits.constEnd()) {
        SpreadsheetWriter::AppendDataCell(out, cp1252::encode(*it));
        return;
    }
    const Row &r = m_rows[std::size_t(row)];
    if (column == 0 || r.record < 0) {
        SpreadsheetWriter::AppendDataCell(out, cell(row, column).toLatin1());
        return;
    }
    putValueCell(out, m_columns[column - 1].value, record(r.record));
}

void ExportTable::putValueCell(ByteCursor &out, const ValueOf &value, const QByteArray &record)
{
    if (value.isField()) {
        SpreadsheetWriter::AppendDataCell(out, fieldBytes(value.field(), record));
        return;
    }
    thread_local QByteArray raw;
    raw.resize(0);
    value.appendBytes(raw, record);
    SpreadsheetWriter::AppendDataCell(out, raw);
}

void ExportTable::appendFileRow(ByteCursor &out, qsizetype row) const
{
    // The rows go out in order, and the fields of a large record lie far apart: asking for
    // those of a row a few places ahead lets memory deliver them while this one is written,
    // instead of waiting for each in turn.
    constexpr qsizetype kAhead = 4;
    if (row + kAhead < rowCount())
        if (const qint64 ahead = m_rows[std::size_t(row + kAhead)].record; ahead >= 0) {
            const char *bytes = record(ahead).constData();
            for (int line : m_fieldLines)
                __builtin_prefetch(bytes + line);
        }
    out.append("<tr>");
    const Row &r = m_rows[std::size_t(row)];
    if (r.record < 0 || !m_edits.isEmpty()) {
        for (int c = 1; c < columnCount(); ++c)
            putFileCell(out, row, c);
    } else {
        // The usual row: a record and no typed cell, so its bytes are found once.
        const QByteArray bytes = record(r.record);
        for (const Column &c : m_columns)
            putValueCell(out, c.value, bytes);
    }
    out.append("</tr>");
}

void ExportTable::resetRows(qsizetype rows)
{
    m_rows.assign(std::size_t(rows), Row());
    m_records.reset();
    m_recordSize = 0;
    m_edits.clear();
}

qint64 ExportTable::readRecords(const records::ArchiveFile &file,
                                const std::function<void(qint64, const QByteArray &)> &visit)
{
    const qint64 total = file.recordCount();
    const int size = file.recordSize();
    // A refill (a summary's new choice) reads into the memory of the earlier rows when that
    // fits and no copy of the table shares it: the system must clear new memory before
    // handing it over, which costs about as much as the reading. Otherwise the earlier rows
    // go first, so their memory serves the new ones.
    std::shared_ptr<RecordMemory> memory = std::move(m_records);
    resetRows(0);
    const qint64 bytes = total * size;
    if (!memory || memory.use_count() > 1 || memory->size() < bytes || memory->size() > 2 * bytes) {
        memory.reset();
        memory = std::make_shared<RecordMemory>(bytes);
    }
    m_records = memory;
    m_recordSize = size;
    // Reads of about 1 MiB, each looked at while it is still in the processor's cache.
    const qint64 perRead = std::max<qint64>(1, (qint64(1) << 20) / size);
    for (qint64 first = 1; first <= total; first += perRead) {
        const qint64 count = std::min(perRead, total - first + 1);
        file.readRange(first, count, memory->data() + (first - 1) * size);
        if (visit)
            for (qint64 i = 0; i < count; ++i)
                visit(first - 1 + i, record(first - 1 + i));
    }
    return total;
}

qsizetype ExportTable::addRecordRow(qint64 index, qint64 number)
{
    m_rows.push_back({index, number});
    return qsizetype(m_rows.size()) - 1;
}

QByteArray ExportTable::record(qint64 index) const
{
    return QByteArray::fromRawData(m_records->data() + index * m_recordSize, m_recordSize);
}

void ExportTable::SortGridByColumn(int column)
{
    std::vector<QString> keys;
    keys.reserve(m_rows.size());
    for (qsizetype r = 0; r < rowCount(); ++r)
        keys.push_back(cell(r, column));
    sortRowsByKeys(keys);
}

namespace {

// The positions of the short keys in their order, equal keys in their first order: a radix
// sort over the keys' bytes, lowest first, leaving out the bytes that every key shares (the
// high byte of each letter or digit). A year's summary sorts tens of thousands of keys; this
// touches each a few times instead of comparing them a million times.
std::vector<qsizetype> radixOrder(const std::vector<ExportTable::ShortKey> &keys)
{
    struct Item {
        quint64 word[2]; // low, high
        qsizetype at;
    };
    std::vector<Item> items, spare(keys.size());
    items.reserve(keys.size());
    quint64 anyBit[2] = {0, 0}, everyBit[2] = {~quint64(0), ~quint64(0)};
    for (const ExportTable::ShortKey &k : keys) {
        items.push_back({{k.low, k.high}, qsizetype(items.size())});
        for (int w = 0; w < 2; ++w)
            anyBit[w] |= items.back().word[w], everyBit[w] &= items.back().word[w];
    }
    for (int w = 0; w < 2; ++w) {
        const quint64 varies = anyBit[w] ^ everyBit[w];
        for (int shift = 0; shift < 64; shift += 8) {
            if (((varies >> shift) & 0xFF) == 0)
                continue;
            std::array<qsizetype, 256> start = {};
            for (const Item &i : items)
                ++start[(i.word[w] >> shift) & 0xFF];
            qsizetype total = 0;
            for (qsizetype &s : start)
                total += std::exchange(s, total);
            for (const Item &i : items)
                spare[std::size_t(start[(i.word[w] >> shift) & 0xFF]++)] = i;
            items.swap(spare);
        }
    }
    std::vector<qsizetype> order;
    order.reserve(items.size());
    for (const Item &i : items)
        order.push_back(i.at);
    return order;
}

} // namespace

std::optional<ExportTable::ShortKey> ExportTable::ShortKey::of(QStringView text)
{
    if (text.size() > 8)
        return std::nullopt;
    // Four folded code units in each number, the first ones highest.
    quint64 part[2] = {0, 0};
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t unit = 0; // past the end
        if (i < text.size()) {
            if (text[i].unicode() == 0)
                return std::nullopt;
            unit = lists::foldedUnit(text[i].unicode());
        }
        part[i / 4] = (part[i / 4] << 16) | unit;
    }
    return ShortKey{part[0], part[1]};
}

void ExportTable::sortRowsByKeys(const std::vector<QString> &keys)
{
    // Short keys (the pick-up keys are 8 digits) go through their numbers.
    std::vector<ShortKey> packed;
    packed.reserve(keys.size());
    for (const QString &k : keys) {
        const std::optional<ShortKey> key = ShortKey::of(k);
        if (!key)
            break;
        packed.push_back(*key);
    }
    if (packed.size() == keys.size()) {
        sortRowsByKeys(packed);
        return;
    }
    std::vector<QString> folded;
    folded.reserve(keys.size());
    for (const QString &k : keys)
        folded.push_back(lists::foldedKey(k));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        return folded[std::size_t(x)] < folded[std::size_t(y)];
    });
    reorderRows(order);
}

void ExportTable::sortRowsByKeys(const std::vector<ShortKey> &keys)
{
    reorderRows(radixOrder(keys));
}

void ExportTable::reorderRows(const std::vector<qsizetype> &order)
{
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    QHash<quint64, QString> edits;
    for (qsizetype to = 0; to < qsizetype(order.size()); ++to) {
        const qsizetype from = order[std::size_t(to)];
        rows.push_back(m_rows[std::size_t(from)]);
        for (int c = 0; c < columnCount() && !m_edits.isEmpty(); ++c)
            if (auto it = m_edits.constFind(key(from, c)); it != m_edits.constEnd())
                edits.insert(key(to, c), *it);
    }
    m_rows = std::move(rows);
    m_edits = std::move(edits);
}

void FillFromArchive(ExportTable &table, const QString &path, const records::RecordLayout &layout)
{
    records::ArchiveFile file(path, layout);
    file.openOrCreate();
    const qint64 count = file.recordCount();
    if (count == 0) {
        file.close();
        return;
    }
    table.readRecords(file);
    file.close();
    for (qint64 n = 1; n <= count; ++n)
        table.addRecordRow(n - 1, n);
}

} // namespace exporting
