#include "core/export/ExportTable.h"

#include "core/codec/Cp1252.h"
#include "core/env/FileSystem.h"
#include "core/env/Memory.h"
#include "core/export/RecordSource.h"
#include "core/export/Spreadsheet.h"
#include "core/lists/Order.h"
#include "core/records/RecordLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

namespace exporting {

namespace {

// Room for n elements in v, its fresh pages made ready at once: a table filled for the first
// time would otherwise stop at every page it writes.
template <class T>
void reserveReady(std::vector<T> &v, std::size_t n)
{
    if (v.capacity() >= n)
        return;
    v.reserve(n);
    mem::readyPages(v.data(), v.capacity() * sizeof(T));
}

} // namespace

void ExportTable::reserveRows(qsizetype rows)
{
    reserveReady(m_rows, std::size_t(rows));
}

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
    // A grid painting a record that can no longer be read shows it empty; the export of it
    // fails and tells the desk. A changed archive is the caller's to fill again.
    try {
        return m_columns[column - 1].value(record(r.record));
    } catch (const ArchiveChanged &) {
        throw;
    } catch (const FileError &) {
        return {};
    }
}

void ExportTable::setCell(qsizetype row, int column, const QString &text)
{
    m_edits.insert(key(row, column), text);
}

void ExportTable::appendFileCell(QByteArray &out, qsizetype row, int column) const
{
    const qint64 index = m_rows[std::size_t(row)].record;
    ByteCursor cursor(out);
    putFileCell(cursor, row, column, index >= 0 ? record(index) : QByteArray());
}

void ExportTable::putFileCell(ByteCursor &out, qsizetype row, int column,
                              const QByteArray &record) const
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
    putValueCell(out, m_columns[column - 1].value, record);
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

void ExportTable::putFileRow(ByteCursor &out, qsizetype row, const QByteArray &record) const
{
    out.append("<tr>");
    if (m_rows[std::size_t(row)].record < 0 || !m_edits.isEmpty()) {
        for (int c = 1; c < columnCount(); ++c)
            putFileCell(out, row, c, record);
    } else {
        // The usual row: a record and no typed cell.
        for (const Column &c : m_columns)
            putValueCell(out, c.value, record);
    }
    out.append("</tr>");
}

void ExportTable::appendFileRow(ByteCursor &out, qsizetype row) const
{
    const qint64 index = m_rows[std::size_t(row)].record;
    putFileRow(out, row, index >= 0 ? record(index) : QByteArray());
}

void ExportTable::writeFileRows(const std::function<void(const QByteArray &)> &write) const
{
    // The records of about 1 MiB of rows at a time, read in one go (runs of neighbours in one
    // read each), then written while they are still in the processor's cache. The two blocks
    // serve the whole export: memory stays bounded however large the archive.
    const int size = m_records ? m_records->recordSize() : 0;
    // Every part is read under the check that the archive is still the fill's, so the records
    // kept for the grid are as good as fresh ones; they are read afresh all the same, which
    // keeps grid and file alike even where a save slips past that check.
    if (m_records)
        m_records->forget();
    const qsizetype perPart =
        size > 0 ? std::max<qsizetype>(1, (qsizetype(1) << 20) / size) : rowCount();
    std::vector<char> records(std::size_t(std::min(perPart, rowCount())) * std::size_t(size));
    std::vector<qint64> indexes;
    indexes.reserve(std::size_t(std::min(perPart, rowCount())));
    QByteArray block;
    for (qsizetype first = 0; first < rowCount();) {
        const qsizetype count = std::min(perPart, rowCount() - first);
        indexes.clear();
        for (qsizetype r = first; r < first + count; ++r)
            indexes.push_back(m_rows[std::size_t(r)].record);
        if (m_records)
            m_records->read(indexes, records.data());
        {
            ByteCursor cursor(block);
            for (qsizetype i = 0; i < count; ++i) {
                // The fields of a large record lie far apart: asking for those of a row a few
                // places ahead lets memory deliver them while this one is written.
                constexpr qsizetype kAhead = 4;
                if (i + kAhead < count)
                    for (int line : m_fieldLines)
                        __builtin_prefetch(records.data() + (i + kAhead) * size + line);
                putFileRow(cursor, first + i,
                           size > 0 ? QByteArray::fromRawData(records.data() + i * size, size)
                                    : QByteArray());
            }
        }
        first += count;
        if (block.size() >= (1 << 20) || first == rowCount()) {
            write(block);
            block.resize(0);
        }
    }
}

void ExportTable::resetRows(qsizetype rows)
{
    m_rows.assign(std::size_t(rows), Row());
    m_records.reset();
    m_edits.clear();
}

bool ExportTable::archiveChanged() const
{
    return m_records && m_records->changed();
}

void ExportTable::holdArchive()
{
    if (m_records)
        m_hold = std::make_shared<ArchiveHold>(m_records->path(), m_records->recordSize());
}

void ExportTable::releaseArchive() const
{
    m_hold.reset();
}

qint64 ExportTable::openRecords(const QString &path, int recordSize,
                                const std::function<void(qint64, const QByteArray &)> &visit)
{
    if (!m_hold || m_hold->path() != path)
        settleArchive(path, recordSize);
    auto source = std::make_shared<const RecordSource>(path, recordSize);
    const qint64 total = source->count();
    if (total == 0) {
        if (std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.record >= 0; }))
            resetRows(kDesignRows);
        // Watched all the same: records saved meanwhile make the design rows out of date.
        m_records = std::move(source);
        return 0;
    }
    resetRows(0);
    reserveRows(total);
    if (visit) {
        // Blocks small enough to stay in the processor's cache while visit reads them, into
        // memory the table keeps.
        const qint64 size = recordSize;
        const qint64 perBlock = std::max<qint64>(1, (qint64(256) << 10) / size);
        const std::size_t blockBytes = std::size_t(std::min(perBlock, total) * size);
        reserveReady(m_block, blockBytes);
        m_block.resize(blockBytes);
        source->forEachBlock(perBlock, m_block.data(), [&](qint64 first, qint64 n) {
            for (qint64 i = 0; i < n; ++i)
                visit(first + i, QByteArray::fromRawData(m_block.data() + i * size, int(size)));
        });
    }
    m_records = std::move(source);
    return total;
}

std::vector<ExportTable::TypedCell> ExportTable::typedCells() const
{
    std::vector<TypedCell> out;
    out.reserve(std::size_t(m_edits.size()));
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it) {
        const qsizetype row = qsizetype(it.key() >> 16);
        if (row < rowCount())
            out.push_back(
                {m_rows[std::size_t(row)].record, row, int(it.key() & 0xFFFF), it.value()});
    }
    return out;
}

void ExportTable::retype(const std::vector<TypedCell> &cells)
{
    // The rows of the typed records only: a few cells among 200,000 rows.
    QHash<qint64, qsizetype> rowOf;
    for (const TypedCell &c : cells)
        if (c.record >= 0)
            rowOf.insert(c.record, -1);
    if (!rowOf.isEmpty())
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            if (auto it = rowOf.find(m_rows[r].record); it != rowOf.end())
                *it = qsizetype(r);
    for (const TypedCell &c : cells) {
        qsizetype row = -1;
        if (c.record >= 0)
            row = rowOf.value(c.record, -1);
        else if (c.row < rowCount() && m_rows[std::size_t(c.row)].record < 0)
            row = c.row;
        if (row >= 0 && c.column < columnCount())
            setCell(row, c.column, c.text);
    }
}

qsizetype ExportTable::addRecordRow(qint64 index, qint64 number)
{
    m_rows.push_back({index, number});
    return qsizetype(m_rows.size()) - 1;
}

QByteArray ExportTable::record(qint64 index) const
{
    if (!m_records)
        throw FileError(QStringLiteral("no archive behind the table"));
    return QByteArray::fromRawData(m_records->record(index), m_records->recordSize());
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

void ExportTable::addKeyedRow(qint64 index, quint64 key)
{
    // Until ordered, a row holds its key where its number goes.
    m_rows.push_back({index, qint64(key)});
}

void ExportTable::numberInAddedOrder()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].number = qint64(i) + 1;
}

void ExportTable::orderKeyedRows(bool byKeys)
{
    const std::size_t n = m_rows.size();
    constexpr quint64 kLow = 0xFFFFFFFF;
    const bool packs =
        quint64(n) <= kLow && std::all_of(m_rows.begin(), m_rows.end(), [](const Row &r) {
            return r.record >= 0 && quint64(r.record) <= kLow;
        });
    if (!byKeys || n < 2) {
        numberInAddedOrder();
        return;
    }
    if (!packs) {
        // Beyond four thousand million records: no archive is that large, but the order
        // stays right.
        std::vector<qsizetype> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
            return quint64(m_rows[std::size_t(x)].number) < quint64(m_rows[std::size_t(y)].number);
        });
        numberInAddedOrder();
        reorderRows(order);
        return;
    }
    // A radix sort over the keys, lowest part first, in the rows' own memory and one block of
    // the same size: each row is {key, record index and place of adding}. The counts of every
    // byte come from one pass; a byte every key shares is left out, and neighbouring bytes
    // taking few values are sorted as one digit of their values' ranks (the eight digits of a
    // pick-up key take two passes, not eight).
    std::array<std::array<quint32, 256>, 8> counts = {};
    for (std::size_t i = 0; i < n; ++i) {
        Row &r = m_rows[i];
        const quint64 key = quint64(r.number);
        r = {qint64(key), qint64((quint64(r.record) << 32) | quint64(i))};
        for (int b = 0; b < 8; ++b)
            ++counts[std::size_t(b)][(key >> (8 * b)) & 0xFF];
    }
    constexpr quint32 kBuckets = 2048;
    struct Digit {
        int bytes = 0;
        std::array<int, 8> shift = {};
        // The rank of a byte's value among the values it takes, times the byte's weight.
        std::array<std::array<quint32, 256>, 8> part = {};
        quint32 buckets = 1;
        quint32 of(quint64 key) const
        {
            quint32 d = 0;
            for (int i = 0; i < bytes; ++i)
                d += part[std::size_t(i)][(key >> shift[std::size_t(i)]) & 0xFF];
            return d;
        }
    };
    std::vector<Digit> digits;
    for (int b = 0; b < 8; ++b) {
        const std::array<quint32, 256> &count = counts[std::size_t(b)];
        const quint32 values =
            quint32(std::count_if(count.begin(), count.end(), [](quint32 c) { return c > 0; }));
        if (values < 2)
            continue;
        if (digits.empty() || digits.back().buckets * values > kBuckets)
            digits.emplace_back();
        Digit &d = digits.back();
        std::array<quint32, 256> &part = d.part[std::size_t(d.bytes)];
        quint32 rank = 0;
        for (std::size_t v = 0; v < 256; ++v) {
            part[v] = rank * d.buckets;
            rank += count[v] > 0 ? 1 : 0;
        }
        d.shift[std::size_t(d.bytes)] = 8 * b;
        ++d.bytes;
        d.buckets *= values;
    }
    reserveReady(m_spare, n);
    m_spare.resize(n);
    std::vector<quint32> start(kBuckets);
    for (const Digit &d : digits) {
        std::fill(start.begin(), start.begin() + d.buckets, 0);
        for (const Row &r : m_rows)
            ++start[d.of(quint64(r.record))];
        quint32 total = 0;
        for (quint32 i = 0; i < d.buckets; ++i)
            total += std::exchange(start[i], total);
        for (const Row &r : m_rows)
            m_spare[start[d.of(quint64(r.record))]++] = r;
        m_rows.swap(m_spare);
    }
    for (Row &r : m_rows) {
        const quint64 packed = quint64(r.number);
        r = {qint64(packed >> 32), qint64(packed & kLow) + 1};
    }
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
    const qint64 count = table.openRecords(path, layout.size());
    for (qint64 n = 1; n <= count; ++n)
        table.addRecordRow(n - 1, n);
}

} // namespace exporting
